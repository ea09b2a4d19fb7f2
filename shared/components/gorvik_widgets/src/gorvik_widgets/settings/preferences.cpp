/*
 * Holds each preference in memory and uses the versioned settings as its backing store. Declaring
 * an id registers its key and reads the stored value once; after that, reads are answered from the
 * map and changes go to the map, the store and the signal in that order.
 */
#include "preferences.h"

#include <os/debug.h>

Preferences::Preferences(SoftwareVersion const& version, QObject* parent)
    : QObject(parent)
    , m_settings(version)
{
}

Preferences::Preferences(QString const& organisation, QString const& application, SoftwareVersion const& version,
                         QObject* parent)
    : QObject(parent)
    , m_settings(organisation, application, version)
{
}

Preferences::~Preferences() = default;

void Preferences::addPreference(unsigned int id, QString const& key, QVariant const& defaultValue)
{
    // The key has to be in place before the value is read, because the default retrieveValue()
    // looks it up through idToKey().
    m_keys[id] = key;
    m_values[id] = retrieveValue(id, defaultValue);
}

QVariant Preferences::value(unsigned int id) const
{
    auto const found = m_values.find(id);
    return found == m_values.end() ? QVariant() : found->second;
}

void Preferences::setValue(unsigned int id, QVariant const& value)
{
    auto const found = m_values.find(id);
    if (!G_LOGIC_ASSERT(found != m_values.end()))
        return;
    if (found->second == value)
        return;
    // The map is updated before the signal goes out, so a slot that reads value() sees the new
    // value, and one that sets the same value again stops at the comparison above.
    found->second = value;
    storeValue(id, value);
    emit valueChanged(id, value);
}

void Preferences::setEnabled(unsigned int id, bool enabled)
{
    if (enabled) {
        if (!Gorvik::safeBitvectorReset(m_disabled, id))
            return;
    } else {
        Gorvik::safeBitvectorSet(m_disabled, id, true);
    }
    emit enabledChanged(id, enabled);
}

bool Preferences::isEnabled(unsigned int id) const
{
    return !Gorvik::safeBitvectorTest(m_disabled, id);
}

QString Preferences::idToKey(unsigned int id) const
{
    auto const found = m_keys.find(id);
    if (!G_LOGIC_ASSERT(found != m_keys.end()))
        return QString();
    return found->second;
}

void Preferences::storeValue(unsigned int id, QVariant const& value)
{
    QString const key = idToKey(id);
    if (!key.isEmpty())
        m_settings.setValue(key, value);
}

QVariant Preferences::retrieveValue(unsigned int id, QVariant const& defaultValue) const
{
    QString const key = idToKey(id);
    if (key.isEmpty())
        return defaultValue;
    // Inheriting copies an older version's value into the running version's group, so the next
    // start finds it there directly.
    return m_settings.value(key, defaultValue, true);
}
