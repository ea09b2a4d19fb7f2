#pragma once

#include <halcyte_objects/fixture_pack/fixture_pack_id.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QString>

#include <functional>
#include <map>
#include <vector>

class ProgressHandler;

// The disk library's pack order and pack preferences, kept as
// "pack_order.xml" and "pack_preferences.xml" in the pack working folder.
// Remembers what it last wrote or read so that saving an unchanged value
// touches nothing; a value counts as saved only once its file has been
// written in full, so a failed write is tried again on the next save.
class PackOrderFiles
{
public:
    // Pushes written files to the disk; called after every successful write.
    using DiskFlusher = std::function<void(ProgressHandler&)>;

    static QString const packOrderFileName;
    static QString const packPreferencesFileName;

    PackOrderFiles(QString workingFolder, DiskFlusher flushDisk);

    // Writes the order when it differs from the remembered one.
    void savePackOrder(std::vector<FixturePackId> const& order, ProgressHandler& progress) const;
    // Appends the file's ids to the order; a missing, empty or unreadable
    // file adds nothing. Ids read before a fault in the file are kept.
    void loadPackOrder(std::vector<FixturePackId>& order);

    void savePackPrefs(std::map<FixTemplateKey, FixturePackId> const& prefs, ProgressHandler& progress) const;
    void loadPackPrefs(std::map<FixTemplateKey, FixturePackId>& prefs);

    std::vector<FixturePackId> const& savedPackOrder() const { return m_savedPackOrder; }
    std::map<FixTemplateKey, FixturePackId> const& savedPackPreferences() const { return m_savedPackPreferences; }

private:
    QString m_workingFolder;
    DiskFlusher m_flushDisk;
    mutable std::vector<FixturePackId> m_savedPackOrder;
    mutable std::map<FixTemplateKey, FixturePackId> m_savedPackPreferences;
};
