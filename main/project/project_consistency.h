#pragma once

#include <QStringList>

// Checks that the references between a loaded project's fixtures, fixture
// types, layers and groups agree: every fixture's type, layer and group
// exist, its layer lists it, and every fixture a layer or group lists
// exists. Used on every project that is opened, after its older layouts
// have been converted, before the user works on it. Reads the current
// database on the GUI thread.
class ProjectConsistency
{
public:
    ProjectConsistency() = delete;

    // One translated line per kind of fault found, with its count; empty
    // when everything agrees.
    static QStringList problems();
};
