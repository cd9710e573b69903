/*
 * Turns a program file into a WorkspaceData or into one message that says why it is refused. A
 * path is first loaded with bounded size, then its bytes are parsed as JSON, and the root object
 * is walked field by field, procedure by procedure and node by node. TreeCheck follows the flat
 * list of nodes with a stack of open ones, testing depth, place and key against fixed tables. The
 * checks leave by throwing a Refusal, caught in one place, so no half-read program comes out. A
 * procedure's name and counters must be read before its nodes, since the node checks and their
 * messages use them.
 */
#include "ProgramReader.h"

#include "BoardFormat.h"
#include "JsonCheck.h"
#include "Limits.h"
#include "NodeKind.h"
#include "ProgramFormat.h"
#include "ProgramWords.h"
#include "PupilName.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace F = ProgramFormat::Field;
using namespace JsonCheck;

namespace {

// Translated where they are shown.
const char* const notAProgram =
    QT_TRANSLATE_NOOP("ProgramReader", "Ce fichier n'est pas un programme Quimbol.");
const char* const damaged = QT_TRANSLATE_NOOP(
    "ProgramReader",
    "Ce fichier n'est pas un programme Quimbol lisible : il est abîmé à la ligne %1.");
const char* const newer =
    QT_TRANSLATE_NOOP("ProgramReader", "Ce programme vient d'une version plus récente du Quimbol.");
const char* const unknownVersion = QT_TRANSLATE_NOOP(
    "ProgramReader", "Ce fichier porte un numéro de version que le Quimbol ne connaît pas.");
const char* const tooBig = QT_TRANSLATE_NOOP(
    "ProgramReader", "Ce fichier est trop gros pour être un programme Quimbol (plus de 10 Mio).");
const char* const tooBigWritten =
    QT_TRANSLATE_NOOP("ProgramReader", "Ce fichier est trop gros pour être un programme Quimbol : "
                                       "enregistré par le Quimbol, il ferait plus de 10 Mio.");

// The literals above are only marked for translation under the context "ProgramReader"; the lookup
// must use that same context to find them.
QString shown(const char* message)
{
    return QCoreApplication::translate("ProgramReader", message);
}

// A number in a key, as the editor writes it: decimal digits, no sign, no leading zero,
// from 1 on (counters are incremented before use).
std::optional<qint64> keyNumber(QStringView digits)
{
    // Sixteen digits at most keep toLongLong() far from overflow. Refusing a leading zero gives
    // each number one spelling, so "7" and "07" cannot pass as two different keys, and it refuses
    // "0" as well.
    if (digits.isEmpty() || digits.size() > 16 || digits.front() == u'0')
        return std::nullopt;
    // Compared with the ASCII digits because QChar::isDigit() would also accept the digits of
    // other scripts.
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return digits.toLongLong();
}

// What the children of a node may be: instructions first when `instructions`, then
// exactly the nodes of `closing`, in that order.
struct Part {
    NodeKind kind;
    // Used only to name the node in the message when it is missing; the match itself is made on
    // `kind`.
    QLatin1String text;
};
struct Shape {
    NodeKind kind;
    bool instructions;
    QList<Part> closing;
};

// SI takes no instruction directly: its children are exactly ALORS, SINON and the closing node,
// and the instructions stand under the first two. A kind absent from this table is treated as a
// leaf.
const Shape shapes[] = {
    {NodeKind::Debut, true, {}},
    {NodeKind::Alors, true, {}},
    {NodeKind::Sinon, true, {}},
    {NodeKind::Tq, true, {{NodeKind::FinTq, Words::FinTq}}},
    {NodeKind::Si,
     false,
     {{NodeKind::Alors, Words::Alors},
      {NodeKind::Sinon, Words::Sinon},
      {NodeKind::FinSi, Words::FinSi}}},
};
// A root that no node in the file stands for: it lets the rule "DEBUT, then FIN" at depth 0 go
// through the same check as the children of any block.
const Shape topLevel{
    NodeKind::Unknown, false, {{NodeKind::Debut, Words::Debut}, {NodeKind::Fin, Words::Fin}}};
// Actions, calls and every end hold nothing.
const Shape leaf{NodeKind::Unknown, false, {}};

// Returns a reference into the constant tables, never to a local, because the stack of open nodes
// keeps its address.
const Shape& shapeOf(NodeKind kind)
{
    for (const Shape& shape : shapes)
        if (shape.kind == kind)
            return shape;
    return leaf;
}

// The key each kind of node bears: its letter, then the number its counter gave it (a call
// puts the called procedure's number and "|" before it); DEBUT and FIN bear the letter alone.
struct KeyRule {
    NodeKind kind;
    char16_t letter;
    qint64 ProcedureData::*counter; // nullptr: the letter alone
    const char* counterName;        // shown in a refusal, translated there
};

// All the kinds of a control structure, ends included, count on nbControles. SI, TQ, ALORS and
// SINON also share one letter, so within a procedure no two of them may bear the same number.
const KeyRule keyRules[] = {
    {NodeKind::Debut, Words::KeyBlock, nullptr, nullptr},
    {NodeKind::Fin, Words::KeyEnd, nullptr, nullptr},
    {NodeKind::Action, Words::KeyAction, &ProcedureData::nbActions,
     QT_TRANSLATE_NOOP("ProgramReader", "des actions")},
    {NodeKind::Call, Words::KeyCall, &ProcedureData::nbAppels,
     QT_TRANSLATE_NOOP("ProgramReader", "des appels")},
    {NodeKind::Si, Words::KeyBlock, &ProcedureData::nbControles,
     QT_TRANSLATE_NOOP("ProgramReader", "des contrôles")},
    {NodeKind::Tq, Words::KeyBlock, &ProcedureData::nbControles,
     QT_TRANSLATE_NOOP("ProgramReader", "des contrôles")},
    {NodeKind::Alors, Words::KeyBlock, &ProcedureData::nbControles,
     QT_TRANSLATE_NOOP("ProgramReader", "des contrôles")},
    {NodeKind::Sinon, Words::KeyBlock, &ProcedureData::nbControles,
     QT_TRANSLATE_NOOP("ProgramReader", "des contrôles")},
    {NodeKind::FinSi, Words::KeyEnd, &ProcedureData::nbControles,
     QT_TRANSLATE_NOOP("ProgramReader", "des contrôles")},
    {NodeKind::FinTq, Words::KeyEnd, &ProcedureData::nbControles,
     QT_TRANSLATE_NOOP("ProgramReader", "des contrôles")},
};

// Every kind has one but Unknown, which is refused before its key is looked at.
const KeyRule& keyRuleOf(NodeKind kind)
{
    for (const KeyRule& rule : keyRules)
        if (rule.kind == kind)
            return rule;
    Q_UNREACHABLE();
}

// Checks one procedure's nodes as they come, keeping the chain of nodes still open above
// the current one: no recursion, however deep the tree.
class TreeCheck {
public:
    TreeCheck(const ProcedureData& procedure, int numero, int procedureCount, QString where)
        : m_procedure(procedure), m_numero(numero), m_procedureCount(procedureCount),
          m_where(std::move(where))
    {
        // The procedure itself, at the bottom of the stack. It stays there until finish(), so
        // back() always has a parent to give while nodes are coming in.
        m_open.push_back({&topLevel, 0, {}, 0, 0});
    }

