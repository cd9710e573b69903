#pragma once

// The checks a file's reader makes on each JSON value, each with a French message that
// says where the fault is. A check that fails throws a Refusal; the reader catches it at
// the top and shows its message, having built nothing.

#include "Limits.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <type_traits>

namespace JsonCheck {

// JSON tells integers exactly up to here; the editor's counters stop there too.
inline constexpr qint64 largestWhole = MaxKeyCounter;

// A refusal leaves the checks by exception, so that each check reads as one line; read()
// turns it into the one message.
struct Refusal {
    QString message;
};

[[noreturn]] inline void refuse(const QString& message)
{
    throw Refusal{message};
}

// A text as a message shows it: quoted, shortened when too long to read at a glance, and
// its control characters escaped (\n, \u0000): a NUL or a line break quoted raw
// would cut or bend the message.
inline QString quoted(const QString& text)
{
    constexpr qsizetype longest = 60;
    const QString shortened = text.size() > longest ? text.left(longest - 1) + u'…' : text;
    QString shown;
    for (QChar c : shortened) {
        const char16_t u = c.unicode();
        if (u == u'\n')
            shown += QStringLiteral("\\n");
        else if (u == u'\t')
            shown += QStringLiteral("\\t");
        else if (u == u'\r')
            shown += QStringLiteral("\\r");
        else if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0) || u == 0x2028 || u == 0x2029)
            shown += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return QStringLiteral("« %1 »").arg(shown);
}

// A place in the file is given as its text or as a function that writes it: the reader
// checks every node of a program, and writing out each node's place before knowing whether
// a message needs it cost more than the checks themselves.
inline const QString& written(const QString& where)
{
    return where;
}
template <typename Where = QString>
requires std::is_invocable_r_v<QString, const Where&> QString written(const Where& where)
{
    return where();
}

// "where : problem." — or "Problem." for the file as a whole.
inline QString at(const QString& where, const QString& problem)
{
    if (where.isEmpty())
        return problem.left(1).toUpper() + problem.mid(1) + u'.';
    return where + QStringLiteral(" : ") + problem + u'.';
}

template <typename Where = QString>
QJsonValue member(const QJsonObject& object, QLatin1String name, const Where& where)
{
    const auto it = object.constFind(name);
    if (it == object.constEnd())
        refuse(at(written(where),
                  QCoreApplication::translate("JsonCheck", "il manque le champ « %1 »").arg(name)));
    return *it;
}

template <typename Where = QString>
[[noreturn]] void mistyped(QLatin1String name, const QString& what, const Where& where)
{
    refuse(at(
        written(where),
        QCoreApplication::translate("JsonCheck", "le champ « %1 » doit être %2").arg(name, what)));
}

template <typename Where = QString>
QString text(const QJsonObject& object, QLatin1String name, const Where& where)
{
    const QJsonValue value = member(object, name, where);
    if (!value.isString())
        mistyped(name, QCoreApplication::translate("JsonCheck", "un texte"), where);
    return value.toString();
}

template <typename Where = QString>
qint64 whole(const QJsonObject& object, QLatin1String name, const Where& where)
{
    const QJsonValue value = member(object, name, where);
    const qint64 n = value.toInteger(-1);
    if (!value.isDouble() || n < 0 || n > largestWhole)
        mistyped(name,
                 QCoreApplication::translate("JsonCheck", "un nombre entier de 0 à %1")
                     .arg(largestWhole),
                 where);
    return n;
}

inline QJsonObject object(const QJsonObject& parent, QLatin1String name, const QString& where)
{
    const QJsonValue value = member(parent, name, where);
    if (!value.isObject())
        mistyped(name, QCoreApplication::translate("JsonCheck", "un objet { … }"), where);
    return value.toObject();
}

inline QJsonArray list(const QJsonObject& parent, QLatin1String name, const QString& where)
{
    const QJsonValue value = member(parent, name, where);
    if (!value.isArray())
        mistyped(name, QCoreApplication::translate("JsonCheck", "une liste [ … ]"), where);
    return value.toArray();
}

template <typename Where = QString> QJsonObject element(const QJsonValue& value, const Where& where)
{
    if (!value.isObject())
        refuse(at(written(where),
                  QCoreApplication::translate("JsonCheck", "ce doit être un objet { … }")));
    return value.toObject();
}

} // namespace JsonCheck
