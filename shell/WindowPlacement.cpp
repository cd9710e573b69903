#include "WindowPlacement.h"

#include <algorithm>
#include <limits>

namespace {

QPoint clamped(QPoint at, QSize size, const QRect& room)
{
    const int x = std::max(room.left(), std::min(at.x(), room.right() + 1 - size.width()));
    const int y = std::max(room.top(), std::min(at.y(), room.bottom() + 1 - size.height()));
    return {x, y};
}

qint64 area(const QRegion& region)
{
    qint64 sum = 0;
    for (const QRect& part : region)
        sum += qint64(part.width()) * part.height();
    return sum;
}

// What each window shows: not what the windows above it already hide.
QList<QRegion> seenParts(const QList<WindowPlacement::Shown>& shown)
{
    QList<QRegion> seen;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        QRegion part(shown[i].rect);
        for (qsizetype above = i + 1; above < shown.size(); ++above)
            part -= shown[above].rect;
        seen.append(part);
    }
    return seen;
}

qint64 hidden(const QRect& rect, const QList<WindowPlacement::Shown>& shown,
              const QList<QRegion>& seen)
{
    qint64 cost = 0;
    for (qsizetype i = 0; i < shown.size(); ++i)
        // Each step of need weighs four times the one below: a window hides all of one
        // needed less before a little of one needed more.
        cost += area(seen[i].intersected(rect)) << (2 * std::min(shown[i].need, 12));
    return cost;
}

} // namespace

QPoint WindowPlacement::place(QSize size, const QRect& room, const QList<Shown>& shown)
{
    // The most needed first: beside them, then under them, then the room's corners. Beside
    // one, at the room's top first: a window that later finds no room and goes under it then
    // keeps more of its lower part in sight, where the run's buttons are.
    QList<Shown> byNeed = shown;
    std::stable_sort(byNeed.begin(), byNeed.end(),
                     [](const Shown& a, const Shown& b) { return a.need > b.need; });
    QList<QPoint> candidates{room.topLeft()};
    for (const Shown& other : byNeed) {
        const QRect& r = other.rect;
        candidates << QPoint(r.right() + 1, room.top()) << QPoint(r.right() + 1, r.top())
                   << QPoint(r.left(), r.bottom() + 1) << QPoint(room.left(), r.bottom() + 1)
                   << QPoint(r.left() - size.width(), r.top())
                   << QPoint(r.right() + 1 - size.width(), r.bottom() + 1);
    }
    candidates << QPoint(room.right() + 1 - size.width(), room.top())
               << QPoint(room.left(), room.bottom() + 1 - size.height())
               << QPoint(room.right() + 1 - size.width(), room.bottom() + 1 - size.height());
    const QList<QRegion> seen = seenParts(shown);
    QPoint best = clamped(room.topLeft(), size, room);
    qint64 least = std::numeric_limits<qint64>::max();
    for (const QPoint& candidate : candidates) {
        const QPoint at = clamped(candidate, size, room);
        const qint64 cost = hidden(QRect(at, size), shown, seen);
        if (cost < least) {
            least = cost;
            best = at;
            if (cost == 0)
                break;
        }
    }
    return best;
}

std::optional<QRect> WindowPlacement::withoutStrip(const QRect& at, const QRect& other)
{
    const QRect common = at.intersected(other);
    if (common.isEmpty() || common.width() > at.width() / 4)
        return std::nullopt;
    const bool onLeft = common.left() == at.left();
    if (onLeft == (common.right() == at.right()))
        return std::nullopt;
    QRect rest = at;
    (onLeft ? rest.setLeft(common.right() + 1) : rest.setRight(common.left() - 1));
    return rest;
}
