#include "QtDialogs.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {
// Window titles treat "[*]" as a placeholder; doubling it shows it as typed.
QString literalTitle(const QString& title)
{
    QString shown = title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
    return shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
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
