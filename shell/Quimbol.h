#pragma once

#include "Procedures.h"

#include <QString>

#include <memory>

class ClassChecking;
class ClockRandom;
class Dialogs;
class ExerciseAuthoring;
class ExerciseDesk;
class MDIQuimbol;
class ProgramPrinting;
class PupilMode;
class QuitSignals;
class RecoveryFile;
class QtDialogs;
class Random;
class Workspace;
class WorkspaceFiles;

// Everything that lives as long as the program: the draws, the dialogs, the registry
// of procedures, the frame and its windows. Making one starts the program: the main
// program's editor comes up in the maximized frame.
class Quimbol {
public:
    // The program itself: draws seeded once from the clock, real message and input boxes.
    Quimbol();
    // The same start with scripted services.
    Quimbol(Dialogs& dialogs, Random& random);
    // With scripted services, and the program's own copy of unsaved work in that folder
    // and its answer to the system's signals.
    Quimbol(Dialogs& dialogs, Random& random, const QString& recoveryFolder);
    ~Quimbol();
    Quimbol(const Quimbol&) = delete;
    Quimbol& operator=(const Quimbol&) = delete;

    MDIQuimbol& frame() const { return *m_frame; }
    Workspace& workspace() const { return *m_workspace; }
    WorkspaceFiles& files() const { return *m_files; }
    ProgramPrinting& printing() const { return *m_printing; }
    ClassChecking& classChecking() const { return *m_classChecking; }
    ExerciseAuthoring& authoring() const { return *m_authoring; }
    ExerciseDesk& exercises() const { return *m_exercises; }
    PupilMode& pupilMode() const { return *m_pupilMode; }
    Procedures& procedures() { return m_procedures; }
    // The program's own copy of unsaved work; none with scripted services.
    RecoveryFile* recovery() const { return m_recovery.get(); }

    // The questions and messages of the start: the work left by a program that ended
    // without saving, then the file asked for, if any. False when the system told the
    // program to end meanwhile: it must end now, its work kept for the next start.
    bool startUp(const QString& file);

private:
    void start();
    // The copy of unsaved work, kept when the system ends the program.
    void guard(const QString& folder, const QString& formerFolder);

    // Declared in the order they must be made, so they go in the reverse order: the
    // workspace, which only points at the windows, then the frame with its windows.
    std::unique_ptr<ClockRandom> m_ownRandom;
    std::unique_ptr<QtDialogs> m_ownDialogs;
    Random& m_random;
    Dialogs& m_dialogs;
    Procedures m_procedures;
    std::unique_ptr<MDIQuimbol> m_frame;
    std::unique_ptr<Workspace> m_workspace;
    WorkspaceFiles* m_files = nullptr;        // the workspace's child
    ProgramPrinting* m_printing = nullptr;    // the workspace's child
    ClassChecking* m_classChecking = nullptr; // the workspace's child
    ExerciseAuthoring* m_authoring = nullptr; // the workspace's child
    ExerciseDesk* m_exercises = nullptr;      // the workspace's child
    PupilMode* m_pupilMode = nullptr;         // the workspace's child
    // Before the workspace it copies.
    std::unique_ptr<RecoveryFile> m_recovery;
    std::unique_ptr<QuitSignals> m_quitSignals;
};

// Starts the program, with that program file opened if one is named, and runs it until it
// ends; returns its exit code.
int Main(const QString& file = {});
