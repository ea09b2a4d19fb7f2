#include "persistent_recent_files.h"

#include "gorvik_widgets/settings/versioned_settings.h"

#include <QFileInfo>
#include <QVariant>

PersistentRecentFiles::PersistentRecentFiles(QString const& keyPrefix, unsigned int maximum, QObject* parent)
    : PersistentRecentFiles(VersionedSettings::get(), keyPrefix, maximum, parent)
{
}

PersistentRecentFiles::PersistentRecentFiles(VersionedSettings* settings, QString const& keyPrefix,
                                             unsigned int maximum, QObject* parent)
    : RecentFiles(maximum, parent)
    , m_settings(settings)
    , m_keyPrefix(keyPrefix)
{
}

PersistentRecentFiles::~PersistentRecentFiles() = default;

void PersistentRecentFiles::initialise()
{
    QStringList& list = paths();
    list.clear();
    for (unsigned int position = 1; position <= maximum(); ++position) {
        QVariant const stored = m_settings->value(positionKey(position), QVariant(), true);
        // Vanished files and foreign values are skipped; the list closes up.
        if (stored.type() == QVariant::String && QFileInfo::exists(stored.toString()))
            list.append(stored.toString());
    }
}

void PersistentRecentFiles::prependPath(QString const& path)
{
    RecentFiles::prependPath(path);
    updatePersistentStore();
}

bool PersistentRecentFiles::removePath(QString const& path)
{
    if (!RecentFiles::removePath(path))
        return false;
    updatePersistentStore();
    return true;
}

void PersistentRecentFiles::clear()
{
    RecentFiles::clear();
    updatePersistentStore();
}

QString PersistentRecentFiles::positionKey(unsigned int position) const
{
    // Both arguments in one pass, so that a '%' in the prefix stays as it is.
    return tr("%1%2").arg(m_keyPrefix, QString::number(position));
}

void PersistentRecentFiles::updatePersistentStore()
{
    unsigned int position = 1;
    for (QString const& path : getFilePaths())
        m_settings->setValue(positionKey(position++), path);
    // Older versions lose the freed keys too, or they would be inherited again.
    for (; position <= maximum(); ++position)
        m_settings->remove(positionKey(position), true);
}
