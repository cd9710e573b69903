/*
 * Turns the bytes of a program file into its workspace and, when it carries one, its exercise, or
 * else into a message for the user. read() settles whether there is an exercise and whether the
 * version fits, has ProgramReader read the file without it, then walks the exercise object with
 * exerciseOf(). The objects taken apart here go through Fields, which remembers what was read so
 * that finish() can refuse the rest. A problem met on that walk is thrown as a Refusal and caught
 * once, in read(), so the helpers return plain values and need no error path.
 */
#include "ExerciseReader.h"

#include "BoardFormat.h"
#include "ExerciseFormat.h"
#include "JsonCheck.h"
#include "ProgramFormat.h"
#include "ProgramReader.h"
#include "ProgramWords.h"
#include "RuleKinds.h"
#include "RunEnd.h"
#include "Sensors.h"
#include "Tools.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace F = ExerciseFormat::Field;
namespace V = ExerciseFormat::Value;

namespace {

// Carries a finished message from any depth of the walk up to read(). It is a type of its own,
// distinct from JsonCheck::Refusal, which has to be converted before it gets there.
struct Refusal {
    QString message;
};

// Joins the place and the problem and adds the full stop, so a problem is passed without one:
// "Exercice, règle 2" and "le capteur « X » n'existe pas" become one sentence.
[[noreturn]] void refuse(const QString& where, const QString& problem)
{
    throw Refusal{where + QStringLiteral(" : ") + problem + u'.'};
}

QString quoted(const QString& text)
{
    // A longer text is cut to 59 characters plus the ellipsis, 60 in all, so that a huge value in
    // the file cannot swamp the message.
    constexpr qsizetype longest = 60;
    const QString shown = text.size() > longest ? text.left(longest - 1) + u'…' : text;
    return QStringLiteral("« %1 »").arg(shown);
}

// An object's fields, read one by one; what is left unread at the end is refused, so a
// misspelt field never passes for an absent one.
class Fields {
public:
    // Refuses anything but an object at once, so the other methods can count on m_object. The
    // place is kept for the messages.
    Fields(const QJsonValue& value, QString where) : m_where(std::move(where))
    {
        if (!value.isObject())
            refuse(m_where,
                   QCoreApplication::translate("ExerciseReader", "ce doit être un objet { … }"));
        m_object = value.toObject();
    }

    const QString& where() const { return m_where; }
    bool has(QLatin1String name) const { return m_object.contains(name); }

    // The one way a field becomes read: has() leaves no trace, so a field that is only looked for
    // is still refused by finish(). An absent field is refused here, which makes a field required
    // unless the caller asks has() first.
    QJsonValue take(QLatin1String name)
    {
        if (!has(name))
            refuse(m_where,
                   QCoreApplication::translate("ExerciseReader", "il manque le champ « %1 »")
                       .arg(name));
        m_read.insert(name);
        return m_object.value(name);
    }

    QString text(QLatin1String name, bool mayBeEmpty = false)
    {
        const QJsonValue value = take(name);
        if (!value.isString())
            mistyped(name, QCoreApplication::translate("ExerciseReader", "un texte"));
        // Blanks alone count as empty, but the text is returned as written, outer blanks included.
        if (!mayBeEmpty && value.toString().trimmed().isEmpty())
            refuse(m_where,
                   QCoreApplication::translate("ExerciseReader", "le champ « %1 » est vide")
                       .arg(name));
        return value.toString();
    }

    bool boolean(QLatin1String name)
    {
        const QJsonValue value = take(name);
        if (!value.isBool())
            mistyped(name, QCoreApplication::translate("ExerciseReader", "true ou false"));
        return value.toBool();
    }

    qint64 whole(QLatin1String name, qint64 low, qint64 high)
    {
        return wholeOf(take(name), name, low, high);
    }

