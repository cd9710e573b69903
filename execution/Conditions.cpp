#include "Conditions.h"

#include "ProgramWords.h"
#include "SensorBoxes.h"

namespace {

using Words::Et;
using Words::Non;
using Words::Ou;

const struct {
    QLatin1String name;
    Sensor box;
} tests[] = {{Words::DevantMarque, Sensor::DevantMarque},
             {Words::DevantTresor, Sensor::DevantTresor},
             {Words::DevantMur, Sensor::DevantMur},
             {Words::SurMarque, Sensor::SurMarque}};

} // namespace

qint16 Conditions::Formule(const QString& test) const
{
    // " ET " is looked for first, and each side is one literal: no second split.
    // Both sides are always evaluated.
    if (const qsizetype i = test.indexOf(Et); i >= 0) {
        const qint16 left = Litteral(test.left(i));
        const qint16 right = Litteral(test.mid(i + Et.size()));
        return static_cast<qint16>(left & right);
    }
    if (const qsizetype i = test.indexOf(Ou); i >= 0) {
        const qint16 left = Litteral(test.left(i));
        const qint16 right = Litteral(test.mid(i + Ou.size()));
        return static_cast<qint16>(left | right);
    }
    return Litteral(test);
}

qint16 Conditions::Litteral(const QString& test) const
{
    // Whatever stands before "NON " is ignored.
    if (const qsizetype i = test.indexOf(Non); i >= 0)
        return static_cast<qint16>(~Atome(test.mid(i + Non.size())));
    return Atome(test);
}

qint16 Conditions::Atome(const QString& test) const
{
    for (const auto& t : tests)
        if (test == t.name)
            return m_boxes.value(t.box) != 0 ? -1 : 0;
    return 0;
}
