/*
 * Holds the part of a world's import that does not depend on the file's format: checking sizes,
 * cells and mark counts, and turning the finished board and goal into an Exercise. Refusals are
 * returned as text, empty when the value fits, except in cellAt(), which returns nothing and fills
 * in its error argument.
 */
#include "ImportedWorld.h"

#include "WorkspaceData.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>

Exercise ImportedWorld::exercise(const QString& name) const
{
    Exercise exercise;
    // Each run of other characters becomes one hyphen, accented letters included: "Mon Été 2"
    // gives "mon-t-2".
    exercise.id =
        name.toLower()
            .replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"))
            .remove(QRegularExpression(QStringLiteral("^-+|-+$")));
    // A name without any ASCII letter or digit leaves nothing, and an id is still needed.
    if (exercise.id.isEmpty())
        exercise.id = QStringLiteral("monde");
    exercise.title = name;
    // A statement is wanted; the teacher writes the real one in the "Exercice" window.
    exercise.statement = statement.isEmpty() ? tr("Monde importé de « %1 ».").arg(name) : statement;
    ExerciseBoard example;
    example.board = board;
    example.arrival = arrival;
    example.finalMarks = finalMarks;
    exercise.boards << example;
    // The rule names just the kind; the cell to reach stays with the board, in example.arrival.
    if (arrival) {
        GoalRule rule;
        rule.kind = GoalRule::Kind::Cell;
        exercise.goal << rule;
    }
    // Tests that marks were given, not that there are some: an empty list still adds the rule,
    // which then wants a bare board.
    if (finalMarks) {
        GoalRule rule;
        rule.kind = GoalRule::Kind::Marks;
        exercise.goal << rule;
    }
    exercise.start = startUpWorkspace().procedures;
    return exercise;
}

QString ImportedWorld::sizeRefusal(int rows, int cols, const QString& rowsField,
                                   const QString& colsField)
{
    if (rows < FixedBoard::MinRows || rows > FixedBoard::MaxRows)
        return tr("« %1 » : %2 lignes ; un plateau en a de %3 à %4.")
            .arg(rowsField)
            .arg(rows)
            .arg(FixedBoard::MinRows)
            .arg(FixedBoard::MaxRows);
    if (cols < FixedBoard::MinCols || cols > FixedBoard::MaxCols)
        return tr("« %1 » : %2 colonnes ; un plateau en a de %3 à %4.")
            .arg(colsField)
            .arg(cols)
            .arg(FixedBoard::MinCols)
            .arg(FixedBoard::MaxCols);
    return {};
}

std::optional<QPoint> ImportedWorld::cellAt(int x, int y, int rows, int cols, const QString& field,
                                            QString& error)
{
    if (x < 1 || y < 1 || x > cols || y > rows) {
        error = tr("« %1 » : la case %2 est hors du plateau de %3 colonnes sur %4 lignes.")
                    .arg(field, cellText(x, y))
                    .arg(cols)
                    .arg(rows);
        return std::nullopt;
    }
    // Rows are counted from the top here and from the bottom in the world: with 10 rows, (1, 1)
    // becomes (0, 9) and (1, 10) becomes (0, 0).
    return QPoint(x - 1, rows - y);
}

void ImportedWorld::sortMarks(QList<QPoint>& marks)
{
    std::sort(marks.begin(), marks.end(), [](const QPoint& a, const QPoint& b) {
        return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x());
    });
}

QString ImportedWorld::countRefusal(int count, int x, int y, const QString& field)
{
    // A negative count falls through to the refusal too.
    if (count == 0 || count == 1)
        return {};
    return tr("« %1 » en %2 : %3 objets ; une case porte une marque au plus.")
        .arg(field, cellText(x, y))
        .arg(count);
}
