#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// A class folder as a school's server collects it: the pupils' program files right in it,
// or one level down in one folder a pupil, or both. Only read, never written: nothing is
// ever created or changed in the pupils' folders.
namespace ClassFolder {

// One entry the check shows a row for: a program file, or what stands in one's place.
struct Entry {
    // The name as the system knows it, byte for byte, so that a name that is not UTF-8
    // (from a USB stick, a Windows archive) still opens the right file.
    QByteArray nativePath;
    // The same, for reading: bytes that are not UTF-8 shown as "�".
    QString path;
    QString fileName;
    // The pupil's folder in the class folder; empty for a file right in it.
    QString pupilFolder;
    // Why it is not read (a link out of the folder, a pipe, a folder too deep…); empty
    // when it can be.
    QString skipped;
    // Empty for a pupil's folder holding no program file: a pupil who handed nothing in.
    bool empty = false;
};

// Every entry, in the order the system lists them; entries not named as program files
// (hidden ones, a pupil's notes) are left out, a pupil's folder and its subfolders aside.
QList<Entry> scan(const QString& folder);

// A file's bytes and its date, or why they cannot be read, in French.
struct Loaded {
    std::optional<QByteArray> bytes;
    QDateTime modified;
    QString error;
};
Loaded load(const Entry& entry);

// Whether path lies in folder or below it, links followed: nothing the program writes
// (a CSV, a PDF) goes among the pupils' files.
bool holds(const QString& folder, const QString& path);
// Why a file the teacher chose to write there is refused, in French.
QString writeRefusal(const QString& path);

} // namespace ClassFolder
