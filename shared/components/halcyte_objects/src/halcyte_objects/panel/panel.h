#pragma once

#include "panel_image_version.h"
#include "panel_interface.h"

#include <halcyte_objects/device_parameters/pid.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>
#include <halcyte_objects/vocabulary/node_address.h>
#include <halcyte_objects/vocabulary/severity_level.h>

#include <archive/object_base.h>

#include <gorvik_core/smart_ptr.h>

#include <QByteArray>
#include <QString>

#include <array>
#include <list>
#include <map>
#include <utility>

class FixtureTemplate;
class Parameter;
class QVariant;
enum class CardType : int;

namespace ToskelProtocol {
struct ParametricLayoutEntry;
}

// One device that the connected processor has found on its panel network: an
// LED panel, a root node or a data-distribution unit. The processor keeps one
// per device in the live panel array and replicates it to this program, which
// only reads it: its place in the network, its fixture type, the device
// parameters the processor has read (and the values written but not yet read
// back), its errors and its firmware versions. No lock of its own: every
// access, reads included (imageVersion fills a cache), goes through the
// database's locking, on the thread that edits the database.
//
// The class also keeps two process-wide tables of panel layouts by fixture
// type; they are unguarded and meant for one thread.
class Panel : public Archive::ObjectBase
{
public:
    using Interface = PanelInterface;
    // A Parameter::Access value (0 when invalid) and the register's raw bytes.
    using ParameterEntry = std::pair<quint32, QByteArray>;
    using ParameterMap = std::map<PID, ParameterEntry>;
    using ValueMap = std::map<PID, QByteArray>;

    // Bit 7 of a port state: data arrives on this port from the processor side.
    static constexpr quint8 inputPortBit = 0x80;
    static constexpr unsigned int errorSetCount = 2;

    // Address 0, no interface, the unset key, everything else empty or 0; the
    // rest is filled by load.
    Panel() = default;
    // Status flags 8, no interface, both ports absent.
    Panel(NodeAddress address, FixTemplateKey const& templateKey);

    // Streams of format version 403 and earlier start with an empty base-object
    // record; save always writes the later form. Maps are emptied before they
    // are read and a key read twice keeps its last value; the version cache is
    // never streamed.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    Archive::ObjectBase* clone() const override;

    static unsigned int _getClassTag() { return 112; }

    NodeAddress address() const { return m_address; }
    void setAddress(NodeAddress address) { m_address = address; }
    Interface const& interface() const { return m_interface; }
    void setInterface(Interface const& interface) { m_interface = interface; }
    // FixTemplateKey::quibKey for a data-distribution unit.
    FixTemplateKey const& templateKey() const { return m_templateKey; }
    void setTemplateKey(FixTemplateKey const& key) { m_templateKey = key; }
    quint64 port1SegmentId() const { return m_port1SegmentId; }
    quint64 port2SegmentId() const { return m_port2SegmentId; }
    void setSegmentIds(quint64 port1, quint64 port2);
    // Bit 0: the port is present; bits 2 to 4: link state (0 = no link);
    // bit 7: the port is the device's input port.
    quint8 port1State() const { return m_port1State; }
    quint8 port2State() const { return m_port2State; }
    void setPortStates(quint8 port1, quint8 port2);
    // Whether data reaches the device through the backup output of a
    // redundant loop, that is on its output port.
    bool onBackupPath() const { return m_onBackupPath; }
    void setOnBackupPath(bool onBackupPath) { m_onBackupPath = onBackupPath; }
    // Status bits kept by the processor, stored and streamed unchanged.
    quint32 flags() const { return m_flags; }
    void setFlags(quint32 flags) { m_flags = flags; }

    // The segment on the input port (bit 7 of port 1's state, else of port
    // 2's), and the one on the other port; 0 when neither port is the input.
    quint64 upstreamSegmentId() const;
    quint64 downstreamSegmentId() const;

