#pragma once

// What the class check's tests and the command line's share: a teacher's small exercise and
// pupils' programs written as indented lines.

#include "Exercise.h"
#include "ProgramText.h"
#include "ProgramTree.h"
#include "WorkspaceData.h"

#include <QStringList>

// Three steps east on two one-row boards, the second hidden: end on each board's cell.
inline Exercise threeStepsExercise()
{
    Exercise exercise;
    exercise.id = QStringLiteral("trois-pas");
    exercise.title = QStringLiteral("Trois pas en avant");
    exercise.statement = QStringLiteral("Avance de trois cases.");
    ExerciseBoard first;
    first.board = FixedBoard::empty(1, 5);
    first.arrival = QPoint(3, 0);
    ExerciseBoard second = first;
    second.role = ExerciseBoard::Role::Hidden;
    second.board.robot = QPoint(1, 0);
    second.arrival = QPoint(4, 0);
    exercise.boards << first << second;
    GoalRule arrive;
    arrive.kind = GoalRule::Kind::Cell;
    exercise.goal << arrive;
    return exercise;
}

// A workspace whose main program is these lines.
inline WorkspaceData program(const QStringList& lines)
{
    ProgramTree tree;
    build(tree, lines);
    tree.restoreCounters(100, 100, 100);
    WorkspaceData workspace = startUpWorkspace();
    workspace.procedures[0] = capture(tree, QStringLiteral("Programme Principal"));
    return workspace;
}
