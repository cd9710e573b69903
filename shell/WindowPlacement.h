#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <optional>

// Where a window opens among those already shown: in free space beside or under them if
// there is any, else where what it hides matters least, each window weighing by how much
// the pupil needs it in sight (the statement and the main program most).
namespace WindowPlacement {

struct Shown {
    QRect rect;
    int need = 1;
};

// The top-left corner, within room whenever the window fits in it. `shown` goes from the
// bottom of the pile to its top: what a window shows is what those above it leave.
QPoint place(QSize size, const QRect& room, const QList<Shown>& shown);

// `at` without the strip of it that `other` covers, when that is a strip on one side only
// (its left or its right), a quarter of its width at most; nothing otherwise.
std::optional<QRect> withoutStrip(const QRect& at, const QRect& other);

} // namespace WindowPlacement
