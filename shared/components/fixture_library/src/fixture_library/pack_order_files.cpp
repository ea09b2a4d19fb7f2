/*
 * Keeps the pack order and the pack preferences in two files, both handled the same way. A save
 * compares the value with the remembered one, replaces the file, remembers the value and then
 * flushes the disk; a load forgets the remembered value first and sets it again only if the file
 * could be read. The two templates do the file work and leave the XML to the streamer they are
 * given.
 */
#include "pack_order_files.h"

#include "fixture_pack_order_streamer.h"
#include "fixture_pack_preference_streamer.h"

#include <QFile>
#include <QSaveFile>

QString const PackOrderFiles::packOrderFileName = QStringLiteral("pack_order.xml");
QString const PackOrderFiles::packPreferencesFileName = QStringLiteral("pack_preferences.xml");

namespace {

// Replaces the file in one step, so a failed write leaves the previous file.
template <typename S> bool writeDocument(QString const& path, S streamer, typename S::type const& value)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (!streamer.save(&file, value)) {
        file.cancelWriting();
        return false;
    }
    // commit moves the temporary file into place and also reports earlier write errors, so success
    // is known only from its result.
    return file.commit();
}

template <typename S> bool readDocument(QString const& path, S streamer, typename S::type& value)
{
    QFile file(path);
    // An empty file is treated like a missing one: nothing is parsed and the target stays as it
    // was.
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text) || file.size() == 0)
        return false;
    // A fault part way keeps what was read before it.
    streamer.load(&file, value);
    return true;
}

} // namespace

PackOrderFiles::PackOrderFiles(QString workingFolder, DiskFlusher flushDisk)
    : m_workingFolder(std::move(workingFolder))
    , m_flushDisk(std::move(flushDisk))
{
}

void PackOrderFiles::savePackOrder(std::vector<FixturePackId> const& order, ProgressHandler& progress) const
{
    // The remembered order starts empty, so saving an empty order before anything was loaded or
    // saved creates no file.
    if (order == m_savedPackOrder)
        return;
    // The caller is not told of a failure; savedPackOrder still giving the earlier order is the
    // only sign of it.
    if (!writeDocument(m_workingFolder + QLatin1Char('/') + packOrderFileName, FixturePackOrderStreamer(), order))
        return;
    m_savedPackOrder = order;
    // The flusher may be empty, and calling an empty std::function would throw.
    if (m_flushDisk)
        m_flushDisk(progress);
}

void PackOrderFiles::loadPackOrder(std::vector<FixturePackId>& order)
{
    // Forgetting first means that after a failed load the next save of a non-empty order writes
    // the file.
    m_savedPackOrder.clear();
    // The caller's whole vector is remembered, including ids it held before the call, so it should
    // be passed in empty for the memory to match the file.
    if (readDocument(m_workingFolder + QLatin1Char('/') + packOrderFileName, FixturePackOrderStreamer(), order))
        m_savedPackOrder = order;
}

void PackOrderFiles::savePackPrefs(
    std::map<FixTemplateKey, FixturePackId> const& prefs, ProgressHandler& progress) const
{
    if (prefs == m_savedPackPreferences)
        return;
    // Saving and loading both name currentStreamVersion, so the two sides have to change together.
    if (!writeDocument(m_workingFolder + QLatin1Char('/') + packPreferencesFileName,
            FixturePackPreferenceStreamer(FixturePackPreferenceStreamer::currentStreamVersion), prefs))
        return;
    m_savedPackPreferences = prefs;
    if (m_flushDisk)
        m_flushDisk(progress);
}

void PackOrderFiles::loadPackPrefs(std::map<FixTemplateKey, FixturePackId>& prefs)
{
    m_savedPackPreferences.clear();
    if (readDocument(m_workingFolder + QLatin1Char('/') + packPreferencesFileName,
            FixturePackPreferenceStreamer(FixturePackPreferenceStreamer::currentStreamVersion), prefs))
        m_savedPackPreferences = prefs;
}
