#include "quib_configuration.h"

#include "old_optional_wrapper.h"

#include <halcyte_objects/data_model/object_base_block.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>

namespace {

TagFactoryRegistrar const s_quibConfigurationFactory(QuibConfiguration::_getClassTag(), &createQuibConfiguration,
                                                     &typeid(Archive::ObjectBase));

// Format versions at which the stream form changed.
constexpr quint16 optionalUnitsVersion = 255;
constexpr quint16 untaggedVersion = 404;

// The two nested vectors, each element read by `readUnit`.
template <typename ReadUnit>
std::vector<QuibConfiguration::Trunk> readTrunks(InStream& in, ReadUnit readUnit)
{
    std::vector<QuibConfiguration::Trunk> trunks;
    in.readStartTag(_TAG_vector);
    quint32 trunkCount = 0;
    in >> trunkCount;
    for (quint32 t = 0; t < trunkCount; ++t) {
        QuibConfiguration::Trunk trunk;
        in.readStartTag(_TAG_vector);
        quint32 unitCount = 0;
        in >> unitCount;
        for (quint32 u = 0; u < unitCount; ++u) {
            std::optional<QuibProperties> unit;
            readUnit(in, unit);
            trunk.push_back(std::move(unit));
        }
        in.readEndTag(_TAG_vector);
        trunks.push_back(std::move(trunk));
    }
    in.readEndTag(_TAG_vector);
    return trunks;
}

void readOptionalUnit(InStream& in, std::optional<QuibProperties>& unit)
{
    in.readStartTag(_TAG_optional);
    bool present = false;
    in >> present;
    if (present) {
        QuibProperties properties;
        readTaggedValue(in, properties);
        unit = properties;
    }
    in.readEndTag(_TAG_optional);
}

void readOldOptionalUnit(InStream& in, std::optional<QuibProperties>& unit)
{
    OldOptionalWrapper wrapper{unit};
    in >> wrapper;
}

// The oldest form: a unit's settings without a presence flag.
void readPlainUnit(InStream& in, std::optional<QuibProperties>&)
{
    QuibProperties dropped;
    readTaggedValue(in, dropped);
}

} // namespace

void QuibConfiguration::load(InStream& in)
{
    if (in.version() >= untaggedVersion) {
        m_units = readTrunks(in, &readOptionalUnit);
        return;
    }
    Halcyte::skipObjectBaseBlock(in);
    if (in.version() >= optionalUnitsVersion) {
        m_units = readTrunks(in, &readOldOptionalUnit);
        return;
    }
    // Those settings cannot be placed in today's positions: every unit of
    // such a project starts from the defaults.
    readTrunks(in, &readPlainUnit);
}

void QuibConfiguration::save(OutStream& out) const
{
    out.writeStartTag(_TAG_vector, true);
    out << quint32(m_units.size());
    for (Trunk const& trunk : m_units) {
        out.writeStartTag(_TAG_vector, true);
        out << quint32(trunk.size());
        for (std::optional<QuibProperties> const& unit : trunk) {
            out.writeStartTag(_TAG_optional, true);
            out << unit.has_value();
            if (unit)
                writeTaggedValue(out, *unit);
            out.writeEndTag(_TAG_optional);
        }
        out.writeEndTag(_TAG_vector);
    }
    out.writeEndTag(_TAG_vector);
}

unsigned int QuibConfiguration::getInstanceTag() const
{
    return _getClassTag();
}

QuibConfiguration* QuibConfiguration::clone() const
{
    return new QuibConfiguration(*this);
}

void QuibConfiguration::setQuibProperties(QuibPosition const& position, QuibProperties const& properties)
{
    if (position.trunk >= m_units.size())
        m_units.resize(std::size_t(position.trunk) + 1);
    Trunk& trunk = m_units[position.trunk];
    if (position.index >= trunk.size())
        trunk.resize(std::size_t(position.index) + 1);
    trunk[position.index] = properties;
}

std::optional<QuibProperties> QuibConfiguration::getQuibProperties(QuibPosition const& position) const
{
    if (position.trunk >= m_units.size())
        return std::nullopt;
    Trunk const& trunk = m_units[position.trunk];
    if (position.index >= trunk.size())
        return std::nullopt;
    return trunk[position.index];
}

void QuibConfiguration::clearQuibProperties(QuibPosition const& position)
{
    if (position.trunk >= m_units.size())
        return;
    Trunk& trunk = m_units[position.trunk];
    if (position.index < trunk.size())
        trunk[position.index].reset();
}

void* createQuibConfiguration()
{
    return createAs<Archive::ObjectBase, QuibConfiguration>();
}
