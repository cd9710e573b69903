#include "Conditions.h"

#include "SensorBoxes.h"

namespace {

const QLatin1String et(" ET ");
const QLatin1String ou(" OU ");
const QLatin1String non("NON ");

const struct {
    const char* name;
    Sensor box;
} tests[] = {{"Devant Marque", Sensor::DevantMarque},
             {"Devant Tresor", Sensor::DevantTresor},
             {"Devant Mur", Sensor::DevantMur},
             {"Sur Marque", Sensor::SurMarque}};

} // namespace

qint16 Conditions::Formule(const QString& test) const
{
    // " ET " is looked for first, and each side is one literal: no second split.
    // Both sides are always evaluated.
    if (const qsizetype i = test.indexOf(et); i >= 0) {
        const qint16 left = Litteral(test.left(i));
        const qint16 right = Litteral(test.mid(i + et.size()));
        return static_cast<qint16>(left & right);
    }
    if (const qsizetype i = test.indexOf(ou); i >= 0) {
        const qint16 left = Litteral(test.left(i));
        const qint16 right = Litteral(test.mid(i + ou.size()));
        return static_cast<qint16>(left | right);
    }
    return Litteral(test);
}

qint16 Conditions::Litteral(const QString& test) const
{
    // Whatever stands before "NON " is ignored.
    if (const qsizetype i = test.indexOf(non); i >= 0)
        return static_cast<qint16>(~Atome(test.mid(i + non.size())));
    return Atome(test);
}

qint16 Conditions::Atome(const QString& test) const
{
    for (const auto& t : tests)
        if (test == QLatin1String(t.name))
            return m_boxes.value(t.box) != 0 ? -1 : 0;
    return 0;
}
