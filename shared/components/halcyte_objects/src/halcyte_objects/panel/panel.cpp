/*
 * Holds the state of one panel network device and streams it in a field order that load and save
 * share. Parameter entries come from addParameter or load, and setRawParameterData afterwards only
 * overwrites their bytes. Reads go through getRawParameterData, where a pending write can hide the
 * cached bytes; decoding, the serial number, the card type and the version answers are all built
 * on it. The layout tables are shared by all panels in the process and are not part of the stream.
 */
#include "panel.h"

#include <halcyte_objects/device_parameters/panel_error_severity.h>
#include <halcyte_objects/device_parameters/parameter.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/hardware/card_type.h>
#include <halcyte_objects/panel_protocol/parametric_layout_entry.h>
#include <halcyte_objects/data_model/object_base_block.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>

#include <QCoreApplication>
#include <QVariant>

#include <algorithm>

namespace {

// Runs during static initialisation and ties the class tag to createPanel. The factory returns a
// void pointer, so the base type given here has to stay the one createPanel passes to createAs.
TagFactoryRegistrar const s_panelFactory(Panel::_getClassTag(), &createPanel, &typeid(Archive::ObjectBase));

constexpr PID firmwareVersionPid{2, 0};
constexpr PID serialNumberPid{3, 0};
constexpr PID panelConfigVersionPid{28, 0};
constexpr PID factoryFirmwareVersionPid{41218, 0};
constexpr PID cardTypePid{43585, 0};

using LayoutMaps = std::map<FixTemplateKey, smart_ptr<QByteArray>>;
using ParametricLayouts = std::map<FixTemplateKey, ToskelProtocol::ParametricLayoutEntry>;

// The table is built on first use, so it does not depend on the initialisation order of statics in
// other files.
LayoutMaps& layoutMaps()
{
    static LayoutMaps maps;
    return maps;
}

ParametricLayouts& parametricLayouts()
{
    static ParametricLayouts layouts;
    return layouts;
}

void readPid(InStream& in, PID& pid)
{
    readTaggedValue(in, pid);
}

void writePid(OutStream& out, PID const& pid)
{
    writeTaggedValue(out, pid);
}

// Mirror of writeValueMap: start tag, 32-bit count, PID and bytes for each entry, end tag. Change
// both together.
void readValueMap(InStream& in, Panel::ValueMap& map)
{
    map.clear();
    in.readStartTag(_TAG_map);
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        PID pid;
        readPid(in, pid);
        QByteArray bytes;
        in >> bytes;
        map.insert_or_assign(pid, bytes);
    }
    in.readEndTag(_TAG_map);
}

void writeValueMap(OutStream& out, Panel::ValueMap const& map)
{
    out.writeStartTag(_TAG_map, true);
    // The explicit quint32 fixes the width on the stream, whatever size_t is, and matches the
    // count that readValueMap reads.
    out << quint32(map.size());
    for (auto const& [pid, bytes] : map) {
        writePid(out, pid);
        out << bytes;
    }
    out.writeEndTag(_TAG_map);
}

QString translated(char const* text)
{
    return QCoreApplication::translate("QObject", text);
}

} // namespace

Panel::Panel(NodeAddress address, FixTemplateKey const& templateKey)
    : m_address(address)
    , m_templateKey(templateKey)
    , m_flags(8)
{
}

// Reads the fields in exactly the order save writes them; a field added or moved in one has to be
// added or moved in the other.
void Panel::load(InStream& in)
{
    Halcyte::skipLegacyObjectBaseBlock(in);
    in >> m_address;
    readTaggedValue(in, m_interface);
    in >> m_templateKey.manufacturerId >> m_templateKey.familyId >> m_templateKey.productId;
    in >> m_port1SegmentId >> m_port2SegmentId;
    in >> m_port1State >> m_port2State;
    in >> m_onBackupPath;

    m_parameters.clear();
    in.readStartTag(_TAG_map);
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        PID pid;
        readPid(in, pid);
        ParameterEntry entry;
        in.readStartTag(_TAG_pair);
        in >> entry.first >> entry.second;
        in.readEndTag(_TAG_pair);
        m_parameters.insert_or_assign(pid, entry);
    }
    in.readEndTag(_TAG_map);

    readValueMap(in, m_pendingParameters);
    // The number of sets is not streamed, so both sides rely on errorSetCount: changing it changes
    // the stream format.
    for (ValueMap& set : m_errors)
        readValueMap(in, set);
    in >> m_flags;
    // The cache belongs to the bytes just read, not to whatever was here before.
    m_imageVersion = PanelImageVersion();
}

