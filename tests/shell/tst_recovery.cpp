#include "Fakes.h"
#include "OwnSettings.h"
#include "ProgramText.h"

#include "ExerciseDesk.h"
#include "FrmConsigne.h"
#include "FrmSaisie.h"
#include "HintLine.h"
#include "MDIQuimbol.h"
#include "ProgramReader.h"
#include "ProgramTree.h"
#include "ProgramWriter.h"
#include "PupilSettings.h"
#include "Quimbol.h"
#include "RecoveryCopy.h"
#include "RecoveryFile.h"
#include "RecoveryLock.h"
#include "Workspace.h"
#include "WorkspaceData.h"
#include "WorkspaceFiles.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <csignal>

namespace {

// The work a program left: the main program's four "Avancer".
WorkspaceData fourSteps()
{
    WorkspaceData work = startUpWorkspace();
    ProcedureData& main = work.procedures.front();
    main.nodes.clear();
    main.nodes << NodeData{"D", "DEBUT", 0};
    for (int i = 1; i <= 4; ++i)
        main.nodes << NodeData{QStringLiteral("A%1").arg(i), "Avancer", 1};
    main.nodes << NodeData{"E", "FIN", 0};
    main.nbActions = 4;
    return work;
}

QString leaveCopy(const QString& folder, const QString& name = "recuperation-4000000.quimbol",
                  const QString& pupil = QString())
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    RecoveryCopy copy;
    copy.workspace = fourSteps();
    copy.workspace.eleve = pupil;
    if (!ProgramWriter::save(path, copy.write()).isEmpty())
        qFatal("copy not written");
    return path;
}

// The copies of unsaved work in a folder, by name.
QStringList copies(const QString& folder)
{
    return QDir(folder).entryList({"recuperation-*.quimbol"}, QDir::Files, QDir::Name);
}

int stepsIn(const QString& path)
{
    const ProgramReader::Loaded loaded = ProgramReader::load(path);
    const std::optional<RecoveryCopy> copy =
        loaded.bytes ? RecoveryCopy::read(*loaded.bytes) : std::nullopt;
    if (!copy)
        return -1;
    const QList<NodeData>& nodes = copy->workspace.procedures.front().nodes;
    return int(std::count_if(nodes.begin(), nodes.end(),
                             [](const NodeData& node) { return node.text == "Avancer"; }));
}

// Message boxes during which the system sends SIGTERM, as a lab's shutdown would: the box
// stays up until the program has taken the signal, as a real one's loop would run.
class SignalledDialogs : public RecordingDialogs {
public:
    QString signalAt; // the start of the text of the box the signal comes during
    std::function<bool()> ended;

    Answer question(const QString& text) override
    {
        const Answer answer = RecordingDialogs::question(text);
        return during(text) ? Answer::Annuler : answer;
    }
    void message(const QString& text) override
    {
        RecordingDialogs::message(text);
        during(text);
    }

private:
    bool during(const QString& text)
    {
        if (signalAt.isEmpty() || !text.startsWith(signalAt))
            return false;
        ::raise(SIGTERM);
        QDeadlineTimer deadline(5000);
        while (!ended() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return true;
    }
};

const QString recoveryQuestion =
    QStringLiteral("Le Quimbol s'est arrêté sans enregistrer. Récupérer le travail ?");

// The main program's nodes, as its tree holds them.
int mainSteps(Quimbol& quimbol)
{
    return quimbol.workspace().editor(0)->tree().Count() - 2;
}

bool gotSigtermHandler(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

} // namespace

// The copy of unsaved work: kept through a signal at the start, holding the whole work,
// offered whatever became of the program that wrote it.
class TestRecovery : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase() { useOwnSettings(m_settings.path()); }

    void aSignalDuringAStartQuestionKeepsTheWork_data();
    void aSignalDuringAStartQuestionKeepsTheWork();
    void theRealProgramEndsAtASignalDuringTheQuestion();
    void theCopyHoldsTheWholeWork();
    void aCopyIsOfferedWhenItsProgramIsGone_data();
    void aCopyIsOfferedWhenItsProgramIsGone();
    void copiesOfTheFormerFolderAreMovedAndOffered();
    void aCopyThatCannotBeWrittenSaysSoOnce();
    void anotherPupilsCopyWaitsForThatPupil();
};

