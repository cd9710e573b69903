/*
 * Checks how exercise files are read, refused and written back, and how a program is judged
 * against an exercise's goal. Small builders at the top make rules, run ends, programs and one
 * complete JSON exercise. Judging tests pass these straight to GoalCheck and ExerciseCheck, while
 * file tests turn the JSON into bytes for ExerciseReader. Refusal tests alter one value of the
 * complete exercise, so its content and list order are shared by many rows. Expected messages are
 * compared word for word, in French, including their non-breaking spaces.
 */
#include "Exercise.h"
#include "ExerciseCheck.h"
#include "ExerciseReader.h"
#include "ExerciseWriter.h"
#include "ForbiddenUses.h"
#include "GoalCheck.h"
#include "LoadedProgram.h"
#include "ProgramWords.h"
#include "ProgramWriter.h"
#include "RunEnd.h"
#include "RunStatus.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// QtTest keeps table cells by meta type, so the two structs used as data columns are declared
// here, at global scope, before the templates that need them.
Q_DECLARE_METATYPE(RunEnd)

Q_DECLARE_METATYPE(AllowedTools)

namespace {

// A one-board exercise whose board ends are described by the test.
Exercise withRules(const QList<GoalRule>& rules)
{
    // The tests rely on these numbers. Points are (column, row) counted from 0, while messages
    // count from 1: the arrival (3, 1) is told as "ligne 2, colonne 4". The board has 3 rows and 6
    // columns, and its final marks are on row 1, columns 2 and 3.
    Exercise exercise;
    exercise.id = "essai";
    exercise.title = "Essai";
    exercise.statement = "Fais-le.";
    ExerciseBoard board;
    board.board = FixedBoard::empty(3, 6);
    board.arrival = QPoint(3, 1);
    board.finalMarks = QList<QPoint>{{1, 0}, {2, 0}};
    exercise.boards << board;
    exercise.goal = rules;
    return exercise;
}

// The value is what the sensor must read when the run ends, so false asks that the robot not
// finish in front of that thing.
GoalRule sensorRule(QLatin1String sensor, bool value)
{
    GoalRule rule;
    rule.kind = GoalRule::Kind::Sensor;
    rule.sensor = sensor;
    rule.value = value;
    return rule;
}

// The one number goes into both limit and direction, so the same helper serves a step or
// instruction limit and a heading. With Orientation, 2 means south; with MaxSteps, 12 means twelve
// steps.
GoalRule rule(GoalRule::Kind kind, int limit = 0)
{
    GoalRule r;
    r.kind = kind;
    r.limit = limit;
    r.direction = limit;
    return r;
}

// A run end with 12 steps, facing east (1) unless told otherwise. Outcome, sensors and marks keep
// their defaults, and a test sets those it needs. The MaxSteps rows depend on the 12.
RunEnd endAt(int x, int y, int direction = 1)
{
    RunEnd end;
    end.robot = {x, y};
    end.direction = direction;
    end.steps = 12;
    return end;
}

// The file a teacher would write: one board of each role, a random family, a rule of
// each kind that fits boards drawn at random, tools, hints and a solution.
QJsonObject fullExercise()
{
    // In the file, rows and columns count from 1 and headings and wall sides are words.
    // readsAWholeExercise checks the conversion: "ligne" 2, "colonne" 1 must become the point (0,
    // 1).
    const QJsonObject board{
        {"lignes", 3},
        {"colonnes", 6},
        {"robot", QJsonObject{{"ligne", 2}, {"colonne", 1}, {"orientation", "Est"}}},
        {"tresor", QJsonObject{{"ligne", 2}, {"colonne", 6}}},
        {"marques", QJsonArray{QJsonObject{{"ligne", 1}, {"colonne", 2}}}},
        {"murs", QJsonArray{QJsonObject{{"ligne", 1}, {"colonne", 3}, {"cote", "est"}},
                            QJsonObject{{"ligne", 2}, {"colonne", 3}, {"cote", "sud"}}}}};
    // The refusal rows reach into these lists by index, for example "but/3/nombre" for the
    // instruction limit. Inserting or moving an entry here changes which value those paths hit and
    // which rule or board number their messages must carry.
    return {
        {"id", "jusqu-au-mur"},
        {"titre", "Jusqu'au mur"},
        {"consigne", "Avance jusqu'au mur.\n\nPuis arrête-toi."},
        {"plateaux", QJsonArray{QJsonObject{{"role", "exemple"}, {"plateau", board}},
                                QJsonObject{{"role", "caché"}, {"plateau", board}}}},
        {"hasard", QJsonObject{{"nombre", 20},
                               {"graine", 7},
                               {"robot", "Un Bord"},
                               {"orientation", "Hasard"},
                               {"tresor", "Hasard"},
                               {"lignes", QJsonArray{1, 4}},
                               {"colonnes", QJsonArray{2, 20}}}},
        {"but",
         QJsonArray{QJsonObject{{"regle", "capteur"}, {"capteur", "Devant Mur"}, {"vrai", true}},
                    QJsonObject{{"regle", "orientation"}, {"orientation", "Est"}},
                    QJsonObject{{"regle", "aucuneMarque"}},
                    QJsonObject{{"regle", "instructionsMax"}, {"nombre", 3}},
                    QJsonObject{{"regle", "etapesMax"}, {"nombre", 50}}}},
        {"outils", QJsonObject{{"actions", QJsonArray{"Avancer", "A Droite"}},
                               {"si", false},
                               {"tq", true},
                               {"procedures", false},
                               {"capteurs", QJsonArray{"Devant Mur"}},
                               {"non", true},
                               {"et", false},
                               {"ou", false}}},
        {"bravo", "Bien joué !"},
        {"indices", QJsonArray{"Regarde le capteur « Devant Mur ».", "Essaie « TQ »."}},
        {"solution",
         QJsonArray{QJsonObject{
             {"name", "Programme Principal"},
             {"nbActions", 1},
             {"nbControles", 0},
             {"nbAppels", 0},
             {"nodes", QJsonArray{QJsonObject{{"key", "D"}, {"text", "DEBUT"}, {"depth", 0}},
                                  QJsonObject{{"key", "A1"}, {"text", "Avancer"}, {"depth", 1}},
                                  QJsonObject{{"key", "E"}, {"text", "FIN"}, {"depth", 0}}}}}}}};
}

// Wraps an exercise in a version 3 file whose own program is just DEBUT and FIN. Callers that want
// a file without an exercise pass an empty object and then remove the "exercice" key, since an
// empty object would still be present as a field.
QJsonObject fileWith(const QJsonObject& exercise)
{
    const QJsonObject main{
        {"name", "Programme Principal"},
        {"nbActions", 0},
        {"nbControles", 0},
        {"nbAppels", 0},
        {"nodes", QJsonArray{QJsonObject{{"key", "D"}, {"text", "DEBUT"}, {"depth", 0}},
                             QJsonObject{{"key", "E"}, {"text", "FIN"}, {"depth", 0}}}}};
    return {{"format", "quimbol"},
            {"version", 3},
            {"initialisations", QJsonObject{{"robotPosition", "Hasard"},
                                            {"orientation", "Hasard"},
                                            {"tresorPosition", "Hasard"}}},
            {"procedures", QJsonArray{main}},
            {"exercice", exercise}};
}

// The main program alone, from its nodes under DEBUT as (key, text, depth).
QList<ProcedureData> mainProgram(const QList<NodeData>& body, int actions, int controles)
{
    // DEBUT and FIN are added around the body at depth 0, so callers give just the nodes between
    // them. The counts must agree with the body: FIN TQ, ALORS, SINON and FIN SI count as controls
    // too, and the D and E keys share one numbering, so D1 and E2 make 2 controls.
    ProcedureData main{"Programme Principal", {{"D", "DEBUT", 0}}, actions, controles, 0};
    main.nodes << body << NodeData{"E", "FIN", 0};
    return {main};
}

QByteArray bytesOf(const QJsonObject& object)
{
    return QJsonDocument(object).toJson();
}

// Changes the value at a path of object keys and list indices ("plateaux/0/plateau/lignes");
// an undefined value removes it.
QJsonValue changed(const QJsonValue& value, QStringList path, const QJsonValue& to)
{
    // End of the recursion: the new value replaces whatever stood at the path. On the way back,
    // the levels above are rebuilt around it, because a QJsonValue hands out copies and not
    // references into the tree.
    if (path.isEmpty())
        return to;
    const QString head = path.takeFirst();
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        const int i = head.toInt();
        // Removal happens one level above the value, in the list or object that holds it, so it is
        // tested before recursing. An index at or past the end appends instead: "marques/1" on a
        // list of one mark adds a second.
        if (path.isEmpty() && to.isUndefined())
            array.removeAt(i);
        else if (i >= array.size())
            array.append(changed(QJsonValue(), path, to));
        else
            array[i] = changed(array[i], path, to);
        return array;
    }
    // A value that is missing or not an object becomes an empty object here, so a path may name a
    // field the exercise lacks. "plateaux/0/arrivee" creates the arrival that way.
    QJsonObject object = value.toObject();
    if (path.isEmpty() && to.isUndefined())
        object.remove(head);
    else
        object[head] = changed(object.value(head), path, to);
    return object;
}

