#pragma once

#include <QDate>
#include <QObject>

#include <functional>

class Dialogs;
class MDIQuimbol;
class PrintsAsTable;
class QPrinter;
class Workspace;
class WorkspaceFiles;
struct PrintedWork;

// "Imprimer…", "Exporter en PDF…" and "Copier le programme": the program put on paper, in
// a PDF and on the clipboard, from what the workspace holds at that moment; or, with a
// teacher's table in front ("Classe", "Bilan"), that table.
class ProgramPrinting : public QObject {
    Q_OBJECT
public:
    ProgramPrinting(Workspace& workspace, WorkspaceFiles& files, Dialogs& dialogs,
                    MDIQuimbol& frame);

    // What the pages show now.
    PrintedWork work() const;

    void print();
    void exportPdf();
    void copyProgram();

    // Qt's print dialog, in the frame; false when the pupil cancels. Tests put a printer of
    // their own here.
    std::function<bool(QPrinter&)> choosePrinter;
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    // Adds the open exercise, if any, and its last check to the pages.
    std::function<void(PrintedWork&)> addExercise;

private:
    // The class's table, when its window is in front: that is what is printed then.
    const PrintsAsTable* tableInFront() const;

    MDIQuimbol& m_frame;
    Workspace& m_workspace;
    WorkspaceFiles& m_files;
    Dialogs& m_dialogs;
};
