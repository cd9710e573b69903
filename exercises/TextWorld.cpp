// The plain-text Karel world reader of WorldImport.
#include "ImportedWorld.h"
#include "WorldImport.h"

#include <QRegularExpression>

#include <optional>
#include <utility>

namespace {

using W = ImportedWorld;

// The four headings as the world names them, in this program's: 0 north, 1 east...
int headingOf(const QString& name)
{
    // The index is the heading: "West" is lowered and found at 3. A word not in the list, or no
    // word, gives -1, which the caller must test.
    static const QStringList names{"north", "east", "south", "west"};
    return int(names.indexOf(name.toLower()));
}

// One line of the world: its kind, its cell, and a heading or a count.
struct Line {
    // Kept in lower case, so the comparisons with "wall", "beeper" and "karel" can be exact.
    QString kind;
    int x = 0;
    int y = 0;
    QString rest;
};

// "Wall: (3, 2) west" gives 3, 2 and "west" in captures 2 to 4; the ";" and the last word may be
// absent. A minus sign matches, so a negative cell is not reported as a malformed line.
const QRegularExpression
    lineForm(QStringLiteral(R"(^\s*(\w+)\s*:\s*\(\s*(-?\d+)\s*,\s*(-?\d+)\s*\)\s*;?\s*(\w*)\s*$)"));
// Lines that change nothing on the board.
const QStringList ignoredKinds{"beeperbag", "speed"};

struct Parsed {
    std::optional<std::pair<int, int>> size; // columns, rows
    QList<Line> lines;
};

// Judges the form only: cells, counts and headings are left to the callers, since the size they
// are measured against may come on any line.
std::optional<Parsed> parse(const QString& text, const QString& file, QString& error)
{
    Parsed parsed;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trimming also drops the "\r" of Windows line ends.
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        // The kind is taken before the form is tested: a BeeperBag or Speed line that gives no
        // cell must be skipped, not refused.
        const QString kind = line.section(u':', 0, 0).trimmed().toLower();
        if (ignoredKinds.contains(kind))
            continue;
        const QRegularExpressionMatch match = lineForm.match(line);
        if (!match.hasMatch() ||
            !QStringList{"dimension", "wall", "beeper", "karel"}.contains(kind)) {
            // i + 1 counts blank and skipped lines too, so the number is the one a text editor
            // shows.
            error = W::tr("%1, ligne %2 : « %3 » n'est pas une ligne de monde (Dimension, Wall, "
                          "Beeper, Karel).")
                        .arg(file)
                        .arg(i + 1)
                        .arg(line);
            return std::nullopt;
        }
        if (kind == QLatin1String("dimension")) {
            // Columns come first: "Dimension: (10, 8)" is 10 columns by 8 rows. A later Dimension
            // line replaces an earlier one.
            parsed.size = std::pair(match.captured(2).toInt(), match.captured(3).toInt());
            continue;
        }
        parsed.lines << Line{kind, match.captured(2).toInt(), match.captured(3).toInt(),
                             match.captured(4)};
    }
    if (!parsed.size) {
        error = W::tr("%1 : la ligne « Dimension: (avenues, rues) » manque.").arg(file);
        return std::nullopt;
    }
    return parsed;
}

// The companion "_end.w": its marks are the final marks, the robot's cell the arrival.
// Empty when it reads; else why not.
QString readGoal(const QString& text, const QString& name, const std::pair<int, int>& size,
                 ImportedWorld& world)
{
    QString error;
    const QString endFile = name + QStringLiteral("_end.w");
    const std::optional<Parsed> goal = parse(text, endFile, error);
    if (!goal)
        return error;
    // parse succeeds only with a size, so goal->size can be read without a test.
    if (*goal->size != size)
        return W::tr("%1 : « Dimension » n'est pas celle du monde de départ.").arg(endFile);
    const auto [cols, rows] = size;
    QList<QPoint> marks;
    for (const Line& line : goal->lines) {
        // The walls are the world's own.
        if (line.kind == QLatin1String("wall"))
            continue;
        // Messages name the kind with its capital, as in "Beeper"; parse lets no empty kind in, so
        // at(0) exists.
        const QString field = line.kind.at(0).toUpper() + line.kind.mid(1);
        const std::optional<QPoint> at = W::cellAt(line.x, line.y, rows, cols, field, error);
        if (!at)
            return endFile + QStringLiteral(" : ") + error;
        if (line.kind == QLatin1String("beeper")) {
            const int count = line.rest.toInt();
            error = W::countRefusal(count, line.x, line.y, field);
            if (!error.isEmpty())
                return endFile + QStringLiteral(" : ") + error;
            if (count == 1)
                marks << *at;
        } else
            world.arrival = at;
    }
    W::sortMarks(marks);
    // Stored even when empty, so that an end world with no beeper still sets the final marks.
    world.finalMarks = marks;
    return {};
}

} // namespace

WorldImport::Result WorldImport::fromText(const QString& text, const std::optional<QString>& end,
                                          const QString& name)
{
    QString error;
    const QString file = name + QStringLiteral(".w");
    const std::optional<Parsed> start = parse(text, file, error);
    if (!start)
        return {std::nullopt, error};
    const auto [cols, rows] = *start->size;
    // Checked before a board is built from these numbers. The file gives columns then rows, while
    // the calls here take rows then columns.
    error = W::sizeRefusal(rows, cols, QStringLiteral("Dimension"), QStringLiteral("Dimension"));
    if (!error.isEmpty())
        return {std::nullopt, error};

    ImportedWorld world;
    world.board = FixedBoard::empty(rows, cols);
    bool hasKarel = false;
    for (const Line& line : start->lines) {
        const QString field = line.kind.at(0).toUpper() + line.kind.mid(1);
        const std::optional<QPoint> at = W::cellAt(line.x, line.y, rows, cols, field, error);
        if (!at)
            return {std::nullopt, error};
        if (line.kind == QLatin1String("beeper")) {
            // ok tells a written 0 from an absent or unreadable count, which toInt also turns into
            // 0.
            bool ok = false;
            const int count = line.rest.toInt(&ok);
            error = ok ? W::countRefusal(count, line.x, line.y, field)
                       : W::tr("« Beeper » en %1 : un nombre est attendu.")
                             .arg(W::cellText(line.x, line.y));
            if (!error.isEmpty())
                return {std::nullopt, error};
            world.board.setMarque(at->x(), at->y(), count == 1);
            continue;
        }
        // Only Wall and Karel lines come this far, and both need a heading.
        const int heading = headingOf(line.rest);
        if (heading < 0)
            return {std::nullopt, W::tr("« %1 » en %2 : « %3 » n'est pas une direction (north, "
                                        "east, south, west).")
                                      .arg(field, W::cellText(line.x, line.y), line.rest)};
        if (line.kind == QLatin1String("wall")) {
            world.board.walls.set(at->x(), at->y(), heading, true);
            continue;
        }
        // Without this test a second Karel line would silently move the robot already placed.
        if (hasKarel)
            return {std::nullopt, W::tr("« Karel » : deux robots ; un exercice n'en a qu'un.")};
        hasKarel = true;
        world.board.robot = *at;
        world.board.direction = heading;
    }
    if (!hasKarel)
        return {std::nullopt,
                W::tr("« Karel » : le monde n'a pas de robot ; un exercice en a un.")};

    // Read last, since it needs the start world's size; on a refusal the world built so far is
    // dropped.
    if (end)
        if (const QString refusal = readGoal(*end, name, *start->size, world); !refusal.isEmpty())
            return {std::nullopt, refusal};
    return {world.exercise(name), {}};
}
