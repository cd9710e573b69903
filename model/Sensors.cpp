/*
 * Finds a sensor's row by a linear search for its word, and passes the table's French texts
 * through Qt's translation.
 */
#include "Sensors.h"

#include <QCoreApplication>

namespace Sensors {

int indexOf(QStringView text)
{
    // The whole text must match, case and spaces included: "Sur Marque" gives 1, "Sur Marque "
    // gives -1.
    for (int i = 0; i < count; ++i)
        if (text == table[size_t(i)].word)
            return i;
    return -1;
}

// `sensor` must be a row, 0 to count - 1; the -1 of indexOf must be ruled out first.
QString phrase(int sensor)
{
    return QCoreApplication::translate("Sensors", table[size_t(sensor)].phrase);
}

QString boxDescription(int sensor)
{
    return QCoreApplication::translate("Sensors", table[size_t(sensor)].boxDescription);
}

QString countWord()
{
    static const char* const numbers[] = {
        QT_TRANSLATE_NOOP("Sensors", "un"),    QT_TRANSLATE_NOOP("Sensors", "deux"),
        QT_TRANSLATE_NOOP("Sensors", "trois"), QT_TRANSLATE_NOOP("Sensors", "quatre"),
        QT_TRANSLATE_NOOP("Sensors", "cinq"),  QT_TRANSLATE_NOOP("Sensors", "six"),
        QT_TRANSLATE_NOOP("Sensors", "sept"),  QT_TRANSLATE_NOOP("Sensors", "huit"),
        QT_TRANSLATE_NOOP("Sensors", "neuf"),  QT_TRANSLATE_NOOP("Sensors", "dix"),
        QT_TRANSLATE_NOOP("Sensors", "onze"),  QT_TRANSLATE_NOOP("Sensors", "douze"),
    };
    // Four rows read numbers[3], "quatre"; a count past twelve is written in digits.
    if (count >= 1 && count <= int(std::size(numbers)))
        return QCoreApplication::translate("Sensors", numbers[count - 1]);
    return QString::number(count);
}

} // namespace Sensors
