#pragma once

#include <QString>

// Who is at the machine: the name the pupil typed, kept in the user's settings. On a login
// the whole class shares, each pupil's ticks go with that name, not with the account.
namespace PupilSettings {

// Empty when none was given.
QString name();
void setName(const QString& name);
// The question "Ton prénom et ton nom :" was asked (its answer may have been empty).
bool asked();

// The settings key of something that belongs to the pupil at the machine: under the
// pupil's name when there is one, so that one shared account keeps each pupil's apart.
QString keyFor(const QString& key);

} // namespace PupilSettings