    // Takes the nodes strictly in display order. The depth is settled first, because it decides
    // which open node is the parent; then the kind, the place and the key are checked, and the
    // node is pushed as a possible parent of the next one.
    NodeData node(const QJsonValue& value, int position)
    {
        // The node's place, written out only for a message.
        const auto numbered = [&] {
            return m_where +
                   QCoreApplication::translate("ProgramReader", ", nœud %1").arg(position);
        };
        const QJsonObject object = element(value, numbered);
        NodeData node;
        node.text = text(object, F::Text, numbered);
        const auto where = [&] { return placeOf(position, node.text); };
        node.key = text(object, F::Key, where);
        const qint64 depth = whole(object, F::Depth, where);
        // A node may go one level below the previous one at most. After a node at depth 2 the
        // stack holds four entries, the procedure included, so the next depth may be 3 but not 4.
        const qint64 deepest = qint64(m_open.size()) - 1;
        if (depth > deepest)
            refuse(at(where(), QCoreApplication::translate("ProgramReader",
                                                           "sa profondeur est %1, au plus %2 ici")
                                   .arg(depth)
                                   .arg(deepest)));
        node.depth = int(depth);
        // Leaves depth + 1 entries, the last being the parent. Going from depth 3 back to depth 1
        // takes the stack from five entries to two, and each of the three nodes left behind must
        // be complete.
        while (qint64(m_open.size()) > depth + 1)
            close();

        const NodeKind kind = kindOf(node.key, node.text);
        if (kind == NodeKind::Unknown)
            refuse(at(where(), QCoreApplication::translate("ProgramReader",
                                                           "le Quimbol ne connaît pas ce nœud")));
        place(kind, where);
        checkKey(node, kind, where);
        // Read before the push below, while the back of the stack is still the parent. Only SI and
        // TQ add a level: a SI directly under a first TQ gives its children 2, and its ALORS
        // passes that 2 on unchanged.
        const int around = m_open.back().blocksInside;
        const bool block = kind == NodeKind::Si || kind == NodeKind::Tq;
        if (block && around + 1 > MaxBlockDepth)
            refuse(at(where(),
                      QCoreApplication::translate(
                          "ProgramReader", "les blocs s'imbriquent ici sur plus de %1 niveaux")
                          .arg(MaxBlockDepth)));
        // Pushed even when the node can hold nothing: a leaf's shape then refuses any child put
        // under it. The position and the text are kept for the message, should a closing node turn
        // out to be missing.
        m_open.push_back({&shapeOf(kind), position, node.text, 0, around + (block ? 1 : 0)});
        return node;
    }

