#pragma once

#include <QCoreApplication>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

// Points the application's default settings store at a fresh temporary
// folder, so that tests never see or touch the user's own settings; reads
// and seeds that store directly. Process-wide: one sandbox at a time.
class SettingsSandbox
{
public:
    SettingsSandbox()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("QvTests"));
        QCoreApplication::setApplicationName(QStringLiteral("AppEngineTests"));
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, m_dir.path() + QStringLiteral("/user"));
            QSettings::setPath(format, QSettings::SystemScope, m_dir.path() + QStringLiteral("/system"));
        }
    }
    SettingsSandbox(SettingsSandbox const&) = delete;
    SettingsSandbox& operator=(SettingsSandbox const&) = delete;

    void seed(QString const& key, QVariant const& value)
    {
        QSettings store;
        store.setValue(key, value);
        store.sync();
    }
    QVariant raw(QString const& key) const { return QSettings().value(key); }
    bool has(QString const& key) const { return QSettings().contains(key); }

private:
    QTemporaryDir m_dir;
};
