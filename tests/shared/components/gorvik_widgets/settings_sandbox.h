#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <utility>
#include <vector>

// Points every QSettings store of the process at a fresh temporary folder, so
// that tests never see or touch the user's own settings, and reads and seeds
// the test store directly. QSettings objects for one file share their
// unsaved changes, so what a VersionedSettings writes is seen at once.
// The paths are process-wide: one sandbox at a time.
class SettingsSandbox
{
public:
    SettingsSandbox()
    {
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, m_dir.path() + QStringLiteral("/user"));
            QSettings::setPath(format, QSettings::SystemScope, m_dir.path() + QStringLiteral("/system"));
        }
    }
    SettingsSandbox(SettingsSandbox const&) = delete;
    SettingsSandbox& operator=(SettingsSandbox const&) = delete;

    static QString organisation() { return QStringLiteral("QvTests"); }
    static QString application() { return QStringLiteral("WidgetTests"); }

    using Entries = std::vector<std::pair<QString, QVariant>>;

    void seed(Entries const& entries)
    {
        QSettings store(organisation(), application());
        for (auto const& entry : entries)
            store.setValue(entry.first, entry.second);
        store.sync();
    }

    QVariant raw(QString const& key) const { return QSettings(organisation(), application()).value(key); }
    bool has(QString const& key) const { return QSettings(organisation(), application()).contains(key); }
    QStringList allKeys() const
    {
        QStringList keys = QSettings(organisation(), application()).allKeys();
        keys.sort();
        return keys;
    }

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
