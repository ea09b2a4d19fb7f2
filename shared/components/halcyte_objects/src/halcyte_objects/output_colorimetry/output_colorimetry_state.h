#pragma once

#include <archive/object_base.h>

#include <QtGlobal>

#include <map>
#include <optional>

// The luminance of the processor's outputs, one value per entry, with the
// highest luminance all of them can reach (the common maximum) and the
// highest of any. The single live object 13 of the "misc_state" array, kept
// in step with the processor and never saved with the project; the colour
// properties show both maxima. Used on the thread that owns the project
// database; the maxima are cached from const getters.
class OutputColorimetryState : public Archive::ObjectBase
{
public:
    static constexpr quint32 noId = 0xFFFFFFFF;
    // What both maxima give while no entry has a usable luminance.
    static constexpr quint16 defaultMaxLuminance = 4000;

    // The map, then the common maximum and the maximum as optional values;
    // the same in every format version. load empties the map first and drops
    // an entry of the id that is never stored.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    Archive::ObjectBase* clone() const override;

    static unsigned int _getClassTag() { return 220; }

    std::map<quint32, quint16> const& luminances() const { return m_luminances; }
    std::optional<quint16> getLuminance(quint32 id) const;
    // Both change the map and empty the caches; setLuminance ignores noId,
    // clearLuminance an id without an entry.
    void setLuminance(quint32 id, quint16 luminance);
    void clearLuminance(quint32 id);
    void clearCachedValues();

    // The lowest luminance that is not 0 (0xFFFF counts as none either) and
    // the highest; defaultMaxLuminance, and nothing cached, when there is no
    // such luminance.
    quint16 getCommonMaxLuminance() const;
    quint16 getMaxLuminance() const;
    // Fills both caches when the map has a usable luminance.
    void cacheMaxLuminance() const;

    std::optional<quint16> const& cachedCommonMaxLuminance() const { return m_commonMaxLuminance; }
    std::optional<quint16> const& cachedMaxLuminance() const { return m_maxLuminance; }

private:
    std::map<quint32, quint16> m_luminances;
    mutable std::optional<quint16> m_commonMaxLuminance;
    mutable std::optional<quint16> m_maxLuminance;
};

// The type registry's factory: an empty state, as a stored object.
void* createOutputColorimetryState();
