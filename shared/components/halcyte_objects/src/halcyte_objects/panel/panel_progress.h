#pragma once

#include <archive/object_base.h>

#include <QtGlobal>

#include <vector>

// The progress of the operations the processor runs on panels (firmware,
// layout, pixel data, colour correction): one value per panel id, the object
// id of the panel in the panel array. A live singleton
// (Halcyte::panelProgressTag), replicated from the processor and never saved;
// read on the thread that owns the project database.
class PanelProgress : public Archive::ObjectBase
{
public:
    // No operation in progress for the panel.
    static constexpr quint16 idle = 0xFFFF;
    // One entry per slot of the panel array.
    static constexpr std::size_t panelSlots = 2048;

    // panelSlots idle entries.
    PanelProgress();

    // Streams of format version 403 and earlier start with an empty
    // base-object record. A vector (tag 6) of 16-bit values; load takes the
    // stored length, whatever it is.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    Archive::ObjectBase* clone() const override;

    static unsigned int _getClassTag() { return 125; }

    // Idle, or a processor progress code (operation phase and percentage).
    std::vector<quint16> const& blockProgress() const { return m_blockProgress; }
    // Replaces the whole vector, of any length.
    void setBlockProgress(std::vector<quint16> const& progress) { m_blockProgress = progress; }

private:
    std::vector<quint16> m_blockProgress;
};

// The type registry's factory: panelSlots idle entries, as a stored object.
void* createPanelProgress();