// Starts from a fresh full exercise on each call. As readsAWholeExercise shows that one to be
// accepted, a refusal can come from nothing but the value changed here.
QByteArray withExercise(const QString& path, const QJsonValue& to)
{
    return bytesOf(fileWith(changed(fullExercise(), path.split('/'), to).toObject()));
}

} // namespace

// QtTest runs the private slots as tests. A slot ending in _data fills a table first, and the slot
// of the same name then runs once per row, fetching columns by the names given to addColumn, so
// those names must match the QFETCH variables.
class TestExercises : public QObject {
    Q_OBJECT
private slots:
    // An empty message stands for a run that meets the whole goal; otherwise the row holds the
    // exact text of the first failure.
    void firstFailedRule_data()
    {
        QTest::addColumn<QList<GoalRule>>("rules");
        QTest::addColumn<RunEnd>("end");
        QTest::addColumn<QString>("message");

        // The fourth reading is the one the Devant Mur rules look at: the same end satisfies the
        // rule that wants a wall and fails the one that wants none.
        RunEnd facingWall = endAt(4, 1);
        facingWall.sensors = {0, 0, 0, 1};
        RunEnd bump = endAt(5, 1);
        bump.outcome = RunEnd::Outcome::Bump;
        RunEnd cap = endAt(5, 1);
        cap.outcome = RunEnd::Outcome::Cap;
        cap.steps = 100000;
        // These are exactly the final marks set by withRules. The two ends below differ from them:
        // one lacks (1, 0), and the other has 4 marks where 2 are wanted, hence "2 marques en
        // trop".
        RunEnd marked = endAt(3, 1);
        marked.marques = {{1, 0}, {2, 0}};
        RunEnd oneMissing = endAt(3, 1);
        oneMissing.marques = {{2, 0}};
        RunEnd twoExtra = endAt(3, 1);
        twoExtra.marques = {{1, 0}, {2, 0}, {4, 1}, {5, 2}};

        const GoalRule tresor = sensorRule(Words::DevantTresor, true);
        const GoalRule noWall = sensorRule(Words::DevantMur, false);
        QTest::newRow("sensor holds")
            << QList{sensorRule(Words::DevantMur, true)} << facingWall << "";
        QTest::newRow("sensor false")
            << QList{tresor} << endAt(4, 1)
            << "le robot finit en ligne 2, colonne 5 ; il devait finir devant le trésor.";
        QTest::newRow("sensor that must be false")
            << QList{noWall} << facingWall
            << "le robot finit en ligne 2, colonne 5 ; il ne devait pas finir devant un mur.";
        // This end would fail the treasure rule as well, so the row proves that a bump is told
        // before the rules are looked at.
        QTest::newRow("bump before any rule")
            << QList{tresor} << bump << "Boum le mur après 12 étapes.";
        // The goal has no rule at all, yet a run stopped by the cap still fails. An empty goal
        // does not mean that anything passes.
        QTest::newRow("endless")
            << QList<GoalRule>{} << cap
            << "le programme ne finit jamais : arrêté après 100\u00a0000 étapes.";
        // Both rules fail at (2, 1), since the arrival is (3, 1) and no treasure sensor is set.
        // The order of the goal list decides which one is told.
        QTest::newRow("the first rule that fails is told")
            << QList{rule(GoalRule::Kind::Cell), tresor} << endAt(2, 1)
            << "le robot finit en ligne 2, colonne 3 ; il devait finir en ligne 2, colonne 4.";
        QTest::newRow("on its cell") << QList{rule(GoalRule::Kind::Cell)} << endAt(3, 1) << "";
        QTest::newRow("heading") << QList{rule(GoalRule::Kind::Orientation, 2)} << endAt(3, 1)
                                 << "le robot finit tourné vers l'est ; il devait finir tourné "
                                    "vers le sud.";
        QTest::newRow("marks exactly") << QList{rule(GoalRule::Kind::Marks)} << marked << "";
        QTest::newRow("a mark missing") << QList{rule(GoalRule::Kind::Marks)} << oneMissing
                                        << "il manque une marque en ligne 1, colonne 2.";
        QTest::newRow("marks in excess")
            << QList{rule(GoalRule::Kind::Marks)} << twoExtra << "il reste 2 marques en trop.";
        QTest::newRow("no mark left") << QList{rule(GoalRule::Kind::NoMark)} << endAt(3, 1) << "";
        // NoMark ignores the board's final marks: the same two marks that satisfy the Marks rule
        // above are both in excess here.
        QTest::newRow("marks left")
            << QList{rule(GoalRule::Kind::NoMark)} << marked << "il reste 2 marques en trop.";
        QTest::newRow("too many steps")
            << QList{rule(GoalRule::Kind::MaxSteps, 10)} << endAt(3, 1)
            << "le robot a fait 12 étapes ; il devait en faire au plus 10.";
        // The limit itself is allowed: 12 steps pass a limit of 12, while the row above fails 12
        // against 10.
        QTest::newRow("steps at the limit")
            << QList{rule(GoalRule::Kind::MaxSteps, 12)} << endAt(3, 1) << "";
    }

