// The world JSON reader of WorldImport.
#include "ImportedWorld.h"
#include "WorldImport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <iterator>

namespace {

using W = ImportedWorld;

// The world's fields this program can show, those it refuses when they hold anything, and
// any other: refused as unknown, since it might matter to the task.
const char* const shownFields[] = {"rows",    "cols", "walls",       "robots",
                                   "objects", "goal", "description", "small_tiles"};
// A field that cannot be imported and the reason told to the user. The reason is only marked for
// translation in the table; checkFields() translates it when it is shown.
struct Refused {
    const char* field;
    const char* why;
};
const Refused refusedFields[] = {
    {"pre", QT_TRANSLATE_NOOP("WorldImport", "le code qui construit le monde ne s'importe pas")},
    {"post", QT_TRANSLATE_NOOP("WorldImport", "le code qui construit le monde ne s'importe pas")},
    {"onload", QT_TRANSLATE_NOOP("WorldImport", "le code qui construit le monde ne s'importe pas")},
    {"tiles", QT_TRANSLATE_NOOP("WorldImport", "les couleurs et les décors ne s'importent pas")},
    {"background_image",
     QT_TRANSLATE_NOOP("WorldImport", "les couleurs et les décors ne s'importent pas")},
    {"decorative_objects",
     QT_TRANSLATE_NOOP("WorldImport", "les couleurs et les décors ne s'importent pas")},
};
// The robot's own fields that change nothing on the board.
const char* const robotFields[] = {"x",       "y",       "_orientation", "orientation",
                                   "objects", "_prev_x", "_prev_y",      "_prev_orientation"};
const char* const token = "token";

// East, north, west, south as the world counts them, in this program's headings.
constexpr int headingOf[] = {1, 0, 3, 2};

// A side's name in the world's file and its number for walls.set(). The numbers run clockwise from
// north, unlike the world's own orientations, which headingOf converts.
struct Sides {
    const char* name;
    int side;
};
const Sides sides[] = {{"north", 0}, {"east", 1}, {"south", 2}, {"west", 3}};

// True for a field that is absent, null or an empty string, list or object. Numbers and booleans
// count as content, even 0 and false, so "tiles": false is still refused.
bool isEmpty(const QJsonValue& value)
{
    return value.isNull() || value.isUndefined() ||
           (value.isString() && value.toString().isEmpty()) ||
           (value.isArray() && value.toArray().isEmpty()) ||
           (value.isObject() && value.toObject().isEmpty());
}

// Accepts a JSON number without a fraction that fits an int. toInt() gives 0 for any other number,
// so 2.5 is compared with 0 and refused while 3.0 passes; a number in quotes fails at isDouble().
// out is left alone on failure.
bool whole(const QJsonValue& value, int& out)
{
    if (!value.isDouble() || value.toDouble() != double(value.toInt()))
        return false;
    out = value.toInt();
    return true;
}

// "x,y" as the world's keys write a cell.
bool cellKey(const QString& key, int& x, int& y)
{
    // Spaces around either number are accepted, as in "3, 2". With one part or three, both flags
    // stay false and the key is refused.
    const QStringList parts = key.split(u',');
    bool okX = false, okY = false;
    if (parts.size() == 2) {
        x = parts[0].trimmed().toInt(&okX);
        y = parts[1].trimmed().toInt(&okY);
    }
    return okX && okY;
}

// Builds an ImportedWorld from the world's fields, one method for each part. A method that refuses
// leaves its reason in error and returns false or nullopt, and read() stops there, so the first
// refusal is the one reported.
class Reader {
public:
    explicit Reader(const QJsonObject& world) : m_world(world) {}

    std::optional<ImportedWorld> read()
    {
        // The order matters: readSize() replaces the whole board, so walls or a robot set before
        // it would be lost, and the later steps check their cells against its rows and cols.
        if (!checkFields() || !readSize() || !readWalls() || !readRobot())
            return std::nullopt;
        std::optional<QList<QPoint>> marks = readObjects(m_world.value("objects"), "objects");
        if (!marks)
            return std::nullopt;
        // readObjects() just collects cells, since it also serves the goal; the marks present at
        // the start are put on the board here.
        for (const QPoint& mark : *marks)
            m_out.board.setMarque(mark.x(), mark.y(), true);
        if (!readGoal())
            return std::nullopt;
        return m_out;
    }

