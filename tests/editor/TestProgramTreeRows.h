#pragma once

#include <QObject>

// The rows a program's view shows, kept up to date change by change.
class TestProgramTreeRows : public QObject {
    Q_OBJECT
private slots:
    void rowsFollowEdits();
    void closedBlocks_data();
    void closedBlocks();
    void randomEditsAndClosings();
    void deepNesting();
};
