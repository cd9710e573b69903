/*
 * Converts a fixed board to JSON and back, shifting cells between the board's count from 0 and the
 * file's count from 1. write() takes the board as it is, while read() checks each value before
 * using it. The size is read first because every later cell is compared with it, and marks and
 * walls are put on the board as they pass, so that a repeated one is found there. The first fault
 * throws, so the caller never gets a half-filled board.
 */
#include "BoardFormat.h"

#include "JsonCheck.h"
#include "ProgramFormat.h"
#include "ProgramWords.h"

#include <QCoreApplication>
#include <QJsonArray>

#include <algorithm>
#include <array>

namespace F = ProgramFormat::Field;
using namespace JsonCheck;

namespace {

// The order is that of the direction numbers, 0 to 3: write() indexes this array by direction and
// read() takes the position found as the direction.
constexpr std::array<QLatin1String, 4> headings{Words::Nord, Words::Est, Words::Sud, Words::Ouest};

QJsonObject cell(QPoint p)
{
    return {{F::Ligne, p.y() + 1}, {F::Colonne, p.x() + 1}};
}

int count(const QJsonObject& object, QLatin1String name, int least, int most, const QString& where)
{
    const QJsonValue value = member(object, name, where);
    // A value with no exact integer becomes -1. Comparing n with the double as well refuses a
    // fraction whatever least is: 2.5 gives -1, which differs from 2.5.
    const qint64 n = value.toInteger(-1);
    if (!value.isDouble() || double(n) != value.toDouble() || n < least || n > most)
        mistyped(name,
                 QCoreApplication::translate("BoardFormat", "un nombre entier de %1 à %2")
                     .arg(least)
                     .arg(most),
                 where);
    // Cannot overflow, since n has just been found to lie between two int bounds.
    return int(n);
}

// A cell of the board, as the file counts it (from 1), as the board does (from 0).
QPoint cellOn(const QJsonObject& object, const FixedBoard& board, const QString& where)
{
    // The general limits are checked first, then this board's own size, so that a cell just
    // outside a small board gets the message that states that size.
    const int row = count(object, F::Ligne, 1, FixedBoard::MaxRows, where);
    const int col = count(object, F::Colonne, 1, FixedBoard::MaxCols, where);
    if (row > board.rows || col > board.cols)
        refuse(at(where, QCoreApplication::translate(
                             "BoardFormat", "la case ligne %1, colonne %2 est hors du plateau "
                                            "(%3 lignes, %4 colonnes)")
                             .arg(row)
                             .arg(col)
                             .arg(board.rows)
                             .arg(board.cols)));
    // QPoint takes the column first: ligne 2, colonne 5 becomes x 4, y 1.
    return {col - 1, row - 1};
}

QString cellText(QPoint p)
{
    return QCoreApplication::translate("BoardFormat", "ligne %1, colonne %2")
        .arg(p.y() + 1)
        .arg(p.x() + 1);
}

} // namespace

QJsonObject BoardFormat::write(const FixedBoard& board)
{
    QJsonObject robot = cell(board.robot);
    // The mask keeps the index inside the four headings: a direction of 5 is written as 1, Est.
    robot.insert(F::BoardOrientation, headings[size_t(board.direction & 3)]);
    QJsonArray marks;
    QJsonArray walls;
    for (int y = 0; y < board.rows; ++y)
        for (int x = 0; x < board.cols; ++x) {
            if (board.marque(x, y))
                marks.append(cell({x, y}));
            // Each inner edge once, as the east or south side of its cell.
            for (int side : {1, 2})
                if (!board.walls.isBorder(x, y, side) && board.walls.has(x, y, side)) {
                    // An inner edge is also the west or north side of the next cell, so two sides
                    // are enough. The wall between columns 2 and 3 is written as "est" of column
                    // 2, not again as "ouest" of column 3.
                    QJsonObject wall = cell({x, y});
                    wall.insert(F::Cote, ProgramFormat::Sides[side]);
                    walls.append(wall);
                }
        }
    QJsonObject object{{F::Lignes, board.rows}, {F::Colonnes, board.cols}, {F::Robot, robot}};
    if (board.tresor)
        object.insert(F::Tresor, cell(*board.tresor));
    // Both lists are written even when empty, because read() refuses a board that lacks either
    // field; only the chest may be left out.
    object.insert(F::Marques, marks);
    object.insert(F::Murs, walls);
    return object;
}

