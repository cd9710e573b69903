#include "PupilName.h"

#include <QCoreApplication>

namespace {

// A line break, a tab or an invisible mark would bend a table's row or hide a name in another.
bool isControl(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Other_Format ||
           category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

} // namespace

QString PupilName::problem(const QString& name)
{
    if (name.size() > MaxLength)
        return QCoreApplication::translate("PupilName",
                                           "le nom de l'élève a %1 caractères : %2 au plus")
            .arg(name.size())
            .arg(MaxLength);
    for (QChar c : name)
        if (isControl(c))
            return QCoreApplication::translate(
                "PupilName", "le nom de l'élève contient un caractère de contrôle");
    return {};
}

QString PupilName::cleaned(const QString& typed)
{
    QString out;
    for (QChar c : typed)
        out += isControl(c) ? QChar(u' ') : c;
    out = out.simplified();
    if (out.size() > MaxLength) {
        out.truncate(MaxLength);
        // Never half of a character written as two.
        if (out.back().isHighSurrogate())
            out.chop(1);
        out = out.trimmed();
    }
    return out;
}
