#pragma once

#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QString>
#include <QtGlobal>

class InStream;
class OutStream;

namespace FixtureLibraryDetail {

struct FixtureSource;
struct ManufacturerEntry;

// One source of the fixture index with its manufacturer, flattened to carry
// the index through the session archive. A plain value.
class FlatFixtureMiEntry
{
public:
    static unsigned int _getClassTag() { return 1013; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    FlatFixtureMiEntry() = default;
    FlatFixtureMiEntry(ManufacturerEntry const& manufacturer, FixtureSource const& source);

    // The manufacturer id (16-bit) and name, then the key, the pack id and
    // the entry, each framed by its own class tag.
    void save(OutStream& out) const;
    void load(InStream& in);

    bool operator==(FlatFixtureMiEntry const& other) const;

    quint16 manufacturerId = 0;
    QString manufacturerName;
    FixTemplateKey key;
    FixturePack::Id packId;
    FixturePack::FixtureEntry fixtureEntry;
};

} // namespace FixtureLibraryDetail
