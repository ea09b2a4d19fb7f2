#pragma once

#include <fixture_library/fixture_pack_info.h>

#include <halcyte_objects/fixture_pack/fixture_pack_id.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QString>
#include <QUuid>

#include <initializer_list>
#include <ostream>
#include <string>

// Pack ids and records shared by the tests of the library's bookkeeping.
namespace LibraryTestPacks {

// A pack id whose UUID is made from `seed`, so that ids built from the same
// seed match in UUID; firmware words keep the major number in the top byte.
inline FixturePack::Id packId(int seed, quint32 firmwareVersion, quint8 issue = 0)
{
    return FixturePack::Id(QUuid(uint(0x11110000 + seed), 0x2222, 0x3333, 4, 5, 6, 7, 8, 9, 10, 11),
        firmwareVersion, issue);
}

inline FixturePackInfo packInfo(FixturePack::Id const& id, QString const& name,
    std::initializer_list<FixTemplateKey> keys, bool builtIn = false)
{
    FixturePackInfo info;
    info.id = id;
    info.name = name;
    info.fixtureKeys = keys;
    info.builtIn = builtIn;
    info.firmwareVersion = id.getFirmwareVersion();
    return info;
}

} // namespace LibraryTestPacks

// Found by argument-dependent lookup; internal linkage keeps each test file's
// copy its own.
static inline void PrintTo(FixturePack::Id const& id, std::ostream* os)
{
    *os << id.toMachineString().toStdString();
}

static inline void PrintTo(FixTemplateKey const& key, std::ostream* os)
{
    *os << key.toHexString().toStdString();
}
