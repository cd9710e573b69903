/*
 * Keeps a grid board with its robot, chest, marks and walls, and sends changes to the board view
 * and the sensor boxes. A board comes either from a random size and then keyword placement
 * (InitWindow, then InitPrg) or whole from a FixedBoard (setUp); both paths end in finishSetUp,
 * which resets the run's state and records the board. During a run, Actions hands an action to
 * perform, then redraws the robot and refreshes the sensors from the new state. A change of size
 * leaves the mark array at its old dimensions, so clearMarques must run before marks are used
 * again.
 */
#include "World.h"

#include "ProgramWords.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// num / den rounded to the nearest integer, halves to even; den > 0. Exact, so a
// cell size never drifts by a twip with the floating-point rounding of the division.
int roundHalfEven(int num, int den)
{
    int q = num / den;
    int r = num % den;
    // C++ division truncates toward zero, so a negative remainder is shifted to make q the floor
    // and r lie in 0..den-1. For -25 / 10, q goes from -2 to -3 and r from -5 to 5.
    if (r < 0) {
        --q;
        r += den;
    }
    // Comparing 2 * r with den avoids fractions. On a tie only an odd q moves up: 25 / 10 stays 2,
    // 35 / 10 becomes 4, and -25 / 10 goes from -3 to -2.
    if (2 * r > den || (2 * r == den && q % 2 != 0))
        ++q;
    return q;
}

// (grid size / (count + 1)) - line width, rounded.
int cellSize(int gridSize, int count, int lineWidth)
{
    // Taking the line width inside the numerator keeps the whole formula in a single rounding.
    // With a grid of 1000, 9 cells and a line of 1, this is (1000 - 10) / 10 = 99.
    return roundHalfEven(gridSize - lineWidth * (count + 1), count + 1);
}

// How one coordinate of a placement keyword is found.
enum class Coord { First, Last, Drawn };

// A keyword with one rule per coordinate: an edge fixes one and draws the other, a corner fixes
// both and uses up no draw.
struct Place {
    QLatin1String name;
    Coord x;
    Coord y;
};

const Place places[] = {
    {Words::Hasard, Coord::Drawn, Coord::Drawn},    {Words::BordNord, Coord::Drawn, Coord::First},
    {Words::BordSud, Coord::Drawn, Coord::Last},    {Words::BordEst, Coord::Last, Coord::Drawn},
    {Words::BordOuest, Coord::First, Coord::Drawn}, {Words::CoinNE, Coord::Last, Coord::First},
    {Words::CoinSE, Coord::Last, Coord::Last},      {Words::CoinSO, Coord::First, Coord::Last},
    {Words::CoinNO, Coord::First, Coord::First},
};

// Keywords that first draw k = R(4) and then act as the k-th keyword listed.
struct Choice {
    // These names are absent from places, so findPlace alone does not resolve them; TirerPosition
    // swaps them for one of the four listed, which must all be in places.
    QLatin1String name;
    std::array<QLatin1String, 4> among;
};

const Choice choices[] = {
    {Words::UnBord, {Words::BordNord, Words::BordEst, Words::BordSud, Words::BordOuest}},
    {Words::UnCoin, {Words::CoinNE, Words::CoinSE, Words::CoinSO, Words::CoinNO}},
};

const Place* findPlace(const QString& name)
{
    for (const Place& p : places)
        if (name == p.name)
            return &p;
    return nullptr;
}

const struct {
    QLatin1String name;
    qint16 direction; // -1: drawn at random
} orientations[] = {
    {Words::Nord, 0}, {Words::Sud, 2}, {Words::Est, 1}, {Words::Ouest, 3}, {Words::Hasard, -1}};

} // namespace

World::World(Random& random, Dialogs& dialogs, BoardView& board, SensorBoxes& sensors)
    : m_random(random), m_dialogs(dialogs), m_board(board), m_sensors(sensors)
{
    // With the size still 0 x 0 this makes a 2 x 2 array of margin only, so marque can be read
    // before any set-up.
    clearMarques();
}

qint16 World::R(int n)
{
    // For a draw in [0, 1) the floor gives 0 to n - 1: with n = 4, 0.74 gives 2 and 0.75 gives 3.
    return static_cast<qint16>(std::floor(n * m_random.next()));
}