    // Once the last node is read: every node still open must have all its closing nodes.
    void finish()
    {
        // The procedure's own entry goes last, which is where a missing FIN is found. An empty
        // list of nodes is refused here too, for want of DEBUT.
        while (!m_open.empty())
            close();
    }

private:
    struct Open {
        // Points into the constant tables above, so it stays valid however the stack grows or
        // shrinks.
        const Shape* shape;
        int position; // in the procedure's nodes, from 1; 0 for the procedure itself
        QString text;
        // Also the index, in the shape's `closing`, of the next node expected there.
        int closed;       // how many of its closing nodes have come
        int blocksInside; // how many levels deep its children lie
    };

    void close()
    {
        // A reference into the stack: the message has to be made from it before pop_back() ends
        // it.
        const Open& open = m_open.back();
        if (open.closed < open.shape->closing.size())
            refuse(at(open.position == 0 ? m_where : placeOf(open.position, open.text),
                      QCoreApplication::translate("ProgramReader", "il manque %1")
                          .arg(quoted(open.shape->closing[open.closed].text))));
        m_open.pop_back();
    }

    // "Procédure « P », nœud 3 « Avancer »".
    QString placeOf(int position, const QString& text) const
    {
        return m_where + QCoreApplication::translate("ProgramReader", ", nœud %1").arg(position) +
               u' ' + quoted(text);
    }

    // Checks the node against the parent at the back of the stack, so it must run after the deeper
    // nodes are closed and before this one is pushed.
    template <typename Where> void place(NodeKind kind, const Where& where)
    {
        Open& parent = m_open.back();
        const QList<Part>& closing = parent.shape->closing;
        // Instructions are taken only until the first closing node: after the end of a TQ, nothing
        // more may come under that TQ.
        if (parent.closed == 0 && parent.shape->instructions && isInstruction(kind))
            return;
        // Closing nodes come in one fixed order. Under a SI that already has its ALORS, `closed`
        // is 1 and only SINON fits; a second ALORS is refused.
        if (parent.closed < closing.size() && closing[parent.closed].kind == kind) {
            ++parent.closed;
            return;
        }
        refuse(at(written(where),
                  QCoreApplication::translate("ProgramReader", "ce nœud n'est pas à sa place")));
    }

