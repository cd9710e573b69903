/*
 * Feeds small worlds, written as JSON or as text with an optional companion, to WorldImport and
 * checks the exercise or the refusal that comes out. The data functions supply the rows; json()
 * and text() import each one, then compare the line made by describe() on success, or the start of
 * the error on refusal. Worlds count cells from 1 at the south-west corner while describe() counts
 * from 0 at the north-west, so an expected cell is (x - 1, rows - y). The other tests import real
 * files from a temporary directory and turn HTML descriptions into plain text.
 */
#include "ExerciseReader.h"
#include "ExerciseWriter.h"
#include "WorkspaceData.h"
#include "WorldImport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Indexed both by the board's direction and by its wall sides, so the order must stay north, east,
// south, west. The JSON worlds number headings differently: in the rows below, _orientation 0
// comes out as E, 1 as N, 2 as W and 3 as S.
const char* const headings[] = {"N", "E", "S", "W"};

QString cell(QPoint p)
{
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

QString cells(const QList<QPoint>& points)
{
    QStringList out;
    for (const QPoint& p : points)
        out << cell(p);
    return out.join(u' ');
}

// An imported exercise in one line, in this program's cells (column, row from the
// north-west corner, from 0): size, robot, marks, inner walls (east and south sides), goal.
QString describe(const Exercise& exercise)
{
    // Only the first board is described, and first() needs the list not to be empty.
    const ExerciseBoard& example = exercise.boards.first();
    const FixedBoard& b = example.board;
    QList<QPoint> marks;
    QStringList walls;
    for (int y = 0; y < b.rows; ++y)
        for (int x = 0; x < b.cols; ++x) {
            if (b.marque(x, y))
                marks << QPoint(x, y);
            // Sides 1 and 2 alone are enough to list a wall between two cells once, from its
            // western or northern cell. In a world of two rows, the north wall of "3,1" is
            // therefore written 2,0S. The border test leaves out the board's edge, so the north
            // wall of "2,2" in that same world gives nothing.
            for (int side : {1, 2})
                if (!b.walls.isBorder(x, y, side) && b.walls.has(x, y, side))
                    walls << cell({x, y}) + headings[side];
        }
    QStringList rules;
    for (const GoalRule& rule : exercise.goal)
        rules << (rule.kind == GoalRule::Kind::Cell ? "case" : "marques");
    // The size puts rows first while a cell puts its column first: "1x3 robot 0,0E" is one row of
    // three columns.
    QString text = QStringLiteral("%1x%2 robot %3%4")
                       .arg(b.rows)
                       .arg(b.cols)
                       .arg(cell(b.robot), headings[b.direction]);
    if (!marks.isEmpty())
        text += " | marques " + cells(marks);
    if (!walls.isEmpty())
        text += " | murs " + walls.join(u' ');
    if (example.arrival)
        text += " | arrivée " + cell(*example.arrival);
    // Unlike the starting marks, an empty list is still written here: a goal that wants no mark
    // left is not the same as no goal about marks.
    if (example.finalMarks)
        text += " | finales " + cells(*example.finalMarks);
    if (!rules.isEmpty())
        text += " | but " + rules.join(u' ');
    return text;
}

} // namespace

class TestWorldImport : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs json() once per row of json_data() and pairs the two by the _data suffix, so
    // they must be renamed together.
    void json_data();
    void json();
    void text_data();
    void text();
    void filesBesideEachOther();
    void descriptionAsText_data();
    void descriptionAsText();
};

