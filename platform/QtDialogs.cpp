#include "QtDialogs.h"

#include "LiteralText.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {
QString literalTitle(const QString& title)
{
    return literalWindowTitle(title.isEmpty() ? QGuiApplication::applicationDisplayName() : title);
}
} // namespace

void QtDialogs::message(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, literalTitle(QString()), text, QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString QtDialogs::input(const QString& prompt, const QString& title)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(literalTitle(title));
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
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

namespace {
const QString filter = QStringLiteral("Programmes Quimbol (*.quimbol)");
} // namespace

QString QtDialogs::openFileName()
{
    return QFileDialog::getOpenFileName(m_parent, QStringLiteral("Ouvrir un programme"), QString(),
                                        filter);
}

QString QtDialogs::saveFileName()
{
    return QFileDialog::getSaveFileName(m_parent, QStringLiteral("Enregistrer le programme"),
                                        QString(), filter);
}

QString QtDialogs::saveDocumentName(const QString& title, const QString& filter,
                                    const QString& suggested)
{
    return QFileDialog::getSaveFileName(m_parent, title, suggested, filter);
}

QString QtDialogs::folderName(const QString& title)
{
    return QFileDialog::getExistingDirectory(m_parent, title);
}
