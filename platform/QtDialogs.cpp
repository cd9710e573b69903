#include "QtDialogs.h"

#include "LiteralText.h"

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
