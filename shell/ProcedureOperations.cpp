/*
 * Creates and renames procedures at the request of the frame's menu. Both paths ask for a name,
 * refuse one that an open window already bears, and end with changed(). Creating hands the work to
 * ProcedureWindows; renaming carries the new name itself from the window's caption to its button,
 * the calls in the main program and the editors.
 */
#include "ProcedureOperations.h"

#include "Captioned.h"
#include "Dialogs.h"
#include "FrmSaisie.h"
#include "Limits.h"
#include "MDIQuimbol.h"
#include "ProcedureWindows.h"
#include "Procedures.h"
#include "ProgramNode.h"
#include "ProgramTree.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
// Marked here and translated by tr() at the point of use; the context given must stay the class's
// name, or the lookup finds nothing.
const char* const messageMemeNom =
    QT_TRANSLATE_NOOP("ProcedureOperations", "Pas deux fois le même nom");
const char* const messageSelection =
    QT_TRANSLATE_NOOP("ProcedureOperations", "Sélectionnez d'abord une procédure !");
} // namespace

ProcedureOperations::ProcedureOperations(ProcedureWindows& windows, Procedures& procedures,
                                         Dialogs& dialogs, MDIQuimbol& frame)
    : m_windows(windows), m_procedures(procedures), m_dialogs(dialogs), m_frame(frame)
{
    connect(&frame, &MDIQuimbol::creerProcedureRequested, this,
            &ProcedureOperations::CreerProcedure);
    connect(&frame, &MDIQuimbol::renommerProcedureRequested, this,
            &ProcedureOperations::RenommerProcedure);
}

QList<const Captioned*> ProcedureOperations::openWindows() const
{
    QList<const Captioned*> windows{&m_frame};
    for (QMdiSubWindow* window : m_frame.mdiArea()->subWindowList())
        if (const auto* captioned = dynamic_cast<const Captioned*>(window->widget()))
            windows.append(captioned);
    windows << m_windows.windowsBesideTheFrame();
    return windows;
}

bool ProcedureOperations::FenetreExiste(const QString& nom) const
{
    for (const Captioned* window : openWindows())
        if (window->Caption() == nom)
            return true;
    return false;
}

void ProcedureOperations::CreerProcedure()
{
    // Refused before a name is asked for, which could only be thrown away.
    if (m_procedures.NbProcedures() >= MaxProcedures) {
        m_dialogs.message(tr("Ce programme a déjà %1 procédures : c'est le plus "
                             "qu'il peut en avoir.")
                              .arg(MaxProcedures));
        return;
    }
    const QString nom = m_dialogs.input(tr("Nom de cette procédure ?"));
    if (FenetreExiste(nom)) {
        m_dialogs.message(tr(messageMemeNom));
        return;
    }
    // An empty name ends the operation in silence: nothing is made and changed() is not emitted.
    if (nom.isEmpty())
        return;
    m_windows.addProcedure(nom);
    emit changed();
}

void ProcedureOperations::RenommerProcedure()
{
    // currentSubWindow() still answers when the application is not the active one, where
    // activeSubWindow() would give null.
    QMdiSubWindow* active = m_frame.mdiArea()->currentSubWindow();
    auto* form = active ? qobject_cast<FrmSaisie*>(active->widget()) : nullptr;
    // The main program and the execution window cannot be renamed; nor can nothing.
    if (form == nullptr || form->Tag().isEmpty() || form->Tag().trimmed() == u"0") {
        m_dialogs.message(tr(messageSelection));
        return;
    }
    const QString ancien = form->Caption();
    const QString nouveau = m_dialogs.input(tr("Nouveau nom ?"), tr("Renommer ") + ancien);
    if (FenetreExiste(nouveau)) {
        m_dialogs.message(tr(messageMemeNom));
        return;
    }
    if (nouveau.isEmpty())
        return;
    // The number in the tag, not the name, finds the button and the calls, so the caption can
    // change first: a tag of " 2" gives 2.
    const int numero = form->Tag().trimmed().toInt();
    form->setCaption(nouveau);
    m_windows.editor(0)->renameProcedureButton(numero, nouveau);
    renameCalls(numero, nouveau);
    // Runs once the calls bear the new name. Numbers start at 0, the main program, and one without
    // an editor gives null and is skipped.
    for (int e = 0; e < m_procedures.count(); ++e)
        if (FrmSaisie* each = m_windows.editor(e))
            each->followRenames();
    m_frame.refreshEditMenu();
    emit changed();
}

// Only the calls of that procedure: an action, FIN or anything else that merely reads
// like its old name is left alone.
void ProcedureOperations::renameCalls(int numero, const QString& name)
{
    const ProgramTree& main = m_windows.editor(0)->tree();
    // Items are numbered from 1, so the loop takes in Count() itself. The node's key, not its
    // text, tells which procedure it calls.
    for (int i = 1; i <= main.Count(); ++i) {
        ProgramNode* node = main.Item(i);
        if (calledProcedure(node->Key()) == numero)
            node->setText(name);
    }
}
