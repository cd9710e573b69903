#include "FittedWindow.h"

#include <QApplication>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char* const designedContent = "quimbolDesignedContent";
const char* const sizeBeforeFit = "quimbolSizeBeforeFit";

QScrollArea* scrollerOf(const QMdiSubWindow* window)
{
    QWidget* form = window->widget();
    return form ? form->findChild<QScrollArea*>(QStringLiteral("defilementFenetre"),
                                                Qt::FindDirectChildrenOnly)
                : nullptr;
}

bool fixedSize(const QWidget* widget)
{
    return widget->minimumSize() == widget->maximumSize();
}

// The window's own controls move into a page that scrolls inside it, at their places; the
// window keeps its widget, its title and its keyboard order.
void scrollInside(QMdiSubWindow* window, QSize content)
{
    QWidget* form = window->widget();
    // Moved, the control the window would give the keys to forgets it: it is told again.
    const QPointer<QWidget> focused = form->focusWidget();
    const bool hadFocus = focused && focused->hasFocus();
    auto* scroller = new QScrollArea(form);
    scroller->setObjectName(QStringLiteral("defilementFenetre"));
    scroller->setFrameShape(QFrame::NoFrame);
    // Not a stop of the tab chain: the keys go to the controls, which it brings into sight.
    scroller->setFocusPolicy(Qt::NoFocus);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pageFenetre"));
    const bool laidOut = form->layout() != nullptr;
    // Put in place first, so that the controls stay in the same window and keep its order.
    scroller->setWidget(page);
    scroller->setWidgetResizable(laidOut);
    if (laidOut)
        page->setLayout(form->layout());
    for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == scroller || child->isWindow())
            continue;
        const bool hidden = child->isHidden();
        const QRect at = child->geometry();
        child->setParent(page);
        child->setGeometry(at);
        if (!hidden)
            child->show();
    }
    if (!laidOut)
        page->setFixedSize(content);
    form->setMinimumSize(0, 0);
    form->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller);
    if (hadFocus)
        focused->setFocus(Qt::OtherFocusReason);
    else if (focused)
        QObject::connect(
            window, &QMdiSubWindow::aboutToActivate, focused,
            [form, focused] {
                if (!form->focusWidget())
                    focused->setFocus(Qt::OtherFocusReason);
            },
            Qt::SingleShotConnection);
    // A control reached by the keyboard (a tab, a mnemonic, a window's own choice) is
    // scrolled into sight.
    const QPointer<QScrollArea> guarded(scroller);
    QObject::connect(qApp, &QApplication::focusChanged, scroller,
                     [guarded, page](QWidget*, QWidget* now) {
                         if (guarded && now && page->isAncestorOf(now))
                             guarded->ensureWidgetVisible(now);
                     });
}

} // namespace

QSize FittedWindow::designed(const QMdiSubWindow* window)
{
    const QVariant kept = window->property(designedContent);
    const QSize content = kept.isValid() ? kept.toSize() : window->widget()->size();
    return content.grownBy(window->contentsMargins());
}

void FittedWindow::fit(QMdiSubWindow* window, QSize room)
{
    QWidget* form = window ? window->widget() : nullptr;
    if (!form || room.isEmpty() || window->isMaximized() || window->isMinimized())
        return;
    const bool fixed = fixedSize(window);
    if (!window->property(designedContent).isValid())
        window->setProperty(
            designedContent,
            (fixed ? form->size() : window->size().shrunkBy(window->contentsMargins())));
    // A window the pupil may size wants the size it had before it was made smaller.
    const QVariant kept = window->property(sizeBeforeFit);
    const QSize wanted = fixed ? designed(window) : kept.isValid() ? kept.toSize() : window->size();
    QSize size = wanted.boundedTo(room);
    if (!fixed)
        window->setProperty(sizeBeforeFit, size == wanted ? QVariant() : QVariant(wanted));
    const bool laidOutWhole =
        !fixed && window->minimumSizeHint().boundedTo(size) == window->minimumSizeHint();
    if (!scrollerOf(window) && (size == wanted || laidOutWhole)) {
        if (size != window->size())
            window->resize(size);
        return;
    }
    // Cut one way, it is widened (or heightened) by the scroll bar that then shows, as far
    // as the room allows, so that no second bar comes for want of it.
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    if (size.height() < wanted.height() && size.width() == wanted.width())
        size.setWidth(std::min(room.width(), wanted.width() + bar));
    else if (size.width() < wanted.width() && size.height() == wanted.height())
        size.setHeight(std::min(room.height(), wanted.height() + bar));
    if (size == window->size())
        return;
    if (!scrollerOf(window))
        scrollInside(window, designed(window).shrunkBy(window->contentsMargins()));
    if (fixed)
        window->setFixedSize(size);
    else
        window->resize(size);
}
