#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class Dialogs;
class FrmAide;
class FrmApropos;
class FrmExec;
class FrmSaisie;
class MDIQuimbol;
class ProgramNode;
class Procedures;
class QMdiSubWindow;
class Random;

// The windows of the program inside the frame: one editor per procedure, the one
// execution window, About and Help; and the two procedure operations of the menu.
class Workspace : public QObject {
    Q_OBJECT
public:
    Workspace(Procedures& procedures, Random& random, Dialogs& dialogs, MDIQuimbol& frame);
    ~Workspace() override;

    // A new editor for the next procedure number, shown in the frame (bringing the frame
    // up the first time). Its Tag is its number.
    FrmSaisie* addEditor(const QString& caption);
    FrmSaisie* editor(int numero) const;
    QMdiSubWindow* editorWindow(int numero) const;
    qint16 NbProcedures() const { return static_cast<qint16>(m_editors.size() - 1); }
    void setEditorWidth(int numero, int widthTwips);

    // Whether a loaded window bears exactly this caption.
    bool FenetreExiste(const QString& nom) const;
    void CreerProcedure();
    void RenommerProcedure();

    // Shows the execution window at its normal size, creating it when there is none.
    void showExecutionWindow();
    FrmExec* executionWindow() const;
    QMdiSubWindow* executionSubWindow() const;
    void focusMainEditor();

    void showApropos();
    void showAide();
    FrmApropos* apropos() const;
    FrmAide* aide() const;

    void markRunningNode(qint16 numero, ProgramNode* node);

private:
    struct Editor {
        FrmSaisie* form;
        QMdiSubWindow* window;
    };
    void renameCalls(int numero, const QString& name);

    Procedures& m_procedures;
    Random& m_random;
    Dialogs& m_dialogs;
    MDIQuimbol& m_frame;
    // Editors are never closed; their sub-windows own them and the frame owns those.
    std::vector<Editor> m_editors;
    QPointer<FrmExec> m_exec;
    QPointer<QMdiSubWindow> m_execWindow;
    QPointer<FrmApropos> m_apropos;
    QPointer<FrmAide> m_aide;
};