void Panel::save(OutStream& out) const
{
    out << m_address;
    writeTaggedValue(out, m_interface);
    out << m_templateKey.manufacturerId << m_templateKey.familyId << m_templateKey.productId;
    out << m_port1SegmentId << m_port2SegmentId;
    out << m_port1State << m_port2State;
    out << m_onBackupPath;

    out.writeStartTag(_TAG_map, true);
    out << quint32(m_parameters.size());
    for (auto const& [pid, entry] : m_parameters) {
        writePid(out, pid);
        out.writeStartTag(_TAG_pair, true);
        out << entry.first << entry.second;
        out.writeEndTag(_TAG_pair);
    }
    out.writeEndTag(_TAG_map);

    writeValueMap(out, m_pendingParameters);
    for (ValueMap const& set : m_errors)
        writeValueMap(out, set);
    out << m_flags;
}

unsigned int Panel::getInstanceTag() const
{
    return _getClassTag();
}

Archive::ObjectBase* Panel::clone() const
{
    // The copy takes the cached image version along with the parameters it was worked out from.
    return new Panel(*this);
}

void Panel::setSegmentIds(quint64 port1, quint64 port2)
{
    m_port1SegmentId = port1;
    m_port2SegmentId = port2;
}

void Panel::setPortStates(quint8 port1, quint8 port2)
{
    m_port1State = port1;
    m_port2State = port2;
}

// Port 1 is tested first here and in downstreamSegmentId, so the two stay opposite even if both
// ports have the input bit. With states 0x01 and 0x81, port 2 is the input: upstream is port 2's
// segment and downstream is port 1's.
quint64 Panel::upstreamSegmentId() const
{
    if (m_port1State & inputPortBit)
        return m_port1SegmentId;
    if (m_port2State & inputPortBit)
        return m_port2SegmentId;
    return 0;
}

quint64 Panel::downstreamSegmentId() const
{
    if (m_port1State & inputPortBit)
        return m_port2SegmentId;
    if (m_port2State & inputPortBit)
        return m_port1SegmentId;
    return 0;
}

void Panel::setParameters(std::list<Parameter> const& parameters)
{
    m_parameters.clear();
    for (Parameter const& parameter : parameters)
        addParameter(parameter);
}

void Panel::addParameter(Parameter const& parameter)
{
    // The zero bytes reserve the parameter's size, which setRawParameterData later demands of new
    // data. Until then a read yields zeros rather than an empty array, which is why the readers
    // below treat zero values as unknown.
    m_parameters.try_emplace(parameter.pid(), quint32(parameter.access()),
                             QByteArray(int(parameter.size()), '\0'));
}

bool Panel::hasParameter(PID const& pid, bool forReading) const
{
    auto const found = m_parameters.find(pid);
    if (found == m_parameters.end())
        return false;
    // Only the one opposite access value is refused; an entry with any other value passes.
    quint32 const excluded = forReading ? Parameter::WriteOnly : Parameter::ReadOnly;
    return found->second.first != excluded;
}

QByteArray Panel::getRawParameterData(PID const& pid, bool includePending) const
{
    // The pending map is searched without asking whether the PID is cached, so a pending value is
    // returned even for a PID that has no cache entry.
    if (includePending) {
        auto const pending = m_pendingParameters.find(pid);
        if (pending != m_pendingParameters.end())
            return pending->second;
    }
    auto const cached = m_parameters.find(pid);
    return cached == m_parameters.end() ? QByteArray() : cached->second.second;
}

bool Panel::setRawParameterData(PID const& pid, QByteArray const& bytes)
{
    auto const cached = m_parameters.find(pid);
    if (cached == m_parameters.end() || cached->second.second.size() != bytes.size())
        return false;
    // A pending value for the same PID stays. Reads that include pending values keep returning it
    // until setPendingRawParameterData is called with a null array.
    cached->second.second = bytes;
    // These two PIDs are the ones imageVersion reads; an empty version counts as incomplete, so
    // the next call works it out again.
    if (pid == firmwareVersionPid || pid == panelConfigVersionPid)
        m_imageVersion = PanelImageVersion();
    return true;
}

bool Panel::setPendingRawParameterData(PID const& pid, QByteArray const& bytes)
{
    // The test is for null, not for empty: an empty array that is not null is stored as a pending
    // value.
    if (bytes.isNull())
        return m_pendingParameters.erase(pid) != 0;
    m_pendingParameters.insert_or_assign(pid, bytes);
    return true;
}

QVariant Panel::decodeParameter(PID const& pid, FixtureTemplate const& fixtureTemplate) const
{
    QByteArray const raw = getRawParameterData(pid, true);
    if (raw.isEmpty())
        return QVariant();
    Parameter const* parameter = fixtureTemplate.parameter(pid);
    return parameter ? parameter->decode(raw) : QVariant();
}

Panel::ValueMap const& Panel::errors(unsigned int set) const
{
    // Static, so that the reference returned for a set number out of range outlives the call.
    static ValueMap const none;
    return set < errorSetCount ? m_errors[set] : none;
}

void Panel::setError(unsigned int set, PID const& pid, QByteArray const& data)
{
    if (set < errorSetCount)
        m_errors[set].try_emplace(pid, data);
}