    void firstFailedRule()
    {
        QFETCH(QList<GoalRule>, rules);
        QFETCH(RunEnd, end);
        QFETCH(QString, message);
        // The 0 picks the only board of withRules. The last argument is the program's instruction
        // count, which matters to a MaxInstructions rule alone, and none of the rows has one.
        QCOMPARE(GoalCheck::firstFailure(withRules(rules), 0, end, 3), message);
    }

    void instructionLimit()
    {
        // The boundary is inclusive, as for steps: 3 instructions pass a limit of 3 and 4 fail.
        // The run end plays no part, because the goal holds this single rule.
        const Exercise exercise = withRules({rule(GoalRule::Kind::MaxInstructions, 3)});
        QCOMPARE(GoalCheck::firstFailure(exercise, 0, endAt(0, 0), 3), QString());
        QCOMPARE(GoalCheck::firstFailure(exercise, 0, endAt(0, 0), 4),
                 "le programme a 4 instructions ; il doit en avoir au plus 3.");
    }

    void runsEachBoardToItsEnd()
    {
        Exercise exercise = withRules({sensorRule(Words::DevantMur, true)});
        // The robot starts in the first of 6 columns, facing east. Five Avancer bring it to the
        // last column and the sixth hits the border, so the bump is counted as step 6.
        exercise.boards[0].board.robot = QPoint(0, 1);
        const LoadedProgram forward(mainProgram({{"A1", "Avancer", 1},
                                                 {"A2", "Avancer", 1},
                                                 {"A3", "Avancer", 1},
                                                 {"A4", "Avancer", 1},
                                                 {"A5", "Avancer", 1},
                                                 {"A6", "Avancer", 1}},
                                                6, 0));
        CheckResult result = ExerciseCheck::check(forward, exercise, 2);
        QCOMPARE(result.lines(),
                 (QStringList{"Réussi sur 0 plateau sur 1",
                              "Plateau 1 (exemple) : Boum le mur après 6 étapes."}));

        // An empty loop whose condition never changes: only the step cap ends it.
        const LoadedProgram endless(
            mainProgram({{"D1", "TQ NON Sur Marque", 1}, {"E2", "FIN TQ", 2}}, 0, 2));
        result = ExerciseCheck::check(endless, exercise, 1);
        // The exercise has no step rule of its own, so the general StepCap ends the run, and the
        // count stops exactly on it.
        QCOMPARE(result.boards[0].end.outcome, RunEnd::Outcome::Cap);
        QCOMPARE(result.boards[0].end.steps, ExerciseCheck::StepCap);

        // The loop stops in front of the wall, which is what the goal asks. The program has five
        // nodes but counts for 2 instructions, which fits the TQ and the Avancer: DEBUT, FIN TQ
        // and FIN mark structure.
        const LoadedProgram loop(mainProgram(
            {{"D1", "TQ NON Devant Mur", 1}, {"A1", "Avancer", 2}, {"E2", "FIN TQ", 2}}, 1, 2));
        result = ExerciseCheck::check(loop, exercise, 1);
        QVERIFY(result.passed());
        QCOMPARE(result.summary(), "Bravo ! Réussi sur le plateau.");
        QCOMPARE(ExerciseCheck::instructionCount(loop.procedures()), 2);
    }

