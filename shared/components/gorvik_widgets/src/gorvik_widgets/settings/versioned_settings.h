#pragma once

#include <gorvik_core/software_version.h>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>

class QSettings;

// The store of every user setting. Each software version keeps its keys in a
// top-level group named after the version ("3.6.0.BETA1"); a newer version
// reads through the groups of older ones, newest first, and copies what it
// finds into its own group. A version whose "InheritsOlderVersions" is false
// ends that search. With version 0.0.0 keys are used as they are.
// Lives on the GUI thread; the application uses the process-wide instance.
class VersionedSettings : public QObject
{
    Q_OBJECT

public:
    // The application's default settings store.
    explicit VersionedSettings(SoftwareVersion const& version, QObject* parent = nullptr);
    VersionedSettings(QString const& organisation, QString const& application, SoftwareVersion const& version,
                      QObject* parent = nullptr);
    ~VersionedSettings() override;

    // The instance for this program's own version, made on first use and kept
    // (and written out at application exit) until the process ends.
    static VersionedSettings* get();

    // `group`/`key` when `group` is given; else the key under the running
    // version's group (or the bare key for version 0.0.0).
    QString mappedKey(QString const& key, QString const& group = QString()) const;

    void setValue(QString const& key, QVariant const& value);
    // The running version's value; when it has none and `inherit` is set, the
    // newest older version's value, which is then copied forward.
    QVariant value(QString const& key, QVariant const& defaultValue, bool inherit) const;
    // The running version's list, filled up to `maxCount` with the values of
    // older versions' lists that it lacks (nothing is copied forward).
    QList<QVariant> valueList(QString const& key, int maxCount, bool inherit) const;
    // Puts `value` at the front of the running version's list, dropping an
    // equal entry or else the oldest ones so that at most `maxCount` remain.
    void addListValue(QString const& key, QVariant const& value, int maxCount);

    void remove(QString const& key, bool allVersions);
    void removeGroup(QString const& group, bool allVersions);
    // The group's keys as `group`/`name`, ready for value(); with `inherit`,
    // also the keys only older versions hold, copied forward.
    QStringList childKeys(QString const& group, bool inherit);
    // The child keys of a group given as a full (already mapped) path.
    QStringList internalChildKeys(QString const& groupKey);

    // Asks for the whole store to be cleared at the next construction.
    void resetAllSettingsOnStartup();

private:
    struct OlderVersion {
        QString group;
        bool inherits;
    };
    using OlderVersions = std::map<SoftwareVersion, OlderVersion, std::greater<SoftwareVersion>>;

    static void syncProcessWideInstance();
    void startUp();
    void collectOlderVersions();
    // Calls fn with the group of each older version, newest first, until fn
    // returns true or a version that does not inherit has been visited.
    void forEachInheritedGroup(std::function<bool(QString const&)> const& fn) const;

    std::unique_ptr<QSettings> m_settings;
    SoftwareVersion m_version;
    QString m_versionGroup;
    OlderVersions m_olderVersions;
};
