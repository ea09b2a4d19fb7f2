#include "session_archive_detail.h"

namespace SessionArchive::Detail {

namespace {

// Every array is transient (never written to or read from files) and
// auto-save is off: the session database lives in memory only.
constexpr unsigned int kTransient = 0x3FFFFFFFu;
constexpr qint32 kNever = 0x7FFFFFFF;

Initialisers makeInitialisers()
{
    Initialisers made;
    Archive::DatabaseInitialiser& p = made.properties;
    p.name = QStringLiteral("SessionArchive");
    p.singleFile = true;
    p.binary = true;
    // The database adds the dot to its suffixes: the files would be .qsa and .qsat.
    p.binarySuffix = QStringLiteral("qsa");
    p.textSuffix = QStringLiteral("qsat");
    p.markerFileName = QStringLiteral("session_archive_detail");
    p.version = 0;
    p.autoSaveDelay = kNever;
    p.autoSaveLongestDelay = kNever;
    p.reserved = 0;
    p.flush = true;
    made.arrays = {
        {fixtureLibraryArray, kTransient, QString(), 1},
        {mirroredArray, kTransient, QString(), 65535},
        {notificationSettingsArray, kTransient, QString(), 1},
        {0xFFFFFFFFu, 0, QString(), 0},
    };
    return made;
}

} // namespace

Initialisers getInitialisers()
{
    static Initialisers const initialisers = makeInitialisers();
    return initialisers;
}

} // namespace SessionArchive::Detail