FixedBoard BoardFormat::read(const QJsonValue& value, const QString& where)
{
    const QJsonObject object = element(value, where);
    const int rows = count(object, F::Lignes, FixedBoard::MinRows, FixedBoard::MaxRows, where);
    const int cols = count(object, F::Colonnes, FixedBoard::MinCols, FixedBoard::MaxCols, where);
    FixedBoard board = FixedBoard::empty(rows, cols);

    const QString atRobot = where + QCoreApplication::translate("BoardFormat", ", robot");
    const QJsonObject robot = JsonCheck::object(object, F::Robot, where);
    board.robot = cellOn(robot, board, atRobot);
    const QString heading = text(robot, F::BoardOrientation, atRobot);
    const auto found = std::find(headings.begin(), headings.end(), heading);
    if (found == headings.end())
        refuse(at(atRobot, QCoreApplication::translate(
                               "BoardFormat", "l'orientation %1 n'est pas Nord, Est, Sud ni Ouest")
                               .arg(quoted(heading))));
    board.direction = int(found - headings.begin());

    if (object.contains(F::Tresor))
        board.tresor = cellOn(JsonCheck::object(object, F::Tresor, where), board,
                              where + QCoreApplication::translate("BoardFormat", ", trésor"));

    const QJsonArray marks = list(object, F::Marques, where);
    for (qsizetype i = 0; i < marks.size(); ++i) {
        const QString atMark =
            where + QCoreApplication::translate("BoardFormat", ", marque %1").arg(i + 1);
        const QPoint p = cellOn(element(marks[i], atMark), board, atMark);
        if (board.marque(p.x(), p.y()))
            refuse(at(atMark,
                      QCoreApplication::translate("BoardFormat", "la case %1 a déjà une marque")
                          .arg(cellText(p))));
        board.setMarque(p.x(), p.y(), true);
    }

    const QJsonArray walls = list(object, F::Murs, where);
    for (qsizetype i = 0; i < walls.size(); ++i) {
        const QString atWall =
            where + QCoreApplication::translate("BoardFormat", ", mur %1").arg(i + 1);
        const QJsonObject wall = element(walls[i], atWall);
        const QPoint p = cellOn(wall, board, atWall);
        const QString sideText = text(wall, F::Cote, atWall);
        // Stays at -1 when no side matches. The comparison is exact, so "est" is a side but "Est",
        // the spelling of a heading, is refused.
        int side = -1;
        for (int s = 0; s < 4; ++s)
            if (sideText == ProgramFormat::Sides[s])
                side = s;
        if (side < 0)
            refuse(at(atWall, QCoreApplication::translate(
                                  "BoardFormat", "le côté %1 n'est pas nord, est, sud ni ouest")
                                  .arg(quoted(sideText))));
        // Comes before the test for a repeated wall, so that a border side is reported as the
        // border and not as a wall given twice.
        if (board.walls.isBorder(p.x(), p.y(), side))
            refuse(at(atWall, QCoreApplication::translate(
                                  "BoardFormat", "le côté %1 de la case %2 est le bord du plateau, "
                                                 "qui est déjà un mur")
                                  .arg(sideText, cellText(p))));
        if (board.walls.has(p.x(), p.y(), side))
            refuse(at(atWall, QCoreApplication::translate(
                                  "BoardFormat", "ce mur (%1 de la case %2) est déjà donné")
                                  .arg(sideText, cellText(p))));
        board.walls.set(p.x(), p.y(), side, true);
    }
    return board;
}