void Panel::clearErrors(unsigned int set)
{
    if (set < errorSetCount)
        m_errors[set].clear();
}

// Compares for equality, so a lower or higher severity does not match. Without errors the answer
// is false even for SeverityLevel::None.
bool Panel::hasError(SeverityLevel level) const
{
    for (ValueMap const& set : m_errors) {
        for (auto const& error : set) {
            if (Halcyte::getErrorSeverity(error.first.id) == level)
                return true;
        }
    }
    return false;
}

// Relies on the SeverityLevel values being ordered from None upwards, since std::max picks the
// larger one.
SeverityLevel Panel::getErrorSeverity() const
{
    SeverityLevel highest = SeverityLevel::None;
    for (ValueMap const& set : m_errors) {
        for (auto const& error : set)
            highest = std::max(highest, Halcyte::getErrorSeverity(error.first.id));
    }
    return highest;
}

QString Panel::serialNumber() const
{
    QByteArray const raw = getRawParameterData(serialNumberPid, true);
    if (raw.isNull())
        return QString();
    // Read in place up to the first NUL, without a copy of that part.
    int const end = raw.indexOf('\0');
    // For the bytes "AB12" followed by two zero bytes, indexOf gives 4 and four bytes are decoded.
    // Without a zero byte it gives -1 and the whole array is used.
    return QString::fromUtf8(raw.constData(), end < 0 ? raw.size() : end);
}

CardType Panel::getRuntimeCardType(CardType fallback) const
{
    QByteArray const raw = getRawParameterData(cardTypePid, true);
    // The empty test has to come first, because at(0) needs at least one byte.
    if (raw.isEmpty() || raw.at(0) == '\0')
        return fallback;
    // Through quint8 a byte such as 0x90 becomes 144; a signed char would give -112.
    return CardType(quint8(raw.at(0)));
}

QString Panel::factoryFirmwareVersion() const
{
    // Presence and access are judged by the cache alone, so a pending value without a cache entry
    // still gives "N/A". The bytes read afterwards may be the pending ones.
    auto const cached = m_parameters.find(factoryFirmwareVersionPid);
    if (cached == m_parameters.end() || cached->second.first == Parameter::WriteOnly)
        return translated("N/A");
    QByteArray const raw = getRawParameterData(factoryFirmwareVersionPid, true);
    if (raw.isEmpty())
        return translated("Unknown");
    SoftwareVersion const version = SoftwareVersion::versionFromByteArray(raw);
    if (version.majorVersion() == 0 && version.minorVersion() == 0 && version.patchVersion() == 0)
        return translated("Unknown");
    return version.toString(false);
}

PanelImageVersion const& Panel::imageVersion() const
{
    // Fills the mutable cache from a const method. The result is a reference to the member, so
    // load or a version update changes what an earlier caller still refers to.
    if (m_imageVersion.isIncomplete()) {
        m_imageVersion = PanelImageVersion::fromParameters(getRawParameterData(firmwareVersionPid, true),
                                                           getRawParameterData(panelConfigVersionPid, true));
    }
    return m_imageVersion;
}

void Panel::addLayoutMap(FixTemplateKey const& key, smart_ptr<QByteArray>& map)
{
    // operator[] creates an empty entry for a new key. A null map therefore leaves a null entry
    // behind, which findLayoutMap reports just like a missing one.
    smart_ptr<QByteArray>& stored = layoutMaps()[key];
    if (stored.get() == map.get()) {
        // The table owns it already: the caller's second owner must not delete it.
        map.release();
        return;
    }
    // Replacing the stored map deletes the old one, so pointers that findLayoutMap returned
    // earlier for this key become invalid.
    stored = std::move(map);
    map = nullptr;
}

void Panel::addParametricLayout(FixTemplateKey const& key, ToskelProtocol::ParametricLayoutEntry const& entry)
{
    parametricLayouts().insert_or_assign(key, entry);
}

// The pointer is borrowed: it lasts until the key's map is replaced or cleared.
QByteArray* Panel::findLayoutMap(FixTemplateKey const& key)
{
    LayoutMaps const& maps = layoutMaps();
    auto const found = maps.find(key);
    return found == maps.end() ? nullptr : found->second.get();
}

bool Panel::findParametricLayout(FixTemplateKey const& key, ToskelProtocol::ParametricLayoutEntry& out)
{
    ParametricLayouts const& layouts = parametricLayouts();
    auto const found = layouts.find(key);
    if (found == layouts.end())
        return false;
    out = found->second;
    return true;
}

void Panel::clearLayout(FixTemplateKey const& key)
{
    layoutMaps().erase(key);
    parametricLayouts().erase(key);
}

void Panel::clearLayouts()
{
    layoutMaps().clear();
    parametricLayouts().clear();
}

void* createPanel()
{
    return createAs<Archive::ObjectBase, Panel>();
}
