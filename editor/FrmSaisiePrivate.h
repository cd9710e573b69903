#pragma once

// What the editor window's parts share: its design's measures and the window's own
// state. Only FrmSaisie*.cpp include it.

#include "FrmSaisie.h"

#include "AllowedTools.h"
#include "ConditionPanel.h"
#include "ProgramTree.h"
#include "ProgramTreeView.h"
#include "TreeEditor.h"
#include "WindowDesign.h"

#include <QMap>
#include <QString>

#include <array>
#include <memory>

class HintLine;
class QAbstractButton;
class QButtonGroup;
class Coverage;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QScrollArea;
class TabPanel;

namespace FrmSaisieDesign {

inline constexpr int windowWidth = 7200;
// The design's 6375, and a row below it for the hint line.
inline constexpr int windowHeight = FrmSaisie::heightTwips;
// The column of procedure buttons scrolls, so that every button stays within reach
// however many procedures there are; its origin in the window.
inline constexpr int columnLeft = 7200;
inline constexpr int columnWidth = 8500 - columnLeft;
inline constexpr int procedureGap = 200;
// The entry of the tests' lists shown when the window opens.
inline constexpr int firstTestShown = 1;

// cmdProc(0), in window coordinates: the hidden template the procedure buttons are stacked
// from.
inline const ControlDesign templateDesign{"cmdProc(0)", 7320, 120, 855, 495};

inline QString indexed(const char* name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

template <typename W> W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace FrmSaisieDesign

struct FrmSaisie::Private {
    explicit Private(Procedures& procedures) : editor(tree, procedures) {}

    ConditionPanel panel() const;
    void showPanel(const ConditionPanel& p);
    // The controls whose press changes the tree.
    QList<QAbstractButton*> editingControls() const;
    // Enables each control as the run's lock and the task's tools both allow.
    void applyEnabled();

    AllowedTools allowed;

    // The tree first: the view, made later and gone first, shows it until the end.
    ProgramTree tree;
    TreeEditor editor;
    QString caption;
    QString tag;

    // Children of the window, which owns them.
    TabPanel* onglet = nullptr;
    QWidget* actions = nullptr;
    QWidget* inits = nullptr;
    std::array<QPushButton*, 2> cmdControle{};
    std::array<QCheckBox*, 2> checkNot{};
    std::array<QComboBox*, 2> comboTests{};
    std::array<QCheckBox*, 2> checkOpBool{};
    std::array<QPushButton*, 4> cmdAction{};
    QComboBox* cmbPosition0 = nullptr;
    QComboBox* cmbOrientation = nullptr;
    QComboBox* cmbPosition1 = nullptr;
    std::array<QRadioButton*, 3> opt{}; // indexed by PlacementMode
    QPushButton* cmdSupprimer = nullptr;
    QPushButton* cmdExecuter = nullptr;
    // "Couverture": what never ran, shown on the tree when ticked.
    QCheckBox* chkCouverture = nullptr;
    const Coverage* coverage = nullptr;
    HintLine* hint = nullptr;
    QScrollArea* scroll = nullptr;
    QWidget* column = nullptr;
    QPushButton* template0 = nullptr;
    QButtonGroup* controles = nullptr;
    QButtonGroup* actionGroup = nullptr;
    QButtonGroup* modes = nullptr;
    QButtonGroup* procGroup = nullptr;
    QMap<int, QString> procCaptions; // as typed
    QWidget* lastInTabOrder = nullptr;
    bool editingEnabled = true;

    // Owned here, after the tree, so that it goes before the tree it shows.
    std::unique_ptr<ProgramTreeView> tprog;
    // Set while a press is handled: the node it added or rewrote.
    ProgramNode* changedByPress = nullptr;
};
