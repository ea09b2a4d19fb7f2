/*
 * Defines three shared fan settings and streams an entry as an 8-bit code followed by its name,
 * with a factory registered under the class tag.
 */
#include "fan_control_setting_entry.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_fanControlSettingEntryFactory(FanControlSettingEntry::_getClassTag(),
                                                          &createFanControlSettingEntry,
                                                          &typeid(FanControlSettingEntry));

} // namespace

// These objects are constructed at run time during static initialisation, so static initialisers
// in other source files must not rely on them.
FanControlSettingEntry const FanControlSettingEntry::autoFanSetting(0, QStringLiteral("Auto"));
FanControlSettingEntry const FanControlSettingEntry::offFanSetting(1, QStringLiteral("Off"));
FanControlSettingEntry const FanControlSettingEntry::onFanSetting(2, QStringLiteral("On"));

FanControlSettingEntry::FanControlSettingEntry(quint32 value, QString const& name)
    : value(value)
    , name(name)
{
}

void FanControlSettingEntry::load(InStream& in)
{
    // The member is 32 bits wide but the stream holds one byte, hence the detour through a quint8.
    quint8 stored = 0;
    in >> stored >> name;
    value = stored;
}

void FanControlSettingEntry::save(OutStream& out) const
{
    // Codes must lie within 0 to 255, since only the low eight bits are written.
    out << quint8(value) << name;
}

bool operator==(FanControlSettingEntry const& a, FanControlSettingEntry const& b)
{
    return a.value == b.value && a.name == b.name;
}

bool operator!=(FanControlSettingEntry const& a, FanControlSettingEntry const& b)
{
    return !(a == b);
}

void* createFanControlSettingEntry()
{
    return new FanControlSettingEntry;
}