    // Why read() returned nothing; it stays empty when the world is accepted.
    QString error;

private:
    // Returns false so that a bool method can refuse in one statement; methods returning an
    // optional call it and then return nullopt themselves.
    bool fail(const QString& why)
    {
        error = why;
        return false;
    }

    // Runs before anything is read, so a world that holds something foreign is turned down as a
    // whole. An empty "tiles" passes, but a name found in neither table is refused even when its
    // value is empty.
    bool checkFields()
    {
        for (auto it = m_world.begin(); it != m_world.end(); ++it) {
            const QByteArray key = it.key().toUtf8();
            if (std::find_if(std::begin(shownFields), std::end(shownFields),
                             [&](const char* f) { return key == f; }) != std::end(shownFields))
                continue;
            const auto refused = std::find_if(std::begin(refusedFields), std::end(refusedFields),
                                              [&](const Refused& r) { return key == r.field; });
            if (refused == std::end(refusedFields))
                return fail(
                    W::tr("« %1 » : champ inconnu ici ; rien n'est importé.").arg(it.key()));
            if (!isEmpty(it.value()))
                return fail(W::tr("« %1 » : %2.").arg(it.key(), W::tr(refused->why)));
        }
        return true;
    }

    bool readSize()
    {
        int rows = 0, cols = 0;
        // A missing field is undefined, which whole() refuses, so both sizes are required.
        if (!whole(m_world.value("rows"), rows))
            return fail(W::tr("« rows » : un nombre entier de lignes est attendu."));
        if (!whole(m_world.value("cols"), cols))
            return fail(W::tr("« cols » : un nombre entier de colonnes est attendu."));
        // Checked before the board is made, so that FixedBoard::empty() gets sizes within the
        // limits.
        const QString refusal = W::sizeRefusal(rows, cols, "rows", "cols");
        if (!refusal.isEmpty())
            return fail(refusal);
        m_out.board = FixedBoard::empty(rows, cols);
        return true;
    }

    // Turns a key of the file into a cell of the board: on 10 rows, "3,2" gives column 2, row 8.
    // Both ways to fail fill in error, so callers just pass the failure on. It needs the board's
    // size, hence readSize() first.
    std::optional<QPoint> cell(const QString& key, const char* field)
    {
        int x = 0, y = 0;
        if (!cellKey(key, x, y)) {
            fail(W::tr("« %1 » : « %2 » n'est pas une case « x,y ».")
                     .arg(QLatin1String(field), key));
            return std::nullopt;
        }
        return W::cellAt(x, y, m_out.board.rows, m_out.board.cols, QLatin1String(field), error);
    }

    bool readWalls()
    {
        const QJsonValue walls = m_world.value("walls");
        // Absent or empty walls are no error: the board keeps those that empty() gave it.
        if (isEmpty(walls))
            return true;
        if (!walls.isObject())
            return fail(W::tr("« walls » : un objet « \"x,y\": [côtés] » est attendu."));
        const QJsonObject byCell = walls.toObject();
        for (auto it = byCell.begin(); it != byCell.end(); ++it) {
            const std::optional<QPoint> at = cell(it.key(), "walls");
            if (!at)
                return false;
            if (!it.value().isArray())
                return fail(
                    W::tr("« walls » en %1 : une liste de côtés est attendue.").arg(it.key()));
            for (const QJsonValue& name : it.value().toArray()) {
                const auto side =
                    std::find_if(std::begin(sides), std::end(sides), [&](const Sides& s) {
                        return name.toString() == QLatin1String(s.name);
                    });
                // A side that is not a string reads as "" above and matches no name, so it ends
                // here as well; toVariant() lets the message quote a number as it was written.
                if (side == std::end(sides))
                    return fail(W::tr("« walls » en %1 : « %2 » n'est pas un côté (north, east, "
                                      "south, west).")
                                    .arg(it.key(), name.toVariant().toString()));
                // A wall on the border stands already.
                m_out.board.walls.set(at->x(), at->y(), side->side, true);
            }
        }
        return true;
    }