    void aForbiddenToolFailsBeforeAnyBoard_data()
    {
        // The rows come from the shared table in ForbiddenUses.h, so a use added there is tested
        // here without touching this file.
        QTest::addColumn<QList<ProcedureData>>("program");
        QTest::addColumn<AllowedTools>("allowed");
        QTest::addColumn<QString>("line");
        for (const ForbiddenUse& use : forbiddenUses())
            QTest::newRow(qPrintable(use.name)) << use.program << use.allowed << use.line;
    }

    void aForbiddenToolFailsBeforeAnyBoard()
    {
        QFETCH(QList<ProcedureData>, program);
        QFETCH(AllowedTools, allowed);
        QFETCH(QString, line);
        // With no goal rule, the forbidden tool is what makes this check fail.
        Exercise exercise = withRules({});
        exercise.allowed = allowed;
        const LoadedProgram loaded(program);
        const CheckResult result = ExerciseCheck::check(loaded, exercise, 1);
        QVERIFY(!result.passed());
        // The refusal must show up wherever a caller may look: in its own field, as the first
        // failure and as the first line. The empty board list shows that the program was not run
        // at all.
        QCOMPARE(result.refusal, line);
        QCOMPARE(result.firstFailure(), line);
        QCOMPARE(result.lines().first(), line);
        QVERIFY(result.boards.isEmpty());
        // With every tool allowed, the same program is run on the boards.
        exercise.allowed = AllowedTools();
        QCOMPARE(ExerciseCheck::check(loaded, exercise, 1).boards.size(), 1);
    }

