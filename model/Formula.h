#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// A block's condition as the walk reads it, cut out of its text once, when the text is set,
// rather than at every visit. It means exactly what the text means: a literal, or two joined
// by the first " ET " or else the first " OU "; a literal is a test, negated when "NON "
// occurs in it, whatever stands before; a text that names no sensor is false.
struct Formula {
    enum class Join : quint8 { None, Et, Ou };
    struct Literal {
        qint8 test = -1; // the sensor's row in the sensor table; -1 for any other text
        bool negated = false;
        friend bool operator==(const Literal&, const Literal&) = default;
    };

    Literal left;
    Literal right; // with Et and Ou only
    Join join = Join::None;

    static Formula of(const QString& condition);
    static Literal literalOf(QStringView text);
    // The tests a condition names, as written (without their "NON "): one, or two.
    static QList<QStringView> testTexts(QStringView condition);

    friend bool operator==(const Formula&, const Formula&) = default;
};
