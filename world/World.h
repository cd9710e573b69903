#pragma once

#include "BoardView.h"
#include "Dialogs.h"
#include "FixedBoard.h"
#include "Initialisations.h"
#include "ProgramWords.h"
#include "Random.h"
#include "SensorBoxes.h"
#include "Sensors.h"
#include "Walls.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

// The robot's world: board size, robot, treasure, marks and the stop flag, with the
// set-up operations, the sensors and the four actions. Shows itself only through
// BoardView and SensorBoxes.
class World {
public:
    World(Random& random, Dialogs& dialogs, BoardView& board, SensorBoxes& sensors);

    // New random board size and cell sizes.
    void InitWindow();
    // Clears every cell of the board.
    void ClearWindow();
    // Clears the marks, places robot and treasure, sets the heading, draws, resets Arret.
    void InitPrg(const Initialisations& placement);
    void TirerPosition(qint16& x, qint16& y, const QString& position);
    // Sets up a board described whole, in place of the three random draws: its size, the
    // cells cleared, its walls and marks, robot and chest placed, drawn, Arret reset.
    void setUp(const FixedBoard& board);
    // The board as last set up, before anything ran on it.
    const FixedBoard& setUpBoard() const { return m_setUp; }

    // What a sensor of the table reads now, 1 or 0, as its row says it looks.
    qint16 sense(int sensor) const;
    qint16 DevantMur() const;
    qint16 DevantMarque() const;
    qint16 SurMarque() const;
    qint16 DevantTresor() const;
    // Redraws the robot and refreshes every sensor box.
    void AfficherRobotTests();
    // Performs the action a node text names, if any, and shows the result; sets fin to
    // -1 when the run must stop (a bump).
    void Actions(const QString& act, qint16& fin);
    // The same for an action already told from its text.
    void Actions(std::optional<Words::Action> action, qint16& fin);

    // -1 or 0 for the cell (x, y); the one-cell margin around the board reads 0.
    qint16 marque(int x, int y) const;

    qint16 Rows() const { return m_rows; }
    qint16 Cols() const { return m_cols; }
    qint16 XRobot() const { return m_xRobot; }
    qint16 YRobot() const { return m_yRobot; }
    qint16 Direction() const { return m_direction; }
    // The draws the world places with.
    Random& random() const { return m_random; }
    qint16 XTresor() const { return m_xTresor; }
    qint16 YTresor() const { return m_yTresor; }
    // False on a fixed board without a chest: "Devant Tresor" is then never true.
    bool hasTresor() const { return m_hasTresor; }
    const Walls& walls() const { return m_walls; }

    // The stop flag: -1 when the run must stop.
    qint16& Arret() { return m_arret; }
    qint16 Arret() const { return m_arret; }
    // True when the last action was a forward move into a wall or the border. It stops the run
    // through Arret, as "Stop" does; this tells the two endings apart.
    bool bumped() const { return m_bumped; }
    // Cells the robot has moved forward since the board was set up.
    int moved() const { return m_moved; }
    // Told when the robot bumps, before the bump's message box: whoever shows the run's
    // state can say so while the box is up.
    std::function<void()> onBump;

    // What a run changes on a board: the robot, its heading, the marks, the distance gone and
    // a bump. The size, walls and chest stay as set up.
    struct State {
        qint16 xRobot = 0;
        qint16 yRobot = 0;
        qint16 direction = 0;
        bool bumped = false;
        int moved = 0;
        std::vector<qint16> marques;
        friend bool operator==(const State&, const State&) = default;
    };
    State state() const;
    // Puts a state of this same board back and draws it, the sensor boxes included; Arret
    // is left as it is.
    void restore(const State& state);

    // Sets a scene directly: for tests and benchmarks, and to draw a tried board over
    // the same scene again.
    void setRobot(qint16 x, qint16 y, qint16 direction);
    void setTresor(qint16 x, qint16 y);

    BoardView& board() { return m_board; }
    SensorBoxes& sensors() { return m_sensors; }

private:
    void perform(Words::Action action, qint16& fin);
    // R(n): a fresh draw, 0 to n - 1.
    qint16 R(int n);
    // The cell ahead of the robot.
    void ahead(int& x, int& y) const;
    // The cell next to the robot's on that side (a heading).
    void beside(int side, int& x, int& y) const;
    // Whether the board's border runs along that side of the robot's cell.
    bool borderOn(int side) const;
    // One sensor's reading, told at compile time what its row says: the refresh after every
    // action costs no more than four hand-written sensors did.
    template <Sensors::Cell cell, Sensors::Thing thing> qint16 look() const;
    template <size_t row> qint16 senseRow() const;
    int marqueIndex(int x, int y) const;
    void setMarque(int x, int y, qint16 value);
    // Recreates the marks, all 0, for the current board.
    void clearMarques();
    void keepOnBoard(qint16& x, qint16& y) const;
    // The board's size and its cells' sizes, with no wall inside.
    void setSize(int rows, int cols);
    // Draws what lies on a cell the robot is not on: the chest, a mark, both, or nothing.
    void showGround(int x, int y);
    // What InitPrg and setUp leave: the sensors, the chest, Arret, and the board kept.
    void finishSetUp();

    Random& m_random;
    Dialogs& m_dialogs;
    BoardView& m_board;
    SensorBoxes& m_sensors;

    qint16 m_rows = 0;
    qint16 m_cols = 0;
    qint16 m_xRobot = 0;
    qint16 m_yRobot = 0;
    qint16 m_direction = 0;
    qint16 m_xTresor = 0;
    qint16 m_yTresor = 0;
    bool m_hasTresor = true;
    qint16 m_arret = 0;
    bool m_bumped = false;
    int m_moved = 0;
    Walls m_walls;
    FixedBoard m_setUp;
    std::vector<qint16> m_marques; // (Rows + 2) x (Cols + 2), row by row, margin included
    int m_marquesRows = 2;         // the size m_marques was made for, margin included
    int m_marquesCols = 2;
};
