#pragma once

#include <QStringList>

// Checks that the references between a loaded project's fixtures, layers
// and groups agree: every fixture's layer and group exist and list it, and
// every fixture a layer or group lists exists. Used on a working folder
// recovered after a crash, before the user works on it. Reads the current
// database on the GUI thread.
class ProjectConsistency
{
public:
    ProjectConsistency() = delete;

    // One translated line per kind of fault found, with its count; empty
    // when everything agrees.
    static QStringList problems();
};