void TestWorldImport::json_data()
{
    // The rows wrap each world in QByteArray because Qt Test stores a bare literal as a QString,
    // which would not match this column's type.
    QTest::addColumn<QByteArray>("world");
    // The board and goal as describe() writes them, or the start of the refusal.
    QTest::addColumn<QString>("expected");

    QTest::newRow("one robot on an empty board")
        << QByteArray(R"({"rows": 3, "cols": 4, "robots": [{"x": 1, "y": 1, "_orientation": 0}]})")
        << "3x4 robot 0,2E";
    // With two rows, y = 2 is row 0 and y = 1 is row 1: the robot at (3, 2) lands on 2,0 and the
    // token of "2,1" on 1,1. A token count of 0 leaves no mark. The final marks are expected as
    // 0,1 then 2,1, although the goal names "3,1" first.
    QTest::newRow("walls, a token and the goal")
        << QByteArray(R"({"rows": 2, "cols": 3,
            "walls": {"1,1": ["east"], "2,2": ["north"], "3,1": ["north"]},
            "objects": {"2,1": {"token": 1}, "1,2": {"token": 0}},
            "robots": [{"x": 3, "y": 2, "_orientation": 2, "objects": {"token": "infinite"}}],
            "goal": {"position": {"x": 1, "y": 2}, "objects": {"3,1": {"token": 1}, "1,1": {"token": 1}}},
            "description": "<p>Va <b>là</b> &amp; ramasse.</p>"})")
        << "2x3 robot 2,0W | marques 1,1 | murs 2,0S 0,1E | arrivée 0,0 | finales 0,1 2,1 | but "
           "case marques";
    QTest::newRow("heading north")
        << QByteArray(R"({"rows": 1, "cols": 2, "robots": [{"x": 2, "y": 1, "_orientation": 1}]})")
        << "1x2 robot 1,0N";
    // Both upper bounds are themselves accepted, 15 rows and 20 columns; the two rows that follow
    // go one past each, with 16 and 21.
    QTest::newRow("heading south, the largest board")
        << QByteArray(
               R"({"rows": 15, "cols": 20, "robots": [{"x": 20, "y": 15, "_orientation": 3}]})")
        << "15x20 robot 19,0S";

    QTest::newRow("too many rows")
        << QByteArray(R"({"rows": 16, "cols": 4, "robots": [{"x": 1, "y": 1}]})")
        << "« rows » : 16 lignes ; un plateau en a de 1 à 15.";
    QTest::newRow("too many columns")
        << QByteArray(R"({"rows": 3, "cols": 21, "robots": [{"x": 1, "y": 1}]})")
        << "« cols » : 21 colonnes";
    QTest::newRow("two robots")
        << QByteArray(R"({"rows": 3, "cols": 4, "robots": [{"x": 1, "y": 1}, {"x": 2, "y": 1}]})")
        << "« robots » : 2 robots ; un exercice n'en a qu'un.";
    QTest::newRow("no robot") << QByteArray(R"({"rows": 3, "cols": 4, "robots": []})")
                              << "« robots » : le monde n'a pas de robot";
    QTest::newRow("robot off the board")
        << QByteArray(R"({"rows": 3, "cols": 4, "robots": [{"x": 5, "y": 1}]})")
        << "« robots » : la case (5, 1) est hors du plateau de 4 colonnes sur 3 lignes.";
    QTest::newRow("another object")
        << QByteArray(R"({"rows": 3, "cols": 4, "robots": [{"x": 1, "y": 1}],
                          "objects": {"2,1": {"star": 1}}})")
        << "« objects » en 2,1 : « star » n'a pas d'équivalent";
    QTest::newRow("two tokens on a cell")
        << QByteArray(R"({"rows": 3, "cols": 4, "robots": [{"x": 1, "y": 1}],
                          "objects": {"2,1": {"token": 2}}})")
        << "« objects » en (2, 1) : 2 objets ; une case porte une marque au plus.";
    QTest::newRow("a random count")
        << QByteArray(R"({"rows": 3, "cols": 4, "robots": [{"x": 1, "y": 1}],
                          "objects": {"2,1": {"token": "1-3"}}})")
        << "« objects » en 2,1 : « 1-3 »";
    QTest::newRow("a goal's tokens off the board")
        << QByteArray(R"({"rows": 3, "cols": 4, "robots": [{"x": 1, "y": 1}],
                          "goal": {"objects": {"9,9": {"token": 1}}}})")
        << "« goal » : la case (9, 9) est hors du plateau";
    // Keys give the column, then the row: "1,4" is refused because the board has 3 rows, though 4
    // would be a valid column.
    QTest::newRow("a wall off the board")
        << QByteArray(R"({"rows": 3, "cols": 4, "robots": [{"x": 1, "y": 1}],
                          "walls": {"1,4": ["east"]}})")
        << "« walls » : la case (1, 4) est hors du plateau";
    // The raw string needs its own delimiter, w, because "move()" contains a closing parenthesis
    // followed by a quote, which would end a plain raw string there.
    QTest::newRow("code that builds the world")
        << QByteArray(R"w({"rows": 3, "cols": 4, "robots": [{"x": 1, "y": 1}], "pre": "move()"})w")
        << "« pre » : le code qui construit le monde ne s'importe pas.";
    QTest::newRow("colours") << QByteArray(R"({"rows": 3, "cols": 4, "robots": [{"x": 1, "y": 1}],
                          "tiles": {"1,1": ["water"]}})")
                             << "« tiles » : les couleurs et les décors ne s'importent pas.";
    QTest::newRow("a robot's colour")
        << QByteArray(
               R"({"rows": 3, "cols": 4, "robots": [{"x": 1, "y": 1, "_trace_color": "red"}]})")
        << "« robots » : « _trace_color » ne s'importe pas.";
    QTest::newRow("several final positions")
        << QByteArray(R"({"rows": 3, "cols": 4, "robots": [{"x": 1, "y": 1}],
                          "goal": {"possible_final_positions": [[1, 1], [2, 2]]}})")
        << "« goal » : « possible_final_positions » ne s'importe pas";
    QTest::newRow("unknown field")
        << QByteArray(R"({"rows": 3, "cols": 4, "robots": [{"x": 1, "y": 1}], "mystere": 1})")
        << "« mystere » : champ inconnu ici ; rien n'est importé.";
    QTest::newRow("not JSON") << QByteArray("{\"rows\": 3,")
                              << "Ce fichier n'est pas un monde JSON";
    // An empty list parses as JSON, so it has to get past the syntax error of the row above and be
    // refused for not being an object.
    QTest::newRow("JSON, but a list") << QByteArray("[]")
                                      << "Ce fichier est du JSON mais pas un monde : un monde est "
                                         "un objet entre accolades, « { … } ».";
}

