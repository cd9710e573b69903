#pragma once

#include <QList>

class Captioned;
class FrmSaisie;
class QString;

// What the procedure operations and the snapshot need of the workspace, and no more: its
// editors, a procedure's window made or every one taken away, and the windows outside the
// frame whose captions a procedure may not take either. The workspace gives it to them.
class ProcedureWindows {
public:
    // The editor of procedure numero, 0 the main program; nullptr when there is none.
    virtual FrmSaisie* editor(int numero) const = 0;
    // A new procedure window, its button on the main program's, as the menu makes one.
    virtual FrmSaisie* addProcedure(const QString& name) = 0;
    // Every procedure but the main program goes, with its window and its button.
    virtual void removeProcedures() = 0;
    // About, Help and the guide, those open.
    virtual QList<const Captioned*> windowsBesideTheFrame() const = 0;

protected:
    ~ProcedureWindows() = default;
};