void World::InitWindow()
{
    // With draws in [0, 1) this gives 7 to 11 rows and 10 to 15 columns. Rows are drawn first;
    // swapping the two lines would give other boards for the same sequence of draws.
    const int rows = static_cast<int>(std::floor(5 * m_random.next() + 7));
    const int cols = static_cast<int>(std::floor(6 * m_random.next() + 10));
    setSize(rows, cols);
}

void World::setSize(int rows, int cols)
{
    m_rows = static_cast<qint16>(rows);
    m_cols = static_cast<qint16>(cols);
    m_board.setGridSize(m_rows, m_cols);
    // The old walls tell whether the view has any to remove, so the test comes before m_walls is
    // replaced by an empty set of the new size.
    if (!m_walls.none())
        m_board.clearWalls();
    m_walls = Walls(m_rows, m_cols);
    const int line = m_board.gridLineWidth();
    const int width = cellSize(m_board.gridWidth(), m_cols, line);
    for (int j = 0; j < m_cols; ++j)
        m_board.setColumnWidth(j, width);
    const int height = cellSize(m_board.gridHeight(), m_rows, line);
    for (int i = 0; i < m_rows; ++i)
        m_board.setRowHeight(i, height);
}

void World::ClearWindow()
{
    for (int x = 0; x < m_cols; ++x)
        for (int y = 0; y < m_rows; ++y)
            m_board.clearCell(x, y);
}

void World::InitPrg(const Initialisations& placement)
{
    // Remakes the mark array for the size InitWindow has just set; the robot's picture and the
    // sensors read it further down.
    clearMarques();
    // The order of draws is robot, chest, then heading. Nothing keeps the two apart, so the chest
    // may land on the robot's cell.
    TirerPosition(m_xRobot, m_yRobot, placement.robotPosition);
    TirerPosition(m_xTresor, m_yTresor, placement.tresorPosition);
    // A position kept from an unrecognised keyword may lie off a smaller new board.
    keepOnBoard(m_xRobot, m_yRobot);
    keepOnBoard(m_xTresor, m_yTresor);
    // Only the keyword for a random heading uses up a draw here. An unrecognised one matches no
    // entry and leaves the heading as it was.
    for (const auto& o : orientations) {
        if (placement.orientation == o.name) {
            m_direction = o.direction < 0 ? R(4) : o.direction;
            break;
        }
    }
    // An earlier fixed board may have left this false; keyword placement always has a chest.
    m_hasTresor = true;
    finishSetUp();
}

void World::setUp(const FixedBoard& board)
{
    setSize(board.rows, board.cols);
    ClearWindow();
    // Walls of another size than the board's would be indexed wrongly, so they are refitted to the
    // size just set.
    m_walls = board.walls.rows() == m_rows && board.walls.cols() == m_cols
                  ? board.walls
                  : board.walls.resized(m_rows, m_cols);
    // Each inner edge is the east or south side of exactly one cell, so looking at sides 1 and 2
    // alone draws it once. The border is left out, as it is not an inner wall.
    for (int y = 0; y < m_rows; ++y)
        for (int x = 0; x < m_cols; ++x)
            for (int side : {1, 2})
                if (!m_walls.isBorder(x, y, side) && m_walls.has(x, y, side))
                    m_board.setWall(x, y, side, true);
    // Must come after setSize and before the loop below: setMarque checks its bounds against the
    // array's dimensions and ignores a cell outside them.
    clearMarques();
    for (int y = 0; y < m_rows; ++y)
        for (int x = 0; x < m_cols; ++x)
            if (board.marque(x, y)) {
                setMarque(x, y, -1);
                m_board.showPicture(x, y, CellPicture::Marque);
            }
    m_xRobot = static_cast<qint16>(board.robot.x());
    m_yRobot = static_cast<qint16>(board.robot.y());
    keepOnBoard(m_xRobot, m_yRobot);
    m_direction = static_cast<qint16>(board.direction & 3);
    // A chest off the board counts as no chest; its old coordinates then stay in the fields, so
    // code that reads them must check m_hasTresor first.
    m_hasTresor = board.tresor.has_value() && board.contains(board.tresor->x(), board.tresor->y());
    if (m_hasTresor) {
        m_xTresor = static_cast<qint16>(board.tresor->x());
        m_yTresor = static_cast<qint16>(board.tresor->y());
    }
    finishSetUp();
}