    // A typed test that is no sensor is always false: said whether the run passes or not.
    void aTypedTestThatIsNoSensorIsNamed()
    {
        Exercise exercise = withRules({sensorRule(Words::DevantMur, true)});
        exercise.boards[0].board.robot = QPoint(0, 1);
        // "Devant Tresore" is always false, so NON makes the loop condition always true and the
        // robot bumps before reaching the SI. "Dvant Mur" must be named all the same, so the notes
        // cannot depend on which tests the run evaluates.
        const LoadedProgram typed(mainProgram({{"D1", "TQ NON Devant Tresore", 1},
                                               {"A1", "Avancer", 2},
                                               {"E2", "FIN TQ", 2},
                                               {"D3", "SI Devant Mur OU NON Dvant Mur", 1},
                                               {"D4", "ALORS", 2},
                                               {"D5", "SINON", 2},
                                               {"E6", "FIN SI", 2}},
                                              1, 6));
        const CheckResult result = ExerciseCheck::check(typed, exercise, 1);
        // The notes stand between the summary and the lines of the boards, in the order the tests
        // appear in the program.
        QCOMPARE(result.lines().mid(0, 3),
                 (QStringList{"Réussi sur 0 plateau sur 1",
                              "« Devant Tresore » n'est pas un capteur : ce test est toujours "
                              "faux.",
                              "« Dvant Mur » n'est pas un capteur : ce test est toujours faux."}));
        QCOMPARE(result.boards.size(), 1);
        // An exercise that restricts the sensors says the same, and refuses nothing for it.
        exercise.allowed.sensors = Sensors::filled(false);
        // Devant Mur is the one real sensor the program tests. Allowing it leaves the misspelt
        // names as the only tests that a restriction on sensors could still object to.
        exercise.allowed.sensors[size_t(Sensors::DevantMur)] = true;
        const CheckResult strict = ExerciseCheck::check(typed, exercise, 1);
        QCOMPARE(strict.refusal, QString());
        QCOMPARE(strict.notes, result.notes);
    }

