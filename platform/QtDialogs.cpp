#include "QtDialogs.h"

#include "LiteralText.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {
QString literalTitle(const QString& title)
{
    return literalWindowTitle(title.isEmpty() ? QGuiApplication::applicationDisplayName() : title);
}

// A box around a short text (" Boum le Mur ") is narrower than its title, which the
// window manager then cuts to "L…": the box is widened to hold the title whole, with
// room for the title bar's icon and buttons.
void fitTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int titleBar = 3 * box.fontMetrics().height() * 2;
    const int needed = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + titleBar;
    grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}
} // namespace

void QtDialogs::message(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, literalTitle(QString()), text, QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText);
    fitTitle(box);
    box.exec();
}

QString QtDialogs::input(const QString& prompt, const QString& title)
{
    return inputText(prompt, title, QString());
}

QString QtDialogs::inputText(const QString& prompt, const QString& title, const QString& text)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(literalTitle(title));
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(text);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

Dialogs::Answer QtDialogs::question(const QString& text)
{
    QMessageBox box(QMessageBox::Question, literalTitle(QString()), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Oui;
    case QMessageBox::No:
        return Answer::Non;
    default:
        return Answer::Annuler;
    }
}

bool QtDialogs::confirm(const QString& text)
{
    QMessageBox box(QMessageBox::Question, literalTitle(QString()), text,
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    fitTitle(box);
    return box.exec() == QMessageBox::Yes;
}

namespace {
const char* const filter = QT_TRANSLATE_NOOP("QtDialogs", "Programmes Quimbol (*.quimbol)");
} // namespace

QString QtDialogs::openFileName()
{
    return QFileDialog::getOpenFileName(
        m_parent, QCoreApplication::translate("QtDialogs", "Ouvrir un programme"), QString(),
        QCoreApplication::translate("QtDialogs", filter));
}

QString QtDialogs::saveFileName()
{
    return QFileDialog::getSaveFileName(
        m_parent, QCoreApplication::translate("QtDialogs", "Enregistrer le programme"), QString(),
        QCoreApplication::translate("QtDialogs", filter));
}

QString QtDialogs::saveDocumentName(const QString& title, const QString& filter,
                                    const QString& suggested)
{
    return QFileDialog::getSaveFileName(m_parent, title, suggested, filter);
}

QString QtDialogs::openDocumentName(const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(m_parent, title, QString(), filter);
}

QString QtDialogs::folderName(const QString& title)
{
    return QFileDialog::getExistingDirectory(m_parent, title);
}