void World::finishSetUp()
{
    // The robot is drawn first and the chest after it, so on a shared cell the chest's picture is
    // the last one sent.
    AfficherRobotTests();
    if (m_hasTresor)
        showGround(m_xTresor, m_yTresor);
    m_arret = 0;
    m_bumped = false;
    m_moved = 0;

    // The record is rebuilt from the world's own fields, not copied from the input, so random and
    // fixed set-ups are kept in the same form, with clamped positions and drawn values already
    // settled.
    m_setUp = FixedBoard::empty(m_rows, m_cols);
    m_setUp.robot = QPoint(m_xRobot, m_yRobot);
    m_setUp.direction = m_direction & 3;
    if (m_hasTresor && m_setUp.contains(m_xTresor, m_yTresor))
        m_setUp.tresor = QPoint(m_xTresor, m_yTresor);
    for (int y = 0; y < m_rows; ++y)
        for (int x = 0; x < m_cols; ++x)
            if (marque(x, y))
                m_setUp.setMarque(x, y, true);
    m_setUp.walls = m_walls;
}

void World::TirerPosition(qint16& x, qint16& y, const QString& position)
{
    // Null for an unknown keyword and also for a Choice name, which the loop below then resolves.
    const Place* place = findPlace(position);
    for (const Choice& c : choices)
        if (position == c.name)
            place = findPlace(c.among[size_t(R(4))]);
    // An unknown keyword leaves x and y untouched and uses up no draw, which is why InitPrg clamps
    // them afterwards.
    if (!place)
        return;
    auto coord = [this](Coord rule, qint16 count) -> qint16 {
        switch (rule) {
        case Coord::First:
            return 0;
        case Coord::Last:
            return count - 1;
        case Coord::Drawn:
            break;
        }
        return R(count);
    };
    // The column is drawn before the row.
    x = coord(place->x, m_cols);
    y = coord(place->y, m_rows);
}

void World::ahead(int& x, int& y) const
{
    beside(m_direction, x, y);
}

void World::beside(int side, int& x, int& y) const
{
    // Indexed by heading, 0 north to 3 west; y grows southward, so north is -1. The result may lie
    // one cell off the board, which the margin of the mark array allows for.
    static const int dx[] = {0, 1, 0, -1};
    static const int dy[] = {-1, 0, 1, 0};
    x = m_xRobot + dx[side & 3];
    y = m_yRobot + dy[side & 3];
}

bool World::borderOn(int side) const
{
    // Worked out from the robot's position and the board size alone, without consulting m_walls.
    switch (side & 3) {
    case 0:
        return m_yRobot == 0;
    case 1:
        return m_xRobot == m_cols - 1;
    case 2:
        return m_yRobot == m_rows - 1;
    default:
        return m_xRobot == 0;
    }
}

template <Sensors::Cell cell, Sensors::Thing thing> qint16 World::look() const
{
    using Sensors::Thing;
    // Both the cell and the thing are template arguments, so each sensor row compiles to its own
    // branch only.
    if constexpr (cell == Sensors::Cell::Here) {
        if constexpr (thing == Thing::Mark)
            return marque(m_xRobot, m_yRobot) != 0 ? 1 : 0;
        else if constexpr (thing == Thing::Chest)
            return m_hasTresor && m_xRobot == m_xTresor && m_yRobot == m_yTresor ? 1 : 0;
        else
            return 0; // a cell has no wall in it
    } else {
        // The cell's value is a number of quarter turns to the right, added to the heading and
        // wrapped: heading 3 (west) plus 1 gives 0 (north).
        const int side = (m_direction + int(cell)) & 3;
        if constexpr (thing == Thing::Wall) {
            if (borderOn(side))
                return 1;
            // Walls::has also answers true for the border and for cells off its own size, so
            // isBorder is ruled out first and only inner walls count here.
            return !m_walls.isBorder(m_xRobot, m_yRobot, side) &&
                           m_walls.has(m_xRobot, m_yRobot, side)
                       ? 1
                       : 0;
        } else if constexpr (thing == Thing::Mark) {
            // A wall is thin: a mark behind an inner wall is still seen. Only the border has
            // no cell behind it.
            if (borderOn(side))
                return 0;
            int x = 0, y = 0;
            beside(side, x, y);
            return marque(x, y) != 0 ? 1 : 0;
        } else {
            if (!m_hasTresor)
                return 0;
            int x = 0, y = 0;
            beside(side, x, y);
            // Walls are not consulted, so a chest behind an inner wall is seen, as a mark is.
            return x == m_xTresor && y == m_yTresor ? 1 : 0;
        }
    }
}

