/*
 * Makes the file names and files a test run saves, damages and opens again, and remembers by path
 * what opening each must give. Good saves are recorded by saved() and broken files by
 * damagedCopy(), each under its full path; expectation() later looks that path up. Names and
 * damage are drawn through the caller's Pick, so the same draws in the same order give the same
 * choices. The static functions at the end compare two workspaces by count, for equality or for a
 * report.
 */
#include "MonkeyFiles.h"

#include "NodeKind.h"
#include "ProgramFormat.h"
#include "ProgramWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// Carries the program extension although the constructor makes it a directory, so a path can look
// like a program and still not be writable. It must stay above saveNames, which copies it during
// static initialisation.
const QString folderName = QStringLiteral("dossier.quimbol");

// The first entry is the one saveName() favours, so its place matters. The empty one stands for a
// cancelled dialog.
const QStringList saveNames{
    QStringLiteral("programme.quimbol"),
    QStringLiteral("programme"),
    QStringLiteral("sans extension"),
    QStringLiteral("Élève à côté 🤖 & [*].quimbol"),
    QStringLiteral("MAJUSCULES.QUIMBOL"),
    folderName,
    QString(),
};

// The names of the procedures, and the keys and texts of the calls, as a file gives them.
QStringList callsAndNames(const QByteArray& bytes)
{
    namespace F = ProgramFormat::Field;
    // Kept in file order, so two lists differ as soon as a name changes or a node stops being a
    // call. Bytes that don't parse give an empty list.
    QStringList found;
    const QJsonArray procedures =
        QJsonDocument::fromJson(bytes).object().value(F::Procedures).toArray();
    for (const QJsonValue& procedure : procedures) {
        found << procedure[F::Name].toString();
        for (const QJsonValue& node : procedure[F::Nodes].toArray()) {
            const QString key = node[F::Key].toString();
            if (kindOf(key, node[F::Text].toString()) == NodeKind::Call)
                found << key << node[F::Text].toString();
        }
    }
    return found;
}

// Whether the damaged file, read as JSON, gives a procedure or a call another name.
bool renamesACall(const QByteArray& whole, const QByteArray& damaged)
{
    // Without the parse check, nearly every flip that breaks the JSON would count as a rename,
    // since its list comes back empty, and would be drawn again.
    QJsonParseError error{};
    QJsonDocument::fromJson(damaged, &error);
    return error.error == QJsonParseError::NoError &&
           callsAndNames(whole) != callsAndNames(damaged);
}

} // namespace

MonkeyFiles::MonkeyFiles()
{
    if (m_dir.isValid())
        QDir(m_dir.path()).mkdir(folderName);
}

QString MonkeyFiles::error() const
{
    return m_dir.isValid() ? QString() : m_dir.errorString();
}

QString MonkeyFiles::place(const QString& name) const
{
    // An empty name must stay empty: joined to the folder it would become the folder's own path
    // instead of a cancelled dialog.
    return name.isEmpty() ? QString() : m_dir.filePath(name);
}

QString MonkeyFiles::saveName(const Pick& pick) const
{
    // The first name comes up in about 57 draws of 100: the 50 here, and one in seven of the other
    // 50.
    const int roll = pick(100);
    if (roll < 50)
        return place(saveNames[0]);
    return place(saveNames[pick(int(saveNames.size()))]);
}

QString MonkeyFiles::openName(const Pick& pick) const
{
    // One roll is held against rising limits, and a choice with nothing to offer falls through to
    // the next. A roll of 30 gives a saved file, or a damaged one when nothing is saved, or the
    // folder when there is neither.
    const int roll = pick(100);
    if (roll < 80 && !m_saved.isEmpty())
        return m_saved[pick(int(m_saved.size()))];
    // Damaged copies are numbered from 1 while pick counts from 0, hence the + 1.
    if (roll < 88 && m_damaged > 0)
        return place(QStringLiteral("abîmé %1.quimbol").arg(pick(m_damaged) + 1));
    if (roll < 92)
        return place(folderName);
    if (roll < 96)
        return place(QStringLiteral("absent.quimbol"));
    return QString();
}

bool MonkeyFiles::writable(const QString& path)
{
    return !path.isEmpty() && !QFileInfo(path).isDir();
}

void MonkeyFiles::saved(const QString& path, const WorkspaceData& data)
{
    // A second save to a path replaces its expectation, but the path is listed once, so files
    // saved often are not drawn more often.
    m_expected.insert(path, {Expectation::Kind::Same, data});
    if (!m_saved.contains(path))
        m_saved.append(path);
}

