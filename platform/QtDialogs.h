#pragma once

#include "Dialogs.h"

#include <QPointer>
#include <QWidget>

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

private:
    QPointer<QWidget> m_parent;
};