    bool readRobot()
    {
        const QJsonValue robots = m_world.value("robots");
        const QJsonArray list = robots.toArray();
        if (!robots.isArray() || list.isEmpty())
            return fail(W::tr("« robots » : le monde n'a pas de robot ; un exercice en a un."));
        if (list.size() > 1)
            return fail(
                W::tr("« robots » : %1 robots ; un exercice n'en a qu'un.").arg(list.size()));
        const QJsonObject robot = list.first().toObject();
        // Names outside robotFields are let through when they hold nothing, which is more lenient
        // than checkFields() is for the world's own unknown fields.
        for (auto it = robot.begin(); it != robot.end(); ++it) {
            const QByteArray key = it.key().toUtf8();
            if (std::find_if(std::begin(robotFields), std::end(robotFields),
                             [&](const char* f) { return key == f; }) == std::end(robotFields) &&
                !isEmpty(it.value()))
                return fail(W::tr("« robots » : « %1 » ne s'importe pas.").arg(it.key()));
        }
        int x = 0, y = 0, heading = 0;
        if (!whole(robot.value("x"), x) || !whole(robot.value("y"), y))
            return fail(W::tr("« robots » : la case du robot (« x », « y ») est attendue."));
        // "_orientation" wins when the robot has both.
        const QJsonValue orientation = robot.contains("_orientation") ? robot.value("_orientation")
                                                                      : robot.value("orientation");
        // With neither field the heading stays 0, the world's east. A value that is present must
        // be whole and from 0 to 3, since it indexes headingOf below.
        if (!orientation.isUndefined() &&
            (!whole(orientation, heading) || heading < 0 || heading > 3))
            return fail(
                W::tr("« robots » en %1 : « _orientation » vaut de 0 à 3.").arg(W::cellText(x, y)));
        // The robot's cell comes as two numbers, not as an "x,y" key, so cellAt() is called
        // without going through cell().
        const std::optional<QPoint> at =
            W::cellAt(x, y, m_out.board.rows, m_out.board.cols, "robots", error);
        if (!at)
            return false;
        m_out.board.robot = *at;
        // For example 3, south in the world, becomes 2 here.
        m_out.board.direction = headingOf[heading];
        return true;
    }

    // The cells of "objects"-like field, every object a token and at most one a cell.
    std::optional<QList<QPoint>> readObjects(const QJsonValue& value, const char* field)
    {
        QList<QPoint> marks;
        // An empty list, not nullopt: having no objects is a valid answer, while nullopt means a
        // refusal.
        if (isEmpty(value))
            return marks;
        if (!value.isObject()) {
            fail(W::tr("« %1 » : un objet « \"x,y\": {\"token\": n} » est attendu.")
                     .arg(QLatin1String(field)));
            return std::nullopt;
        }
        const QJsonObject byCell = value.toObject();
        for (auto it = byCell.begin(); it != byCell.end(); ++it) {
            const std::optional<QPoint> at = cell(it.key(), field);
            if (!at)
                return std::nullopt;
            const QJsonObject objects = it.value().toObject();
            for (auto object = objects.begin(); object != objects.end(); ++object) {
                if (object.key() != QLatin1String(token)) {
                    fail(W::tr("« %1 » en %2 : « %3 » n'a pas d'équivalent ; seuls les jetons "
                               "(« token ») deviennent des marques.")
                             .arg(QLatin1String(field), it.key(), object.key()));
                    return std::nullopt;
                }
                int count = 0;
                // The count must be a JSON number: one written as text, such as "2", is refused
                // and quoted in the message.
                if (!whole(object.value(), count)) {
                    fail(W::tr("« %1 » en %2 : « %3 » ; un nombre de jetons fixe est attendu.")
                             .arg(QLatin1String(field), it.key(),
                                  object.value().toVariant().toString()));
                    return std::nullopt;
                }
                // The key is split again because the refusal quotes the cell in the world's own
                // numbers, which *at no longer holds. cell() has accepted this key, so both parts
                // exist and are numbers.
                const QStringList parts = it.key().split(u',');
                const QString refusal =
                    W::countRefusal(count, parts[0].trimmed().toInt(), parts[1].trimmed().toInt(),
                                    QLatin1String(field));
                if (!refusal.isEmpty()) {
                    fail(refusal);
                    return std::nullopt;
                }
                // A count of 0 is accepted and adds no mark.
                if (count == 1)
                    marks << *at;
            }
        }
        return marks;
    }