    // Takes the value itself because the numbers of a pair stand in an array and have no field of
    // their own; the name serves only for the message.
    qint64 wholeOf(const QJsonValue& value, QLatin1String name, qint64 low, qint64 high)
    {
        // The default low - 1 lies out of range, so a value that is no whole number fails the test
        // below. With a low of 1, 2.5 gives n = 0 and is refused, while 3.0 gives 3 and passes.
        // low must stay above the smallest qint64 for this to work.
        const qint64 n = value.toInteger(low - 1);
        if (!value.isDouble() || double(n) != value.toDouble() || n < low || n > high)
            mistyped(name,
                     QCoreApplication::translate("ExerciseReader", "un nombre entier de %1 à %2")
                         .arg(low)
                         .arg(high));
        return n;
    }

    QJsonArray list(QLatin1String name)
    {
        const QJsonValue value = take(name);
        if (!value.isArray())
            mistyped(name, QCoreApplication::translate("ExerciseReader", "une liste [ … ]"));
        return value.toArray();
    }

    // Every field has been read: the others are unknown.
    void finish() const
    {
        // Call it last, once the optional fields have been looked for, or a valid field would be
        // refused as unknown.
        for (auto it = m_object.begin(); it != m_object.end(); ++it)
            if (!m_read.contains(it.key()))
                refuse(m_where, QCoreApplication::translate("ExerciseReader",
                                                            "le champ %1 est inconnu du Quimbol")
                                    .arg(quoted(it.key())));
    }

    [[noreturn]] void mistyped(QLatin1String name, const QString& what) const
    {
        refuse(m_where,
               QCoreApplication::translate("ExerciseReader", "le champ « %1 » doit être %2")
                   .arg(name, what));
    }

private:
    QJsonObject m_object;
    QString m_where;
    QSet<QString> m_read;
};

int directionOf(const QString& name, const QString& where)
{
    // The place in this list is the heading's number: Nord 0, Est 1, Sud 2, Ouest 3. The match is
    // exact, so "nord" is refused.
    const QLatin1String names[] = {Words::Nord, Words::Est, Words::Sud, Words::Ouest};
    for (int d = 0; d < 4; ++d)
        if (name == names[d])
            return d;
    refuse(where, QCoreApplication::translate("ExerciseReader",
                                              "l'orientation %1 n'est pas Nord, Est, Sud ni Ouest")
                      .arg(quoted(name)));
}

// A cell's row and column, checked against the board's size.
QPoint cellIn(Fields& fields, int rows, int cols)
{
    const qint64 ligne = fields.whole(F::Ligne, 1, rows);
    const qint64 colonne = fields.whole(F::Colonne, 1, cols);
    // The file counts from 1 and a QPoint from 0, with the column as x and the row as y: ligne 2,
    // colonne 4 becomes (3, 1).
    return {int(colonne - 1), int(ligne - 1)};
}

QPoint cellOf(const QJsonValue& value, const QString& where, int rows, int cols)
{
    Fields fields(value, where);
    const QPoint cell = cellIn(fields, rows, cols);
    // With both coordinates read, a further field in the cell is refused.
    fields.finish();
    return cell;
}

QString cellText(QPoint p)
{
    // The way back from cellIn(): the point (3, 1) is told as ligne 2, colonne 4, as the file's
    // author wrote it.
    return QCoreApplication::translate("ExerciseReader", "ligne %1, colonne %2")
        .arg(p.y() + 1)
        .arg(p.x() + 1);
}

// Cells each given once, in row then column order.
QList<QPoint> cellList(const QJsonArray& array, const QString& where, int rows, int cols)
{
    QList<QPoint> cells;
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QPoint cell = cellOf(
            array[i], where + QCoreApplication::translate("ExerciseReader", ", case %1").arg(i + 1),
            rows, cols);
        // Searched before the cell is added, so the second occurrence is the one that triggers the
        // refusal.
        if (cells.contains(cell))
            refuse(where,
                   QCoreApplication::translate("ExerciseReader", "la case %1 y est deux fois")
                       .arg(cellText(cell)));
        cells << cell;
    }
    // The file may give the cells in any order; once sorted, two lists of the same cells are
    // equal.
    std::sort(cells.begin(), cells.end(), RunEnd::before);
    return cells;
}

