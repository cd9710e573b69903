#pragma once

#include "BoardView.h"
#include "Dialogs.h"
#include "EventPump.h"
#include "SensorBoxes.h"
#include "Sensors.h"

#include <array>

// What a world and an interpreter need to run unseen: a board that shows nothing, a
// message box that shows nothing (the world itself remembers a bump), a pump that
// never waits, and sensor boxes that only store, since the conditions read them.
class HeadlessServices final : public BoardView,
                               public SensorBoxes,
                               public Dialogs,
                               public EventPump {
public:
    void setGridSize(int, int) override {}
    void setColumnWidth(int, int) override {}
    void setRowHeight(int, int) override {}
    // The execution window's grid, so the cell sizes come out as there.
    int gridWidth() const override { return 6375; }
    int gridHeight() const override { return 4455; }
    int gridLineWidth() const override { return 2; }
    void showPicture(int, int, CellPicture) override {}
    void clearCell(int, int) override {}

    int value(int sensor) const override { return m_boxes[size_t(sensor)]; }
    void setValue(int sensor, int value) override { m_boxes[size_t(sensor)] = value; }

    void message(const QString&) override {}
    QString input(const QString&, const QString&) override { return {}; }
    Answer question(const QString&) override { return Answer::Annuler; }
    QString openFileName() override { return {}; }
    QString saveFileName() override { return {}; }

    void processEvents() override {}
    void sleep(int) override {}

private:
    Sensors::PerSensor<int> m_boxes{};
};
