#pragma once

#include <QStringList>

// What a school's IT sets for every account of a machine (in /etc/xdg/quimbol/quimbol.conf,
// which Qt's settings read after the user's own file) or a user for themselves.
namespace SchoolSettings {

// "mode=eleve": the teacher's entries are hidden. Set for the whole machine, no user's own
// settings can undo it; "mode=enseignant", the default, shows everything.
bool pupilMode();
// "exercices/dossiers": the folders of the school's own exercises, listed in the menu after
// the shipped ones; by default /usr/share/quimbol/exercices and /etc/quimbol/exercices.
QStringList exerciseFolders();

} // namespace SchoolSettings