ExerciseBoard boardOf(const QJsonValue& value, const QString& where)
{
    Fields fields(value, where);
    ExerciseBoard board;
    const QString role = fields.text(F::Role);
    if (role == V::Exemple)
        board.role = ExerciseBoard::Role::Example;
    else if (role == V::Cache)
        board.role = ExerciseBoard::Role::Hidden;
    else
        refuse(where, QCoreApplication::translate("ExerciseReader",
                                                  "le rôle %1 n'est pas « exemple » ni « caché »")
                          .arg(quoted(role)));
    // BoardFormat throws its own kind of refusal, which the catch in read() does not name. Its
    // message is passed on as it is, without refuse(), so no place or full stop is added to it.
    try {
        board.board = BoardFormat::read(fields.take(F::Plateau), where);
    } catch (const JsonCheck::Refusal& refusal) {
        throw Refusal{refusal.message};
    }
    // Read after the board because the cell is checked against its size. Leaving it out is
    // accepted here; exerciseOf() refuses that later if a rule needs it.
    if (fields.has(F::Arrivee))
        board.arrival = cellOf(fields.take(F::Arrivee),
                               where + QCoreApplication::translate("ExerciseReader", ", arrivée"),
                               board.board.rows, board.board.cols);
    // An empty list differs from an absent one: it sets finalMarks to no marks, which satisfies a
    // rule that needs the field, while an absent field leaves it unset.
    if (fields.has(F::MarquesFinales))
        board.finalMarks =
            cellList(fields.list(F::MarquesFinales),
                     where + QCoreApplication::translate("ExerciseReader", ", marques finales"),
                     board.board.rows, board.board.cols);
    fields.finish();
    return board;
}

bool isPlacement(const QString& keyword, bool orientation)
{
    // Headings and positions have separate vocabularies, so a keyword good for one may be refused
    // for the other.
    if (orientation)
        return std::find(Words::orientations.begin(), Words::orientations.end(), keyword) !=
               Words::orientations.end();
    return std::find(Words::positions.begin(), Words::positions.end(), keyword) !=
           Words::positions.end();
}

void range(Fields& fields, QLatin1String name, int highest, int& low, int& high)
{
    const QJsonArray pair = fields.list(name);
    if (pair.size() != 2)
        fields.mistyped(
            name, QCoreApplication::translate(
                      "ExerciseReader", "une liste de deux nombres [ plus petit, plus grand ]"));
    // The smaller number is read first and becomes the lower bound of the larger: [7, 11] and [7,
    // 7] pass, [11, 7] is refused because 7 is below 11.
    low = int(fields.wholeOf(pair[0], name, 1, highest));
    high = int(fields.wholeOf(pair[1], name, low, highest));
}

RandomFamily familyOf(const QJsonValue& value, const QString& where)
{
    Fields fields(value, where);
    RandomFamily family;
    family.count = int(fields.whole(F::Nombre, 1, ExerciseFormat::MaxRandomBoards));
    // The bound is 2^53, up to which a double holds each whole number exactly, so a seed comes
    // through JSON unchanged and draws the same boards again.
    family.seed = quint64(fields.whole(F::Graine, 0, qint64(1) << 53));
    const QString robot = fields.text(F::Robot);
    const QString orientation = fields.text(F::Orientation);
    const QString tresor = fields.text(F::Tresor);
    for (const auto& [keyword, isHeading] :
         {std::pair{robot, false}, std::pair{orientation, true}, std::pair{tresor, false}})
        if (!isPlacement(keyword, isHeading))
            refuse(where, QCoreApplication::translate("ExerciseReader",
                                                      "le Quimbol ne connaît pas le placement %1")
                              .arg(quoted(keyword)));
    // Three strings filled by position: robot, heading, chest. Swapping two would still compile.
    family.placement = {robot, orientation, tresor};
    range(fields, F::Lignes, FixedBoard::MaxRows, family.rowsMin, family.rowsMax);
    range(fields, F::Colonnes, FixedBoard::MaxCols, family.colsMin, family.colsMax);
    fields.finish();
    return family;
}

