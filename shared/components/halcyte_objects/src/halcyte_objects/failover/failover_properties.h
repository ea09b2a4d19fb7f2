#pragma once

#include "failover_role.h"

#include <archive/object_base.h>

#include <array>
#include <cstddef>

// The automatic failover switches, indexes into FailoverProperties::modes.
enum class FailoverMode {
    // Take over when the partner processor has failed for the partner timeout.
    PartnerFail = 0,
    // Take over when the partner's video source has been lost for the video timeout.
    PartnerVideoFail = 1,
    // Take over when both front panel buttons are pressed together.
    ButtonPress = 2,
    // Always prefer the primary when it is available.
    PreferPrimary = 3,
};

// The processor's failover settings: whether it runs as one of a redundant
// pair, its role there, when it takes over and how long it waits. A project
// singleton (Halcyte::failoverPropertiesTag), saved with the project and
// replicated to the processor; changed by undoable commands on the thread
// that owns the project database.
class FailoverProperties : public Archive::ObjectBase
{
public:
    static constexpr std::size_t modeCount = 4;

    // Off, primary, switches on/off/on/off, both timeouts one second.
    FailoverProperties() = default;

    // The mode switches come as a counted array from format version 404, as
    // exactly four uncounted values before. Stored switches past the fourth
    // are read and dropped; switches a short array lacks keep their values.
    void load(InStream& in) override;
    // Always the counted form.
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    FailoverProperties* clone() const override;

    static unsigned int _getClassTag() { return 183; }

    bool mode(FailoverMode mode) const { return modes[std::size_t(mode)]; }
    void setMode(FailoverMode mode, bool on) { modes[std::size_t(mode)] = on; }

    bool enabled = false;
    FailoverRole role = FailoverRole::Primary;
    std::array<bool, modeCount> modes{true, false, true, false};
    // Seconds.
    quint16 partnerFailTimeout = 1;
    quint16 partnerVideoFailTimeout = 1;
};

// The type registry's factory: the defaults, as a stored object.
void* createFailoverProperties();
