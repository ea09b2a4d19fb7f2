/*
 * Streams the project settings as a flat run of fields with one nested record, the capacity, in
 * the middle. The load and save methods mirror each other field by field, since nothing in the
 * stream identifies a single field. The registrar ties the class tag to the factory, so that a
 * settings object can be made from its tag.
 */
#include "new_project_data.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_newProjectDataFactory(NewProjectData::_getClassTag(), &createNewProjectData,
                                                  &typeid(NewProjectData));

} // namespace

void NewProjectData::load(InStream& in)
{
    in >> platform >> name;
    // CanvasCapacity::load reads only the contents, so the caller consumes the frame on both
    // sides; the lowLatency flag follows directly after the end tag.
    in.readStartTag(CanvasCapacity::_getClassTag());
    capacity.load(in);
    in.readEndTag(CanvasCapacity::_getClassTag());
    in >> lowLatency >> seamCorrectionEnabled >> moduleCorrectionEnabled >> hdrEnabled >> enabledLoops
        >> failoverDefaultState;
}

void NewProjectData::save(OutStream& out) const
{
    out << platform << name;
    out.writeStartTag(CanvasCapacity::_getClassTag(), false);
    capacity.save(out);
    out.writeEndTag(CanvasCapacity::_getClassTag());
    out << lowLatency << seamCorrectionEnabled << moduleCorrectionEnabled << hdrEnabled << enabledLoops
        << failoverDefaultState;
}

bool NewProjectData::operator==(NewProjectData const& other) const
{
    return platform == other.platform && name == other.name && capacity == other.capacity
        && lowLatency == other.lowLatency && seamCorrectionEnabled == other.seamCorrectionEnabled
        && moduleCorrectionEnabled == other.moduleCorrectionEnabled && hdrEnabled == other.hdrEnabled
        && enabledLoops == other.enabledLoops && failoverDefaultState == other.failoverDefaultState;
}

void* createNewProjectData()
{
    // The pointer becomes void* as a NewProjectData*, matching the typeid given to the registrar.
    return new NewProjectData;
}