GoalRule ruleOf(const QJsonValue& value, const QString& where)
{
    Fields fields(value, where);
    const QString name = fields.text(F::Regle);
    const RuleKind* kind = RuleKinds::named(name);
    if (!kind)
        refuse(where, QCoreApplication::translate("ExerciseReader",
                                                  "le Quimbol ne connaît pas la règle %1")
                          .arg(quoted(name)));
    GoalRule rule;
    rule.kind = kind->kind;
    // The kind decides which further fields are read. One that belongs to another kind stays
    // unread and is refused by finish(): a "case" rule with a "nombre" does not pass.
    switch (kind->parameter) {
    case RuleParameter::None:
        break;
    case RuleParameter::Sensor:
        rule.sensor = fields.text(F::Capteur);
        // The name is checked before it is kept, so a rule never leaves here with a sensor that
        // Sensors does not list.
        if (Sensors::indexOf(rule.sensor) < 0)
            refuse(where,
                   QCoreApplication::translate("ExerciseReader", "le capteur %1 n'existe pas")
                       .arg(quoted(rule.sensor)));
        rule.value = fields.boolean(F::Vrai);
        break;
    case RuleParameter::Heading:
        rule.direction = directionOf(fields.text(F::Orientation), where);
        break;
    case RuleParameter::Limit:
        rule.limit = int(fields.whole(F::Nombre, 1, RuleKinds::LimitMax));
        break;
    }
    fields.finish();
    return rule;
}

// The tools named in the file's lists, each at most once, and its flags; a list not there
// allows all it could name, a list there forbids what it does not name.
AllowedTools toolsOf(const QJsonValue& value, const QString& where)
{
    Fields fields(value, where);
    AllowedTools tools;
    for (const QLatin1String list : Tools::fileLists()) {
        // Skipping an absent list leaves its tools as AllowedTools sets them by default.
        if (!fields.has(list))
            continue;
        QList<const Tool*> among;
        for (const Tool& tool : Tools::all())
            if (tool.fileList == list) {
                // First forbids each tool of the list, then the loop below allows the named ones
                // again. "actions": ["Avancer"] leaves Avancer as the one allowed action, and an
                // empty list forbids the whole group.
                among << &tool;
                tool.setIn(tools, false);
            }
        for (const QJsonValue& name : fields.list(list)) {
            const auto tool = std::find_if(among.begin(), among.end(), [&name](const Tool* t) {
                // The search covers this list's tools only, so a sensor's name among the actions
                // is refused. An entry that is no text matches nothing and is refused too.
                return name.isString() && name.toString() == t->word();
            });
            if (tool == among.end())
                refuse(fields.where(), QCoreApplication::translate(
                                           "ExerciseReader", "dans « %1 », %2 n'est pas un nom "
                                                             "que le Quimbol connaît")
                                           .arg(list, quoted(name.toString())));
            (*tool)->setIn(tools, true);
        }
    }
    // Tools governed by a flag of their own rather than by a list. An absent flag changes nothing;
    // false forbids the tool and true allows it.
    for (const Tool& tool : Tools::all())
        if (!tool.fileFlag.isEmpty() && fields.has(tool.fileFlag))
            tool.setIn(tools, fields.boolean(tool.fileFlag));
    fields.finish();
    return tools;
}

