/*
 * Tells example boards from hidden ones, so a copy holding answers can be recognised and stripped
 * for a pupil.
 */
#include "Exercise.h"

QList<int> Exercise::exampleBoards() const
{
    QList<int> shown;
    for (qsizetype i = 0; i < boards.size(); ++i)
        if (boards[i].role == ExerciseBoard::Role::Example)
            shown << int(i);
    return shown;
}

bool Exercise::holdsAnswers() const
{
    // A solution counts as soon as it is set, even empty.
    return solution || exampleBoards().size() != boards.size();
}

Exercise Exercise::pupilCopy() const
{
    Exercise copy = *this;
    copy.solution.reset();
    copy.boards.removeIf(
        [](const ExerciseBoard& board) { return board.role == ExerciseBoard::Role::Hidden; });
    return copy;
}
