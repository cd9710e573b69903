#pragma once

// What a board cell can show. The eight robot pictures are RobotNord + Direction,
// plus 4 when the robot stands on a mark.
enum class CellPicture {
    Empty = -1,
    RobotNord = 0,
    RobotEst,
    RobotSud,
    RobotOuest,
    RobotNordMarque,
    RobotEstMarque,
    RobotSudMarque,
    RobotOuestMarque,
    Marque,
    Tresor,
    // The chest on a mark, the mark showing round it.
    TresorMarque,
};

inline constexpr int cellPictureCount = static_cast<int>(CellPicture::TresorMarque) + 1;

inline CellPicture robotPicture(int direction, bool onMark)
{
    return static_cast<CellPicture>(direction + (onMark ? 4 : 0));
}
