/*
 * Shows the guide's pages in a text browser beside a list of their titles, and keeps the two in
 * step. Each list item carries its page's file name, the key both directions use: choosing an item
 * loads that page, and a page reached by a link selects its item. The first page is loaded by
 * selecting its row, so the signals must be connected before that.
 */
#include "GuideWindow.h"

#include "GuidePages.h"
#include "Pictures.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>

namespace {
const char* const caption = QT_TRANSLATE_NOOP("GuideWindow", "Guide du Quimbol");
}

GuideWindow::GuideWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("GuideWindow"));
    setWindowTitle(tr(caption));
    setWindowIcon(frameIcon());

    auto* splitter = new QSplitter(this);
    m_contents = new QListWidget(splitter);
    m_contents->setObjectName(QStringLiteral("lstSommaire"));
    m_contents->setAccessibleName(tr("Sommaire"));
    m_browser = new QTextBrowser(splitter);
    m_browser->setObjectName(QStringLiteral("txtGuide"));
    m_browser->setAccessibleName(tr("Guide"));
    m_browser->setSearchPaths({GuidePages::folder()});
    m_browser->setOpenExternalLinks(false);
    for (const GuidePages::Entry& entry : GuidePages::contents()) {
        auto* item = new QListWidgetItem(entry.title, m_contents);
        item->setData(Qt::UserRole, entry.page);
    }
    // Like the help and About boxes, Escape closes it: on a desktop with no window manager
    // there is no close box to reach.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    // Extra width goes to the browser; the list keeps its own when the window is resized.
    splitter->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    // The contents follow the page shown, whether chosen there or by a link.
    connect(m_contents, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item)
            showPage(item->data(Qt::UserRole).toString());
    });
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        const QString shown = url.fileName();
        for (int i = 0; i < m_contents->count(); ++i)
            if (m_contents->item(i)->data(Qt::UserRole).toString() == shown) {
                // Silenced, the list does not send the selection back to showPage while the
                // browser is still announcing its new source.
                const QSignalBlocker still(m_contents);
                m_contents->setCurrentRow(i);
            }
    });

    const QSize wanted(760, 560);
    const QRect room = screen() ? screen()->availableGeometry() : QRect(QPoint(), wanted);
    // At most nine tenths of the screen each way: 800 by 600 available gives 720 by 540.
    resize(wanted.boundedTo(room.size() * 9 / 10));
    splitter->setSizes({width() / 4, width() * 3 / 4});
    if (m_contents->count() > 0)
        m_contents->setCurrentRow(0);
    m_contents->setFocus();
}

QString GuideWindow::Caption() const
{
    return tr(caption);
}

void GuideWindow::showPage(const QString& page)
{
    // Asking for the page already shown does nothing, so the reader's place in it is kept.
    if (m_browser->source().fileName() != page)
        m_browser->setSource(QUrl(page));
}

QString GuideWindow::page() const
{
    return m_browser->source().fileName();
}
