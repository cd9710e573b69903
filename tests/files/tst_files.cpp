/*
 * Checks that a pupil's workspace survives the trip to a file and back, and that a damaged file or
 * a failed save is refused with one exact French message. Many tests start from sample(), turn it
 * into JSON, change one thing through the path helpers and hand the bytes to ProgramReader. The
 * expected messages name positions, keys and counters, so changing sample() or sampleBoard()
 * shifts many rows. The last tests work on real files in a temporary folder, where they also check
 * that the old file is untouched and nothing extra is left behind.
 */
#include "Limits.h"
#include "Procedures.h"
#include "ProcessSignals.h"
#include "ProgramFormat.h"
#include "ProgramReader.h"
#include "ProgramText.h"
#include "ProgramTree.h"
#include "ProgramWords.h"
#include "ProgramWriter.h"
#include "PupilName.h"
#include "TreeEditor.h"
#include "WorkspaceData.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The reader wants exactly this name on procedure 0 and refuses it on another, so a workspace
// meant to be read back must start with it.
const QString mainName = QStringLiteral("Programme Principal");

// A procedure built as the tests of the model build trees, with its counters set.
ProcedureData procedure(const QString& name, const QStringList& lines, qint64 nbActions = 0,
                        qint64 nbControles = 0, qint64 nbAppels = 0)
{
    // build() numbers its nodes with one running count whatever the letter, so a counter here is
    // an upper bound, not a number of instructions. The reader refuses a key above its counter, so
    // the caller must pass at least the highest number used by actions, by blocks with their ends,
    // and by calls.
    ProgramTree tree;
    build(tree, lines);
    tree.restoreCounters(nbActions, nbControles, nbAppels);
    return capture(tree, name);
}

// The workspace every damaged file starts from. Its main program holds, in file order:
// 1 DEBUT, 2 TQ, 3 Avancer, 4 SI, 5 ALORS, 6 Enlever Marque, 7 SINON, 8 the call of
// "Carré", 9 FIN SI, 10 FIN TQ, 11 the call of "FIN", 12 A Droite, 13 Deposer Marque, 14 FIN.
WorkspaceData sample()
{
    // The keys come out as D1, A2, D3, D4, A5, D6, P1|1, E7, E8, P2|2, A9 and A10, because a key
    // given in brackets does not advance build()'s count. The counters 10, 8 and 2 are exactly the
    // highest number of each kind, so lowering one by a single step already makes the file
    // invalid, which three rows of invalidFiles_data rely on.
    WorkspaceData workspace;
    workspace.initialisations = {"CoinNE", "Sud", "Hasard"};
    workspace.procedures << procedure(mainName,
                                      {"TQ NON Devant Mur", "  Avancer",
                                       "  SI Sur Marque ET Devant Tresor", "    ALORS",
                                       "      Enlever Marque", "    SINON", "      [P1|1] Carré",
                                       "    FIN SI", "  FIN TQ", "[P2|2] FIN", "A Droite",
                                       "Deposer Marque"},
                                      10, 8, 2)
                         << procedure("Carré", {"Avancer", "A Droite"}, 2)
                         << procedure("FIN", {"TQ Devant Mur", "  FIN TQ"}, 0, 2);
    // The two procedures beside the main one are numbered 1 and 2 by their place in the list, and
    // the calls P1|1 and P2|2 refer to those numbers. The second is named FIN, so a call whose
    // text looks like the closing node has to be told apart by its key.
    return workspace;
}

QJsonValue sampleJson()
{
    // Going through the writer instead of hand-made JSON keeps the damaged files in step with the
    // format: they differ from a good file by their edit alone.
    return QJsonDocument::fromJson(ProgramWriter::write(sample())).object();
}

enum class Edit { Set, Remove, Insert };

// The value with the member or element at path ("procedures/0/nodes/3/key") set, removed,
// or, in a list, a new element inserted before it.
QJsonValue edited(const QJsonValue& value, QStringList path, Edit edit, const QJsonValue& with = {})
{
    // Takes one step of the path and recurses on the rest. Each level changes its own copy and
    // returns it, so the value passed in can serve for the next edit. The path must not be empty.
    const QString step = path.takeFirst();
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        // Steps into a list are zero-based: in procedures/0/nodes/3/key the 3 picks the fourth
        // node, which a message of the reader calls nœud 4.
        const int i = step.toInt();
        if (!path.isEmpty())
            array[i] = edited(array[i], path, edit, with);
        else if (edit == Edit::Set)
            array[i] = with;
        else if (edit == Edit::Remove)
            array.removeAt(i);
        else
            array.insert(i, with);
        return array;
    }
    // In an object, Set also adds a member that was absent, and whatever is not Set removes it, so
    // a path used with Insert has to end in a list.
    QJsonObject object = value.toObject();
    if (!path.isEmpty())
        object[step] = edited(object[step], path, edit, with);
    else if (edit == Edit::Set)
        object[step] = with;
    else
        object.remove(step);
    return object;
}

QByteArray bytesOf(const QJsonValue& root)
{
    // A root that is not an object would turn into an empty one here, so the row about a list
    // passes raw bytes instead.
    return QJsonDocument(root.toObject()).toJson();
}

QJsonValue set(const QString& path, const QJsonValue& value, const QJsonValue& from = sampleJson())
{
    // Giving the result of one set() as the from of another puts two changes in one file, as
    // withNodeKey does for a node's text and key.
    return edited(from, path.split('/'), Edit::Set, value);
}

QByteArray withValue(const QString& path, const QJsonValue& value)
{
    return bytesOf(set(path, value));
}

QByteArray without(const QString& path)
{
    return bytesOf(edited(sampleJson(), path.split('/'), Edit::Remove));
}

QString nodePath(int p, int position)
{
    // Positions count from 1, as the reader's messages do, while p is the procedure's zero-based
    // number. nodePath(0, 3) gives procedures/0/nodes/2, the first Avancer of the sample.
    return QStringLiteral("procedures/%1/nodes/%2").arg(p).arg(position - 1);
}

QJsonObject node(const QString& key, const QString& text, int depth)
{
    return {{"key", key}, {"text", text}, {"depth", depth}};
}

// The sample with a node inserted at that place of procedure p's list (1 = before DEBUT).
QByteArray withNode(int p, int position, const QJsonObject& node)
{
    // The nodes from that position on move down by one and nothing else is adjusted: the counters
    // keep their values, and the depth passed in decides which earlier node becomes the parent.
    return bytesOf(edited(sampleJson(), nodePath(p, position).split('/'), Edit::Insert, node));
}

QByteArray withoutNodes(int p, int position, int count = 1)
{
    QJsonValue json = sampleJson();
    // The following nodes move up after each removal, so the same path is removed again: position
    // 7 with a count of 2 takes out SINON, then the call that stood at 8.
    for (int i = 0; i < count; ++i)
        json = edited(json, nodePath(p, position).split('/'), Edit::Remove);
    return bytesOf(json);
}

QByteArray withNodeField(int p, int position, const QString& field, const QJsonValue& value)
{
    return bytesOf(set(nodePath(p, position) + '/' + field, value));
}

QByteArray withNodeKey(int p, int position, const QString& key, const QString& text)
{
    const QString path = nodePath(p, position);
    // The depth is kept, so the node stays where it was in the tree and only the pairing of key
    // and text is put to the test.
    return bytesOf(set(path + "/key", key, set(path + "/text", text)));
}

