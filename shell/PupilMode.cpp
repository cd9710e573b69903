#include "PupilMode.h"

#include <QAction>
#include <QVariant>
#include <QWidget>

namespace {

// One row an entry: the teacher's menu items, the exercise window's save, and the board
// editor's "Utiliser ce plateau", by which a pupil would put a board of their own in place
// of the exercise's.
const PupilMode::Hidden rows[] = {
    {"mnuEnseignantTiret", false},     {"mnuNouvelExercice", false}, {"mnuModifierExercice", false},
    {"CmdEnregistrerExercice", false}, {"mnuExporterEleves", false}, {"mnuVerifierClasse", false},
    {"mnuImporterMonde", false},       {"mnuBilanClasse", false},    {"CmdUtiliser", true},
};

} // namespace

PupilMode::PupilMode(QWidget& frame, bool on, std::function<bool()> exerciseOpen, QObject* parent)
    : QObject(parent), m_frame(frame), m_on(on), m_exerciseOpen(std::move(exerciseOpen))
{
}

QList<PupilMode::Hidden> PupilMode::hidden()
{
    return {std::begin(rows), std::end(rows)};
}

namespace {

const char* const hiddenHere = "hiddenForPupil";

// Hides or shows again what this mode hid, never what its window hides of its own accord.
template <typename T> void setHidden(T* object, bool hide)
{
    if (hide == object->property(hiddenHere).toBool())
        return;
    object->setProperty(hiddenHere, hide);
    object->setVisible(!hide);
}

} // namespace

void PupilMode::apply()
{
    if (!m_on)
        return;
    const bool exercise = m_exerciseOpen && m_exerciseOpen();
    for (const Hidden& row : rows) {
        const bool hide = !row.onlyWithExercise || exercise;
        const QString name = QLatin1String(row.objectName);
        for (QAction* action : m_frame.findChildren<QAction*>(name))
            setHidden(action, hide);
        for (QWidget* widget : m_frame.findChildren<QWidget*>(name))
            setHidden(widget, hide);
    }
}
