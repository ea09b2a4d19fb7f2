/*
 * Stores a canvas layer in the project archive and reads it back from each layout it has had.
 * Loading branches on the stream's format version, while saving writes the newest layout alone, so
 * the two must change together.
 */
#include "layer.h"

#include <halcyte_objects/data_model/object_base_block.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

// Format versions at which the layer's layout changed.
constexpr quint16 fieldsVersion = 100;
constexpr quint16 lastWithoutFixturesVersion = 121;

TagFactoryRegistrar const s_layerFactory(Layer::_getClassTag(), &createAs<Archive::ObjectBase, Layer>,
                                         &typeid(Archive::ObjectBase));

} // namespace

void Layer::load(InStream& in)
{
    quint16 const version = in.version();
    Halcyte::skipLegacyObjectBaseBlock(in);
    // Streams up to version 121 bring no fixtures, so without this an object loaded a second time
    // would keep its earlier ones.
    m_fixtures.clear();
    if (version < fieldsVersion) {
        // The first layers had no fields: every project had this one layer.
        m_name = QStringLiteral("Layer One");
        m_visible = true;
        m_zValue = 0;
        return;
    }
    in >> m_name >> m_visible >> m_zValue;
    if (version > lastWithoutFixturesVersion)
        in >> m_fixtures;
}

void Layer::save(OutStream& out) const
{
    out << m_name << m_visible << m_zValue << m_fixtures;
}

unsigned int Layer::getInstanceTag() const
{
    return _getClassTag();
}

Archive::ObjectBase* Layer::clone() const
{
    return new Layer(*this);
}
