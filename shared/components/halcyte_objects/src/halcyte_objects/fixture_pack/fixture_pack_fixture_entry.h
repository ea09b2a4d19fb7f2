#pragma once

#include "fixture_pack_firmware_part.h"

#include <halcyte_objects/vocabulary/domain_enums.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <gorvik_core/software_version.h>

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

class InStream;
class OutStream;

// One fixture type of a fixture pack, known to the rest of the system as
// FixturePack::FixtureEntry: its key, class and name, the firmware parts its
// panels load (in manifest order; sub-devices have none), the tool version,
// revision and release note. A stored value: its binary form carries
// neither the firmware parts nor more than the low byte of the class and of
// the three reserved values.
class FixturePackFixtureEntry
{
public:
    static unsigned int _getClassTag() { return 2000; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // The key framed in start and end tags 149, the three reserved values and
    // the class as 8-bit values, the name, the tool version as a 32-bit
    // number (major in the top byte), the revision (16-bit) and the release
    // note. Loading widens each 8-bit value without sign: -1 comes back as 255.
    void load(InStream& in);
    void save(OutStream& out) const;

    bool operator==(FixturePackFixtureEntry const& other) const;
    bool operator!=(FixturePackFixtureEntry const& other) const { return !(*this == other); }

    FixTemplateKey key;
    // Carried by the binary form only; nothing in this system reads them.
    std::array<qint32, 3> reserved{{-1, -1, -1}};
    FixtureClass fixtureClass = FixtureClass(-1);
    QString name;
    std::vector<FixturePackFirmwarePart> firmwareParts;
    // The version of the panel-building tool that made the entry.
    SoftwareVersion tilesmithVersion;
    quint16 revision = 0xFFFF;
    QString releaseNote;
};

// The type registry's factory: a new default entry owned by the caller.
void* createFixturePack_FixtureEntry();