void TestRecovery::aSignalDuringAStartQuestionKeepsTheWork_data()
{
    QTest::addColumn<QString>("signalAt");
    QTest::addColumn<QString>("file"); // on the command line
    QTest::newRow("the recovery question") << recoveryQuestion << QString();
    // Taken, then a file that cannot be opened: its message comes up.
    QTest::newRow("a refused file's message") << "Le fichier"
                                              << "absent.quimbol";
}

void TestRecovery::aSignalDuringAStartQuestionKeepsTheWork()
{
    QFETCH(QString, signalAt);
    QFETCH(QString, file);
    QTemporaryDir dir;
    leaveCopy(dir.path());
    {
        SignalledDialogs dialogs;
        dialogs.signalAt = signalAt;
        dialogs.replies.enqueue(Dialogs::Answer::Oui);
        ScriptedRandom random;
        Quimbol quimbol(dialogs, random, dir.path());
        dialogs.ended = [&quimbol] { return quimbol.recovery()->ending(); };
        QVERIFY(!quimbol.startUp(file.isEmpty() ? file : dir.filePath(file)));
        QCOMPARE(dialogs.questions, QStringList{recoveryQuestion});
    }
    // The next start offers the same work.
    QCOMPARE(copies(dir.path()).size(), 1);
    RecordingDialogs dialogs;
    dialogs.replies.enqueue(Dialogs::Answer::Oui);
    ScriptedRandom random;
    Quimbol quimbol(dialogs, random, dir.path());
    QVERIFY(quimbol.startUp(QString()));
    QCOMPARE(dialogs.questions, QStringList{recoveryQuestion});
    QCOMPARE(mainSteps(quimbol), 4);
    QVERIFY(quimbol.workspace().modified());
}

// The program itself, on the offscreen platform: SIGTERM while the question is up ends it
// with status 0 and the copy left for the next start, twice over; a start with no display
// to open leaves it too.
void TestRecovery::theRealProgramEndsAtASignalDuringTheQuestion()
{
    QTemporaryDir home;
    const QString state = home.filePath("state");
    const QString left = leaveCopy(QDir(state).filePath("quimbol"));
    for (int start = 0; start < 2; ++start) {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", home.path());
        env.insert("XDG_STATE_HOME", state);
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(QUIMBOL_PROGRAM), {});
        QVERIFY(program.waitForStarted());
        // The question comes once the program answers signals: until then one kills it.
        QTRY_VERIFY_WITH_TIMEOUT(gotSigtermHandler(program.processId()), 20000);
        QTest::qWait(200);
        ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(copies(QDir(state).filePath("quimbol")), QStringList{QFileInfo(left).fileName()});
        QCOMPARE(stepsIn(left), 4);
    }
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("HOME", home.path());
    env.insert("XDG_STATE_HOME", state);
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(QUIMBOL_PROGRAM), {});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(stepsIn(left), 4);
}

