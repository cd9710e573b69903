/*
 * Keeps one table of goal rules with the check behind each. A caller finds a row by kind or by the
 * file's word, then calls its failure with the rule, the board, the run's end and the instruction
 * count. The checks share that signature and keep no state, each leaving aside the arguments it
 * has no use for. Two of them compare with what the board itself holds, and their rows say so in
 * ownBoardOnly, which the two questions about a whole goal read.
 */
#include "RuleKinds.h"

#include "Exercise.h"
#include "ExerciseFormat.h"
#include "GoalCheck.h"
#include "RunEnd.h"
#include "RunStatus.h"
#include "Sensors.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace {

namespace V = ExerciseFormat::Value;

QString tr(const char* text)
{
    return QCoreApplication::translate("GoalCheck", text);
}

// Where the robot stands at the end, for a sentence to begin with.
QString robotEnds(const RunEnd& end)
{
    return tr("le robot finit en %1").arg(GoalCheck::cellText(end.robot.x(), end.robot.y()));
}

QString marksCount(qsizetype n)
{
    return n == 1 ? tr("une marque") : tr("%1 marques").arg(n);
}

QString sensorFailure(const GoalRule& rule, const ExerciseBoard*, const RunEnd& end, int)
{
    // The reader lets no other word in.
    const int i = Sensors::indexOf(rule.sensor);
    // The index test comes first, as sensors[-1] would be out of range. A reading of 0 fails when
    // rule.value is true, and 1 fails when it is false.
    if (i < 0 || (end.sensors[size_t(i)] != 0) == rule.value)
        return {};
    return tr("%1 ; il %2 finir %3")
        .arg(robotEnds(end), rule.value ? tr("devait") : tr("ne devait pas"), Sensors::phrase(i));
}

QString cellFailure(const GoalRule&, const ExerciseBoard* board, const RunEnd& end, int)
{
    // The null test must come before the arrival is read: a random board is passed as null, and a
    // board with no arrival leaves nothing to compare.
    if (!board || !board->arrival || end.robot == *board->arrival)
        return {};
    return tr("%1 ; il devait finir en %2")
        .arg(robotEnds(end), GoalCheck::cellText(board->arrival->x(), board->arrival->y()));
}

QString orientationFailure(const GoalRule& rule, const ExerciseBoard*, const RunEnd& end, int)
{
    if (end.direction == rule.direction)
        return {};
    return tr("le robot finit %1 ; il devait finir %2")
        .arg(GoalCheck::headingText(end.direction), GoalCheck::headingText(rule.direction));
}

QString marksFailure(const GoalRule&, const ExerciseBoard* board, const RunEnd& end, int)
{
    // An empty list differs from none: it asks for a bare board, so one mark left is one too many.
    if (!board || !board->finalMarks)
        return {};
    QList<QPoint> wanted = *board->finalMarks;
    // set_difference needs both lists in the same order; end.marques already comes in that of
    // RunEnd::before, so only the wanted copy is sorted.
    std::sort(wanted.begin(), wanted.end(), RunEnd::before);
    QList<QPoint> missing;
    std::set_difference(wanted.begin(), wanted.end(), end.marques.begin(), end.marques.end(),
                        std::back_inserter(missing), RunEnd::before);
    if (!missing.isEmpty())
        return missing.size() == 1 ? tr("il manque une marque en %1")
                                         .arg(GoalCheck::cellText(missing[0].x(), missing[0].y()))
                                   : tr("il manque %1 marques, dont une en %2")
                                         .arg(missing.size())
                                         .arg(GoalCheck::cellText(missing[0].x(), missing[0].y()));
    // Nothing is missing here, so the difference in size is the surplus: 2 wanted and 3 found
    // leave 1. A mark put one cell off is told as missing, not as extra, because that test has
    // returned first.
    const qsizetype extra = end.marques.size() - wanted.size();
    if (extra > 0)
        return tr("il reste %1 en trop").arg(marksCount(extra));
    return {};
}

QString noMarkFailure(const GoalRule&, const ExerciseBoard*, const RunEnd& end, int)
{
    if (end.marques.isEmpty())
        return {};
    return tr("il reste %1 en trop").arg(marksCount(end.marques.size()));
}

QString instructionsFailure(const GoalRule& rule, const ExerciseBoard*, const RunEnd&,
                            int instructions)
{
    // The limit itself is allowed: with 10, a program of 10 instructions holds and one of 11
    // fails.
    if (instructions <= rule.limit)
        return {};
    return tr("le programme a %1 instructions ; il doit en avoir au plus %2")
        .arg(instructions)
        .arg(rule.limit);
}

