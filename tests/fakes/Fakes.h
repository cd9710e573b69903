/*
 * Stands in for random draws, event pumping, dialogs, the board view and the sensor boxes, so that
 * code using them runs without windows or waiting. A test fills the queues first, runs the code,
 * then compares what the public fields recorded. Answers leave their queue in order, and an empty
 * queue gives a fixed default, so a forgotten answer acts as a cancel or as 0.0. The file dialogs
 * share one queue of paths, which must therefore be filled in the order the dialogs come up.
 */
#pragma once

// Test doubles for the services the core needs: scripted, recording, never blocking.

#include "BoardView.h"
#include "Dialogs.h"
#include "EventPump.h"
#include "Random.h"
#include "SensorBoxes.h"
#include "Sensors.h"

#include <QMap>
#include <QPair>
#include <QQueue>
#include <QStringList>
#include <set>

#include <array>
#include <functional>
#include <tuple>

class ScriptedRandom final : public Random {
public:
    // With just 0.5 queued, the first draw gives 0.5 and the later ones 0.0.
    QQueue<double> values;
    double next() override { return values.isEmpty() ? 0.0 : values.dequeue(); }
};

class CountingEventPump final : public EventPump {
public:
    int processed = 0;
    // The milliseconds asked for, in call order; nothing really waits.
    QList<int> sleeps;
    // Runs at each processEvents, as a click queued meanwhile would.
    std::function<void()> onProcess;
    void processEvents() override
    {
        // Counted before the hook runs, so onProcess can read processed and act at, say, the third
        // call.
        ++processed;
        if (onProcess)
            onProcess();
    }
    void sleep(int ms) override { sleeps.append(ms); }
};

class RecordingDialogs : public Dialogs {
public:
    QStringList messages;
    QList<QPair<QString, QString>> prompts; // prompt, title
    QQueue<QString> answers;
    QStringList questions;
    QQueue<Answer> replies;  // "Annuler" when none is queued
    QQueue<QString> paths;   // for the file dialogs; cancelled when none is queued
    QStringList fileDialogs; // "open" or "save", in order
    // Told of each message as its box would come up.
    std::function<void(const QString&)> onMessage;
    void message(const QString& text) override
    {
        // Recorded before the hook runs, so onMessage finds its own text last in messages.
        messages.append(text);
        if (onMessage)
            onMessage(text);
    }
    QString input(const QString& prompt, const QString& title) override
    {
        prompts.append({prompt, title});
        return answers.isEmpty() ? QString() : answers.dequeue();
    }
    Answer question(const QString& text) override
    {
        questions.append(text);
        return replies.isEmpty() ? Answer::Annuler : replies.dequeue();
    }
    QString openFileName() override
    {
        fileDialogs.append(QStringLiteral("open"));
        return paths.isEmpty() ? QString() : paths.dequeue();
    }
    QString saveFileName() override
    {
        fileDialogs.append(QStringLiteral("save"));
        return paths.isEmpty() ? QString() : paths.dequeue();
    }
    // "document: title | filter | suggested path", "open document: title | filter" and
    // "folder: title".
    QString saveDocumentName(const QString& title, const QString& filter,
                             const QString& suggested) override
    {
        // One arg() call fills the three markers in a single pass, so a "%2" inside a title is
        // left alone.
        fileDialogs.append(QStringLiteral("document: %1 | %2 | %3").arg(title, filter, suggested));
        return paths.isEmpty() ? QString() : paths.dequeue();
    }
    QString openDocumentName(const QString& title, const QString& filter) override
    {
        fileDialogs.append(QStringLiteral("open document: %1 | %2").arg(title, filter));
        return paths.isEmpty() ? QString() : paths.dequeue();
    }
    QString folderName(const QString& title) override
    {
        fileDialogs.append(QStringLiteral("folder: ") + title);
        return paths.isEmpty() ? QString() : paths.dequeue();
    }
};

class RecordingBoard final : public BoardView {
public:
    int rows = 0;
    int cols = 0;
    QMap<int, int> columnWidths;
    QMap<int, int> rowHeights;
    QMap<QPair<int, int>, CellPicture> cells; // (x, y) -> picture; absent = empty
    int width = 6375;
    int height = 4455;
    int lineWidth = 2;

    // Only the numbers are recorded: pictures and walls from an earlier grid stay until they are
    // cleared.
    void setGridSize(int r, int c) override
    {
        rows = r;
        cols = c;
    }
    void setColumnWidth(int col, int w) override { columnWidths[col] = w; }
    void setRowHeight(int row, int h) override { rowHeights[row] = h; }
    int gridWidth() const override { return width; }
    int gridHeight() const override { return height; }
    int gridLineWidth() const override { return lineWidth; }
    void showPicture(int x, int y, CellPicture p) override
    {
        // Empty is kept as absence, so cells can be compared with a map of the occupied cells
        // alone; at() turns absence back into Empty.
        if (p == CellPicture::Empty)
            cells.remove({x, y});
        else
            cells[{x, y}] = p;
    }
    void clearCell(int x, int y) override { cells.remove({x, y}); }
    std::set<std::tuple<int, int, int>> walls; // (x, y, side) as the world gave them
    void setWall(int x, int y, int side, bool present) override
    {
        if (present)
            walls.insert({x, y, side});
        else
            walls.erase({x, y, side});
    }
    void clearWalls() override { walls.clear(); }
    CellPicture at(int x, int y) const { return cells.value({x, y}, CellPicture::Empty); }
};

class FakeSensorBoxes final : public SensorBoxes {
public:
    // The braces zero the values, so a sensor no test has set reads 0.
    Sensors::PerSensor<int> values{};
    int value(int s) const override { return values[size_t(s)]; }
    void setValue(int s, int v) override { values[size_t(s)] = v; }
};