MonkeyFiles::Expectation MonkeyFiles::expectation(const QString& path) const
{
    // A path never recorded, such as the folder or the absent file, counts as Refused.
    return m_expected.value(path, Expectation{});
}

bool MonkeyFiles::isSaved(const QString& path) const
{
    // Both tests are needed: a damaged copy can also be expected to open as Same, but is not in
    // m_saved.
    return m_saved.contains(path) && expectation(path).kind == Expectation::Kind::Same;
}

QString MonkeyFiles::damagedCopy(const WorkspaceData& data, const Pick& pick, QString* how)
{
    const QByteArray whole = ProgramWriter::write(data);
    QByteArray bytes = whole;
    // Starts from the strictest outcome; each kind of damage below loosens it where the file may
    // still open.
    Expectation expected{Expectation::Kind::Refused, data};
    const int roll = pick(3);
    if (roll == 0) {
        // Runs from 0 to size - 1, so at least one byte goes.
        const int length = pick(int(whole.size()));
        bytes.truncate(length);
        // Only the last line's end cut off: still the same program.
        if (bytes.trimmed() == whole.trimmed())
            expected.kind = Expectation::Kind::Same;
        *how = QStringLiteral("cut to %1 of %2 bytes").arg(length).arg(whole.size());
    } else if (roll == 1) {
        // The reader takes a call whose name is not its procedure's, which the monkey
        // would report at each such flip: those flips are drawn again.
        int at = 0;
        char mask = 0;
        // Mostly a byte that is not indentation, which only spoils the JSON.
        const bool inText = pick(4) > 0;
        // After twenty tries the last flip is kept, even if it renames a call.
        for (int tries = 0; tries < 20; ++tries) {
            at = pick(int(whole.size()));
            for (int look = 0; inText && look < 20 && QChar(whole[at]).isSpace(); ++look)
                at = pick(int(whole.size()));
            // From 1 to 255, never 0, so the XOR changes the byte: 0x41 with mask 0x01 becomes
            // 0x40.
            mask = char(1 + pick(255));
            // Each try starts from the whole file, so exactly one byte ends up different.
            bytes = whole;
            bytes[at] = char(bytes[at] ^ mask);
            if (!renamesACall(whole, bytes))
                break;
        }
        expected.kind = Expectation::Kind::RefusedOrOneChange;
        *how = QStringLiteral("byte %1 of %2 (%3) flipped by %4")
                   .arg(at)
                   .arg(whole.size())
                   .arg(quint8(whole[at]), 2, 16, QLatin1Char('0'))
                   .arg(quint8(mask), 2, 16, QLatin1Char('0'));
    } else {
        QJsonObject root = QJsonDocument::fromJson(whole).object();
        const QLatin1String procedures = ProgramFormat::Field::Procedures;
        const QLatin1String nodes = ProgramFormat::Field::Nodes;
        QJsonArray list = root.value(procedures).toArray();
        // The indices drawn from the JSON are used on `data` too, which needs the writer to keep
        // procedures and nodes in order. There must be at least one of each to draw from.
        const int p = pick(int(list.size()));
        QJsonObject procedure = list[p].toObject();
        QJsonArray nodeList = procedure.value(nodes).toArray();
        const int n = pick(int(nodeList.size()));
        const NodeData& node = data.procedures[p].nodes[n];
        nodeList.removeAt(n);
        procedure.insert(nodes, nodeList);
        list.replace(p, procedure);
        root.insert(procedures, list);
        bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
        // An instruction that holds nothing may go: what is left is a program still.
        const NodeKind kind = kindOf(node.key, node.text);
        if (kind == NodeKind::Action || kind == NodeKind::Call) {
            // The same node leaves the expected workspace. The stored counters stay as they were
            // on both sides.
            expected.kind = Expectation::Kind::Same;
            expected.data.procedures[p].nodes.removeAt(n);
        }
        *how = QStringLiteral("node %1 (%2) of procedure %3 taken out").arg(n).arg(node.key).arg(p);
    }
    // The number goes up before the write, so a failed copy uses it up and no name is given twice.
    const QString path = place(QStringLiteral("abîmé %1.quimbol").arg(++m_damaged));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    m_expected.insert(path, expected);
    return path;
}

