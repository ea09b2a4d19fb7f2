#pragma once

#include <QString>
#include <QtGlobal>

class InStream;
class OutStream;

// One selectable fan setting of a fixture type: the code the panel takes
// and its display name. A plain value kept in the fixture template.
class FanControlSettingEntry
{
public:
    FanControlSettingEntry() = default;
    FanControlSettingEntry(quint32 value, QString const& name);

    static FanControlSettingEntry const autoFanSetting;
    static FanControlSettingEntry const offFanSetting;
    static FanControlSettingEntry const onFanSetting;

    static unsigned int _getClassTag() { return 283; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // The code in 8 bits, then the name.
    void load(InStream& in);
    void save(OutStream& out) const;

    quint32 value = 0xFF;
    QString name;
};

bool operator==(FanControlSettingEntry const& a, FanControlSettingEntry const& b);
bool operator!=(FanControlSettingEntry const& a, FanControlSettingEntry const& b);

// The type registry's factory: a new default entry owned by the caller.
void* createFanControlSettingEntry();
