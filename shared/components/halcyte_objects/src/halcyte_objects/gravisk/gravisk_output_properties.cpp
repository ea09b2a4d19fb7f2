#include "gravisk_output_properties.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace Gravisk {

namespace {

void* createOutputProperties()
{
    return new OutputProperties;
}

TagFactoryRegistrar const s_factory(OutputProperties::_getClassTag(), &createOutputProperties,
                                    &typeid(OutputProperties));

} // namespace

OutputProperties const defaultOutputProperties;

OutputProperties::OutputProperties()
{
    targets.targetsType = RgbMatchInput;
    targets.redTargetType = RgbMatchInput;
    targets.greenTargetType = RgbMatchInput;
    targets.blueTargetType = RgbMatchInput;
    targets.whiteTargetType = WhiteMatchInput;
}

void OutputProperties::load(InStream& in)
{
    in.readStartTag(Targets::_getClassTag());
    targets.load(in);
    in.readEndTag(Targets::_getClassTag());
    in >> lumaOnlyFraction;
}

void OutputProperties::save(OutStream& out) const
{
    out.writeStartTag(Targets::_getClassTag(), true);
    targets.save(out);
    out.writeEndTag(Targets::_getClassTag());
    out << lumaOnlyFraction;
}

bool operator==(OutputProperties const& a, OutputProperties const& b)
{
    return a.targets == b.targets && a.lumaOnlyFraction == b.lumaOnlyFraction;
}

bool operator!=(OutputProperties const& a, OutputProperties const& b)
{
    return !(a == b);
}

} // namespace Gravisk
