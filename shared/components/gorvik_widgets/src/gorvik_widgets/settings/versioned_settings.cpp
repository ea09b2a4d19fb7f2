/*
 * Maps every key into the running version's group of one QSettings store and falls back to the
 * groups of older versions. startUp() settles the group name and gathers the older groups once per
 * construction, and later calls work from that list. Reads that inherit walk it through
 * forEachInheritedGroup(), and value() and childKeys() write what they find into the running
 * version's group, so even a const read can change the store.
 */
#include "versioned_settings.h"

#include <QCoreApplication>
#include <QSet>
#include <QSettings>

namespace {

QString const kClearSettingsOnStartup = QStringLiteral("ClearSettingsOnStartup");
QString const kInheritsOlderVersions = QStringLiteral("InheritsOlderVersions");

VersionedSettings* g_instance = nullptr;

} // namespace

VersionedSettings::VersionedSettings(SoftwareVersion const& version, QObject* parent)
    : QObject(parent)
    , m_settings(std::make_unique<QSettings>())
    , m_version(version)
{
    startUp();
}

VersionedSettings::VersionedSettings(QString const& organisation, QString const& application,
                                     SoftwareVersion const& version, QObject* parent)
    : QObject(parent)
    , m_settings(std::make_unique<QSettings>(organisation, application))
    , m_version(version)
{
    startUp();
}

VersionedSettings::~VersionedSettings() = default;

VersionedSettings* VersionedSettings::get()
{
    if (!g_instance) {
        g_instance = new VersionedSettings(SoftwareVersion::currentVersion);
        qAddPostRoutine(&VersionedSettings::syncProcessWideInstance);
    }
    return g_instance;
}

// The process-wide instance is never destroyed, so without this its QSettings
// would drop the changes made after the event loop's last automatic sync.
void VersionedSettings::syncProcessWideInstance()
{
    if (g_instance)
        g_instance->m_settings->sync();
}

void VersionedSettings::startUp()
{
    // The default version leaves the group name empty; keys then stay bare and
    // collectOlderVersions() finds nothing to inherit from.
    if (m_version != SoftwareVersion())
        m_versionGroup = m_version.toString(true);
    collectOlderVersions();

    if (m_settings->value(mappedKey(kClearSettingsOnStartup)).toBool()) {
        // clear() empties the whole store, not just the current group.
        m_settings->beginGroup(m_versionGroup);
        m_settings->clear();
        m_settings->endGroup();
        // The groups behind these entries have just been erased, so the list gathered above no
        // longer matches the store.
        m_olderVersions.clear();
        setValue(kClearSettingsOnStartup, false);
        // A newer version reads this flag in collectOlderVersions() and ends its search at this
        // group.
        setValue(kInheritsOlderVersions, false);
    }
}

void VersionedSettings::collectOlderVersions()
{
    m_olderVersions.clear();
    if (m_versionGroup.isEmpty())
        return;
    for (QString const& name : m_settings->childGroups()) {
        SoftwareVersion const version = SoftwareVersion::fromString(name);
        // Skips names that parse to the default version, the running version's own group and newer
        // ones: 3.6.0 takes in 3.5.0 but not 3.7.0.
        if (version == SoftwareVersion() || !(version < m_version))
            continue;
        QString const group = version.toString(true);
        // A group without the flag counts as inheriting.
        bool const inherits = m_settings->value(mappedKey(kInheritsOlderVersions, group), true).toBool();
        m_olderVersions[version] = OlderVersion{group, inherits};
    }
}

void VersionedSettings::forEachInheritedGroup(std::function<bool(QString const&)> const& fn) const
{
    for (auto const& entry : m_olderVersions) {
        // The group is visited before its flag is looked at, so a version that does not inherit
        // still offers its own values. With 3.5 inheriting, 3.4 not inheriting and 3.3 behind it,
        // fn sees 3.5 and 3.4 but not 3.3.
        if (fn(entry.second.group) || !entry.second.inherits)
            return;
    }
}

QString VersionedSettings::mappedKey(QString const& key, QString const& group) const
{
    if (!group.isEmpty())
        return group + QLatin1Char('/') + key;
    if (m_versionGroup.isEmpty())
        return key;
    return m_versionGroup + QLatin1Char('/') + key;
}

void VersionedSettings::setValue(QString const& key, QVariant const& value)
{
    m_settings->setValue(mappedKey(key), value);
}

