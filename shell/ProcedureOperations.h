#pragma once

#include <QList>
#include <QObject>
#include <QString>

class Captioned;
class Dialogs;
class MDIQuimbol;
class ProcedureWindows;
class Procedures;

// The menu's two operations on procedures, "Créer une procédure" and "Renommer une
// procédure", with the rules they keep: no two windows of one name, a call bears its
// procedure's name.
class ProcedureOperations : public QObject {
    Q_OBJECT
public:
    ProcedureOperations(ProcedureWindows& windows, Procedures& procedures, Dialogs& dialogs,
                        MDIQuimbol& frame);

    // Whether a loaded window bears exactly this caption.
    bool FenetreExiste(const QString& nom) const;
    void CreerProcedure();
    void RenommerProcedure();
    // Every call of procedure numero in the main program bears that name.
    void renameCalls(int numero, const QString& name);

signals:
    // A procedure was made or renamed: the workspace changed.
    void changed();

private:
    QList<const Captioned*> openWindows() const;

    ProcedureWindows& m_windows;
    Procedures& m_procedures;
    Dialogs& m_dialogs;
    MDIQuimbol& m_frame;
};