int MonkeyFiles::differences(const WorkspaceData& a, const WorkspaceData& b)
{
    // Far above the one change a flipped byte is allowed. Unequal lists end the count, as their
    // items no longer pair up: two changed Initialisations and an extra procedure give 1002.
    constexpr int many = 1000;
    const Initialisations& ia = a.initialisations;
    const Initialisations& ib = b.initialisations;
    int n = int(ia.robotPosition != ib.robotPosition) + int(ia.orientation != ib.orientation) +
            int(ia.tresorPosition != ib.tresorPosition);
    if (a.procedures.size() != b.procedures.size())
        return n + many;
    for (qsizetype p = 0; p < a.procedures.size(); ++p) {
        const ProcedureData& pa = a.procedures[p];
        const ProcedureData& pb = b.procedures[p];
        n += int(pa.name != pb.name) + int(pa.nbActions != pb.nbActions) +
             int(pa.nbControles != pb.nbControles) + int(pa.nbAppels != pb.nbAppels);
        if (pa.nodes.size() != pb.nodes.size())
            return n + many;
        for (qsizetype i = 0; i < pa.nodes.size(); ++i)
            n += int(pa.nodes[i].key != pb.nodes[i].key) +
                 int(pa.nodes[i].text != pb.nodes[i].text) +
                 int(pa.nodes[i].depth != pb.nodes[i].depth);
    }
    return n;
}

bool MonkeyFiles::sameProgram(const WorkspaceData& a, const WorkspaceData& b)
{
    // The four-iterator std::equal also compares lengths, so an extra procedure on either side
    // gives false.
    return a.initialisations == b.initialisations && a.board == b.board &&
           a.boardChosen == b.boardChosen &&
           std::equal(a.procedures.begin(), a.procedures.end(), b.procedures.begin(),
                      b.procedures.end(), [](const ProcedureData& pa, const ProcedureData& pb) {
                          return pa.name == pb.name && pa.nodes == pb.nodes;
                      });
}

QString MonkeyFiles::firstDifference(const WorkspaceData& a, const WorkspaceData& b)
{
    const auto quoted = [](const QString& text) {
        return QLatin1Char('"') + text.left(40) + QLatin1Char('"');
    };
    if (!(a.initialisations == b.initialisations))
        return QStringLiteral("the Initialisations");
    if (a.eleve != b.eleve)
        return QStringLiteral("the pupil's name ") + quoted(a.eleve) + QStringLiteral(" against ") +
               quoted(b.eleve);
    if (a.procedures.size() != b.procedures.size())
        return QStringLiteral("%1 procedures against %2")
            .arg(a.procedures.size())
            .arg(b.procedures.size());
    for (qsizetype p = 0; p < a.procedures.size(); ++p) {
        const ProcedureData& pa = a.procedures[p];
        const ProcedureData& pb = b.procedures[p];
        const QString where = QStringLiteral("procedure %1: ").arg(p);
        if (pa.name != pb.name)
            return where + quoted(pa.name) + QStringLiteral(" against ") + quoted(pb.name);
        if (pa.nbActions != pb.nbActions || pa.nbControles != pb.nbControles ||
            pa.nbAppels != pb.nbAppels)
            return where + QStringLiteral("counters %1 %2 %3 against %4 %5 %6")
                               .arg(pa.nbActions)
                               .arg(pa.nbControles)
                               .arg(pa.nbAppels)
                               .arg(pb.nbActions)
                               .arg(pb.nbControles)
                               .arg(pb.nbAppels);
        // The shared nodes are compared before the sizes, so a node missing in the middle is
        // usually reported where the trees part, not just as a different total.
        const qsizetype n = std::min(pa.nodes.size(), pb.nodes.size());
        for (qsizetype i = 0; i < n; ++i)
            if (!(pa.nodes[i] == pb.nodes[i]))
                return where + QStringLiteral("node %1 is %2 %3 at %4 against %5 %6 at %7")
                                   .arg(i)
                                   .arg(pa.nodes[i].key, quoted(pa.nodes[i].text))
                                   .arg(pa.nodes[i].depth)
                                   .arg(pb.nodes[i].key, quoted(pb.nodes[i].text))
                                   .arg(pb.nodes[i].depth);
        if (pa.nodes.size() != pb.nodes.size())
            return where +
                   QStringLiteral("%1 nodes against %2").arg(pa.nodes.size()).arg(pb.nodes.size());
    }
    return QStringLiteral("nothing");
}

QString MonkeyFiles::shown(const QString& path)
{
    return path.isEmpty() ? QStringLiteral("(none)") : QFileInfo(path).fileName();
}
