#pragma once

#include "versioned_settings.h"

#include <gorvik_core/bitvector.h>

#include <QObject>
#include <QString>
#include <QVariant>

#include <map>

// The user's preferences, each under an id chosen by the application: the
// values are held in memory, written through to the versioned settings on
// every change and announced, so that menus, views and tools follow them.
// A preference can also be marked disabled while it means nothing. The
// application derives its singleton from this class and declares its
// preferences in the constructor. GUI thread only.
class Preferences : public QObject
{
    Q_OBJECT

public:
    explicit Preferences(SoftwareVersion const& version, QObject* parent = nullptr);
    Preferences(QString const& organisation, QString const& application, SoftwareVersion const& version,
                QObject* parent = nullptr);
    ~Preferences() override;

    // Declares (or re-declares) a preference and reads its current value,
    // inheriting from older versions. Emits nothing.
    void addPreference(unsigned int id, QString const& key, QVariant const& defaultValue);

    // An invalid QVariant for an undeclared id.
    QVariant value(unsigned int id) const;
    // Stores and announces a changed value; an equal value changes nothing.
    void setValue(unsigned int id, QVariant const& value);

    // Announces the state on every call, except when enabling an id that was
    // never disabled.
    void setEnabled(unsigned int id, bool enabled);
    bool isEnabled(unsigned int id) const;

    QString idToKey(unsigned int id) const;

    // Subclasses may redirect the store.
    virtual void storeValue(unsigned int id, QVariant const& value);
    virtual QVariant retrieveValue(unsigned int id, QVariant const& defaultValue) const;

signals:
    void valueChanged(uint id, QVariant value);
    void enabledChanged(uint id, bool enabled);

private:
    std::map<unsigned int, QString> m_keys;
    std::map<unsigned int, QVariant> m_values;
    bitvector m_disabled;
    VersionedSettings m_settings;
};
