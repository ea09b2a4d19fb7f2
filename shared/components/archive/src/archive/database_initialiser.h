#pragma once

#include <QString>
#include <QtGlobal>

namespace Archive {

// How a database is stored, as the application describes it.
struct DatabaseInitialiser {
    QString name;
    // One file rather than a folder of array files.
    bool singleFile = false;
    // Binary rather than text object streams.
    bool binary = true;
    // File suffixes without the dot.
    QString binarySuffix;
    QString textSuffix;
    // The marker file inside a database folder.
    QString markerFileName;
    // The stream version written when saving.
    quint16 version = 0;
    // Auto-save delays in milliseconds; 2147483647 disables a timer.
    qint32 autoSaveDelay = 0;
    qint32 autoSaveLongestDelay = 0;
    // Not read by the database.
    quint16 reserved = 0;
    // Every save flushes the written files, not only forced saves.
    bool flush = true;
};

// One array of a database; a list of them ends with the id 0xFFFFFFFF.
struct ArrayInitialiser {
    unsigned int id = 0xFFFFFFFFu;
    // The array's options word: bit 31 binary stream, bits 0 to 29 objects
    // per file (0x3FFFFFFF: never stored).
    unsigned int options = 0x80000000u;
    QString name;
    // Object ids run from 0 to capacity - 1.
    quint64 capacity = 0;
};

} // namespace Archive