template <size_t row> qint16 World::senseRow() const
{
    return look<Sensors::table[row].cell, Sensors::table[row].thing>();
}

qint16 World::sense(int sensor) const
{
    // Built at compile time: one member pointer per row of Sensors::table, in the table's order,
    // so a row number known only at run time reaches its compiled reading.
    static constexpr auto senses = []<size_t... rows>(std::index_sequence<rows...>)
    {
        return std::array<qint16 (World::*)() const, sizeof...(rows)>{&World::senseRow<rows>...};
    }
    (std::make_index_sequence<Sensors::table.size()>{});
    // The index is not range-checked: sensor must be from 0 to the table's size less one.
    return (this->*senses[size_t(sensor)])();
}

qint16 World::DevantMur() const
{
    return senseRow<Sensors::DevantMur>();
}

qint16 World::DevantMarque() const
{
    return senseRow<Sensors::DevantMarque>();
}

qint16 World::SurMarque() const
{
    return senseRow<Sensors::SurMarque>();
}

qint16 World::DevantTresor() const
{
    return senseRow<Sensors::DevantTresor>();
}

void World::showGround(int x, int y)
{
    // The chest stays where it is, and stays in sight, with a mark under it showing.
    const bool mark = marque(x, y) != 0;
    if (m_hasTresor && x == m_xTresor && y == m_yTresor)
        m_board.showPicture(x, y, mark ? CellPicture::TresorMarque : CellPicture::Tresor);
    else if (mark)
        m_board.showPicture(x, y, CellPicture::Marque);
    else
        m_board.clearCell(x, y);
}

void World::AfficherRobotTests()
{
    // The picture depends on the heading and on the mark underneath, so this must run after either
    // changes.
    m_board.showPicture(m_xRobot, m_yRobot,
                        robotPicture(m_direction, marque(m_xRobot, m_yRobot) != 0));
    // The fold over the comma operator writes the boxes in row order, each from the world itself,
    // replacing whatever value the box held.
    [this]<size_t... rows>(std::index_sequence<rows...>)
    {
        (m_sensors.setValue(int(rows), senseRow<rows>()), ...);
    }
    (std::make_index_sequence<Sensors::table.size()>{});
}

void World::Actions(const QString& act, qint16& fin)
{
    Actions(Words::actionOf(act), fin);
}

void World::Actions(std::optional<Words::Action> action, qint16& fin)
{
    // Cleared even when there is no action to perform, so bumped() speaks only of the latest call.
    m_bumped = false;
    if (action)
        perform(*action, fin);
    // perform does not draw the robot; this call shows it in its new cell or heading and brings
    // the sensor boxes up to date.
    AfficherRobotTests();
}

void World::perform(Words::Action action, qint16& fin)
{
    switch (action) {
    case Words::Action::Avancer:
        // The box decides, as the learner may have ticked it; but a robot truly facing
        // a wall bumps even with the box cleared, so it never walks off the board nor
        // through a wall.
        if (m_sensors.value(Sensors::DevantMur) != 0 || DevantMur()) {
            // Set before onBump, so the callback already sees bumped() as true. The robot stays
            // where it is and m_moved does not count the attempt.
            m_bumped = true;
            // Calling an empty std::function throws, hence the test.
            if (onBump)
                onBump();
            m_dialogs.message(QCoreApplication::translate("World", " Boum le Mur "));
            fin = -1;
        } else {
            // Must run while the fields still hold the old cell: it replaces the robot's picture
            // there with the chest, the mark or nothing.
            showGround(m_xRobot, m_yRobot);
            int x = 0, y = 0;
            ahead(x, y);
            m_xRobot = static_cast<qint16>(x);
            m_yRobot = static_cast<qint16>(y);
            ++m_moved;
        }
        break;
    case Words::Action::ADroite:
        // Wraps from 3 (west) to 0 (north).
        m_direction = static_cast<qint16>((m_direction + 1) % 4);
        break;
    case Words::Action::DeposerMarque:
        // The value is stored before Actions redraws the robot, whose picture shows whether a mark
        // lies under it. Laying a second mark changes nothing.
        setMarque(m_xRobot, m_yRobot, -1);
        m_board.showPicture(m_xRobot, m_yRobot, CellPicture::Marque);
        break;
    case Words::Action::EnleverMarque:
        setMarque(m_xRobot, m_yRobot, 0);
        m_board.clearCell(m_xRobot, m_yRobot);
        break;
    }
}

