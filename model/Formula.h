#pragma once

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

    // Where a condition text is cut: its literals' texts, as written, and their join.
    struct Parts {
        QStringView left;
        QStringView right; // with Et and Ou only
        Join join = Join::None;
    };
    static Parts partsOf(QStringView condition);
    // The test a literal names: what follows its first "NON ", or the whole text.
    static QStringView testOf(QStringView literal);

    friend bool operator==(const Formula&, const Formula&) = default;
};
