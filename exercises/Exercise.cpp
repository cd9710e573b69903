#include "Exercise.h"

QList<int> Exercise::exampleBoards() const
{
    QList<int> shown;
    for (qsizetype i = 0; i < boards.size(); ++i)
        if (boards[i].role == ExerciseBoard::Role::Example)
            shown << int(i);
    return shown;
}