// Blocks nested `levels` deep, a SI holding the next in its ALORS or a TQ in its body, with
// an action innermost.
ProcedureData nested(int levels, bool si)
{
    ProgramTree tree;
    // One count serves both letters, so after the loop n is the highest block number and becomes
    // nbControles: two for each TQ level, four for each SI level.
    qint64 n = 0;
    const auto key = [&n](char letter) { return QString(QChar(letter)) + QString::number(++n); };
    // Where the next level goes.
    QString relative = "D";
    // The first block goes under DEBUT. Later ones go under the last ALORS, or just before the
    // last FIN TQ, which must stay the final child of its loop. Two TQ levels give D1 with E2,
    // then D3 with E4, where D3 is placed before E2.
    ProgramTree::Relationship relationship = ProgramTree::Child;
    for (int level = 0; level < levels; ++level) {
        const QString block = key('D');
        tree.Add(relative, relationship, block, si ? "SI Sur Marque" : "TQ Devant Mur");
        if (si) {
            relative = key('D');
            tree.Add(block, ProgramTree::Child, relative, "ALORS");
            tree.Add(block, ProgramTree::Child, key('D'), "SINON");
            tree.Add(block, ProgramTree::Child, key('E'), "FIN SI");
            relationship = ProgramTree::Child;
        } else {
            relative = key('E');
            tree.Add(block, ProgramTree::Child, relative, "FIN TQ");
            relationship = ProgramTree::Previous;
        }
    }
    // With no levels at all, relative is still DEBUT's key and the action becomes its direct
    // child.
    tree.Add(relative, relationship, "A1", "Avancer");
    tree.restoreCounters(1, n, 0);
    return capture(tree, mainName);
}

WorkspaceData only(const ProcedureData& mainProgram)
{
    WorkspaceData workspace;
    // With no second procedure there is nothing to call, so mainProgram must hold no call if the
    // file is meant to open.
    workspace.procedures = {mainProgram};
    workspace.initialisations = {"Hasard", "Hasard", "Hasard"};
    return workspace;
}

// A 4 x 5 fixed board: the robot in row 2, column 2 heading east, the chest in the
// south-east corner, a mark in row 3, column 3, a wall east of the robot's cell.
FixedBoard sampleBoard()
{
    // Coordinates here are zero-based with the column first, whereas the file counts from 1 and
    // names row and column: QPoint(4, 3) is written as ligne 4, colonne 5. The value 1 means east
    // both as the robot's direction and as a wall's side.
    FixedBoard board = FixedBoard::empty(4, 5);
    board.robot = {1, 1};
    board.direction = 1;
    board.tresor = QPoint(4, 3);
    board.setMarque(2, 2, true);
    board.walls.set(1, 1, 1, true);
    return board;
}

QJsonValue sampleWithBoard()
{
    WorkspaceData workspace = sample();
    workspace.board = sampleBoard();
    // This makes the board required: with the random board chosen, a file lacking its plateau
    // would still open, and the row that removes it would prove nothing.
    workspace.boardChosen = true;
    return QJsonDocument::fromJson(ProgramWriter::write(workspace)).object();
}

QByteArray boardWith(const QString& path, const QJsonValue& value)
{
    return bytesOf(set(path, value, sampleWithBoard()));
}

QJsonObject cellAt(int row, int col)
{
    return {{"ligne", row}, {"colonne", col}};
}

QJsonObject wallAt(int row, int col, const QString& side)
{
    return {{"ligne", row}, {"colonne", col}, {"cote", side}};
}

QString saveError(const QString& path, const QString& why)
{
    // Both values go into one arg() call, which fills the markers in a single pass, so a percent
    // sign in the path is not taken for a marker.
    return QStringLiteral("Le programme n'a pas été enregistré dans « %1 » : %2. "
                          "Aucun fichier n'a été modifié.")
        .arg(QDir::toNativeSeparators(path), why);
}

} // namespace

