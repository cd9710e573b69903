#pragma once

#include "Dialogs.h"

#include <QPointer>
#include <QWidget>

class QFileDialog;
class QInputDialog;

class QtDialogs final : public Dialogs {
public:
    void setParentWidget(QWidget* parent) { m_parent = parent; }
    void message(const QString& text) override;
    QString input(const QString& prompt, const QString& title = QString()) override;
    QString inputText(const QString& prompt, const QString& title, const QString& text) override;
    Answer question(const QString& text) override;
    bool confirm(const QString& text) override;
    QString openFileName() override;
    QString saveFileName() override;
    QString saveDocumentName(const QString& title, const QString& filter,
                             const QString& suggested) override;
    QString openDocumentName(const QString& title, const QString& filter) override;
    QString folderName(const QString& title) override;

    enum class FileChoice { Open, Save, Folder };
    // The file dialog as every choice of a file or folder shows it: Qt's own, in French, wide
    // enough for its columns whole.
    static void prepareFileDialog(QFileDialog& dialog, FileChoice choice);
    // The text question as inputText() asks it, wide enough for its title whole.
    static void prepareInputDialog(QInputDialog& dialog, const QString& prompt,
                                   const QString& title, const QString& text);
    // The width a window needs for its title whole, as the title bar shows it ("Mon nom — Le
    // Quimbol": Qt adds the program's name to any other title), with room for the title bar's
    // icon and buttons.
    static int titleWidth(const QWidget& window);

private:
    QString chooseFile(FileChoice choice, const QString& title, const QString& filter,
                       const QString& suggested = {});

    /* Becomes null by itself when the widget is destroyed, so a later dialog opens without a
       parent rather than through a dangling pointer. */
    QPointer<QWidget> m_parent;
};
