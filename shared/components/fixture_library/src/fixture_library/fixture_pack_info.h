#pragma once

#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <gorvik_core/software_version.h>

#include <QString>

#include <set>

class InStream;
class OutStream;

// What the fixture library keeps of one loaded pack once the pack itself is
// no longer needed: its identity, descriptive texts, bundle file and the keys
// of its fixture types. Known to the rest of the system as
// FixtureLibraryData::FixturePackInfo; carried to remote clients inside the
// library's session object. A plain value, copied deeply, used on the thread
// of its library.
class FixturePackInfo
{
public:
    FixturePackInfo() = default;
    // The record of a loaded pack whose bundle has the given format. The
    // firmware version is the one the pack's id carries; the creation
    // source's machine name is not kept.
    FixturePackInfo(FixturePack const& pack, FixturePack::BundleFormat format);

    static unsigned int _getClassTag() { return 1001; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // The id (framed by its class tag), the texts and flags, the firmware
    // version as one 32-bit word with the major number in its top byte, and
    // the fixture keys as a set of tagged keys. The type travels as its low
    // 8 bits, so an unset type (-1) reads back as 255.
    void save(OutStream& out) const;
    // Throws std::runtime_error on a damaged or truncated stream; the record
    // may then hold part of what was read.
    void load(InStream& in);

    FixturePack::Id id;
    QString name;
    FixturePack::Type type = FixturePack::Type(-1);
    FixturePack::BundleFormat format = FixturePack::Qfpz;
    QString fileName;
    bool builtIn = false;
    SoftwareVersion firmwareVersion;
    QString organisation;
    QString author;
    // ISO 8601 text.
    QString creationDate;
    QString creationNote;
    std::set<FixTemplateKey> fixtureKeys;
};

bool operator==(FixturePackInfo const& a, FixturePackInfo const& b);
inline bool operator!=(FixturePackInfo const& a, FixturePackInfo const& b)
{
    return !(a == b);
}

// The session archive's factory: a new default record owned by the caller.
void* createFixtureLibraryData_FixturePackInfo();
