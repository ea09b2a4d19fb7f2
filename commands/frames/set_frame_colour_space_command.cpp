/*
 * Passes a freshly built target set to the base command, which swaps it with the stored one on
 * each run, so undo brings back custom targets too.
 */
#include <commands/frames/set_frame_colour_space_command.h>

#include <QObject>

namespace {

Gravisk::Targets frameColourSpaceTargets(Gravisk::RgbTargets choice)
{
    Gravisk::Targets targets;
    targets.setTargetsType(choice);
    return targets;
}

} // namespace

SetFrameColourSpace::SetFrameColourSpace(unsigned int frameId, Gravisk::RgbTargets choice)
    : FrameMetadataValueCommand([] { return QObject::tr("Set Frame Colour Space"); }, frameId,
                                &FrameImageMetadata::colourSpace, frameColourSpaceTargets(choice))
{
}

SetFrameColourSpace::~SetFrameColourSpace() = default;