QString stepsFailure(const GoalRule& rule, const ExerciseBoard*, const RunEnd& end, int)
{
    // steps includes FIN's visit, which therefore uses up one of the limit.
    if (end.steps <= rule.limit)
        return {};
    return tr("le robot a fait %1 ; il devait en faire au plus %2")
        .arg(RunStatus::stepCount(end.steps))
        .arg(rule.limit);
}

using K = GoalRule::Kind;
using P = RuleParameter;

// Rows must follow the order of GoalRule::Kind. Captions are only marked for translation here, so
// whoever shows them must translate them. Rows with P::None have no control to name, hence their
// nullptrs.
constexpr std::array kinds{
    RuleKind{K::Sensor, V::Capteur, P::Sensor, QT_TRANSLATE_NOOP("ExerciseWindow", "Un capteu&r :"),
             "CmbCapteur", QT_TRANSLATE_NOOP("ExerciseWindow", "Capteur"), "CmbVrai",
             QT_TRANSLATE_NOOP("ExerciseWindow", "Valeur du capteur"), Sensors::DevantTresor,
             sensorFailure},
    RuleKind{K::Cell, V::Case, P::None,
             QT_TRANSLATE_NOOP("ExerciseWindow", "Finir sur la case d'&arrivée de chaque plateau"),
             nullptr, nullptr, nullptr, nullptr, 1, cellFailure, true},
    RuleKind{K::Orientation, V::Orientation, P::Heading,
             QT_TRANSLATE_NOOP("ExerciseWindow", "Finir &tourné vers :"), "CmbOrientationFin",
             QT_TRANSLATE_NOOP("ExerciseWindow", "Orientation à la fin"), nullptr, nullptr, 1,
             orientationFailure},
    RuleKind{
        K::Marks, V::Marques, P::None,
        QT_TRANSLATE_NOOP("ExerciseWindow", "Finir avec exactement les &marques de chaque plateau"),
        nullptr, nullptr, nullptr, nullptr, 1, marksFailure, true},
    RuleKind{K::NoMark, V::AucuneMarque, P::None,
             QT_TRANSLATE_NOOP("ExerciseWindow", "&Ne laisser aucune marque"), nullptr, nullptr,
             nullptr, nullptr, 1, noMarkFailure},
    RuleKind{K::MaxInstructions, V::InstructionsMax, P::Limit,
             QT_TRANSLATE_NOOP("ExerciseWindow", "Au plus, en &instructions :"), "SpnInstructions",
             QT_TRANSLATE_NOOP("ExerciseWindow", "Nombre d'instructions au plus"), nullptr, nullptr,
             10, instructionsFailure},
    RuleKind{K::MaxSteps, V::EtapesMax, P::Limit,
             QT_TRANSLATE_NOOP("ExerciseWindow", "Au p&lus, en étapes :"), "SpnEtapes",
             QT_TRANSLATE_NOOP("ExerciseWindow", "Nombre d'étapes au plus"), nullptr, nullptr, 100,
             stepsFailure},
};

// Run by the compiler: swapping two rows stops the build instead of letting of() hand back another
// kind's check.
constexpr bool inKindOrder()
{
    for (size_t i = 0; i < kinds.size(); ++i)
        if (size_t(kinds[i].kind) != i)
            return false;
    return true;
}
static_assert(inKindOrder(), "RuleKinds::of finds a kind's row at its place");

} // namespace

std::span<const RuleKind> RuleKinds::all()
{
    return kinds;
}

const RuleKind& RuleKinds::of(GoalRule::Kind kind)
{
    return kinds[size_t(kind)];
}

const RuleKind* RuleKinds::named(QStringView fileName)
{
    const auto row = std::find_if(kinds.begin(), kinds.end(),
                                  [fileName](const RuleKind& k) { return fileName == k.fileName; });
    // Points into the constant table, so callers may keep it but must not free it.
    return row == kinds.end() ? nullptr : &*row;
}

bool RuleKinds::allToldOnAnyBoard(const QList<GoalRule>& goal)
{
    // An empty goal gives true here and false in someToldOnAnyBoard, having no rule to object or
    // to be told.
    return std::none_of(goal.begin(), goal.end(),
                        [](const GoalRule& rule) { return of(rule.kind).ownBoardOnly; });
}

bool RuleKinds::someToldOnAnyBoard(const QList<GoalRule>& goal)
{
    return std::any_of(goal.begin(), goal.end(),
                       [](const GoalRule& rule) { return !of(rule.kind).ownBoardOnly; });
}
