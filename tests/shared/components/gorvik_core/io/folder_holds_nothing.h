#pragma once

// Whether a read left nothing where it was to make something: the folder
// is missing, or empty of every kind of entry (hidden ones included).
// Header only, for the archive tests.

#include <QDir>
#include <QFileInfo>
#include <QString>

inline bool holdsNothing(QString const& folder)
{
    return !QFileInfo::exists(folder)
        || QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}
