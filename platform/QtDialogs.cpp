/*
 * Puts up the program's modal boxes and hands their outcome back as plain values. Message and
 * question boxes are built on the spot, while input boxes and file dialogs are first set up by a
 * prepare function and then run. Every file or folder request ends in chooseFile(), which differs
 * only by the kind of choice, the title, the filter and the suggested path. A cancelled input or
 * file dialog gives an empty text.
 */
#include "QtDialogs.h"

#include "BoxTitleFit.h"
#include "LiteralText.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTreeView>

namespace {
QString literalTitle(const QString& title)
{
    return literalWindowTitle(title.isEmpty() ? QGuiApplication::applicationDisplayName() : title);
}

} // namespace

// Estimates the width in pixels that the title bar needs. With the display name "Le Quimbol", a
// window titled "Mon nom" is measured as "Mon nom — Le Quimbol", while a title already ending in
// that name is measured as it stands. Bold is assumed, and a font 20 pixels high adds 160 for the
// bar's own parts.
int QtDialogs::titleWidth(const QWidget& window)
{
    const QString name = QGuiApplication::applicationDisplayName();
    QString shown = window.windowTitle();
    if (!shown.endsWith(name))
        shown += QStringLiteral(" \u2014 ") + name;
    QFont titleFont = window.font();
    titleFont.setBold(true);
    // The icon, three buttons and the label's margins: under openbox, six lines' height left
    // "Vérifier une classe — Le Quimbol" cut to "Vérifier une cl… — Le Quimbol".
    const int titleBar = 8 * window.fontMetrics().height();
    return QFontMetrics(titleFont).horizontalAdvance(shown) + titleBar;
}

void QtDialogs::message(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, literalTitle(QString()), text, QMessageBox::Ok, m_parent);
    // Left to itself, Qt guesses the format, and a text that looks like HTML would lose its tags.
    box.setTextFormat(Qt::PlainText);
    BoxTitleFit::fit(box);
    box.exec();
}

QString QtDialogs::input(const QString& prompt, const QString& title)
{
    return inputText(prompt, title, QString());
}

QString QtDialogs::inputText(const QString& prompt, const QString& title, const QString& text)
{
    QInputDialog dialog(m_parent);
    prepareInputDialog(dialog, prompt, title, text);
    // An empty field accepted with OK also gives an empty text, so the caller cannot tell it from
    // a cancelled box.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

void QtDialogs::prepareInputDialog(QInputDialog& dialog, const QString& prompt,
                                   const QString& title, const QString& text)
{
    // Set before the width is worked out below, since titleWidth() reads the title back from the
    // dialog.
    dialog.setWindowTitle(literalTitle(title));
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(text);
    // Sized for its field alone, "Mon nom" had its title cut to "Mon n… imbol": the field
    // takes the width the title needs (the dialog's own minimum gives way to its layout's).
    if (auto* field = dialog.findChild<QLineEdit*>())
        field->setMinimumWidth(titleWidth(dialog));
}

Dialogs::Answer QtDialogs::question(const QString& text)
{
    QMessageBox box(QMessageBox::Question, literalTitle(QString()), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and the window's close button count as Cancel, which the switch turns into Annuler.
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
    BoxTitleFit::fit(box);
    // Only Yes gives true; closing the box counts as a refusal.
    return box.exec() == QMessageBox::Yes;
}

namespace {
// Only marked for translation here: the lookup waits for each call, when the translators are
// installed. A parameter named filter hides this constant in the methods below.
const char* const filter = QT_TRANSLATE_NOOP("QtDialogs", "Programmes Quimbol (*.quimbol)");
} // namespace

QString QtDialogs::openFileName()
{
    return chooseFile(FileChoice::Open,
                      QCoreApplication::translate("QtDialogs", "Ouvrir un programme"),
                      QCoreApplication::translate("QtDialogs", filter));
}

QString QtDialogs::saveFileName()
{
    return chooseFile(FileChoice::Save,
                      QCoreApplication::translate("QtDialogs", "Enregistrer le programme"),
                      QCoreApplication::translate("QtDialogs", filter));
}

QString QtDialogs::saveDocumentName(const QString& title, const QString& filter,
                                    const QString& suggested)
{
    return chooseFile(FileChoice::Save, title, filter, suggested);
}

QString QtDialogs::openDocumentName(const QString& title, const QString& filter)
{
    return chooseFile(FileChoice::Open, title, filter);
}

QString QtDialogs::folderName(const QString& title)
{
    return chooseFile(FileChoice::Folder, title, QString());
}

QString QtDialogs::chooseFile(FileChoice choice, const QString& title, const QString& filter,
                              const QString& suggested)
{
    // A suggested path may end in a file name: the dialog then opens in its folder with that name
    // filled in.
    QFileDialog dialog(m_parent, title, suggested, filter);
    prepareFileDialog(dialog, choice);
    // The check for an empty selection protects constFirst(), which needs at least one element.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void QtDialogs::prepareFileDialog(QFileDialog& dialog, FileChoice choice)
{
    // Qt's own dialog, in French: the desktop's speaks the machine's language.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Its own boxes ("Dossier introuvable") carry its title, longer than their text.
    if (!dialog.findChild<BoxTitleFit*>(QString(), Qt::FindDirectChildrenOnly))
        dialog.installEventFilter(new BoxTitleFit(&dialog));
    switch (choice) {
    case FileChoice::Open:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileChoice::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    // The accept mode stays at Qt's default, opening. ShowDirsOnly takes effect only in Directory
    // mode.
    case FileChoice::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    // Wide enough for the list's French headings and its dates whole ("Dernière
    // modification", "04/01/2027 10:11"), at any scale, as far as the screen allows.
    const QFontMetrics metrics(dialog.font());
    QSize size(metrics.averageCharWidth() * 130, metrics.height() * 30);
    if (const QScreen* screen = dialog.screen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    // The size hint is applied after the screen's limit, so it wins where the two disagree.
    dialog.resize(size.expandedTo(dialog.sizeHint()));
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* list = dialog.findChild<QTreeView*>();
    if (model && list)
        QObject::connect(model, &QFileSystemModel::directoryLoaded, list, [list] {
            // Column 0, the names, keeps its width. The others are fitted again after each folder
            // loads, as their contents change with it.
            for (int column = 1; column < list->header()->count(); ++column)
                list->resizeColumnToContents(column);
        });
}
