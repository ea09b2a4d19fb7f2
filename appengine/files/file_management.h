#pragma once

class QString;

// The application's folders: user and system data, caches, temporary files
// and the resources that ship beside the program, with the fixture-pack and
// firmware folders derived from them. Paths come without a trailing
// separator; a standard location the platform does not provide gives an
// empty string. Nothing is created. Callable from any thread once the
// application's names are set.
class FileManagement
{
public:
    FileManagement() = delete;

    static QString userDataPath();
    static QString systemDataPath();
    static QString cachePath();
    static QString tempPath();
    // The folder "Resources" beside the program's own folder; the flag (once
    // a choice between two places) no longer changes the result.
    static QString resourcesPath(bool forFirmware);

    // Returns at once: the file system needs no explicit flush here. Safe on
    // any thread; the fixture pack manager waits for it on a worker thread.
    static void flushFiles();

    // The base of the disk fixture library's working folder.
    static QString _packsWorkingPath();
    // The fixture packs that ship with the application.
    static QString _builtinPacksPath();
    static QString _factoryFwPath();
    // Firmware images of the data-distribution units.
    static QString _quibFwPath();
    static QString _resourcesPath();
};