int World::marqueIndex(int x, int y) const
{
    // Rows -1..Rows and columns -1..Cols of the board the marks were made for.
    if (x < -1 || y < -1 || x > m_marquesCols - 2 || y > m_marquesRows - 2)
        return -1;
    // The + 1 on each coordinate makes room for the margin. On a board of 10 columns the array is
    // 12 wide: (-1, -1) is index 0 and (0, 0) is 1 * 12 + 1 = 13.
    return (y + 1) * m_marquesCols + (x + 1);
}

qint16 World::marque(int x, int y) const
{
    const int i = marqueIndex(x, y);
    // Beyond the margin there is no element to read, so the answer is no mark.
    return i < 0 ? 0 : m_marques[static_cast<size_t>(i)];
}

void World::setMarque(int x, int y, qint16 value)
{
    // The margin stays 0, so any neighbour of a board cell reads as no mark.
    if (x < 0 || y < 0 || x >= m_marquesCols - 2 || y >= m_marquesRows - 2)
        return;
    m_marques[static_cast<size_t>(marqueIndex(x, y))] = value;
}

void World::clearMarques()
{
    // Two more than the board each way, for the margin on both sides. These dimensions are stored
    // apart from m_rows and m_cols because setSize changes those first.
    m_marquesRows = m_rows + 2;
    m_marquesCols = m_cols + 2;
    m_marques.assign(static_cast<size_t>(m_marquesRows) * static_cast<size_t>(m_marquesCols), 0);
}

void World::keepOnBoard(qint16& x, qint16& y) const
{
    // For 10 columns, 14 becomes 9 and -3 becomes 0. The outer max also gives 0 when the board has
    // no cells yet.
    x = static_cast<qint16>(std::max(0, std::min<int>(x, m_cols - 1)));
    y = static_cast<qint16>(std::max(0, std::min<int>(y, m_rows - 1)));
}

World::State World::state() const
{
    // The values are matched by position, so their order must follow the fields of State. The
    // marks are copied with their margin, as restore indexes them the same way.
    return {m_xRobot, m_yRobot, m_direction, m_bumped, m_moved, m_marques};
}

void World::restore(const State& state)
{
    // A state of another board would put the robot off this one.
    if (state.marques.size() != m_marques.size())
        return;
    for (int y = 0; y < m_rows; ++y)
        for (int x = 0; x < m_cols; ++x) {
            const size_t i = static_cast<size_t>(marqueIndex(x, y));
            const bool robotWas = x == m_xRobot && y == m_yRobot;
            const bool robotIs = x == state.xRobot && y == state.yRobot;
            // Cells with an unchanged mark are skipped, except the one the robot leaves, which
            // must lose its picture, and the one it returns to.
            if (m_marques[i] == state.marques[i] && !robotWas && !robotIs)
                continue;
            m_marques[i] = state.marques[i];
            if (m_hasTresor && x == m_xTresor && y == m_yTresor)
                m_board.showPicture(x, y, CellPicture::Tresor);
            else if (m_marques[i])
                m_board.showPicture(x, y, CellPicture::Marque);
            else
                m_board.clearCell(x, y);
        }
    // Assigned only after the loop, which needs the old position to find the cell to repaint. The
    // robot is then drawn last, over its cell.
    m_xRobot = state.xRobot;
    m_yRobot = state.yRobot;
    m_direction = state.direction;
    m_bumped = state.bumped;
    m_moved = state.moved;
    AfficherRobotTests();
}

void World::setRobot(qint16 x, qint16 y, qint16 direction)
{
    // Nothing is drawn or clamped here: the caller gives a cell on the board and calls
    // AfficherRobotTests to show it. The recorded set-up and the bump flag stay as they were.
    m_xRobot = x;
    m_yRobot = y;
    m_direction = direction;
    m_moved = 0;
}

void World::setTresor(qint16 x, qint16 y)
{
    // Moves the coordinates only, without drawing; m_hasTresor still decides whether the sensors
    // take the chest into account.
    m_xTresor = x;
    m_yTresor = y;
}
