#pragma once

#include <QList>
#include <QString>

// The guide's pages, compiled into the program: French HTML under ":/guide", with their
// pictures, and the contents list in reading order.
namespace GuidePages {

struct Entry {
    QString page;  // "construire.html"
    QString title; // "Construire un programme"
};

// The folder the pages are read from, for a text browser's search path.
QString folder();
QList<Entry> contents();

} // namespace GuidePages
