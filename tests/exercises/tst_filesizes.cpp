#include "Exercise.h"
#include "ExerciseReader.h"
#include "ExerciseWriter.h"
#include "ProgramFormat.h"
#include "ProgramReader.h"
#include "ProgramWriter.h"
#include "WorkspaceData.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The main program's n "Avancer", one after the other.
WorkspaceData steps(int n)
{
    WorkspaceData work = startUpWorkspace();
    ProcedureData& main = work.procedures.front();
    main.nodes.clear();
    main.nodes.reserve(n + 2);
    main.nodes << NodeData{"D", "DEBUT", 0};
    for (int i = 1; i <= n; ++i)
        main.nodes << NodeData{QStringLiteral("A%1").arg(i), "Avancer", 1};
    main.nodes << NodeData{"E", "FIN", 0};
    main.nbActions = n;
    return work;
}

Exercise threeSteps()
{
    Exercise exercise;
    exercise.id = "trois-pas";
    exercise.title = "Trois pas";
    exercise.statement = "Avance de trois cases.";
    ExerciseBoard board;
    board.board.rows = 1;
    board.board.cols = 5;
    exercise.boards << board;
    return exercise;
}

enum class Form { Compact, OneSpace, Own };

QByteArray written(const WorkspaceData& work, bool withExercise, Form form)
{
    const Exercise exercise = threeSteps();
    const QJsonDocument document(ExerciseWriter::object(work, withExercise ? &exercise : nullptr));
    if (form == Form::Compact)
        return document.toJson(QJsonDocument::Compact);
    QByteArray indented = document.toJson(QJsonDocument::Indented);
    if (form == Form::Own)
        return indented;
    // One space a level where the program puts four.
    QString text = QString::fromUtf8(indented);
    static const QRegularExpression levels(QStringLiteral("^((?:    )+)"),
                                           QRegularExpression::MultilineOption);
    QString oneSpace;
    qsizetype at = 0;
    for (QRegularExpressionMatchIterator it = levels.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        oneSpace += QStringView(text).mid(at, m.capturedStart() - at);
        oneSpace += QString(m.capturedLength() / 4, u' ');
        at = m.capturedEnd();
    }
    oneSpace += QStringView(text).mid(at);
    return oneSpace.toUtf8();
}

// Made to that size exactly with blank space at its end, which a reader passes over.
QByteArray paddedTo(QByteArray bytes, qint64 size)
{
    if (bytes.size() < size)
        bytes.append(QByteArray(size - bytes.size(), ' '));
    return bytes;
}

const qint64 limit = ProgramFormat::MaxFileSize;

} // namespace

// A file the reader takes is one the writer can write again, a recovery copy included, and
// a file under the limit is never refused as over it: one measure, the file's own bytes.
class TestFileSizes : public QObject {
    Q_OBJECT
private slots:
    void writerEqualsReader_data();
    void writerEqualsReader();
};

void TestFileSizes::writerEqualsReader_data()
{
    QTest::addColumn<int>("nodes");
    QTest::addColumn<bool>("exercise");
    QTest::addColumn<int>("form");
    QTest::addColumn<qint64>("size"); // padded to it; 0: as written
    QTest::addColumn<bool>("opens");

    // Some 41 bytes a node compact, 140 indented: 90,001 nodes make 3.9 MB and 12.9 MB;
    // 76,000 already pass 10 MiB indented.
    QTest::newRow("compact, 90,001 nodes") << 90'001 << false << int(Form::Compact) << 0LL << true;
    QTest::newRow("compact, with an exercise, at the limit")
        << 76'000 << true << int(Form::Compact) << limit << true;
    QTest::newRow("one-space indentation") << 76'000 << false << int(Form::OneSpace) << 0LL << true;
    QTest::newRow("the program's own form, at the limit")
        << 20'000 << false << int(Form::Own) << limit << true;
    QTest::newRow("the program's own form, with an exercise")
        << 20'000 << true << int(Form::Own) << 0LL << true;
    QTest::newRow("compact, just past the limit")
        << 1 << false << int(Form::Compact) << limit + 1 << false;
    QTest::newRow("with an exercise, just past the limit")
        << 1 << true << int(Form::Own) << limit + 1 << false;
}

void TestFileSizes::writerEqualsReader()
{
    QFETCH(int, nodes);
    QFETCH(bool, exercise);
    QFETCH(int, form);
    QFETCH(qint64, size);
    QFETCH(bool, opens);
    const WorkspaceData work = steps(nodes);
    QByteArray bytes = written(work, exercise, Form(form));
    QVERIFY(bytes.size() <= limit);
    if (size > 0)
        bytes = paddedTo(bytes, size);
    QCOMPARE(bytes.size() <= limit, opens);

    const ExerciseReader::Result read = ExerciseReader::read(bytes);
    if (!opens) {
        QCOMPARE(read.error, QStringLiteral("Ce fichier est trop gros pour être un programme "
                                            "Quimbol (plus de 10 Mio)."));
        return;
    }
    QCOMPARE(read.error, QString());
    QCOMPARE(read.exercise.has_value(), exercise);
    QCOMPARE(read.workspace->procedures.front().nodes.size(), nodes + 2);

    // Written again as the program writes it, within the limit, and read back the same.
    const QByteArray again =
        ExerciseWriter::write(*read.workspace, read.exercise ? &*read.exercise : nullptr);
    QVERIFY2(again.size() <= limit, qPrintable(QString::number(again.size())));
    const ExerciseReader::Result reread = ExerciseReader::read(again);
    QCOMPARE(reread.error, QString());
    QVERIFY(*reread.workspace == *read.workspace);
    QVERIFY(reread.exercise == read.exercise);
    // Indented whenever that fits.
    QCOMPARE(again.contains("\n    "),
             QJsonDocument::fromJson(again).toJson(QJsonDocument::Indented).size() <= limit);
}

QTEST_GUILESS_MAIN(TestFileSizes)
#include "tst_filesizes.moc"
