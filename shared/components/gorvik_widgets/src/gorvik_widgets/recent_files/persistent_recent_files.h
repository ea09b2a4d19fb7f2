#pragma once

#include "recent_files.h"

class VersionedSettings;

// A recent-file list kept in the versioned settings: the path at position i
// (1-based) under the key prefix followed by i, with no gaps and no keys left
// beyond the last path. GUI thread only.
class PersistentRecentFiles : public RecentFiles
{
    Q_OBJECT

public:
    // Kept in the process-wide settings.
    PersistentRecentFiles(QString const& keyPrefix, unsigned int maximum, QObject* parent = nullptr);
    // Kept in the given settings, which must outlive the list.
    PersistentRecentFiles(VersionedSettings* settings, QString const& keyPrefix, unsigned int maximum,
                          QObject* parent = nullptr);
    ~PersistentRecentFiles() override;

    // Replaces the list with the stored paths whose files still exist, in
    // order, inheriting from older versions. Emits nothing.
    void initialise();

    void prependPath(QString const& path) override;
    bool removePath(QString const& path) override;
    // Rewrites the store even when the list was already empty.
    void clear() override;

private:
    QString positionKey(unsigned int position) const;
    void updatePersistentStore();

    VersionedSettings* m_settings;
    QString m_keyPrefix;
};
