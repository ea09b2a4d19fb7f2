#pragma once

#include <QDir>
#include <QString>

// Checks shared by the pack folder and bundle operations of FixturePack.
namespace FixturePackFolder {

// A name that stays inside the folder it is joined to: not empty, not "." or
// "..", without a path separator of any platform.
bool isBareFileName(QString const& name);

// Whether a pack's folder was set and exists; the default folder (the current
// directory) was never set.
bool isSet(QDir const& folder);

} // namespace FixturePackFolder
