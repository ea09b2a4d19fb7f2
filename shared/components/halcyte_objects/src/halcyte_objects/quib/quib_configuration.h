#pragma once

#include "quib_position.h"
#include "quib_properties.h"

#include <archive/object_base.h>

#include <optional>
#include <vector>

// The settings of the project's data-distribution units, kept by position:
// by trunk, then by the unit's index on the trunk. A position without stored
// settings uses the defaults. A project singleton
// (Halcyte::quibConfigurationTag), saved with the project, replicated to the
// processor and changed by undoable commands on the database's thread.
class QuibConfiguration : public Archive::ObjectBase
{
public:
    using Trunk = std::vector<std::optional<QuibProperties>>;

    // No trunks.
    QuibConfiguration() = default;

    // From format version 404 the stored vectors replace the positions; from
    // 255 to 403 they come in the older optional form, after the empty
    // base-object block; up to 254 they held plain settings without a
    // presence flag, which are read and dropped, so that such a project's
    // units use the defaults.
    void load(InStream& in) override;
    // Always the form of version 404: every position, present or not.
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    QuibConfiguration* clone() const override;

    static unsigned int _getClassTag() { return 175; }

    // Grows the vectors as far as the position needs (new trunks without
    // units, new positions without settings) and stores the settings there,
    // even when they equal the defaults.
    void setQuibProperties(QuibPosition const& position, QuibProperties const& properties);
    // The stored settings, or none for a position without settings or beyond
    // the vectors; callers use the defaults then.
    std::optional<QuibProperties> getQuibProperties(QuibPosition const& position) const;
    // Removes the position's settings; the vectors keep their sizes. A
    // position beyond them is ignored.
    void clearQuibProperties(QuibPosition const& position);

    std::vector<Trunk> const& units() const { return m_units; }

private:
    std::vector<Trunk> m_units;
};

// The type registry's factory: no trunks, as a stored object.
void* createQuibConfiguration();