void TestWorldImport::json()
{
    QFETCH(QByteArray, world);
    QFETCH(QString, expected);
    const WorldImport::Result result = WorldImport::fromJson(world, "Le monde 1");
    // Expected texts may stop before the end of a message, hence startsWith(). A world that should
    // import but is refused fails here too, with its error shown; one that should be refused but
    // imports fails on describe() below.
    if (!result.exercise) {
        QVERIFY2(result.error.startsWith(expected), qPrintable(result.error));
        return;
    }
    QCOMPARE(describe(*result.exercise), expected);
    QCOMPARE(result.exercise->id, "le-monde-1");
    QCOMPARE(result.exercise->title, "Le monde 1");
    // The expected statement is fixed to the one importable row that has a description. Another
    // such row would need the same text, or a column of its own.
    QCOMPARE(result.exercise->statement, world.contains("description")
                                             ? QString("Va là & ramasse.")
                                             : QString("Monde importé de « Le monde 1 »."));
    // What came in is an exercise the program writes and reads back whole.
    WorkspaceData workspace = startUpWorkspace();
    const ExerciseReader::Result back =
        ExerciseReader::read(ExerciseWriter::write(workspace, &*result.exercise));
    QVERIFY2(back.exercise, qPrintable(back.error));
    QCOMPARE(*back.exercise, *result.exercise);
}

void TestWorldImport::text_data()
{
    QTest::addColumn<QString>("world");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("expected");
    // Dimension gives columns, then rows, so (4, 3) is 3x4. With 3 rows, Karel at (1, 1) stands on
    // 0,2 and the beeper at (3, 2) on 2,1; the north wall of (2, 1), here cell 1,2, is written as
    // the south side of 1,1.
    const QString start = "Dimension: (4, 3)\nWall: (2, 1); north\nBeeper: (3, 2) 1\n"
                          "Karel: (1, 1); east\nBeeperBag: INFINITY\n";

    QTest::newRow("a world alone") << start << ""
                                   << "3x4 robot 0,2E | marques 2,1 | murs 1,1S";
    // The companion's Karel gives the arrival, (4, 1) becoming 3,2, and its beeper the final
    // marks, (4, 3) becoming 3,0. Its heading does not appear in the result: the robot keeps the
    // east of the starting world.
    QTest::newRow("its companion gives the goal")
        << start
        << "Dimension: (4, 3)\nWall: (2, 1); north\nBeeper: (4, 3) 1\nKarel: (4, 1); north\n"
        << "3x4 robot 0,2E | marques 2,1 | murs 1,1S | arrivée 3,2 | finales 3,0 | but case "
           "marques";
    QTest::newRow("without semicolons, any case")
        << "Dimension: (2, 2)\nwall: (1, 1) EAST\nKarel: (2, 2) south\n"
        << ""
        << "2x2 robot 1,0S | murs 0,1E";

    QTest::newRow("too wide") << "Dimension: (21, 3)\nKarel: (1, 1); east\n"
                              << ""
                              << "« Dimension » : 21 colonnes";
    QTest::newRow("three beepers") << "Dimension: (4, 3)\nBeeper: (2, 2) 3\nKarel: (1, 1); east\n"
                                   << ""
                                   << "« Beeper » en (2, 2) : 3 objets";
    QTest::newRow("two Karels") << "Dimension: (4, 3)\nKarel: (1, 1); east\nKarel: (2, 1); east\n"
                                << ""
                                << "« Karel » : deux robots";
    QTest::newRow("no Karel") << "Dimension: (4, 3)\n"
                              << ""
                              << "« Karel » : le monde n'a pas de robot";
    QTest::newRow("a wall off the board")
        << "Dimension: (4, 3)\nWall: (5, 1); north\nKarel: (1, 1); east\n"
        << ""
        << "« Wall » : la case (5, 1) est hors du plateau";
    QTest::newRow("a colour")
        << "Dimension: (4, 3)\nColor: (1, 1); red\nKarel: (1, 1); east\n"
        << ""
        << "Le monde 1.w, ligne 2 : « Color: (1, 1); red » n'est pas une ligne";
    QTest::newRow("no dimension")
        << "Karel: (1, 1); east\n"
        << ""
        << "Le monde 1.w : la ligne « Dimension: (avenues, rues) » manque.";
    QTest::newRow("a heading unknown") << "Dimension: (4, 3)\nKarel: (1, 1); up\n"
                                       << ""
                                       << "« Karel » en (1, 1) : « up » n'est pas une direction";
    // The messages build file names from the name text() passes in, with .w for the world and
    // _end.w for the companion, which tells the user which of the two to correct.
    QTest::newRow("a companion of another size")
        << start << "Dimension: (5, 3)\nKarel: (4, 1); north\n"
        << "Le monde 1_end.w : « Dimension » n'est pas celle du monde de départ.";
    QTest::newRow("a companion's beepers off the board")
        << start << "Dimension: (4, 3)\nBeeper: (9, 1) 1\nKarel: (4, 1); north\n"
        << "Le monde 1_end.w : « Beeper » : la case (9, 1) est hors du plateau";
}

