#pragma once

#include "Refusal.h"

#include <QString>
#include <QStringList>

// The editor's hint line: in one sentence a ten-year-old reads, why a press did nothing
// and what to do instead, or that a condition holds a test the robot does not know.
namespace EditHints {

// nodeText: the text of the node selected at the press.
QString sentence(Refusal refusal, const QString& nodeText);

// The tests of a condition that are no sensor, in the order read: the
// same split as the interpreter's, so a test it reads is never called unknown.
QStringList unknownTests(const QString& condition);
// The hint for a condition with such a test; empty when there is none.
QString conditionHint(const QString& condition);

} // namespace EditHints
