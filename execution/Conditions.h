#pragma once

#include "Formula.h"

#include <QString>
#include <QtGlobal>

class SensorBoxes;

// Evaluates the condition text of an SI or TQ node against the sensor boxes as they
// stand. Truth values are -1 (true) and 0 (false), combined bitwise; nothing is changed.
class Conditions {
public:
    explicit Conditions(const SensorBoxes& boxes) : m_boxes(boxes) {}

    // A literal, or two joined by the first " ET " or else the first " OU ".
    qint16 Formule(const QString& test) const;
    // The same, cut out of its text already: what a run reads at every visit.
    qint16 Formule(const Formula& formula) const;
    // A test, negated when "NON " occurs in it.
    qint16 Litteral(const QString& test) const;
    // A sensor's word; any other text is false.
    qint16 Atome(const QString& test) const;

private:
    qint16 value(Formula::Literal literal) const;

    const SensorBoxes& m_boxes;
};
