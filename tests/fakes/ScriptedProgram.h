#pragma once

// The whole program, started with scripted dialogs and draws, for the tests that drive its
// windows. Needs the shell.

#include "Fakes.h"
#include "FrmSaisie.h"
#include "MDIQuimbol.h"
#include "Quimbol.h"
#include "Workspace.h"

#include <QAction>
#include <QMdiArea>

struct ScriptedProgram {
    RecordingDialogs dialogs;
    ScriptedRandom random;
    Quimbol quimbol{dialogs, random};

    MDIQuimbol& frame() { return quimbol.frame(); }
    Workspace& ws() { return quimbol.workspace(); }
    QMdiArea* area() { return frame().mdiArea(); }
    QAction* menuItem(const char* name)
    {
        auto* item = frame().findChild<QAction*>(QLatin1String(name));
        if (!item)
            qFatal("no menu item %s", name);
        return item;
    }
    // "Créer une procédure", answered with that name.
    void creer(const QString& answer)
    {
        dialogs.answers.enqueue(answer);
        menuItem("mnuPProc")->trigger();
    }
    // "Fenêtre d'execution" on the main program's window.
    void openExec() { emit ws().editor(0)->executionWindowRequested(); }
};
