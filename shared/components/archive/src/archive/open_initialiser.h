#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <map>
#include <set>

class ProgressHandler;

namespace Archive {

struct Notifier;

// What Database::open opens and what it reports back. The versions and, for
// an existing database, the metadata are filled in by the open.
struct OpenInitialiser {
    // The database folder, or the single file.
    QString path;
    // The highest stream version the reader accepts.
    quint16 maxVersion = 0;
    // Open what is at the path; false starts a new database there.
    bool existing = true;
    // The callbacks to install after a successful open; may be null.
    Notifier const* notifier = nullptr;
    // May be null.
    ProgressHandler* progress = nullptr;
    // For each stream version met, the ids of the arrays read from data of that version.
    std::map<unsigned short, std::set<unsigned int>> versions;
    // For a new database the bytes to store with it; for an existing one
    // replaced by the bytes stored with it.
    QByteArray metadata;
};

} // namespace Archive