    bool readGoal()
    {
        const QJsonValue goalValue = m_world.value("goal");
        // Without a goal, arrival and finalMarks stay unset and the exercise gets no rule from
        // them.
        if (isEmpty(goalValue))
            return true;
        const QJsonObject goal = goalValue.toObject();
        // Other parts of the goal, such as "walls", pass when empty; with content they are
        // refused, since dropping them would make the task easier than the world meant.
        for (auto it = goal.begin(); it != goal.end(); ++it) {
            if (it.key() != QLatin1String("position") && it.key() != QLatin1String("objects") &&
                !isEmpty(it.value()))
                return fail(W::tr("« goal » : « %1 » ne s'importe pas ; seuls « position » et "
                                  "« objects » deviennent le but.")
                                .arg(it.key()));
        }
        // Tests presence, not content: a null or empty "position" goes on to be refused for its
        // missing x and y.
        if (goal.contains("position")) {
            const QJsonObject position = goal.value("position").toObject();
            int x = 0, y = 0;
            if (!whole(position.value("x"), x) || !whole(position.value("y"), y))
                return fail(W::tr("« goal » : la case d'arrivée (« x », « y ») est attendue."));
            const std::optional<QPoint> at =
                W::cellAt(x, y, m_out.board.rows, m_out.board.cols, "goal", error);
            if (!at)
                return false;
            // Setting it is what makes exercise() add the arrival rule.
            m_out.arrival = at;
        }
        // An empty "objects" still sets finalMarks, to an empty list, and so asks for no mark at
        // the end; leaving the field out asks nothing about marks.
        if (goal.contains("objects")) {
            std::optional<QList<QPoint>> marks = readObjects(goal.value("objects"), "goal");
            if (!marks)
                return false;
            // The file's objects are walked in the order of their keys as text, where "10,1" comes
            // before "2,1", so the cells have to be put in order.
            W::sortMarks(*marks);
            m_out.finalMarks = marks;
        }
        return true;
    }

    // A reference, not a copy: the object handed to the constructor must outlive the Reader.
    const QJsonObject& m_world;
    // Filled step by step and handed out by read() once every step has succeeded, so a half-read
    // world does not get out.
    ImportedWorld m_out;
};

} // namespace

// Parses the bytes, has Reader build the board and goal, then adds the statement and makes the
// exercise. The result holds either an exercise with an empty error or no exercise and the reason.
WorldImport::Result WorldImport::fromJson(const QByteArray& bytes, const QString& name)
{
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError)
        return {
            std::nullopt,
            W::tr("Ce fichier n'est pas un monde JSON lisible (à l'octet %1).").arg(parse.offset)};
    if (!document.isObject())
        return {std::nullopt, W::tr("Ce fichier est du JSON mais pas un monde : un monde est un "
                                    "objet entre accolades, « { … } ».")};
    // Kept in a variable because Reader holds a reference to it.
    const QJsonObject world = document.object();
    Reader reader(world);
    std::optional<ImportedWorld> read = reader.read();
    if (!read)
        return {std::nullopt, reader.error};
    // The description may be one string or a list of lines; a single string is wrapped in a list
    // so that one loop handles both. ["a", "b"] becomes two lines of text, and an entry that is
    // not a string becomes a blank one.
    const QJsonValue description = world.value("description");
    QStringList lines;
    for (const QJsonValue& line :
         description.isArray() ? description.toArray() : QJsonArray{description})
        lines << line.toString();
    // Has to be set before exercise() is called, which copies the statement or, when it is empty,
    // writes a default one from the name.
    read->statement = WorldImport::plainText(lines.join(u'\n'));
    return {read->exercise(name), {}};
}
