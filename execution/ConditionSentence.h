#pragma once

#include <QString>

class SensorBoxes;

// Why a block's condition went the way it did, in the words a pupil reads: its value, and
// the parts that made it so. "SI NON Devant Mur ET Devant Marque : faux, car Devant Mur est
// vrai (donc NON Devant Mur est faux)." / "TQ NON Devant Mur, 4e tour : vrai, on continue."
// Read from the sensors as they stand, exactly as the walk evaluates the condition.
namespace ConditionSentence {

// blockText: an "SI …" or "TQ …" node's text. turn: a TQ's evaluation in this entry of the
// loop, from 1. An empty text for any other node.
QString of(const QString& blockText, const SensorBoxes& sensors, int turn = 0);
// The block's value alone, as shown beside its row: "vrai" or "faux"; empty for any other
// node.
QString value(const QString& blockText, const SensorBoxes& sensors);
// "vrai", "faux".
QString truth(bool value);

} // namespace ConditionSentence