qsizetype longestWord(const QString& text)
{
    qsizetype longest = 0;
    qsizetype run = 0;
    for (QChar c : text) {
        // A blank resets the run and any other character lengthens it: "ab cde" counts 1, 2, 0, 1,
        // 2, 3 and gives 3. Line breaks are blanks as well, and an empty text gives 0.
        run = c.isSpace() ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

// A text the pupil reads, within what a window lays out at once.
const QString& bounded(const QString& text, QLatin1String name, qsizetype longest,
                       const QString& where)
{
    // A text of exactly the longest size passes.
    if (text.size() > longest)
        refuse(where, QCoreApplication::translate("ExerciseReader",
                                                  "le champ « %1 » a %2 caractères, %3 au plus")
                          .arg(name)
                          .arg(text.size())
                          .arg(longest));
    // Checked apart from the length, since a text within its limit may still be one unbroken word
    // too wide to wrap.
    if (const qsizetype word = longestWord(text); word > ExerciseFormat::MaxWordLength)
        refuse(where, QCoreApplication::translate(
                          "ExerciseReader", "le champ « %1 » a un mot de %2 caractères, %3 au plus")
                          .arg(name)
                          .arg(word)
                          .arg(ExerciseFormat::MaxWordLength));
    // This is the caller's own text, not a copy. When a temporary was passed, it must be copied
    // within the same expression, as the callers here do by assigning or appending it.
    return text;
}

QStringList texts(const QJsonArray& array, const QString& where)
{
    // The number of hints is checked before their contents, so an oversized list is refused
    // without being walked.
    if (array.size() > ExerciseFormat::MaxHints)
        refuse(where, QCoreApplication::translate("ExerciseReader",
                                                  "le champ « %1 » a %2 indices, %3 au plus")
                          .arg(F::Indices)
                          .arg(array.size())
                          .arg(ExerciseFormat::MaxHints));
    QStringList list;
    for (qsizetype i = 0; i < array.size(); ++i) {
        // Each hint has its own place in the messages, counted from 1, so the user can find the
        // one at fault.
        const QString at =
            QCoreApplication::translate("ExerciseReader", "Exercice, indice %1").arg(i + 1);
        if (!array[i].isString() || array[i].toString().trimmed().isEmpty())
            refuse(at,
                   QCoreApplication::translate("ExerciseReader", "ce doit être un texte non vide"));
        list << bounded(array[i].toString(), F::Indices, ExerciseFormat::MaxMessageLength, at);
    }
    return list;
}

// The solution's procedures, checked as a file's: read as one.
QList<ProcedureData> solutionOf(const QJsonArray& procedures, const QJsonObject& root)
{
    // Builds a file like the given one, with the solution in place of its procedures. The exercise
    // is removed and the version set to the program format's own, so that ProgramReader takes it
    // as an ordinary program. The other fields stay as they were.
    QJsonObject file = root;
    file.remove(F::Exercice);
    file.insert(ProgramFormat::Field::Procedures, procedures);
    file.insert(ProgramFormat::Field::Version, ProgramFormat::Version);
    const ProgramReader::Result read = ProgramReader::read(file);
    // The prefix tells the user that the error lies in the solution and not in the starting
    // program, which the same reader has checked before.
    if (!read.workspace)
        throw Refusal{
            QCoreApplication::translate("ExerciseReader", "Dans la solution de l'exercice : ") +
            read.error};
    return read.workspace->procedures;
}

Exercise exerciseOf(const QJsonValue& value, const QJsonObject& root)
{
    const QString where = QCoreApplication::translate("ExerciseReader", "Exercice");
    Fields fields(value, where);
    Exercise exercise;
    exercise.id = bounded(fields.text(F::Id), F::Id, ExerciseFormat::MaxIdLength, where);
    exercise.title =
        bounded(fields.text(F::Titre), F::Titre, ExerciseFormat::MaxTitleLength, where);
    exercise.statement =
        bounded(fields.text(F::Consigne), F::Consigne, ExerciseFormat::MaxStatementLength, where);
    const QJsonArray boards = fields.list(F::Plateaux);
    // The boards come before the goal because the rules are checked against them further down.
    for (qsizetype i = 0; i < boards.size(); ++i)
        exercise.boards << boardOf(
            boards[i],
            QCoreApplication::translate("ExerciseReader", "Exercice, plateau %1").arg(i + 1));
    if (fields.has(F::Hasard))
        exercise.random =
            familyOf(fields.take(F::Hasard),
                     QCoreApplication::translate("ExerciseReader", "Exercice, plateaux au hasard"));
    // Either kind of board is enough. A family counts at least one, since familyOf() refuses a
    // "nombre" of 0.
    if (exercise.boardCount() == 0)
        refuse(where, QCoreApplication::translate("ExerciseReader", "il n'a aucun plateau"));
    // Fixed boards must include one the pupil may see. An exercise with random boards alone
    // passes, while two hidden boards and a family are refused.
    if (exercise.exampleBoards().isEmpty() && !exercise.boards.isEmpty())
        refuse(where, QCoreApplication::translate("ExerciseReader",
                                                  "aucun de ses plateaux n'est un exemple"));

    // The field is required but the list may be empty: reaching FIN is then the whole goal.
    const QJsonArray goal = fields.list(F::But);
    for (qsizetype i = 0; i < goal.size(); ++i)
        exercise.goal << ruleOf(
            goal[i],
            QCoreApplication::translate("ExerciseReader", "Exercice, règle %1").arg(i + 1));
    // A rule about a board's own cell or marks needs every board to say them; a board
    // drawn at random has none to say.
    for (qsizetype i = 0; i < goal.size(); ++i) {
        // A second pass, so a malformed rule is reported before a rule that does not suit the
        // boards.
        const GoalRule& rule = exercise.goal[i];
        const bool perCell = rule.kind == GoalRule::Kind::Cell;
        const bool perMarks = rule.kind == GoalRule::Kind::Marks;
        if (!perCell && !perMarks)
            continue;
        const QString ruleWhere =
            QCoreApplication::translate("ExerciseReader", "Exercice, règle %1").arg(i + 1);
        // One such rule rules out the whole family, even if the fixed boards give what it needs.
        if (exercise.random)
            refuse(ruleWhere,
                   QCoreApplication::translate(
                       "ExerciseReader", "elle ne peut pas s'appliquer aux plateaux au hasard"));
        // Hidden boards are held to this as well as examples. The first board that lacks the field
        // is named, counted from 1.
        for (qsizetype b = 0; b < exercise.boards.size(); ++b)
            if ((perCell && !exercise.boards[b].arrival) ||
                (perMarks && !exercise.boards[b].finalMarks))
                refuse(ruleWhere,
                       QCoreApplication::translate("ExerciseReader", "le plateau %1 ne dit pas %2")
                           .arg(b + 1)
                           .arg(perCell ? QCoreApplication::translate("ExerciseReader",
                                                                      "son « arrivee »")
                                        : QCoreApplication::translate("ExerciseReader",
                                                                      "ses « marquesFinales »")));
    }
    // From here on the fields are optional, and an absent one leaves the exercise's default.
    if (fields.has(F::Outils))
        exercise.allowed =
            toolsOf(fields.take(F::Outils),
                    QCoreApplication::translate("ExerciseReader", "Exercice, outils"));
    if (fields.has(F::Bravo))
        exercise.successMessage =
            bounded(fields.text(F::Bravo), F::Bravo, ExerciseFormat::MaxMessageLength, where);
    if (fields.has(F::Indices))
        exercise.hints = texts(fields.list(F::Indices), where);
    // An absent solution stays unset, which Exercise::holdsAnswers() tells apart from one that is
    // given.
    if (fields.has(F::Solution))
        exercise.solution = solutionOf(fields.list(F::Solution), root);
    // Catches a misspelt optional field: without this, "outil" for "outils" would quietly allow
    // every tool.
    fields.finish();
    return exercise;
}

ExerciseReader::Result refused(const QString& message)
{
    // A refusal carries neither workspace nor exercise, only its message.
    return {std::nullopt, std::nullopt, message};
}

} // namespace

ExerciseReader::Result ExerciseReader::read(const QByteArray& bytes)
{
    QJsonParseError error{};
    // A file over the size limit is not parsed at all. Its document stays empty, so it takes the
    // branch below and ProgramReader gets the bytes.
    const QJsonDocument document = bytes.size() > ProgramFormat::MaxFileSize
                                       ? QJsonDocument()
                                       : QJsonDocument::fromJson(bytes, &error);
    // Not even an object: the program reader says why, with the line.
    if (!document.isObject()) {
        ProgramReader::Result program = ProgramReader::read(bytes);
        return {std::move(program.workspace), std::nullopt, program.error};
    }
    // Checked here on the whole file, because the readers called below receive only the JSON
    // object and no longer know the number of bytes.
    if (const QString problem = ProgramReader::sizeProblem(bytes.size(), document);
        !problem.isEmpty())
        return refused(problem);
    const QJsonObject root = document.object();
    // The version that carries an exercise, without one: the part it needs is what is
    // missing, not a newer program.
    if (!root.contains(F::Exercice) &&
        root.value(ProgramFormat::Field::Format).toString() == ProgramFormat::Name &&
        root.value(ProgramFormat::Field::Version).toInteger() == ExerciseFormat::Version)
        return refused(QCoreApplication::translate(
                           "ExerciseReader",
                           "Ce fichier porte la version %1 mais pas l'« exercice » que cette "
                           "version demande.")
                           .arg(ExerciseFormat::Version));
    if (!root.contains(F::Exercice)) {
        // No exercise in it: the file as any program file, with its own messages. A file
        // of an exercise's version without its exercise is refused there as too new.
        ProgramReader::Result program = ProgramReader::read(root);
        // A plain program is a success without an exercise: callers must look at the exercise
        // separately from the workspace.
        return {std::move(program.workspace), std::nullopt, program.error};
    }
    // Format and version are checked here, before the version is overwritten for ProgramReader;
    // after that a wrong one could no longer be noticed.
    const QJsonValue version = root.value(ProgramFormat::Field::Version);
    if (root.value(ProgramFormat::Field::Format).toString() != ProgramFormat::Name)
        return refused(QCoreApplication::translate("ExerciseReader",
                                                   "Ce fichier n'est pas un programme Quimbol."));
    if (version.isDouble() && version.toInteger() > ExerciseFormat::Version)
        return refused(QCoreApplication::translate(
            "ExerciseReader", "Ce programme vient d'une version plus récente du Quimbol."));
    // Older versions end here, and so does a version written as text or with a fraction, for which
    // toInteger() gives 0.
    if (version.toInteger() != ExerciseFormat::Version || !version.isDouble())
        return refused(
            QCoreApplication::translate("ExerciseReader",
                                        "Ce fichier porte un exercice mais pas la version %1 qui "
                                        "va avec.")
                .arg(ExerciseFormat::Version));

    // The rest is a program file of the latest version before exercises.
    QJsonObject program = root;
    // Only this copy is changed. root keeps the exercise, which exerciseOf() still needs.
    program.remove(F::Exercice);
    program.insert(ProgramFormat::Field::Version, ProgramFormat::Version);
    ProgramReader::Result read = ProgramReader::read(program);
    // The program is read first, so an error in it is told before any in the exercise.
    if (!read.workspace)
        return refused(read.error);
    try {
        Exercise exercise = exerciseOf(root.value(F::Exercice), root);
        // The procedures are copied before the next line moves the workspace away; in the other
        // order there would be nothing left to copy. They thus end up in both the workspace and
        // the exercise.
        exercise.start = read.workspace->procedures;
        return {std::move(read.workspace), std::move(exercise), {}};
    } catch (const Refusal& refusal) {
        // A faulty exercise refuses the whole file: the workspace already read is dropped rather
        // than opened without its task.
        return refused(refusal.message);
    }
}

ExerciseReader::Result ExerciseReader::readFile(const QString& path)
{
    ProgramReader::Loaded loaded = ProgramReader::load(path);
    // A file that could not be loaded gives the loader's message; otherwise its bytes take the
    // same path as any others.
    if (!loaded.bytes)
        return refused(loaded.error);
    return read(*loaded.bytes);
}