    // Parameter cache.
    ParameterMap const& parameters() const { return m_parameters; }
    ValueMap const& pendingParameters() const { return m_pendingParameters; }
    // Empties the cache, then adds each parameter in list order.
    void setParameters(std::list<Parameter> const& parameters);
    // Adds the parameter with its access and size() zero bytes, unless its
    // PID is cached already (the cached entry stays).
    void addParameter(Parameter const& parameter);
    // Whether the PID is cached and may be read (forReading) or written.
    bool hasParameter(PID const& pid, bool forReading) const;
    // The pending value when includePending and there is one, else the cached
    // bytes, else an empty array.
    QByteArray getRawParameterData(PID const& pid, bool includePending) const;
    // Replaces the cached bytes of a cached PID by an array of the same size;
    // false, and nothing changed, otherwise. New firmware or configuration
    // version bytes make imageVersion work its answer out again.
    bool setRawParameterData(PID const& pid, QByteArray const& bytes);
    // Stores a value written by the user until it is read back (true); a null
    // array drops the PID's pending value, true when there was one.
    bool setPendingRawParameterData(PID const& pid, QByteArray const& bytes);
    // The user value of the PID's bytes (pending first) as the template
    // defines the parameter; invalid when there are no bytes or the template
    // does not define the PID.
    QVariant decodeParameter(PID const& pid, FixtureTemplate const& fixtureTemplate) const;

    // Errors: two sets keyed by the device's error code (the PID's id), each
    // with its data. Set numbers other than 0 and 1 are ignored.
    ValueMap const& errors(unsigned int set) const;
    // Records the error unless the set holds the PID already: the first report wins.
    void setError(unsigned int set, PID const& pid, QByteArray const& data);
    void clearErrors(unsigned int set);
    // Whether some error of either set has exactly this severity.
    bool hasError(SeverityLevel level) const;
    // The highest severity over both sets; None when there is none.
    SeverityLevel getErrorSeverity() const;

    // Identity and versions.
    // The "Serial Number" bytes up to the first zero byte, as UTF-8.
    QString serialNumber() const;
    // The first "Card Type" byte, or `fallback` when it is absent or 0.
    CardType getRuntimeCardType(CardType fallback) const;
    // "N/A" when the parameter is not there to be read, "Unknown" when it has
    // no bytes or reads 0.0.0, else the short version text; translated.
    QString factoryFirmwareVersion() const;
    // Worked out from the version parameters and kept until the bytes change;
    // an incomplete answer is worked out again at every call.
    PanelImageVersion const& imageVersion() const;

    // Process-wide layout tables by fixture type.
    // Takes the map over (`map` is left empty) and deletes one stored before;
    // handing back the map already stored changes nothing.
    static void addLayoutMap(FixTemplateKey const& key, smart_ptr<QByteArray>& map);
    static void addParametricLayout(FixTemplateKey const& key, ToskelProtocol::ParametricLayoutEntry const& entry);
    // The stored map, owned by the table; null when there is none.
    static QByteArray* findLayoutMap(FixTemplateKey const& key);
    // Copies the entry into `out`; false, with `out` untouched, when there is none.
    static bool findParametricLayout(FixTemplateKey const& key, ToskelProtocol::ParametricLayoutEntry& out);
    static void clearLayout(FixTemplateKey const& key);
    static void clearLayouts();

private:
    NodeAddress m_address = 0;
    Interface m_interface;
    FixTemplateKey m_templateKey;
    quint64 m_port1SegmentId = 0;
    quint64 m_port2SegmentId = 0;
    quint8 m_port1State = 0;
    quint8 m_port2State = 0;
    bool m_onBackupPath = false;
    ParameterMap m_parameters;
    ValueMap m_pendingParameters;
    std::array<ValueMap, errorSetCount> m_errors;
    quint32 m_flags = 0;
    mutable PanelImageVersion m_imageVersion;
};

// The type registry's factory: a new default panel, as a stored object.
void* createPanel();
