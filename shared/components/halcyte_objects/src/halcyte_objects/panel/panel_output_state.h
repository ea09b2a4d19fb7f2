#pragma once

#include <archive/object_base.h>

#include <QtGlobal>

// Two summary flags over the online panels, so that the output and video
// input settings can warn about what not every panel supports. A live
// singleton (Halcyte::panelOutputStateTag), replicated from the processor and
// never saved; read on the thread that owns the project database.
class PanelOutputState : public Archive::ObjectBase
{
public:
    PanelOutputState() = default;

    // The two 32-bit flags in every format version.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    Archive::ObjectBase* clone() const override;

    static unsigned int _getClassTag() { return 222; }

    // Nonzero when some online panel cannot show HDR video.
    quint32 hdrUnsupported() const { return m_hdrUnsupported; }
    void setHdrUnsupported(quint32 value) { m_hdrUnsupported = value; }
    // Nonzero when some online panel cannot follow camera shutter synchronisation.
    quint32 blinkwardUnsupported() const { return m_blinkwardUnsupported; }
    void setBlinkwardUnsupported(quint32 value) { m_blinkwardUnsupported = value; }

private:
    quint32 m_hdrUnsupported = 0;
    quint32 m_blinkwardUnsupported = 0;
};

// The type registry's factory: both flags 0, as a stored object.
void* createPanelOutputState();