QVariant VersionedSettings::value(QString const& key, QVariant const& defaultValue, bool inherit) const
{
    QString const ownKey = mappedKey(key);
    // Tests for presence rather than comparing values, so a stored value equal to the default
    // still hides the older versions' values.
    if (m_settings->contains(ownKey))
        return m_settings->value(ownKey);
    QVariant found;
    bool isFound = false;
    if (inherit) {
        forEachInheritedGroup([&](QString const& group) {
            QString const olderKey = mappedKey(key, group);
            if (!m_settings->contains(olderKey))
                return false;
            found = m_settings->value(olderKey);
            // From now on the running version has its own copy, and later changes in the older
            // group no longer show through. A default, by contrast, is returned without being
            // stored.
            m_settings->setValue(ownKey, found);
            isFound = true;
            return true;
        });
    }
    return isFound ? found : defaultValue;
}

QList<QVariant> VersionedSettings::valueList(QString const& key, int maxCount, bool inherit) const
{
    QList<QVariant> list = m_settings->value(mappedKey(key)).toList();
    // A stored list longer than maxCount is returned whole, not cut.
    if (!inherit || list.size() >= maxCount)
        return list;
    forEachInheritedGroup([&](QString const& group) {
        for (QVariant const& item : m_settings->value(mappedKey(key, group)).toList()) {
            // Keeps the first occurrence, so newer versions decide the order. With maxCount 4, an
            // own list A, B and older lists B, C and D, E give A, B, C, D; E is not reached.
            if (list.contains(item))
                continue;
            list.append(item);
            if (list.size() >= maxCount)
                return true;
        }
        return false;
    });
    return list;
}

void VersionedSettings::addListValue(QString const& key, QVariant const& value, int maxCount)
{
    // Reads without inheriting, so that older versions' entries are not written into the running
    // version's list.
    QList<QVariant> list = valueList(key, maxCount, false);
    // With maxCount 3 and the list A, B, C, adding D drops C and gives D, A, B, while adding B
    // only moves it and gives B, A, C.
    if (!list.removeOne(value)) {
        // A list stored under a larger maximum is cut down too, so that the
        // result never holds more than maxCount values.
        while (!list.isEmpty() && list.size() >= maxCount)
            list.removeLast();
    }
    list.prepend(value);
    setValue(key, list);
}

void VersionedSettings::remove(QString const& key, bool allVersions)
{
    m_settings->remove(mappedKey(key));
    // When only the own key is removed, the next inheriting value() finds an older version's value
    // again and copies it back.
    if (!allVersions)
        return;
    // Goes over the list itself, not forEachInheritedGroup(), so groups behind a version that does
    // not inherit are covered too.
    for (auto const& entry : m_olderVersions)
        m_settings->remove(mappedKey(key, entry.second.group));
}

void VersionedSettings::removeGroup(QString const& group, bool allVersions)
{
    auto removeUnder = [this](QString const& mapped) {
        m_settings->beginGroup(mapped);
        m_settings->remove(QString());
        m_settings->endGroup();
    };
    removeUnder(mappedKey(group));
    if (!allVersions)
        return;
    for (auto const& entry : m_olderVersions)
        removeUnder(mappedKey(group, entry.second.group));
}

QStringList VersionedSettings::childKeys(QString const& group, bool inherit)
{
    QStringList result;
    // Bare names already listed; they keep an older version's key from overwriting a newer one's
    // value or appearing twice.
    QSet<QString> names;
    for (QString const& name : internalChildKeys(mappedKey(group))) {
        result.append(group + QLatin1Char('/') + name);
        names.insert(name);
    }
    if (!inherit)
        return result;
    forEachInheritedGroup([&](QString const& olderGroup) {
        for (QString const& childKey : internalChildKeys(mappedKey(group, olderGroup))) {
            QString const name = childKey.section(QLatin1Char('/'), -1);
            if (names.contains(name))
                continue;
            QString const relativeKey = group + QLatin1Char('/') + name;
            QVariant const value = m_settings->value(mappedKey(relativeKey, olderGroup));
            // The name is not recorded here, so a still older version may supply a valid value for
            // it.
            if (!value.isValid())
                continue;
            m_settings->setValue(mappedKey(relativeKey), value);
            result.append(relativeKey);
            names.insert(name);
        }
        // Each inherited group can add further names, so the walk is not cut short.
        return false;
    });
    return result;
}

QStringList VersionedSettings::internalChildKeys(QString const& groupKey)
{
    // beginGroup() shifts every later key of the shared QSettings, so the group is closed before
    // returning; callers go on to use full paths.
    m_settings->beginGroup(groupKey);
    QStringList const keys = m_settings->childKeys();
    m_settings->endGroup();
    return keys;
}

void VersionedSettings::resetAllSettingsOnStartup()
{
    // The flag goes into the running version's group, so only a start of the same version acts on
    // it.
    setValue(kClearSettingsOnStartup, true);
}
