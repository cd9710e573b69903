#pragma once

#include "BoardCheck.h"
#include "Exercise.h"
#include "RunSession.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>

class Dialogs;
class FrmConsigne;
class FrmVerification;
class MDIQuimbol;
class Procedures;
class QAction;
class Random;
class QMdiSubWindow;
class Workspace;
class World;
class WorkspaceFiles;

// The pupil's side of the exercises: the menu "Exercices" (the shipped ones in order, a
// tick on those passed, opening one from a file, "Vérifier", "Indice"), the "Consigne"
// window of the exercise in the workspace, and the "Vérification" window of its last check.
// The exercise itself lives with the workspace's file.
class ExerciseDesk : public QObject {
    Q_OBJECT
public:
    ExerciseDesk(Workspace& workspace, WorkspaceFiles& files, Procedures& procedures,
                 Dialogs& dialogs, Random& random, MDIQuimbol& frame);
    ~ExerciseDesk() override;

    // The shipped exercise of that place in the menu, from 0.
    bool openShipped(int index);
    // "Ouvrir un exercice…": a file chosen by the pupil.
    void openFromFile();
    // "Vérifier": the main program on every board of the exercise, and the results shown.
    void verify();
    // A check is running: its boards are being run in the background.
    bool checking() const;
    // The check of the program and board as they are now, for a printout: the last one
    // when it still holds, else run again here (and shown); none before the first.
    std::optional<CheckResult> checkAsItIs();
    // When that check was run.
    QDateTime checkedAt() const { return m_checkedAt; }
    // The program or its board changed since the last check.
    bool resultIsStale() const;
    // Gives up the check in progress; its results window says so.
    void cancelCheck();
    // "Consigne": the statement's window, brought back if closed, with the hints so far.
    void showConsigne();
    // "Indice": one more hint in the "Consigne" window.
    void nextHint();
    // Draws that board of the exercise in the execution window, as the fixed board.
    void chooseBoard(int board);
    // Draws that board of the exercise last checked, as its results number it.
    void chooseCheckedBoard(int board);

    // The exercise as the pupil holds it, from the file opened.
    const Exercise* exercise() const;
    // The copy a check runs against: the open one when it holds its answers (a teacher's
    // copy, or a pupil's file from before they were left out), else the program's own copy
    // of a shipped exercise of that id, hidden boards and all, else the open one.
    std::optional<Exercise> teachersCopy() const;
    // The copy the last check ran against, its random boards' seed as drawn for it.
    const Exercise* checkedExercise() const { return m_checked ? &*m_checked : nullptr; }
    FrmConsigne* consigne() const;
    FrmVerification* verification() const;
    QMdiSubWindow* consigneWindow() const;
    QMdiSubWindow* verificationWindow() const;
    // The shipped exercises' ids, in the menu's order.
    QStringList shippedIds() const;

private:
    void buildMenu();
    // The shipped exercises' titles and ids, and their ticks, once.
    void readShipped() const;
    // The exercises of the school's folders, as items before the separator.
    void readSchool() const;
    void exerciseChanged(bool fresh);
    // The items' states, the shipped ones read first if they are not yet: after an
    // exercise is opened from the menu or checked, its tick is right at once.
    void updateMenu();
    // The items' states as the run and the open exercise allow: a run's start or end, or
    // another file, needs no exercise read.
    void updateEnabled();
    // The ticks as the settings have them, once the items are read.
    void updateTicks() const;
    void showVerification();
    // "Plus petit plateau" on the line of that random board of the last check: searched in
    // the background, among the boards its family could give, for the smallest on which the
    // same first rule is broken.
    void shrinkCheckedBoard(int board);
    void showShrunk(const FixedBoard& board, bool cancelled);
    void checkFinished(const Exercise& checked, const CheckResult& result);
    void drawBoard(const FixedBoard& chosen);
    QStringList procedureNames() const;
    // The teacher's copy, its random family drawn from a new seed.
    std::optional<Exercise> copyToCheck() const;
    // "Essayer sur 100 plateaux" with the exercise open: its random boards, or a word that
    // these are none of its own, and each board told against its goal.
    std::optional<RunSession::TrialGoal> trialGoal() const;
    // A run's end on one of the exercise's boards against its goal: empty when met, else
    // what is missing; nothing on a board of no exercise.
    std::optional<QString> endAgainstGoal(const World& world, int steps) const;
    // The program and the board, as a check's lines hold for them.
    WorkspaceData checkedState() const;
    void followChanges();

    Workspace& m_workspace;
    WorkspaceFiles& m_files;
    Procedures& m_procedures;
    Dialogs& m_dialogs;
    // Each check's random boards are drawn from a seed of its own.
    Random& m_random;
    MDIQuimbol& m_frame;
    QStringList m_paths;
    mutable QStringList m_ids;
    mutable bool m_shippedRead = false;
    QList<QAction*> m_shipped;
    // The school's own exercises, under a heading after the shipped ones, read with them;
    // their ids, empty for a file that cannot be opened.
    mutable QList<QAction*> m_school;
    mutable QStringList m_schoolIds;
    QAction* m_tiret = nullptr;
    QAction* m_ouvrir = nullptr;
    QAction* m_verifier = nullptr;
    QAction* m_consigneItem = nullptr;
    QAction* m_indice = nullptr;
    // Hints asked for in this exercise; they stay when its window is closed.
    int m_hintsShown = 0;
    // The frame owns the windows; these only point at them.
    QPointer<FrmConsigne> m_consigne;
    QPointer<QMdiSubWindow> m_consigneWindow;
    QPointer<FrmVerification> m_verification;
    QPointer<QMdiSubWindow> m_verificationWindow;
    // The boards being run in the background are this check's.
    bool m_checking = false;
    // The copy the results in "Vérification" were judged against: their boards' numbers
    // are its own.
    std::optional<Exercise> m_checked;
    // The teacher's copy of the open exercise, its runs' ends told against its goal.
    std::optional<Exercise> m_full;
    // The last board drawn from the exercise, by a line or at its opening: no board of the
    // pupil's own.
    std::optional<FixedBoard> m_drawn;
    bool m_judging = false;
    // What the last check ran on, its result and when.
    std::optional<WorkspaceData> m_checkedState;
    // What the check in progress runs on.
    std::optional<WorkspaceData> m_pendingState;
    std::optional<CheckResult> m_lastResult;
    QDateTime m_checkedAt;
    QMetaObject::Connection m_progress;
    // The board "Plus petit plateau" searches from: its number and size.
    struct {
        int board = 0, rows = 0, cols = 0;
    } m_shrinkFrom;
};
