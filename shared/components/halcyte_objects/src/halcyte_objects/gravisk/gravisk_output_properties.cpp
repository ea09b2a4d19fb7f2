/*
 * Registers, streams and compares the record of one fixture type's targets and its luma-only
 * fraction, and makes a new record start as "match input". The fraction follows the tagged targets
 * without a tag of its own, so load and save have to keep the same order.
 */
#include "gravisk_output_properties.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>

namespace Gravisk {

namespace {

void* createOutputProperties()
{
    return new OutputProperties;
}

TagFactoryRegistrar const s_graviskOutputPropertiesFactory(OutputProperties::_getClassTag(), &createOutputProperties,
                                                           &typeid(OutputProperties));

} // namespace

OutputProperties const defaultOutputProperties;

OutputProperties::OutputProperties()
{
    // All five choices change together because the setters treat "match input" as a state of the
    // whole set. The xy keep the defaults of Targets: Rec. 2020 primaries and a D65 white.
    targets.targetsType = RgbMatchInput;
    targets.redTargetType = RgbMatchInput;
    targets.greenTargetType = RgbMatchInput;
    targets.blueTargetType = RgbMatchInput;
    targets.whiteTargetType = WhiteMatchInput;
}

void OutputProperties::load(InStream& in)
{
    readTaggedValue(in, targets);
    in >> lumaOnlyFraction;
}

void OutputProperties::save(OutStream& out) const
{
    writeTaggedValue(out, targets);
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