// Exercise 2 opened, saved under a name, three presses more, then the system ends the
// program: "Oui" at the next start brings back the exercise, its statement, the greyed
// tools, the board, the file's name with the mark of unsaved work; the copy never held
// the exercise's hidden boards.
void TestRecovery::theCopyHoldsTheWholeWork()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("etat");
    const QString saved = dir.filePath("eleve2.quimbol");
    FixedBoard board;
    QString copyText;
    {
        RecordingDialogs dialogs;
        ScriptedRandom random;
        Quimbol quimbol(dialogs, random, folder);
        QVERIFY(quimbol.startUp(QString()));
        quimbol.frame().findChild<QAction*>("mnuExercice(1)")->trigger();
        QVERIFY(quimbol.exercises().exercise());
        dialogs.paths.enqueue(saved);
        quimbol.frame().findChild<QAction*>("mnuEnregistrer")->trigger();
        QVERIFY(QFile::exists(saved));
        FrmSaisie* main = quimbol.workspace().editor(0);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(main->findChild<QAbstractButton*>("cmdAction(0)"), Qt::LeftButton);
        board = *quimbol.workspace().boards().board();
        quimbol.recovery()->keep();
        QFile copy(quimbol.recovery()->path());
        QVERIFY(copy.open(QIODevice::ReadOnly));
        copyText = QString::fromUtf8(copy.readAll());
    }
    QVERIFY(copyText.contains("\"exercice\""));
    QVERIFY(!copyText.contains(QStringLiteral("caché")));
    QVERIFY(!copyText.contains("\"solution\""));

    RecordingDialogs dialogs;
    dialogs.replies.enqueue(Dialogs::Answer::Oui);
    ScriptedRandom random;
    Quimbol quimbol(dialogs, random, folder);
    QVERIFY(quimbol.startUp(QString()));
    QCOMPARE(mainSteps(quimbol), 3);
    QVERIFY(quimbol.exercises().exercise());
    QVERIFY(quimbol.exercises().consigneWindow()->isVisible());
    QCOMPARE(quimbol.exercises().consigneWindow()->windowTitle(),
             QStringLiteral("Consigne — Jusqu'au mur"));
    QCOMPARE(quimbol.files().path(), saved);
    QVERIFY(quimbol.workspace().modified());
    QCOMPARE(quimbol.frame().windowHandle()->title(),
             QStringLiteral("eleve2.quimbol* — Le Quimbol"));
    FrmSaisie* main = quimbol.workspace().editor(0);
    QVERIFY(!main->findChild<QAbstractButton*>("cmdAction(2)")->isEnabled());
    QVERIFY(quimbol.workspace().boards().fixedChosen());
    QVERIFY(*quimbol.workspace().boards().board() == board);
    // The copy taken is gone once the program's own holds the work.
    QCOMPARE(copies(folder), QStringList{QFileInfo(quimbol.recovery()->path()).fileName()});
    QCOMPARE(stepsIn(quimbol.recovery()->path()), 3);
}

void TestRecovery::aCopyIsOfferedWhenItsProgramIsGone_data()
{
    QTest::addColumn<QString>("host"); // the lock's; empty: this machine's
    QTest::addColumn<qint64>("pid");   // the lock's; 0: this program's own
    QTest::addColumn<int>("ageHours");
    QTest::addColumn<bool>("live"); // a program of this machine still holds the lock
    QTest::addColumn<bool>("offered");
    QTest::newRow("a dead pid") << QString() << qint64(4000000) << 0 << false << true;
    // A sandbox gives the same pid at each start: the copy is the program before's.
    QTest::newRow("this program's pid") << QString() << qint64(0) << 0 << false << true;
    QTest::newRow("a live program") << QString() << qint64(0) << 0 << true << false;
    QTest::newRow("another machine, an hour ago")
        << "ailleurs" << qint64(12) << 1 << false << false;
    QTest::newRow("another machine, a day ago") << "ailleurs" << qint64(12) << 25 << false << true;
}

void TestRecovery::aCopyIsOfferedWhenItsProgramIsGone()
{
    QFETCH(QString, host);
    QFETCH(qint64, pid);
    QFETCH(int, ageHours);
    QFETCH(bool, live);
    QFETCH(bool, offered);
    QTemporaryDir dir;
    // Named as this program's own copy would be.
    const QString base = QStringLiteral("recuperation-%1-%2")
                             .arg(RecoveryLock::hostName())
                             .arg(QCoreApplication::applicationPid());
    const QString left = leaveCopy(dir.path(), base + ".quimbol");
    const QString lockPath = dir.filePath(base + ".lock");
    QLockFile held(lockPath);
    if (live) {
        QVERIFY(held.tryLock(0));
    } else {
        // As a program that died left it.
        QFile lock(lockPath);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(pid ? pid : QCoreApplication::applicationPid()) +
                   "\nquimbol\n" + (host.isEmpty() ? QSysInfo::machineHostName() : host).toUtf8() +
                   "\n");
        lock.close();
        const QDateTime when = QDateTime::currentDateTime().addSecs(-3600 * ageHours);
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QVERIFY(lock.setFileTime(when, QFileDevice::FileModificationTime));
        lock.close();
    }
    RecordingDialogs dialogs;
    dialogs.replies.enqueue(Dialogs::Answer::Oui);
    ScriptedRandom random;
    {
        Quimbol quimbol(dialogs, random, dir.path());
        // The program's own copy never takes the name of one left.
        QVERIFY(quimbol.recovery()->path() != left);
        QVERIFY(quimbol.startUp(QString()));
        QCOMPARE(dialogs.questions, offered ? QStringList{recoveryQuestion} : QStringList());
        QCOMPARE(mainSteps(quimbol), offered ? 4 : 0);
        QCOMPARE(QFile::exists(left), !offered);
    }
    // A quit that keeps nothing leaves no copy of its own, and another's as it was.
    QCOMPARE(copies(dir.path()), offered ? QStringList() : QStringList{base + ".quimbol"});
}