class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void captureAndRestore()
    {
        ProgramTree tree;
        build(tree, {"SI Devant Mur", "  ALORS", "    Avancer", "  SINON", "  FIN SI", "A Droite"});
        // Three different values, unrelated to the keys in the tree, show that no counter is
        // swapped with another or worked out again from the nodes.
        tree.restoreCounters(7, 8, 9);
        const ProcedureData procedure = capture(tree, "p");
        // Nodes are listed from top to bottom and depth alone tells which belongs to which: A3 at
        // depth 3 follows D2 at depth 2, so it is its child. DEBUT and FIN have bare letters as
        // keys and both sit at depth 0.
        const QList<NodeData> expected{{"D", "DEBUT", 0},     {"D1", "SI Devant Mur", 1},
                                       {"D2", "ALORS", 2},    {"A3", "Avancer", 3},
                                       {"D4", "SINON", 2},    {"E5", "FIN SI", 2},
                                       {"A6", "A Droite", 1}, {"E", "FIN", 0}};
        QCOMPARE(procedure.nodes, expected);
        QCOMPARE(procedure.name, QString("p"));
        QCOMPARE(procedure.nbActions, 7);
        QCOMPARE(procedure.nbControles, 8);
        QCOMPARE(procedure.nbAppels, 9);

        ProgramTree restored;
        restore(restored, procedure);
        QCOMPARE(capture(restored, "p"), procedure);
        // The links are checked on the tree itself. The sibling before A6 is the whole SI block
        // D1, although E5 stands just before A6 in the list.
        QCOMPARE(restored.find("A3")->Parent(), restored.find("D2"));
        QCOMPARE(restored.find("A6")->Previous(), restored.find("D1"));
        QCOMPARE(restored.NbControles(), 8);
    }

    void roundTripKeepsEverything()
    {
        // This is 1099511627776, too large for 32 bits, so a counter or key number cut to an int
        // on the way would show.
        const qint64 large = qint64(1) << 40;
        const QString longName = QString("Très long ").repeated(500);
        QCOMPARE(longName.size(), 5000);
        // Names of windows that may be closed while the pupil names a procedure so.
        const QStringList names{"&",
                                "[*]",
                                longName,
                                "Étoile à Noël",
                                "🤖 Trésor 🎁",
                                "FIN",
                                "SI x",
                                "Avancer",
                                Words::ExecutionCaption,
                                Words::AproposCaption,
                                Words::AideCaption};

        WorkspaceData workspace;
        // These are kept as free text, so even a made-up one with an apostrophe and a check mark
        // has to come back unchanged.
        workspace.initialisations = {"Bord Est", "Ouest", "n'importe quoi ✓"};
        QStringList mainLines{"Avancer",
                              "A Droite",
                              "Deposer Marque",
                              "Enlever Marque",
                              "SI NON Devant Mur OU Sur Marque",
                              "  ALORS",
                              "    TQ Devant Tresor",
                              "      SI Devant Marque",
                              "        ALORS",
                              "        SINON",
                              "          Avancer",
                              "        FIN SI",
                              "      FIN TQ",
                              "  SINON",
                              "  FIN SI",
                              "TQ Devant Mur",
                              "  FIN TQ",
                              QStringLiteral("[A%1] Avancer").arg(large)};
        // Procedures are numbered from 1, as 0 is the main program. Subtracting p gives each call
        // its own number below the counter. build() ends a key at the first closing bracket, so
        // the name [*] stays whole as the call's text.
        for (int p = 1; p <= names.size(); ++p)
            mainLines << QStringLiteral("[P%1|%2] %3").arg(p).arg(large - p).arg(names[p - 1]);
        workspace.procedures << procedure(mainName, mainLines, large, large + 1, large);
        // Each name also stands behind TQ, so odd text has to survive there as well. The highest
        // action key is A2 while the counter says 5: such a gap is allowed and must be kept.
        for (const QString& name : names)
            workspace.procedures << procedure(name, {"TQ " + name, "  Avancer", "  FIN TQ"}, 5,
                                              large, 0);

        const ProgramReader::Result read = ProgramReader::read(ProgramWriter::write(workspace));
        QCOMPARE(read.error, QString());
        QVERIFY(read.workspace);
        QCOMPARE(*read.workspace, workspace);

        // What the file gives back builds the very trees it came from.
        for (const ProcedureData& procedure : read.workspace->procedures) {
            ProgramTree tree;
            restore(tree, procedure);
            QCOMPARE(capture(tree, procedure.name), procedure);
        }
    }

    void boardsRoundTrip_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("chest");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::newRow("chosen, with a chest") << true << true << 4 << 5;
        // A board may be present in the file while the random one is chosen, and it has to come
        // back. The reverse is refused: a fixed choice needs a board.
        QTest::newRow("kept but random chosen") << false << true << 4 << 5;
        QTest::newRow("no chest") << true << false << 4 << 5;
        QTest::newRow("largest") << true << true << 15 << 20;
        // On a single cell each edge is the border. The fill loop asks for a wall there and the
        // reader refuses border walls, so this row passes only if such a wall never reaches the
        // file.
        QTest::newRow("one cell") << true << false << 1 << 1;
    }

    void boardsRoundTrip()
    {
        QFETCH(bool, chosen);
        QFETCH(bool, chest);
        QFETCH(int, rows);
        QFETCH(int, cols);
        FixedBoard board = FixedBoard::empty(rows, cols);
        // Robot and chest take opposite corners, with the largest and the smallest coordinates, so
        // a swapped row and column or a step of one too many would show.
        board.robot = {cols - 1, rows - 1};
        board.direction = 3;
        if (chest)
            board.tresor = QPoint(0, 0);
        // A maze's worth of walls and marks, on every kind of edge.
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x) {
                // The side runs through 0 to 3 as x + y grows, and the wall is present where x * 7
                // + y divides by 3. These are sums and not draws, so a failing board is the same
                // on each run.
                board.walls.set(x, y, (x + y) % 4, (x * 7 + y) % 3 == 0);
                board.setMarque(x, y, (x + 2 * y) % 5 == 1);
            }
        WorkspaceData workspace = sample();
        workspace.board = board;
        workspace.boardChosen = chosen;
        const ProgramReader::Result read = ProgramReader::read(ProgramWriter::write(workspace));
        QCOMPARE(read.error, QString());
        QVERIFY(read.workspace);
        QVERIFY(read.workspace->board == board);
        QCOMPARE(read.workspace->boardChosen, chosen);
        QVERIFY(*read.workspace == workspace);
    }

    void boardFileIsReadable()
    {
        WorkspaceData workspace = sample();
        workspace.board = sampleBoard();
        workspace.boardChosen = true;
        const QJsonObject root = QJsonDocument::fromJson(ProgramWriter::write(workspace)).object();
        QCOMPARE(root.value("choixPlateau").toString(), QString("fixe"));
        const QJsonObject plateau = root.value("plateau").toObject();
        // A round trip alone would not notice the writer and the reader changing a name together,
        // which would leave files already saved unreadable. The names and the 1-based numbers are
        // therefore compared one by one: the robot at {1, 1} is ligne 2, colonne 2.
        QCOMPARE(plateau.value("robot").toObject(),
                 (QJsonObject{{"ligne", 2}, {"colonne", 2}, {"orientation", "Est"}}));
        QCOMPARE(plateau.value("murs").toArray(), (QJsonArray{wallAt(2, 2, "est")}));
        QCOMPARE(plateau.value("marques").toArray(), (QJsonArray{cellAt(3, 3)}));
        QCOMPARE(plateau.value("tresor").toObject(), cellAt(4, 5));
    }

    // A file written before boards were kept opens as it did, on a random board.
    void versionOneStillOpens()
    {
        QJsonObject root = sampleJson().toObject();
        // The older form is made from the present one by lowering the version and dropping
        // choixPlateau. sample() has no board, so no plateau needs to go. A missing choice must
        // then mean a random board and not an error.
        root["version"] = 1;
        root.remove("choixPlateau");
        const ProgramReader::Result read = ProgramReader::read(bytesOf(root));
        QCOMPARE(read.error, QString());
        QVERIFY(read.workspace);
        QVERIFY(!read.workspace->board);
        QVERIFY(!read.workspace->boardChosen);
        QCOMPARE(read.workspace->procedures, sample().procedures);
    }

    void damagedBoards_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        // The untouched file has to open first; otherwise a row could be refused for something
        // other than its edit.
        QVERIFY(ProgramReader::read(bytesOf(sampleWithBoard())).workspace);
        const QString off = QStringLiteral("est hors du plateau (4 lignes, 5 colonnes).");

        // Rows go from 1 to 15 and columns from 1 to 20; 0 here and 21 in the next row are the
        // nearest values outside.
        QTest::newRow("no rows") << boardWith("plateau/lignes", 0)
                                 << "Plateau : le champ « lignes » doit être un nombre entier "
                                    "de 1 à 15.";
        QTest::newRow("too many columns") << boardWith("plateau/colonnes", 21)
                                          << "Plateau : le champ « colonnes » doit être un "
                                             "nombre entier de 1 à 20.";
        QTest::newRow("rows as text") << boardWith("plateau/lignes", "4")
                                      << "Plateau : le champ « lignes » doit être un nombre "
                                         "entier de 1 à 15.";
        // JSON has one number type, so the reader must insist on a whole number and not quietly
        // cut 2.5 to 2.
        QTest::newRow("half a row") << boardWith("plateau/lignes", 2.5)
                                    << "Plateau : le champ « lignes » doit être un nombre "
                                       "entier de 1 à 15.";
        QTest::newRow("board a list")
            << boardWith("plateau", QJsonArray{1}) << "Plateau : ce doit être un objet { … }.";
        QTest::newRow("no robot") << bytesOf(edited(sampleWithBoard(), {"plateau", "robot"},
                                                    Edit::Remove))
                                  << "Plateau : il manque le champ « robot ».";
        QTest::newRow("two robots")
            << boardWith("plateau/robot", QJsonArray{cellAt(1, 1), cellAt(2, 2)})
            << "Plateau : le champ « robot » doit être un objet { … }.";
        // Two limits apply to a cell. Row 5 is within the format's 1 to 15 but beyond this board's
        // 4 rows, so the message gives the cell and the board's size. Row 0, tried next, already
        // fails the wider range and gets the message about the field.
        QTest::newRow("robot off the board")
            << boardWith("plateau/robot/ligne", 5)
            << "Plateau, robot : la case ligne 5, colonne 2 " + off;
        QTest::newRow("robot at row 0") << boardWith("plateau/robot/ligne", 0)
                                        << "Plateau, robot : le champ « ligne » doit être un "
                                           "nombre entier de 1 à 15.";
        QTest::newRow("robot without heading")
            << bytesOf(edited(sampleWithBoard(), {"plateau", "robot", "orientation"}, Edit::Remove))
            << "Plateau, robot : il manque le champ « orientation ».";
        QTest::newRow("unknown heading")
            << boardWith("plateau/robot/orientation", "Hasard")
            << "Plateau, robot : l'orientation « Hasard » n'est pas Nord, Est, Sud ni Ouest.";
        QTest::newRow("chest off the board")
            << boardWith("plateau/tresor", cellAt(4, 6))
            << "Plateau, trésor : la case ligne 4, colonne 6 " + off;
        QTest::newRow("no mark list")
            << bytesOf(edited(sampleWithBoard(), {"plateau", "marques"}, Edit::Remove))
            << "Plateau : il manque le champ « marques ».";
        // The later copy is the one reported, counted from 1: entries 1 and 3 are the same cell,
        // so the message names marque 3.
        QTest::newRow("mark twice")
            << boardWith("plateau/marques", QJsonArray{cellAt(1, 1), cellAt(3, 3), cellAt(1, 1)})
            << "Plateau, marque 3 : la case ligne 1, colonne 1 a déjà une marque.";
        QTest::newRow("mark not an object")
            << boardWith("plateau/marques", QJsonArray{cellAt(1, 1), 7})
            << "Plateau, marque 2 : ce doit être un objet { … }.";
        QTest::newRow("mark off the board")
            << boardWith("plateau/marques", QJsonArray{cellAt(9, 1)})
            << "Plateau, marque 1 : la case ligne 9, colonne 1 " + off;
        // A border wall is refused, not ignored. The next row puts a good wall first, so its
        // message has to say mur 2 and shows that the number follows the list.
        QTest::newRow("wall on the border")
            << boardWith("plateau/murs", QJsonArray{wallAt(1, 1, "nord")})
            << "Plateau, mur 1 : le côté nord de la case ligne 1, colonne 1 est le bord du "
               "plateau, qui est déjà un mur.";
        QTest::newRow("wall on the far border")
            << boardWith("plateau/murs", QJsonArray{wallAt(2, 2, "sud"), wallAt(4, 5, "est")})
            << "Plateau, mur 2 : le côté est de la case ligne 4, colonne 5 est le bord du "
               "plateau, qui est déjà un mur.";
        QTest::newRow("wall off the board")
            << boardWith("plateau/murs", QJsonArray{wallAt(5, 1, "sud")})
            << "Plateau, mur 1 : la case ligne 5, colonne 1 " + off;
        // One edge, named from each of its two cells.
        QTest::newRow("wall twice")
            << boardWith("plateau/murs", QJsonArray{wallAt(2, 2, "est"), wallAt(2, 3, "ouest")})
            << "Plateau, mur 2 : ce mur (ouest de la case ligne 2, colonne 3) est déjà donné.";
        QTest::newRow("unknown side")
            << boardWith("plateau/murs", QJsonArray{wallAt(2, 2, "haut")})
            << "Plateau, mur 1 : le côté « haut » n'est pas nord, est, sud ni ouest.";
        QTest::newRow("fixed chosen, no board")
            << bytesOf(edited(sampleWithBoard(), {"plateau"}, Edit::Remove))
            << "Le plateau fixe est choisi, mais le fichier n'a pas de « plateau ».";
        QTest::newRow("unknown choice")
            << boardWith("choixPlateau", "aucun")
            << "Le champ « choixPlateau » doit être « hasard » ou « fixe ».";
        QTest::newRow("choice not a text")
            << boardWith("choixPlateau", true) << "Le champ « choixPlateau » doit être un texte.";
    }

    void damagedBoards()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const ProgramReader::Result read = ProgramReader::read(bytes);
        QCOMPARE(read.error, error);
        // An error comes with no workspace at all, so a caller cannot go on with a half-read one.
        QVERIFY(!read.workspace);
    }

    void theFileIsIndentedUtf8()
    {
        const QByteArray bytes = ProgramWriter::write(sample());
        // A file on one line, or with é written as an escape, would still read back the same, so
        // indentation and plain UTF-8 are checked on the bytes themselves.
        QVERIFY(bytes.contains("\n    \"format\": \"quimbol\""));
        QVERIFY(bytes.contains("\"Carré\""));
        QCOMPARE(QJsonDocument::fromJson(bytes).object().value("version").toInt(), 2);
    }

    // Whatever the editing buttons build reads back as it was.
    void editorProgramsReadBack()
    {
        Procedures procedures;
        ProgramTree mainTree, other;
        // The order of adding gives the numbers: mainTree is 0 and other is 1, the procedure named
        // by the calls below.
        procedures.add(&mainTree);
        procedures.add(&other);
        // The seed is fixed, and pick() takes a plain remainder because the standard distributions
        // may give different results from one library to another. The same presses are thus made
        // everywhere.
        std::mt19937 draw(20240611);
        const auto pick = [&draw](int n) { return int(draw() % unsigned(n)); };
        for (ProgramTree* tree : {&mainTree, &other}) {
            TreeEditor editor(*tree, procedures);
            // Only the main program has procedure buttons.
            const int operations = tree == &mainTree ? 5 : 4;
            for (int step = 0; step < 3000; ++step) {
                // Item() counts from 1, so the draw from 0 to Count() - 1 is moved up by one.
                // Choosing afresh at each step puts presses on DEBUT, FIN and block ends as well
                // as on instructions.
                tree->select(tree->Item(1 + pick(tree->Count())));
                editor.setMode(PlacementMode(pick(3)));
                // Actions have two cases of the draw and deletion one, which helps the program
                // grow. For the second tree pick(4) never reaches the default case, so it gets no
                // calls, which the reader would refuse there.
                switch (pick(operations)) {
                case 0:
                case 1:
                    editor.action(pick(4));
                    break;
                case 2:
                    editor.controle(pick(2), "Devant Mur");
                    break;
                case 3:
                    editor.Supprimer();
                    break;
                default:
                    editor.procedureCall("1", "Autre");
                    break;
                }
            }
        }
        WorkspaceData workspace;
        workspace.procedures = {capture(mainTree, mainName), capture(other, "Autre")};
        workspace.initialisations = {"Hasard", "Nord", "Un Bord"};
        // Guards the test itself: if deletions had kept the program tiny, reading it back would
        // prove little.
        QVERIFY(workspace.procedures[0].nodes.size() > 100);
        const ProgramReader::Result read = ProgramReader::read(ProgramWriter::write(workspace));
        QCOMPARE(read.error, QString());
        QCOMPARE(*read.workspace, workspace);
    }

    // A counter read at the most a file holds: the press that needs a key past it is
    // refused, so what is saved still opens.
    void countersNeverPassWhatAFileHolds()
    {
        Procedures procedures;
        ProgramTree tree;
        procedures.add(&tree);
        // Three block numbers are left, but a SI needs four, for SI, ALORS, SINON and FIN SI. The
        // press must be refused as a whole, since a SI without its end could not be read back.
        tree.restoreCounters(MaxKeyCounter, MaxKeyCounter - 3, MaxKeyCounter);
        TreeEditor editor(tree, procedures);
        tree.select(tree.Item(1));
        editor.action(0);
        editor.controle(0, "Devant Mur");
        editor.procedureCall("1", "Autre");
        QCOMPARE(editor.refusal(), Refusal::NoKeyLeft);
        // Just DEBUT and FIN: none of the three presses added a node.
        QCOMPARE(tree.Count(), 2);
        QCOMPARE(tree.NbActions(), MaxKeyCounter);
        QCOMPARE(tree.NbControles(), MaxKeyCounter - 3);
        QCOMPARE(ProgramReader::read(ProgramWriter::write(only(capture(tree, mainName)))).error,
                 QString());
        // Now one action number and exactly four block numbers are left, so both presses go
        // through: 2 + 1 + 4 nodes make 7. The block counter ends on the maximum itself, which a
        // file may still hold.
        tree.restoreCounters(MaxKeyCounter - 1, MaxKeyCounter - 4, 0);
        editor.action(0);
        editor.controle(0, "Devant Mur");
        QCOMPARE(tree.Count(), 7);
        QCOMPARE(tree.NbControles(), MaxKeyCounter);
        QCOMPARE(ProgramReader::read(ProgramWriter::write(only(capture(tree, mainName)))).error,
                 QString());
    }

    void nesting_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<bool>("si");
        QTest::addColumn<QString>("error");
        const QString tooDeep =
            QStringLiteral("Procédure « Programme Principal », nœud %1 « %2 » : les blocs "
                           "s'imbriquent ici sur plus de 1000 niveaux.");
        // The limit counts blocks, not tree depth: 1000 nested SI have an ALORS between each two
        // and go about twice as deep, yet they are allowed just as 1000 TQ are.
        QTest::newRow("TQ at the limit") << MaxBlockDepth << false << QString();
        QTest::newRow("SI at the limit") << MaxBlockDepth << true << QString();
        // DEBUT comes first, then a node a level for loops, two (SI, ALORS) for tests.
        QTest::newRow("TQ beyond")
            << MaxBlockDepth + 1 << false << tooDeep.arg(MaxBlockDepth + 2).arg("TQ Devant Mur");
        // Level k of the SI stands at node 2k, after DEBUT and the pairs before it, so the refused
        // level 1001 is node 2002. For loops level k is node k + 1, which gives 1002.
        QTest::newRow("SI beyond")
            << MaxBlockDepth + 1 << true << tooDeep.arg(2 * MaxBlockDepth + 2).arg("SI Sur Marque");
    }

    void nesting()
    {
        QFETCH(int, levels);
        QFETCH(bool, si);
        QFETCH(QString, error);
        const WorkspaceData workspace = only(nested(levels, si));
        const ProgramReader::Result read = ProgramReader::read(ProgramWriter::write(workspace));
        QCOMPARE(read.error, error);
        if (error.isEmpty())
            QCOMPARE(*read.workspace, workspace);
    }

    // Far deeper than a file may hold, and still no walk runs out of stack.
    void deepTreesAreWalkedWithoutRecursion()
    {
        const ProcedureData deep = nested(100000, false);
        // DEBUT, 100000 pairs of TQ and FIN TQ, the action and FIN make 200003 nodes. This tree
        // goes through capture and restore alone, because the reader stops at 1000 levels.
        QCOMPARE(deep.nodes.size(), 200003);
        QCOMPARE(deep.nodes[100001].depth, 100001); // the innermost action
        ProgramTree tree;
        restore(tree, deep);
        QCOMPARE(capture(tree, mainName), deep);
    }

    void procedureCeiling_data()
    {
        QTest::addColumn<int>("procedures");
        QTest::addColumn<QString>("error");
        // The main program is not counted: this row's file holds MaxProcedures entries besides it
        // and still opens.
        QTest::newRow("as many as allowed") << MaxProcedures << QString();
        QTest::newRow("one more") << MaxProcedures + 1
                                  << QStringLiteral("Ce fichier contient %1 procédures : le "
                                                    "Quimbol en ouvre %2 au plus.")
                                         .arg(MaxProcedures + 1)
                                         .arg(MaxProcedures);
    }
    void procedureCeiling()
    {
        QFETCH(int, procedures);
        QFETCH(QString, error);
        WorkspaceData data = startUpWorkspace();
        // Copies of the start-up program are appended behind the main one, then renamed P1, P2 and
        // so on. Left with one shared name they would be refused for that, and the ceiling would
        // go untested.
        for (int n = 1; n <= procedures; ++n)
            data.procedures.append(startUpWorkspace().procedures.front());
        for (int n = 1; n <= procedures; ++n)
            data.procedures[n].name = QStringLiteral("P%1").arg(n);
        const ProgramReader::Result read = ProgramReader::read(ProgramWriter::write(data));
        QCOMPARE(read.error, error);
        QCOMPARE(read.workspace.has_value(), error.isEmpty());
    }

    void invalidFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");

        const QString mainAt = QStringLiteral("Procédure « Programme Principal »");
        // Builds the reader's sentence for a node of the main program. The position counts from 1
        // in file order, so it has to agree with the numbered list above sample().
        const auto at = [&](int position, const QString& text, const QString& problem) {
            return QStringLiteral("%1, nœud %2 « %3 » : %4.")
                .arg(mainAt)
                .arg(position)
                .arg(text, problem);
        };
        const auto inCarre = [&](int position, const QString& text, const QString& problem) {
            return QStringLiteral("Procédure « Carré », nœud %1 « %2 » : %3.")
                .arg(position)
                .arg(text, problem);
        };
        const QString misplaced = QStringLiteral("ce nœud n'est pas à sa place");
        const QString whole = QStringLiteral("doit être un nombre entier de 0 à 9007199254740992");
        const QString notAProgram = QStringLiteral("Ce fichier n'est pas un programme Quimbol.");
        const QString damagedAt = QStringLiteral(
            "Ce fichier n'est pas un programme Quimbol lisible : il est abîmé à la ligne %1.");

        const QByteArray valid = ProgramWriter::write(sample());
        QVERIFY(ProgramReader::read(valid).workspace);
        // Stops just before the text of node 12, inside an object. The parser meets the damage
        // where the bytes end, so the expected line is the number of line breaks so far plus one.
        const QByteArray cut = valid.left(valid.indexOf("\"A Droite\""));

        QTest::newRow("not JSON") << QByteArray("Bonjour") << damagedAt.arg(1);
        QTest::newRow("cut short") << cut << damagedAt.arg(cut.count('\n') + 1);
        // Sound JSON that is no object gets the general refusal; a line number is given only where
        // the JSON itself is broken.
        QTest::newRow("a list") << QByteArray("[1, 2]") << notAProgram;
        QTest::newRow("another format") << withValue("format", "kturtle") << notAProgram;
        QTest::newRow("no format") << without("format") << notAProgram;
        // Versions 1 and 2 open. A higher one is put down to a newer Quimbol and 0 to an unknown
        // version, each with a message of its own.
        QTest::newRow("newer version")
            << withValue("version", 3)
            << "Ce programme vient d'une version plus récente du Quimbol.";
        QTest::newRow("version 0") << withValue("version", 0)
                                   << "Ce fichier porte un numéro de version que le Quimbol ne "
                                      "connaît pas.";
        QTest::newRow("version as text")
            << withValue("version", "1") << "Le champ « version » " + whole + ".";
        QTest::newRow("no version") << without("version") << "Il manque le champ « version ».";
        QTest::newRow("no orientation")
            << without("initialisations/orientation") << "Il manque le champ « orientation ».";
        QTest::newRow("a position as number") << withValue("initialisations/robotPosition", 3)
                                              << "Le champ « robotPosition » doit être un texte.";
        QTest::newRow("initialisations as list")
            << withValue("initialisations", QJsonArray{})
            << "Le champ « initialisations » doit être un objet { … }.";
        QTest::newRow("no procedures")
            << without("procedures") << "Il manque le champ « procedures ».";
        QTest::newRow("procedures as object")
            << withValue("procedures", QJsonObject{})
            << "Le champ « procedures » doit être une liste [ … ].";
        QTest::newRow("no procedure at all")
            << withValue("procedures", QJsonArray{})
            << "Ce fichier ne contient pas de programme principal.";

        // A procedure is named by its zero-based number until its name has been read and accepted;
        // later messages quote the name instead.
        QTest::newRow("procedure as number")
            << withValue("procedures/1", 3) << "Procédure n° 1 : ce doit être un objet { … }.";
        QTest::newRow("no name") << without("procedures/1/name")
                                 << "Procédure n° 1 : il manque le champ « name ».";
        QTest::newRow("name as list") << withValue("procedures/1/name", QJsonArray{})
                                      << "Procédure n° 1 : le champ « name » doit être un texte.";
        QTest::newRow("main program renamed")
            << withValue("procedures/0/name", "Principal")
            << "Procédure n° 0 : le programme principal doit s'appeler « Programme Principal ».";
        QTest::newRow("a procedure named as the main program")
            << withValue("procedures/2/name", mainName)
            << "Procédure n° 2 : son nom « Programme Principal » est déjà celui d'une autre "
               "procédure.";
        QTest::newRow("two procedures, one name")
            << withValue("procedures/2/name", "Carré")
            << "Procédure n° 2 : son nom « Carré » est déjà celui d'une autre procédure.";
        QTest::newRow("empty name")
            << withValue("procedures/1/name", "") << "Procédure n° 1 : son nom est vide.";
        QTest::newRow("named as the frame") << withValue("procedures/1/name", Words::FrameCaption)
                                            << "Procédure n° 1 : son nom « " + Words::FrameCaption +
                                                   " » est celui d'une fenêtre du Quimbol.";

        QTest::newRow("counter missing")
            << without("procedures/0/nbAppels") << mainAt + " : il manque le champ « nbAppels ».";
        QTest::newRow("counter negative") << withValue("procedures/0/nbActions", -1)
                                          << mainAt + " : le champ « nbActions » " + whole + ".";
        QTest::newRow("counter not whole") << withValue("procedures/0/nbControles", 8.5)
                                           << mainAt + " : le champ « nbControles » " + whole + ".";
        // 1e17 is whole but above 9007199254740992, which is 2 to the power 53, the end of the
        // range where a double holds each whole number exactly.
        QTest::newRow("counter too large") << withValue("procedures/0/nbActions", 1e17)
                                           << mainAt + " : le champ « nbActions » " + whole + ".";
        // No key may be numbered above its counter. This row and the next two lower one counter by
        // a step each: actions from 10 to 9 is caught at A10, blocks from 8 to 7 at E8, calls from
        // 2 to 1 at P2|2. Ends share the blocks' counter.
        QTest::newRow("actions counter below a key")
            << withValue("procedures/0/nbActions", 9)
            << at(13, "Deposer Marque", "la clé « A10 » dépasse le compteur des actions (9)");
        QTest::newRow("blocks counter below a key")
            << withValue("procedures/0/nbControles", 7)
            << at(10, "FIN TQ", "la clé « E8 » dépasse le compteur des contrôles (7)");
        QTest::newRow("calls counter below a key")
            << withValue("procedures/0/nbAppels", 1)
            << at(11, "FIN", "la clé « P2|2 » dépasse le compteur des appels (1)");

        QTest::newRow("no nodes") << without("procedures/1/nodes")
                                  << "Procédure « Carré » : il manque le champ « nodes ».";
        QTest::newRow("node as text") << withValue(nodePath(0, 3), "Avancer")
                                      << mainAt + ", nœud 3 : ce doit être un objet { … }.";
        // The text has to be read before the key: without it the message can give only the node's
        // number, while in the next row, where the key is missing, it already quotes Avancer.
        QTest::newRow("node without text") << without(nodePath(0, 3) + "/text")
                                           << mainAt + ", nœud 3 : il manque le champ « text ».";
        QTest::newRow("node without key")
            << without(nodePath(0, 3) + "/key") << at(3, "Avancer", "il manque le champ « key »");
        QTest::newRow("depth as text")
            << withNodeField(0, 3, "depth", "2") << at(3, "Avancer", "le champ « depth » " + whole);
        QTest::newRow("depth negative")
            << withNodeField(0, 3, "depth", -1) << at(3, "Avancer", "le champ « depth » " + whole);
        // A node may be at most one level deeper than the node before it. Node 2, the TQ, is at
        // depth 1, so node 3 may be at 2 but not at 3.
        QTest::newRow("depth jumps") << withNodeField(0, 3, "depth", 3)
                                     << at(3, "Avancer", "sa profondeur est 3, au plus 2 ici");
        QTest::newRow("first node deeper") << withNodeField(0, 1, "depth", 1)
                                           << at(1, "DEBUT", "sa profondeur est 1, au plus 0 ici");

        QTest::newRow("no nodes at all") << withValue("procedures/1/nodes", QJsonArray{})
                                         << "Procédure « Carré » : il manque « DEBUT ».";
        QTest::newRow("no FIN") << withoutNodes(1, 4) << "Procédure « Carré » : il manque « FIN ».";
        QTest::newRow("FIN first")
            << withNode(1, 1, node("E", "FIN", 0)) << inCarre(1, "FIN", misplaced);
        // Many keys inserted from here on are wrong as well: A2 is already taken in Carré, and A11
        // and D9 lie above the main program's counters. The message expected is still about the
        // place, so the place has to be checked before the key.
        QTest::newRow("instruction before DEBUT")
            << withNode(1, 1, node("A2", "Avancer", 0)) << inCarre(1, "Avancer", misplaced);
        QTest::newRow("instruction after FIN")
            << withNode(1, 5, node("A2", "Avancer", 0)) << inCarre(5, "Avancer", misplaced);
        QTest::newRow("under FIN")
            << withNode(1, 5, node("A2", "Avancer", 1)) << inCarre(5, "Avancer", misplaced);
        QTest::newRow("DEBUT twice")
            << withNode(1, 2, node("D", "DEBUT", 1)) << inCarre(2, "DEBUT", misplaced);
        // The depth picks the parent: 3 puts the new node under the Avancer at depth 2, and an
        // action can hold nothing.
        QTest::newRow("under an action")
            << withNode(0, 4, node("A11", "Avancer", 3)) << at(4, "Avancer", misplaced);
        QTest::newRow("under a call")
            << withNode(0, 12, node("A11", "Avancer", 2)) << at(12, "Avancer", misplaced);
        // A SI directly holds ALORS, SINON and FIN SI, in that order. Actions belong one level
        // further down, at depth 4 here, inside ALORS or SINON.
        QTest::newRow("in a SI, before ALORS")
            << withNode(0, 5, node("A11", "Avancer", 3)) << at(5, "Avancer", misplaced);
        QTest::newRow("in a SI, after FIN SI")
            << withNode(0, 10, node("A11", "Avancer", 3)) << at(10, "Avancer", misplaced);
        QTest::newRow("under FIN SI")
            << withNode(0, 10, node("A11", "Avancer", 4)) << at(10, "Avancer", misplaced);
        // A TQ holds its body directly, so depth 2 would suit an action. It is refused because FIN
        // TQ, which now comes before it, has closed the loop.
        QTest::newRow("in a TQ, after FIN TQ")
            << withNode(0, 11, node("A11", "Avancer", 2)) << at(11, "Avancer", misplaced);
        QTest::newRow("under FIN TQ")
            << withNode(0, 11, node("A11", "Avancer", 3)) << at(11, "Avancer", misplaced);
        QTest::newRow("ALORS under DEBUT")
            << withNode(0, 2, node("D9", "ALORS", 1)) << at(2, "ALORS", misplaced);
        QTest::newRow("FIN TQ under DEBUT")
            << withNode(0, 2, node("E9", "FIN TQ", 1)) << at(2, "FIN TQ", misplaced);
        // SINON goes together with the call inside it; left alone, the call would slide into
        // ALORS. FIN SI moves up to position 7, where SINON is due, and is the node reported.
        QTest::newRow("SI without SINON") << withoutNodes(0, 7, 2) << at(7, "FIN SI", misplaced);
        // A missing end is reported on the block it should close: node 4 here and node 2 for the
        // TQ below, not the place where the gap shows.
        QTest::newRow("SI without FIN SI")
            << withoutNodes(0, 9)
            << at(4, "SI Sur Marque ET Devant Tresor", "il manque « FIN SI »");
        QTest::newRow("SI with two FIN SI")
            << withNode(0, 10, node("E9", "FIN SI", 3)) << at(10, "FIN SI", misplaced);
        QTest::newRow("TQ without FIN TQ")
            << withoutNodes(0, 10) << at(2, "TQ NON Devant Mur", "il manque « FIN TQ »");
        QTest::newRow("unknown node") << withNodeKey(0, 12, "D9", "Reculer")
                                      << at(12, "Reculer", "le Quimbol ne connaît pas ce nœud");
        // Quoted texts show their control characters escaped, never raw.
        QTest::newRow("control characters quoted")
            << withNodeKey(0, 12, "D9", QString("Rec\nu") + QChar(0) + "ler\t" + QChar(0x1b))
            << at(12, "Rec\\nu\\u0000ler\\t\\u001b", "le Quimbol ne connaît pas ce nœud");

        // Apart from the first entry, each text is the one the sample has at that position, so the
        // key alone is wrong. The number has one accepted spelling: A02 and A+2 would convert to
        // the same 2 as A2, and the Arabic digit two is a digit to Unicode-aware tests, yet all
        // are refused.
        const struct {
            const char* name;
            int position;
            const char* key;
            const char* text;
        } wrongKeys[] = {
            {"action text not an action", 3, "A2", "Avancer vite"},
            {"action key on a block", 2, "A1", "TQ NON Devant Mur"},
            {"block key on an end", 10, "D8", "FIN TQ"},
            {"end key on a block", 4, "E3", "SI Sur Marque ET Devant Tresor"},
            {"end key on ALORS", 5, "E4", "ALORS"},
            {"numbered DEBUT", 1, "D0", "DEBUT"},
            {"numbered FIN", 14, "E9", "FIN"},
            {"number missing", 3, "A", "Avancer"},
            {"number zero", 3, "A0", "Avancer"},
            {"leading zero", 3, "A02", "Avancer"},
            {"signed number", 3, "A+2", "Avancer"},
            {"letters in the number", 3, "A2b", "Avancer"},
            {"other digits", 3, "A٢", "Avancer"},
            {"call without bar", 11, "P22", "FIN"},
            {"call without number", 11, "P2|", "FIN"},
            {"call without procedure", 11, "P|2", "FIN"},
            {"call with a leading zero", 11, "P02|2", "FIN"},
        };
        for (const auto& k : wrongKeys)
            QTest::newRow(k.name)
                << withNodeKey(0, k.position, k.key, k.text)
                << at(k.position, k.text,
                      QStringLiteral("la clé « %1 » ne convient pas à ce nœud").arg(k.key));
        // A5 belongs to Enlever Marque, node 6. The second holder is the one named, and 5 is
        // within the counter, so the repetition is the only thing wrong.
        QTest::newRow("key repeated")
            << withNodeField(0, 12, "key", "A5")
            << at(12, "A Droite", "la clé « A5 » est déjà celle d'un autre nœud");
        // In P3|2 the first number is the procedure called and the second the call's own. The file
        // holds procedures 0 to 2, so 3 points past its end.
        QTest::newRow("call to a missing procedure")
            << withNodeField(0, 11, "key", "P3|2")
            << at(11, "FIN", "cet appel vise la procédure n° 3, absente du fichier");
        QTest::newRow("call of the main program")
            << withNodeField(0, 11, "key", "P0|2")
            << at(11, "FIN", "le programme principal ne peut pas être appelé");
        // Carré's call counter is 0, so the key P2|1 lies above it too. The expected message shows
        // that the rule about who may call comes before the counter.
        QTest::newRow("call in a procedure")
            << withNode(1, 2, node("P2|1", "FIN", 1))
            << inCarre(2, "FIN", "seul le programme principal peut appeler une procédure");
        // Spaces after the closing brace are legal JSON, so the size alone makes this file wrong.
        QTest::newRow("over 10 MiB")
            << valid + QByteArray(ProgramFormat::MaxFileSize, ' ')
            << "Ce fichier est trop gros pour être un programme Quimbol (plus de 10 Mio).";
    }

    void invalidFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const ProgramReader::Result read = ProgramReader::read(bytes);
        QCOMPARE(read.error, error);
        QVERIFY(!read.workspace);
    }

    void pupilNames_data()
    {
        QTest::addColumn<QJsonValue>("eleve");
        QTest::addColumn<QString>("error");
        QTest::newRow("first and last name") << QJsonValue("Léa Martin-Duval") << QString();
        QTest::newRow("any letters") << QJsonValue("Ελένη Ωκεανού 李小龍") << QString();
        QTest::newRow("empty") << QJsonValue("") << QString();
        QTest::newRow("80 characters") << QJsonValue(QString(80, u'é')) << QString();
        QTest::newRow("81 characters")
            << QJsonValue(QString(81, u'a')) << "Le nom de l'élève a 81 caractères : 80 au plus.";
        QTest::newRow("a line break")
            << QJsonValue("Léa\nMartin") << "Le nom de l'élève contient un caractère de contrôle.";
        QTest::newRow("a NUL") << QJsonValue(QString("Léa") + QChar(0) + "Martin")
                               << "Le nom de l'élève contient un caractère de contrôle.";
        // U+202E reverses the display of the text after it. Unicode classes it as a format
        // character, not a control one, so a plain test for control characters would let it
        // through.
        QTest::newRow("a right-to-left mark")
            << QJsonValue(QString("Léa") + QChar(0x202E) + "Martin")
            << "Le nom de l'élève contient un caractère de contrôle.";
        QTest::newRow("a number") << QJsonValue(3) << "Le champ « eleve » doit être un texte.";
    }
    void pupilNames()
    {
        QFETCH(QJsonValue, eleve);
        QFETCH(QString, error);
        const ProgramReader::Result read = ProgramReader::read(withValue("eleve", eleve));
        QCOMPARE(read.error, error);
        // An empty name is accepted, so has_value() follows the error alone and not whether a name
        // was given.
        QCOMPARE(read.workspace.has_value(), error.isEmpty());
        if (!read.workspace)
            return;
        // What is read is written again as it was, and read back the same.
        QCOMPARE(read.workspace->eleve, eleve.toString());
        QCOMPARE(*ProgramReader::read(ProgramWriter::write(*read.workspace)).workspace,
                 *read.workspace);
    }

    void typedNamesAreCleaned_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("as typed") << "Léa Martin"
                                  << "Léa Martin";
        QTest::newRow("spaces round and between") << "  Léa   Martin "
                                                  << "Léa Martin";
        QTest::newRow("a tab and a line break") << "Léa\tMartin\n"
                                                << "Léa Martin";
        // A name typed too long is shortened without complaint, whereas the 81-character name read
        // from a file in pupilNames_data is refused.
        QTest::newRow("too long") << QString(100, u'a') << QString(80, u'a');
        // Never half of a character written as two.
        QTest::newRow("cut in a character")
            << QString(79, u'a') + QString::fromUcs4(U"\U0001F600") << QString(79, u'a');
        QTest::newRow("empty") << "   "
                               << "";
    }
    void typedNamesAreCleaned()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(PupilName::cleaned(typed), kept);
        // Cleaning and checking must agree, so whatever is kept, even the empty name, has to raise
        // no problem.
        QCOMPARE(PupilName::problem(kept), QString());
    }

    void longTextsAreShortenedInMessages()
    {
        // Two procedures share the long name just to raise an error that quotes it. The quote
        // keeps 59 characters and an ellipsis, 60 in all; a single name of 5000 is accepted, as
        // roundTripKeepsEverything shows.
        const QString name(5000, u'x');
        const QByteArray bytes =
            bytesOf(set("procedures/2/name", name, set("procedures/1/name", name)));
        QCOMPARE(ProgramReader::read(bytes).error, "Procédure n° 2 : son nom « " +
                                                       QString(59, u'x') +
                                                       "… » est déjà celui d'une autre procédure.");
    }

    void saveThenReadFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("programme.quimbol");
        // The first save puts a different program there, so the second has to replace an existing
        // file, and reading back sample() shows that nothing of the first remains.
        QCOMPARE(ProgramWriter::save(path, only(nested(3, true))), QString());
        QCOMPARE(ProgramWriter::save(path, sample()), QString());
        const ProgramReader::Result read = ProgramReader::readFile(path);
        QCOMPARE(read.error, QString());
        QCOMPARE(*read.workspace, sample());
        // A temporary file left over from either save would appear in this list.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"programme.quimbol"});
    }

    void failedSaveLeavesTheOldFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("readOnly"); // "folder", "file" or none
        QTest::addColumn<QString>("why");
        QTest::newRow("a folder of that name") << "dossier.quimbol"
                                               << ""
                                               << "c'est le nom d'un dossier";
        QTest::newRow("a missing folder") << "absent/p.quimbol"
                                          << ""
                                          << "ce dossier n'existe pas";
        QTest::newRow("a read-only folder") << "p.quimbol"
                                            << "folder"
                                            << "le droit d'y écrire manque";
        // On Unix a rename may replace a read-only file when its folder is writable, so the save
        // has to look at the file's own permission to refuse here.
        QTest::newRow("a read-only file") << "p.quimbol"
                                          << "file"
                                          << "le droit d'y écrire manque";
    }

    void failedSaveLeavesTheOldFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, readOnly);
        QFETCH(QString, why);
        // Permission bits do not hold root back, so the saves expected to fail would succeed.
        if (!readOnly.isEmpty() && geteuid() == 0)
            QSKIP("root writes wherever it likes");
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const QByteArray old = ProgramWriter::write(sample());
        const bool folder = name.startsWith("dossier");
        if (folder) {
            QVERIFY(QDir(dir.path()).mkdir(name));
        } else if (!name.contains('/')) {
            // Only the two read-only rows get an old file; for absent/p.quimbol there is no folder
            // to put one in.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        // Reading and entering the folder still work, so the save can find the old file, but no
        // entry can be created or replaced in it.
        const QFile::Permissions readable = QFile::ReadOwner | QFile::ExeOwner;
        if (readOnly == "folder")
            QVERIFY(QFile::setPermissions(dir.path(), readable));
        if (readOnly == "file")
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));

        const QString error = ProgramWriter::save(path, only(nested(2, false)));
        // Write permission comes back before the first comparison: a failing QCOMPARE returns at
        // once, and the temporary folder could then not be emptied and deleted.
        QFile::setPermissions(dir.path(), readable | QFile::WriteOwner);
        QCOMPARE(error, saveError(path, why));
        QCOMPARE(QFileInfo(path).isDir(), folder);
        // Plain files only: the folder standing at the target's place is not listed, so the first
        // two rows expect nothing and the read-only ones just the old file.
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        if (folder || name.contains('/')) {
            QCOMPARE(files, QStringList());
        } else {
            QCOMPARE(files, QStringList{name});
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), old);
        }
    }

    // What the reader would refuse, or what cannot be written whole, is not saved: a French
    // message, the old file as it was, the program still running.
    void unopenableIsNeverSaved_data()
    {
        QTest::addColumn<WorkspaceData>("workspace");
        QTest::addColumn<QString>("in");       // what stands at the file's place: "file", "pipe"
        QTest::addColumn<qint64>("sizeLimit"); // a file-size limit during the save; 0 none
        QTest::addColumn<QString>("why");
        WorkspaceData huge = sample();
        // This one text is as long as the whole limit, so the rest of the file takes the total
        // past it.
        huge.initialisations.robotPosition = QString(ProgramFormat::MaxFileSize, u'x');
        QTest::newRow("over 10 MiB")
            << huge << "file" << qint64(0)
            << "il est trop gros pour un fichier du Quimbol (plus de 10 Mio), enlevez-en une "
               "partie";
        WorkspaceData counted = sample();
        // One above the largest number a file may hold. The reason in brackets is the reader's own
        // sentence without its final stop, so rewording it there changes this row too.
        counted.procedures[0].nbActions = MaxKeyCounter + 1;
        QTest::newRow("a counter past what a file holds")
            << counted << "file" << qint64(0)
            << "le Quimbol ne pourrait pas le rouvrir (Procédure « Programme Principal » : le "
               "champ « nbActions » doit être un nombre entier de 0 à 9007199254740992)";
        QTest::newRow("a pipe in its place")
            << sample() << "pipe" << qint64(0) << "ce n'est pas un fichier ordinaire";
        QTest::newRow("a file-size limit")
            << sample() << "file" << qint64(1024)
            << "l'écriture a échoué, le disque est peut-être plein ou la taille des fichiers "
               "limitée";
    }

    void unopenableIsNeverSaved()
    {
        QFETCH(WorkspaceData, workspace);
        QFETCH(QString, in);
        QFETCH(qint64, sizeLimit);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString path = dir.filePath("eleve.quimbol");
        const QByteArray old = ProgramWriter::write(only(nested(1, true)));
        if (in == "pipe") {
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        rlimit before{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
        if (sizeLimit > 0) {
            // As the program does: the limit fails the write instead of killing it.
            ProcessSignals::ignoreFileSizeLimit();
            rlimit limited = before;
            // Only the soft limit goes down. A process may raise it again up to the hard one
            // without special rights, which the restoring call below relies on.
            limited.rlim_cur = rlim_t(sizeLimit);
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        }
        WorkspaceData big = workspace;
        // A name of 2048 letters takes the file past 1024 bytes whatever else it holds. It goes on
        // procedure 1, so a row with a size limit needs a workspace with at least two procedures.
        if (sizeLimit > 0)
            big.procedures[1].name = QString(int(sizeLimit) * 2, u'C');
        const QString error = ProgramWriter::save(path, big);
        // Restored before the save's result is compared: the limit holds for the whole process,
        // and a failing comparison would return and leave it in force for the tests that follow.
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &before), 0);
        QCOMPARE(error, saveError(path, why));
        if (in == "pipe") {
            // Renaming a finished file over the pipe would work and destroy it, so the entry must
            // still exist and still not be a regular file.
            QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), old);
        }
        // On Unix, QDir::Files alone leaves pipes out and QDir::System brings them in, so one
        // expected list serves all rows and also shows up a leftover temporary file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System),
                 QStringList{"eleve.quimbol"});
    }

    void readFileRefuses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size"); // -1 no file, -2 a folder, -3 a pipe
        QTest::addColumn<QString>("error");
        const QString tooBig = QStringLiteral(
            "Ce fichier est trop gros pour être un programme Quimbol (plus de 10 Mio).");
        QTest::newRow("missing") << "absent.quimbol" << qint64(-1)
                                 << "Le fichier « absent.quimbol » n'existe pas.";
        QTest::newRow("a folder")
            << "dossier.quimbol" << qint64(-2)
            << "« dossier.quimbol » est un dossier, pas un programme Quimbol.";
        // One byte over, where the last row is exactly at the limit: the check must let the limit
        // itself through.
        QTest::newRow("over 10 MiB") << "gros.quimbol" << ProgramFormat::MaxFileSize + 1 << tooBig;
        // Refused before it is opened: opening a pipe would wait for a writer for good.
        QTest::newRow("a pipe") << "tube.quimbol" << qint64(-3)
                                << "« tube.quimbol » n'est pas un fichier ordinaire, pas un "
                                   "programme Quimbol.";
        // A valid program padded with spaces up to the limit.
        QTest::newRow("10 MiB exactly")
            << "juste.quimbol" << ProgramFormat::MaxFileSize << QString();
    }

    void readFileRefuses()
    {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (size == -2) {
            QVERIFY(QDir(dir.path()).mkdir(name));
        } else if (size == -3) {
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (size >= 0) {
            // Padding with spaces keeps the JSON valid, so the size alone decides the result. The
            // size asked for must not be below that of the written sample.
            QByteArray bytes = ProgramWriter::write(sample());
            bytes.append(QByteArray(size - bytes.size(), ' '));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), size);
        }
        const ProgramReader::Result read = ProgramReader::readFile(path);
        QCOMPARE(read.error, error);
        QCOMPARE(bool(read.workspace), error.isEmpty());
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