    // Takes the key apart from the left: the letter, for a call the procedure's number and the
    // separator, then the node's own number. The key joins the set of those seen only once it has
    // passed every test.
    template <typename Where> void checkKey(const NodeData& node, NodeKind kind, const Where& where)
    {
        const KeyRule& rule = keyRuleOf(kind);
        const auto wrongKey = [&] {
            return at(written(where), QCoreApplication::translate(
                                          "ProgramReader", "la clé %1 ne convient pas à ce nœud")
                                          .arg(quoted(node.key)));
        };
        if (!node.key.startsWith(QChar(rule.letter)))
            refuse(wrongKey());
        // The letter is one character, and the test above proves it is there. This is a view into
        // node.key, not a copy.
        QStringView number = QStringView(node.key).mid(1);
        if (kind == NodeKind::Call) {
            const qsizetype bar = number.indexOf(Words::CallSeparator);
            if (bar < 0)
                refuse(wrongKey());
            checkCallee(number.left(bar), where, wrongKey);
            // From here on a call is left with its own number alone and goes through the counter
            // test like the other nodes.
            number = number.mid(bar + 1);
        }
        if (kind == NodeKind::Action && !Words::actionOf(node.text))
            refuse(wrongKey());
        if (!rule.counter) {
            if (!number.isEmpty())
                refuse(wrongKey());
        } else {
            const std::optional<qint64> n = keyNumber(number);
            if (!n)
                refuse(wrongKey());
            const qint64 counter = m_procedure.*rule.counter;
            // A key may equal its counter but not pass it. With a counter at 5, the number 5 is
            // accepted and 6 refused: the next node the editor adds takes 6, which must still be
            // free.
            if (*n > counter)
                refuse(at(written(where),
                          QCoreApplication::translate("ProgramReader",
                                                      "la clé %1 dépasse le compteur %2 (%3)")
                              .arg(quoted(node.key), shown(rule.counterName))
                              .arg(counter)));
        }
        // The whole key is compared, so calls to procedures 1 and 2 may both bear the number 4.
        // The set belongs to one procedure: the same key in another one is no duplicate.
        if (m_keys.contains(node.key))
            refuse(at(written(where),
                      QCoreApplication::translate("ProgramReader",
                                                  "la clé %1 est déjà celle d'un autre nœud")
                          .arg(quoted(node.key))));
        m_keys.insert(node.key);
    }

    // Only the main program calls, and only procedures of the file: a procedure calling
    // itself would never end.
    template <typename Where, typename WrongKey>
    void checkCallee(QStringView callee, const Where& where, const WrongKey& wrongKey) const
    {
        if (m_numero != 0)
            refuse(
                at(written(where),
                   QCoreApplication::translate(
                       "ProgramReader", "seul le programme principal peut appeler une procédure")));
        // Told apart before keyNumber(), which refuses "0" too but would lead to the vaguer
        // message about the key.
        if (callee == u"0")
            refuse(at(written(where),
                      QCoreApplication::translate(
                          "ProgramReader", "le programme principal ne peut pas être appelé")));
        const std::optional<qint64> numero = keyNumber(callee);
        if (!numero)
            refuse(wrongKey());
        // The count includes the main program: with three entries in the file, procedures 1 and 2
        // can be called and 3 is absent.
        if (*numero >= m_procedureCount)
            refuse(at(written(where),
                      QCoreApplication::translate(
                          "ProgramReader", "cet appel vise la procédure n° %1, absente du fichier")
                          .arg(*numero)));
    }

