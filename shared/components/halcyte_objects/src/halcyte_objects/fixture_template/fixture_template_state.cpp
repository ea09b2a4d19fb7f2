/*
 * Reads and writes the record of one fixture type as the three key fields followed by a counted
 * set, in which each gamut stands between its own class tags. load and save must stay mirror
 * images, since values are told apart by their order. The registrar ties the class tag to the
 * factory at start-up.
 */
#include "fixture_template_state.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_fixtureTemplateStateFactory(FixtureTemplateState::_getClassTag(),
                                                        &createFixtureTemplateState,
                                                        &typeid(Archive::ObjectBase));

} // namespace

FixtureTemplateState::FixtureTemplateState(FixTemplateKey const& key)
    : m_key(key)
{
}

void FixtureTemplateState::load(InStream& in)
{
    // The type of each local selects the extraction operator, so it has to match the key field
    // that save writes.
    quint16 manufacturerId = 0;
    quint8 familyId = 0;
    quint8 productId = 0;
    in >> manufacturerId >> familyId >> productId;
    m_key = FixTemplateKey(manufacturerId, familyId, productId);

    m_discoveredGamuts.clear();
    in.readStartTag(_TAG_set);
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        GraviskGamut gamut;
        in.readStartTag(GraviskGamut::_getClassTag());
        gamut.load(in);
        in.readEndTag(GraviskGamut::_getClassTag());
        // Equal gamuts collapse into one, so the set can end smaller than the count read.
        m_discoveredGamuts.insert(gamut);
    }
    in.readEndTag(_TAG_set);
}

void FixtureTemplateState::save(OutStream& out) const
{
    out << m_key.manufacturerId << m_key.familyId << m_key.productId;
    out.writeStartTag(_TAG_set, true);
    out << quint32(m_discoveredGamuts.size());
    for (GraviskGamut const& gamut : m_discoveredGamuts) {
        out.writeStartTag(GraviskGamut::_getClassTag(), true);
        gamut.save(out);
        out.writeEndTag(GraviskGamut::_getClassTag());
    }
    out.writeEndTag(_TAG_set);
}

unsigned int FixtureTemplateState::getInstanceTag() const
{
    return _getClassTag();
}

Archive::ObjectBase* FixtureTemplateState::clone() const
{
    return new FixtureTemplateState(*this);
}

void* createFixtureTemplateState()
{
    // The base named here matches the type the registrar passes.
    return createAs<Archive::ObjectBase, FixtureTemplateState>();
}