    void messagesPointTheRightWay_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray() << "Le fichier est vide.";
        // A file holding nothing but white space is told as empty, not as damaged JSON.
        QTest::newRow("blank") << QByteArray(" \n\t\n") << "Le fichier est vide.";
        // Removing the key keeps version 3, which by itself promises an exercise. Compare
        // aFileWithoutExerciseIsAProgram, where version 1 without the key opens as a plain
        // program.
        QJsonObject noExercise = fileWith({});
        noExercise.remove("exercice");
        QTest::newRow("version 3 without its exercise")
            << bytesOf(noExercise)
            << "Ce fichier porte la version 3 mais pas l'« exercice » que cette version demande.";
    }

    void messagesPointTheRightWay()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const ExerciseReader::Result read = ExerciseReader::read(bytes);
        QVERIFY(!read.workspace);
        QCOMPARE(read.error, message);
    }

    // An exercise's own step limit stops an endless program there, and is the one told; the
    // counts carry their thousands apart.
    void theExercisesOwnStepLimitIsTold()
    {
        Exercise exercise = withRules({rule(GoalRule::Kind::MaxSteps, 1000)});
        // A MaxSteps rule does two jobs: it is part of the goal and it lowers the cap, so the
        // endless program stops at 1000 steps.
        QCOMPARE(ExerciseCheck::stepCap(exercise), 1000);
        const LoadedProgram endless(
            mainProgram({{"D1", "TQ NON Sur Marque", 1}, {"E2", "FIN TQ", 2}}, 0, 2));
        const CheckResult result = ExerciseCheck::check(endless, exercise, 1);
        QCOMPARE(result.boards[0].end.steps, 1000);
        // The wording differs from the general cap's "ne finit jamais": stopping at an exercise's
        // own limit shows just that the program had not finished by then.
        QCOMPARE(result.boards[0].line(),
                 "Plateau 1 (exemple) : le programme n'a pas fini : arrêté après 1\u00a0000 "
                 "étapes, le plus que permet l'exercice.");
        QCOMPARE(ExerciseCheck::stepCap(withRules({})), ExerciseCheck::StepCap);
        QCOMPARE(RunStatus::stepCount(100000), "100\u00a0000 étapes");
        QCOMPARE(RunStatus::ended(RunEnding::Bumped, 12345),
                 "Boum le mur après 12\u00a0345 étapes");
    }

    void drawsTheSameRandomBoardsEachTime()
    {
        Exercise exercise = withRules({});
        RandomFamily family;
        family.count = 30;
        family.seed = 99;
        family.rowsMin = 1;
        family.rowsMax = 2;
        family.colsMin = 3;
        family.colsMax = 4;
        // A fixed corner for the robot gives the loop an exact point to compare, (0, 0), whatever
        // size is drawn.
        family.placement.robotPosition = "CoinNO";
        exercise.random = family;
        // The fixed board of withRules comes first at index 0, and the 30 drawn boards follow at 1
        // to 30.
        QCOMPARE(exercise.boardCount(), 31);
        QSet<int> sizes;
        for (int i = 1; i < exercise.boardCount(); ++i) {
            const FixedBoard board = ExerciseCheck::boardAt(exercise, i);
            // Asking twice for the same index must give the same board: a draw may not depend on
            // how many were made before it.
            QCOMPARE(board, ExerciseCheck::boardAt(exercise, i));
            QVERIFY(board.rows >= 1 && board.rows <= 2 && board.cols >= 3 && board.cols <= 4);
            QCOMPARE(board.robot, QPoint(0, 0));
            QVERIFY(board.tresor);
            // Columns stay below 10, so this number is unique to a size: 13, 14, 23 or 24. The
            // final count of 4 asks that all of them turn up in 30 draws, which depends on the
            // seed and the count; changing either may call for another seed.
            sizes << board.rows * 10 + board.cols;
        }
        QCOMPARE(sizes.size(), 4);
        QCOMPARE(ExerciseCheck::boardLabel(exercise, 0), "Plateau 1 (exemple)");
        QCOMPARE(ExerciseCheck::boardLabel(exercise, 7), "Plateau 8 (au hasard)");
    }

    void readsAWholeExercise()
    {
        const ExerciseReader::Result read = ExerciseReader::read(bytesOf(fileWith(fullExercise())));
        QCOMPARE(read.error, QString());
        QVERIFY(read.exercise);
        const Exercise& e = *read.exercise;
        QCOMPARE(e.title, "Jusqu'au mur");
        QCOMPARE(e.boards.size(), 2);
        QCOMPARE(e.boards[1].role, ExerciseBoard::Role::Hidden);
        const FixedBoard& board = e.boards[0].board;
        QCOMPARE(board.rows, 3);
        QCOMPARE(board.robot, QPoint(0, 1));
        QCOMPARE(board.direction, 1);
        QCOMPARE(board.tresor, QPoint(5, 1));
        QVERIFY(board.marque(1, 0) && !board.marque(0, 0));
        // A wall belongs to two cells. The one on the east side (1) of ligne 1, colonne 3 must
        // also be found on the west side (3) of its neighbour in colonne 4.
        QVERIFY(board.walls.has(2, 0, 1) && board.walls.has(3, 0, 3));
        QVERIFY(board.walls.has(2, 1, 2) && !board.walls.has(2, 1, 1));
        QVERIFY(e.random);
        QCOMPARE(e.random->count, 20);
        QCOMPARE(e.random->rowsMax, 4);
        // Two written boards plus the 20 of the random family.
        QCOMPARE(e.boardCount(), 22);
        QCOMPARE(e.goal.size(), 5);
        QCOMPARE(e.goal[1].direction, 1);
        // The flags follow the order of the actions, not of the file's list: Avancer and A Droite
        // are the first two, and those left out of the list are forbidden.
        QCOMPARE(e.allowed.actions, (std::array<bool, 4>{true, true, false, false}));
        QVERIFY(!e.allowed.si && e.allowed.tq && e.allowed.non && !e.allowed.et);
        // "Devant Mur" alone.
        auto onlyMur = Sensors::filled(false);
        onlyMur[size_t(Sensors::DevantMur)] = true;
        QCOMPARE(e.allowed.sensors, onlyMur);
        QCOMPARE(e.hints.size(), 2);
        QVERIFY(e.solution);
        QCOMPARE(e.solution->at(0).nodes.size(), 3);
        // The starting program is the one in the file's own "procedures", kept apart from the
        // solution stored inside the exercise.
        QCOMPARE(e.start, read.workspace->procedures);
    }

    void writesWhatItReads()
    {
        const ExerciseReader::Result read = ExerciseReader::read(bytesOf(fileWith(fullExercise())));
        QVERIFY(read.exercise);
        // The workspace and the exercise are written into one file. Reading it again and comparing
        // both whole catches a field that the writer drops, without listing the fields here.
        const QByteArray written = ExerciseWriter::write(*read.workspace, &*read.exercise);
        QCOMPARE(QJsonDocument::fromJson(written).object().value("version").toInt(), 3);
        const ExerciseReader::Result again = ExerciseReader::read(written);
        QCOMPARE(again.error, QString());
        QCOMPARE(*again.exercise, *read.exercise);
        QCOMPARE(*again.workspace, *read.workspace);
    }

    // Texts at their bounds open, and write back as they were.
    void textsAtTheirBoundsOpen()
    {
        QString statement;
        // Lines of 200 letters and a newline make 201 characters, so 100 rounds give 20100, cut to
        // exactly 20000. The newlines keep each word at 200, so the length and the word bound are
        // both reached and neither is passed.
        while (statement.size() < 20'000)
            statement += QString(200, u'b') + u'\n';
        statement.truncate(20'000);
        QJsonObject exercise = fullExercise();
        exercise["consigne"] = statement;
        exercise["titre"] = QString(200, u't');
        // 1999 spaces and one sign make exactly 2000. The sign matters because a text of blanks
        // alone can count as empty, as the "empty statement" row shows for the statement.
        exercise["bravo"] = QString(1'999, u' ') + u'!';
        const ExerciseReader::Result read = ExerciseReader::read(bytesOf(fileWith(exercise)));
        QCOMPARE(read.error, QString());
        QCOMPARE(read.exercise->statement, statement);
        const ExerciseReader::Result again =
            ExerciseReader::read(ExerciseWriter::write(*read.workspace, &*read.exercise));
        QVERIFY(again.exercise && *again.exercise == *read.exercise);
    }

    void aFileWithoutExerciseIsAProgram()
    {
        QJsonObject file = fileWith({});
        file.remove("exercice");
        file["version"] = 1;
        const ExerciseReader::Result read = ExerciseReader::read(bytesOf(file));
        QVERIFY(read.workspace);
        QVERIFY(!read.exercise);
        // With a null exercise, ExerciseWriter must give the same bytes as ProgramWriter, so
        // saving a plain program does not change its format.
        QVERIFY(ExerciseWriter::write(*read.workspace, nullptr) ==
                ProgramWriter::write(*read.workspace));
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // An undefined value makes changed() remove the field instead of replacing it.
        const QJsonValue gone = QJsonValue(QJsonValue::Undefined);

        QJsonObject oldVersion = fileWith(fullExercise());
        oldVersion["version"] = 1;
        QTest::newRow("exercise in an older version")
            << bytesOf(oldVersion)
            << "Ce fichier porte un exercice mais pas la version 3 qui va avec.";
        QJsonObject newer = fileWith(fullExercise());
        newer["version"] = 4;
        QTest::newRow("newer version")
            << bytesOf(newer) << "Ce programme vient d'une version plus récente du Quimbol.";
        QTest::newRow("no title") << withExercise("titre", gone)
                                  << "Exercice : il manque le champ « titre ».";
        QTest::newRow("empty statement")
            << withExercise("consigne", " ") << "Exercice : le champ « consigne » est vide.";
        QTest::newRow("unknown field")
            << withExercise("difficulte", 3)
            << "Exercice : le champ « difficulte » est inconnu du Quimbol.";
        // Paths count from 0 and messages from 1, here and in the rows below: "but/2" is told as
        // "règle 3".
        QTest::newRow("unknown rule")
            << withExercise("but/2/regle", "voler")
            << "Exercice, règle 3 : le Quimbol ne connaît pas la règle « voler ».";
        QTest::newRow("unknown sensor")
            << withExercise("but/0/capteur", "Devant Tresors")
            << "Exercice, règle 1 : le capteur « Devant Tresors » n'existe pas.";
        QTest::newRow("board too tall")
            << withExercise("plateaux/0/plateau/lignes", 16)
            << "Exercice, plateau 1 : le champ « lignes » doit être un nombre entier de 1 à 15.";
        QTest::newRow("robot off its board")
            << withExercise("plateaux/1/plateau/robot/colonne", 7)
            << "Exercice, plateau 2, robot : la case ligne 2, colonne 7 est hors du plateau (3 "
               "lignes, 6 colonnes).";
        // "Hasard" is a valid heading for the random family, but a written board needs a definite
        // one.
        QTest::newRow("heading unknown")
            << withExercise("plateaux/0/plateau/robot/orientation", "Hasard")
            << "Exercice, plateau 1, robot : l'orientation « Hasard » n'est pas Nord, Est, Sud ni "
               "Ouest.";
        // The second wall is on the south side of its cell. Moved down to row 3 of 3, that side
        // becomes the board's edge.
        QTest::newRow("wall on the border")
            << withExercise("plateaux/0/plateau/murs/1/ligne", 3)
            << "Exercice, plateau 1, mur 2 : le côté sud de la case ligne 3, colonne 3 est le bord "
               "du plateau, qui est déjà un mur.";
        // The board has one mark, so index 1 appends a second one equal to the first.
        QTest::newRow("mark twice")
            << withExercise("plateaux/0/plateau/marques/1",
                            QJsonObject{{"ligne", 1}, {"colonne", 2}})
            << "Exercice, plateau 1, marque 2 : la case ligne 1, colonne 2 a déjà une marque.";
        QTest::newRow("final mark twice")
            << withExercise("plateaux/0/marquesFinales",
                            QJsonArray{QJsonObject{{"ligne", 1}, {"colonne", 2}},
                                       QJsonObject{{"ligne", 1}, {"colonne", 2}}})
            << "Exercice, plateau 1, marques finales : la case ligne 1, colonne 2 y est deux fois.";
        QTest::newRow("role unknown")
            << withExercise("plateaux/1/role", "secret")
            << "Exercice, plateau 2 : le rôle « secret » n'est pas « exemple » ni « caché ».";
        QTest::newRow("no example") << withExercise("plateaux/0/role", "caché")
                                    << "Exercice : aucun de ses plateaux n'est un exemple.";
        // The full exercise has a random family, and a drawn board has no arrival cell written for
        // it, so a rule about that cell cannot hold for the whole exercise.
        QTest::newRow("cell rule with random boards")
            << withExercise("but/1", QJsonObject{{"regle", "case"}})
            << "Exercice, règle 2 : elle ne peut pas s'appliquer aux plateaux au hasard.";
        // The upper bound is the height of this very board, 3, and not the general maximum of 15.
        QTest::newRow("arrival off its board")
            << withExercise("plateaux/0/arrivee", QJsonObject{{"ligne", 4}, {"colonne", 1}})
            << "Exercice, plateau 1, arrivée : le champ « ligne » doit être un nombre entier de 1 "
               "à 3.";
        // The first number becomes the lower bound for the second, which is why the message says 5
        // to 15 when the range is written 5, 2.
        QTest::newRow("size range upside down") << withExercise("hasard/lignes", QJsonArray{5, 2})
                                                << "Exercice, plateaux au hasard : le champ « "
                                                   "lignes » doit être un nombre entier de 5 à 15.";
        QTest::newRow("placement unknown")
            << withExercise("hasard/robot", "Un Coin")
            << "Exercice, plateaux au hasard : le Quimbol ne connaît pas le placement « Un Coin ».";
        QTest::newRow("tool unknown") << withExercise("outils/actions/1", "Sauter")
                                      << "Exercice, outils : dans « actions », « Sauter » n'est "
                                         "pas un nom que le Quimbol connaît.";
        QTest::newRow("limit zero")
            << withExercise("but/3/nombre", 0)
            << "Exercice, règle 4 : le champ « nombre » doit être un nombre entier de 1 à 100000.";
        // Hostile texts: past a few pages, or one endless word, a window would take
        // seconds to lay them out.
        const QString word(200, u'a');
        // Gives a text of exactly the length asked, made of words of 200 letters at most, so that
        // a row built with it breaks the length bound without breaking the word bound.
        const auto words = [&word](qsizetype length) {
            QString text;
            while (text.size() < length)
                text += word + u' ';
            return text.left(length);
        };
        QTest::newRow("statement too long")
            << withExercise("consigne", words(20'001))
            << "Exercice : le champ « consigne » a 20001 caractères, 20000 au plus.";
        // This text breaks both bounds; the total length is the one told.
        QTest::newRow("statement of one endless word")
            << withExercise("consigne", QString(1'000'000, u'x'))
            << "Exercice : le champ « consigne » a 1000000 caractères, 20000 au plus.";
        // The whole text is short, but the 200 letters and one more make a word of 201.
        QTest::newRow("a word too long in the statement")
            << withExercise("consigne", "Avance " + word + u'a')
            << "Exercice : le champ « consigne » a un mot de 201 caractères, 200 au plus.";
        QTest::newRow("title too long") << withExercise("titre", words(201))
                                        << "Exercice : le champ « titre » a 201 caractères, 200 "
                                           "au plus.";
        QTest::newRow("id too long") << withExercise("id", QString(201, u'i'))
                                     << "Exercice : le champ « id » a 201 caractères, 200 au plus.";
        QTest::newRow("success message too long")
            << withExercise("bravo", words(2'001))
            << "Exercice : le champ « bravo » a 2001 caractères, 2000 au plus.";
        // Words end at white space, so the sign attached to the 200 letters counts as the 201st
        // character.
        QTest::newRow("a word too long in a hint")
            << withExercise("indices/1", word + u'!')
            << "Exercice, indice 2 : le champ « indices » a un mot de 201 caractères, 200 au plus.";
        QJsonArray manyHints;
        for (int i = 0; i < 101; ++i)
            manyHints.append(QStringLiteral("Indice %1").arg(i));
        QTest::newRow("too many hints")
            << withExercise("indices", manyHints)
            << "Exercice : le champ « indices » a 101 indices, 100 au plus.";
        // The solution is checked like a program: with its text changed to "Voler", the node no
        // longer matches its key A1. The message starts by saying that the fault lies in the
        // solution, not in the file's own program.
        QTest::newRow("solution damaged") << withExercise("solution/0/nodes/1/text", "Voler")
                                          << "Dans la solution de l'exercice : Procédure « "
                                             "Programme Principal », nœud 2 « Voler » "
                                             ": la clé « A1 » ne convient pas à ce nœud.";
    }

    void refusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const ExerciseReader::Result read = ExerciseReader::read(bytes);
        QCOMPARE(read.error, message);
        // A refused exercise must not leave a workspace behind, or the file could still open as a
        // plain program with its exercise silently lost.
        QVERIFY(!read.workspace);
        QVERIFY(!read.exercise);
    }
};

// Runs on QCoreApplication, so no display is needed. The moc file is included below because a
// class with Q_OBJECT defined in a .cpp file needs its generated code in the same unit.
QTEST_GUILESS_MAIN(TestExercises)
#include "tst_exercises.moc"