void TestWorldImport::text()
{
    QFETCH(QString, world);
    QFETCH(QString, end);
    QFETCH(QString, expected);
    // An empty end column means no companion at all and becomes nullopt, so no row here can try a
    // companion whose text is empty.
    const WorldImport::Result result = WorldImport::fromText(
        world, end.isEmpty() ? std::nullopt : std::optional<QString>(end), "Le monde 1");
    if (!result.exercise) {
        QVERIFY2(result.error.startsWith(expected), qPrintable(result.error));
        return;
    }
    QCOMPARE(describe(*result.exercise), expected);
}

void TestWorldImport::filesBesideEachOther()
{
    QTemporaryDir dir;
    // The QFile is local to the lambda, so returning closes it and the bytes are on disk before
    // importFile() reads them.
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("couloir.w", "Dimension: (3, 1)\nKarel: (1, 1); east\n");
    // This path is never handed to importFile(): the companion has to be found from the name of
    // couloir.w beside it.
    write("couloir_end.w", "Dimension: (3, 1)\nKarel: (3, 1); east\n");
    write("salle.json", R"({"rows": 1, "cols": 2, "robots": [{"x": 1, "y": 1}]})");
    write("notes.txt", "rien");

    WorldImport::Result result = WorldImport::importFile(dir.filePath("couloir.w"));
    QVERIFY2(result.exercise, qPrintable(result.error));
    // The companion's Karel at (3, 1) gives the arrival 2,0. It has no beeper, so the final marks
    // are an empty list, which leaves two blanks after "finales".
    QCOMPARE(describe(*result.exercise),
             "1x3 robot 0,0E | arrivée 2,0 | finales  | but case marques");
    result = WorldImport::importFile(dir.filePath("salle.json"));
    QVERIFY2(result.exercise, qPrintable(result.error));
    // Without a name passed in, the title comes from the file's name, less its extension.
    QCOMPARE(result.exercise->title, "salle");
    // This file exists, so the refusal is about its extension; absent.w below has an accepted one,
    // which lets the import get as far as failing to read it.
    result = WorldImport::importFile(dir.filePath("notes.txt"));
    QVERIFY(!result.exercise);
    QCOMPARE(result.error, "« notes.txt » : un monde est un fichier .json ou .w.");
    result = WorldImport::importFile(dir.filePath("absent.w"));
    QCOMPARE(result.error, "Le monde « absent.w » ne peut pas être lu.");
}

void TestWorldImport::descriptionAsText_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "Va au mur."
                           << "Va au mur.";
    // The heading, the paragraph and the list items are set apart by an empty line, while the line
    // break and three spaces inside the paragraph shrink to one blank. The brackets written as
    // entities around "une" must survive, so tags have to be removed before entities are decoded.
    QTest::newRow("paragraphs and a list")
        << "<h2>Le mur</h2>\n<p>Avance <em>jusqu'au</em>\n   mur.</p><ul><li>Tourne</li><li>Pose "
           "&lt;une&gt; marque</li></ul>"
        << "Le mur\n\nAvance jusqu'au mur.\n\nTourne\n\nPose <une> marque";
    // Entities are decoded once only. If the ampersand were decoded before &lt;, then &amp;lt;
    // would first become &lt; and then a bare bracket, instead of staying the text &lt;.
    QTest::newRow("entities, in their order") << "&amp;lt; &quot;a&quot;&nbsp;b"
                                              << "&lt; \"a\" b";
    QTest::newRow("only tags") << "<p></p><br/>"
                               << "";
}

void TestWorldImport::descriptionAsText()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    QCOMPARE(WorldImport::plainText(html), text);
}

// The import needs no window, so a core application is enough. The moc file included after it
// holds the meta-object code of the class, which is needed here because a Q_OBJECT class is
// declared in a .cpp.
QTEST_GUILESS_MAIN(TestWorldImport)
#include "tst_worldimport.moc"