// Copies an older program left in its data folder: moved to the state folder and offered
// there, once.
void TestRecovery::copiesOfTheFormerFolderAreMovedAndOffered()
{
    QTemporaryDir dir;
    const QString former = dir.filePath("donnees");
    const QString folder = dir.filePath("etat");
    leaveCopy(former);
    RecordingDialogs dialogs;
    dialogs.replies.enqueue(Dialogs::Answer::Oui);
    ScriptedRandom random;
    Quimbol quimbol(dialogs, random);
    RecoveryFile recovery(quimbol.files(), dialogs, folder, former);
    QVERIFY(recovery.offer());
    QCOMPARE(dialogs.questions, QStringList{recoveryQuestion});
    QCOMPARE(mainSteps(quimbol), 4);
    QCOMPARE(copies(former), QStringList());
    QCOMPARE(copies(folder), QStringList{QFileInfo(recovery.path()).fileName()});
    QVERIFY(!recovery.offer());
    QCOMPARE(dialogs.questions.size(), 1);
}

// A folder that cannot be made: the pupil is told once, on the status bar and in the
// line "Conseil", that only a save keeps the work.
void TestRecovery::aCopyThatCannotBeWrittenSaysSoOnce()
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath("fichier"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    RecordingDialogs dialogs;
    ScriptedRandom random;
    Quimbol quimbol(dialogs, random, dir.filePath("fichier/quimbol"));
    QVERIFY(quimbol.startUp(QString()));
    FrmSaisie* main = quimbol.workspace().editor(0);
    QTest::mouseClick(main->findChild<QAbstractButton*>("cmdAction(0)"), Qt::LeftButton);
    quimbol.recovery()->write();
    const QString said =
        "Le Quimbol ne peut pas garder de copie de secours : enregistrez votre travail.";
    QCOMPARE(quimbol.frame().statusBar()->currentMessage(), said);
    QCOMPARE(main->hintLine()->hint(), said);
    main->hintLine()->clearHint();
    QTest::mouseClick(main->findChild<QAbstractButton*>("cmdAction(0)"), Qt::LeftButton);
    quimbol.recovery()->write();
    QCOMPARE(main->hintLine()->hint(), QString());
    QVERIFY(dialogs.messages.isEmpty());
}

// One login for the whole class: the copy a crash left under a pupil's name is offered to
// that pupil, not to the next one at the machine, and waits meanwhile.
void TestRecovery::anotherPupilsCopyWaitsForThatPupil()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("etat");
    const QString left = leaveCopy(folder, "recuperation-4000000.quimbol", "Léa Martin");
    PupilSettings::setName("Tom Petit");
    RecordingDialogs dialogs;
    dialogs.replies.enqueue(Dialogs::Answer::Oui);
    ScriptedRandom random;
    Quimbol quimbol(dialogs, random);
    {
        RecoveryFile recovery(quimbol.files(), dialogs, folder);
        QVERIFY(!recovery.offer());
        QVERIFY(dialogs.questions.isEmpty());
        QVERIFY(QFile::exists(left));
    }
    PupilSettings::setName("léa martin");
    RecoveryFile recovery(quimbol.files(), dialogs, folder);
    QVERIFY(recovery.offer());
    QCOMPARE(dialogs.questions, QStringList{recoveryQuestion});
    QCOMPARE(mainSteps(quimbol), 4);
    QCOMPARE(quimbol.files().pupil(), "Léa Martin");
    PupilSettings::setName(QString());
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