    // Held by reference: the procedure must outlive the check, and its counters must have their
    // final values before the first node is looked at.
    const ProcedureData& m_procedure;
    const int m_numero;
    const int m_procedureCount;
    const QString m_where;
    std::vector<Open> m_open;
    QSet<QString> m_keys;
};

void checkName(const QString& name, int numero, const QSet<QString>& taken, const QString& where)
{
    // Only the frame is always there to take its caption: a pupil may name a procedure
    // after the execution, About or Help window while that window is closed, and every
    // program the editor can build must open again.
    if (numero == 0 && name != Words::MainProgramCaption)
        refuse(at(where, QCoreApplication::translate("ProgramReader",
                                                     "le programme principal doit s'appeler %1")
                             .arg(quoted(Words::MainProgramCaption))));
    if (name.isEmpty())
        refuse(at(where, QCoreApplication::translate("ProgramReader", "son nom est vide")));
    if (name == Words::FrameCaption)
        refuse(at(where, QCoreApplication::translate(
                             "ProgramReader", "son nom %1 est celui d'une fenêtre du Quimbol")
                             .arg(quoted(name))));
    // `taken` holds the names of the earlier procedures only, so the caller adds a name after this
    // check, not before. The main program's name is among them, which keeps other procedures from
    // using it.
    if (taken.contains(name))
        refuse(at(where, QCoreApplication::translate(
                             "ProgramReader", "son nom %1 est déjà celui d'une autre procédure")
                             .arg(quoted(name))));
}

ProcedureData procedure(const QJsonValue& value, int numero, int count, QSet<QString>& names)
{
    // Messages give the procedure by its number until its name has been read and accepted, and by
    // its name from then on.
    const QString numbered =
        QCoreApplication::translate("ProgramReader", "Procédure n° %1").arg(numero);
    const QJsonObject object = element(value, numbered);
    ProcedureData procedure;
    procedure.name = text(object, F::Name, numbered);
    checkName(procedure.name, numero, names, numbered);
    names.insert(procedure.name);
    const QString where =
        QCoreApplication::translate("ProgramReader", "Procédure ") + quoted(procedure.name);
    // The counters come before the nodes because TreeCheck compares the number in each key with
    // them.
    procedure.nbActions = whole(object, F::NbActions, where);
    procedure.nbControles = whole(object, F::NbControles, where);
    procedure.nbAppels = whole(object, F::NbAppels, where);
    const QJsonArray nodes = list(object, F::Nodes, where);
    TreeCheck check(procedure, numero, count, where);
    procedure.nodes.reserve(nodes.size());
    // Nodes are numbered from 1 in messages, as 0 stands for the procedure itself in TreeCheck.
    for (qsizetype i = 0; i < nodes.size(); ++i)
        procedure.nodes.append(check.node(nodes[i], int(i) + 1));
    check.finish();
    return procedure;
}

void readBoard(const QJsonObject& root, WorkspaceData& workspace)
{
    // A board is read, and refused if faulty, even when the choice is "hasard"; it is then kept
    // without being the chosen one.
    if (root.contains(F::Plateau))
        workspace.board = BoardFormat::read(
            root.value(F::Plateau), QCoreApplication::translate("ProgramReader", "Plateau"));
    // Without a choice, `boardChosen` keeps its initial value, whether or not a board was read.
    if (!root.contains(F::ChoixPlateau))
        return;
    const QString choice = text(root, F::ChoixPlateau, {});
    if (choice == ProgramFormat::Fixe) {
        if (!workspace.board)
            refuse(
                at({}, QCoreApplication::translate(
                           "ProgramReader", "le plateau fixe est choisi, mais le fichier n'a pas "
                                            "de « %1 »")
                           .arg(F::Plateau)));
        workspace.boardChosen = true;
    } else if (choice != ProgramFormat::Hasard) {
        refuse(at({}, QCoreApplication::translate("ProgramReader",
                                                  "le champ « %1 » doit être « %2 » ou « %3 »")
                          .arg(F::ChoixPlateau, ProgramFormat::Hasard, ProgramFormat::Fixe)));
    }
}

int lineOf(const QByteArray& bytes, int offset)
{
    return int(bytes.left(offset).count('\n')) + 1;
}

WorkspaceData parse(const QJsonObject& root)
{
    // A missing or mistyped field reads as an empty text here, so a foreign JSON file is told it
    // is no program, rather than that a field is missing.
    if (root.value(F::Format).toString() != ProgramFormat::Name)
        refuse(shown(notAProgram));
    // Checked before anything else is read, so that a newer file gets the message about its
    // version and not one about a field this reader does not know.
    const qint64 version = whole(root, F::Version, {});
    if (version < ProgramFormat::OldestVersion || version > ProgramFormat::Version)
        refuse(shown(version > ProgramFormat::Version ? newer : unknownVersion));

    WorkspaceData workspace;
    const QJsonObject inits = object(root, F::Initialisations, {});
    workspace.initialisations = {text(inits, F::RobotPosition, {}), text(inits, F::Orientation, {}),
                                 text(inits, F::TresorPosition, {})};
    const QJsonArray procedures = list(root, F::Procedures, {});
    if (procedures.isEmpty())
        refuse(QCoreApplication::translate("ProgramReader",
                                           "Ce fichier ne contient pas de programme principal."));
    // The first entry is the main program, which the limit does not count: MaxProcedures + 1
    // entries are still accepted.
    if (procedures.size() - 1 > MaxProcedures)
        refuse(QCoreApplication::translate(
                   "ProgramReader",
                   "Ce fichier contient %1 procédures : le Quimbol en ouvre %2 au plus.")
                   .arg(procedures.size() - 1)
                   .arg(MaxProcedures));
    // Shared by all the calls below, since a name must be unique in the whole file.
    QSet<QString> names;
    for (qsizetype i = 0; i < procedures.size(); ++i)
        workspace.procedures.append(
            procedure(procedures[i], int(i), int(procedures.size()), names));
    // In a file of version 1, board fields are left unread, even malformed ones. The pupil's name
    // below is read in either version.
    if (version >= 2)
        readBoard(root, workspace);
    if (root.contains(F::Eleve)) {
        workspace.eleve = text(root, F::Eleve, {});
        if (const QString problem = PupilName::problem(workspace.eleve); !problem.isEmpty())
            refuse(at({}, problem));
    }
    return workspace;
}

ProgramReader::Result refused(const QString& message)
{
    return {std::nullopt, message};
}

} // namespace

