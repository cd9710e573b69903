#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The exercise files a school keeps in its own folders, read for the menu.
struct SchoolExercise {
    QString path;
    // The exercise's title and id, when the file holds one.
    QString title;
    QString id;
    // Why the file cannot be opened, as the reader says it; empty when it can.
    QString error;

    bool readable() const { return error.isEmpty(); }
};

namespace SchoolExercises {

// The program files right in those folders, all in the order of their file names ("ex2"
// before "ex10"); a missing or unreadable folder gives none.
QList<SchoolExercise> read(const QStringList& folders);

} // namespace SchoolExercises