ProgramReader::Result ProgramReader::read(const QByteArray& bytes)
{
    // Comes before the parser, so that an oversized input costs no parsing.
    if (bytes.size() > ProgramFormat::MaxFileSize)
        return refused(shown(tooBig));
    // Nothing to read is no damage at a line.
    if (bytes.trimmed().isEmpty())
        return refused(QCoreApplication::translate("ProgramReader", "Le fichier est vide."));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return refused(shown(damaged).arg(lineOf(bytes, error.offset)));
    if (!document.isObject())
        return refused(shown(notAProgram));
    if (const QString problem = sizeProblem(bytes.size(), document); !problem.isEmpty())
        return refused(problem);
    return read(document.object());
}

// Starts from an object already parsed and checks no size. Refusals thrown by the checks become a
// result here; any other exception goes through to the caller.
ProgramReader::Result ProgramReader::read(const QJsonObject& root)
{
    try {
        return {parse(root), {}};
    } catch (const Refusal& refusal) {
        return refused(refusal.message);
    }
}

QString ProgramReader::sizeProblem(qsizetype size, const QJsonDocument& document)
{
    if (size > ProgramFormat::MaxFileSize)
        return shown(tooBig);
    // Written again, a number or a character may take up to six times the bytes it took in
    // the file ("4e15", "\u0001"): below an eighth of the limit any file fits again.
    if (size > ProgramFormat::MaxFileSize / 8 &&
        document.toJson(QJsonDocument::Compact).size() > ProgramFormat::MaxFileSize)
        return shown(tooBigWritten);
    return {};
}

ProgramReader::Result ProgramReader::readFile(const QString& path)
{
    Loaded loaded = load(path);
    if (!loaded.bytes)
        return refused(loaded.error);
    return read(*loaded.bytes);
}

// Goes from the path's general faults to the particular ones, so that a missing file, a folder and
// a special file each get their own message. Only the bytes are fetched here; whether they make a
// program is for read() to tell.
ProgramReader::Loaded ProgramReader::load(const QString& path)
{
    const QFileInfo info(path);
    const QString name = quoted(info.fileName());
    const auto refusedLoad = [](const QString& message) { return Loaded{std::nullopt, message}; };
    if (!info.exists())
        return refusedLoad(
            QCoreApplication::translate("ProgramReader", "Le fichier %1 n'existe pas.").arg(name));
    if (info.isDir())
        return refusedLoad(QCoreApplication::translate(
                               "ProgramReader", "%1 est un dossier, pas un programme Quimbol.")
                               .arg(name));
    const QString notAFile =
        QCoreApplication::translate("ProgramReader",
                                    "%1 n'est pas un fichier ordinaire, pas un programme Quimbol.")
            .arg(name);
    if (!info.isFile())
        return refusedLoad(notAFile);
    if (info.size() > ProgramFormat::MaxFileSize)
        return refusedLoad(shown(tooBig));
    // The program's own resources are no files of the system.
    if (path.startsWith(u':')) {
        QFile resource(path);
        if (!resource.open(QIODevice::ReadOnly))
            return refusedLoad(
                QCoreApplication::translate("ProgramReader", "Le fichier %1 ne peut pas être lu.")
                    .arg(name));
        return {resource.read(ProgramFormat::MaxFileSize + 1), {}};
    }
    // Opened without waiting, and looked at once open: a pipe put in the file's place
    // meanwhile would otherwise hold the program in open() or read() for good.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refusedLoad(
            QCoreApplication::translate("ProgramReader", "Le fichier %1 ne peut pas être lu.")
                .arg(name));
    struct stat status {};
    // Asks the open descriptor, not the path again: the answer is then about the very file that
    // will be read, whatever the path has come to name since.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return refusedLoad(notAFile);
    }
    QFile file;
    // On success `file` owns the descriptor and closes it when destroyed; on failure it is still
    // ours and must be closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refusedLoad(
            QCoreApplication::translate("ProgramReader", "Le fichier %1 ne peut pas être lu.")
                .arg(name));
    }
    // One byte beyond the limit, so that a file grown since is still refused.
    return {file.read(ProgramFormat::MaxFileSize + 1), {}};
}
