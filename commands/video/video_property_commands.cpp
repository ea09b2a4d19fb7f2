/*
 * Undoable commands that each change one value of the project's video properties. A command is
 * built with the requested value; prepare, where a class has one, compares it with the stored
 * field, and archiveEdit then exchanges the two. After each run the member holds the replaced
 * value, so the same function serves undo and redo. Plain fields are exchanged directly, while
 * genlock and camera fields go through helpers that copy the whole settings group, change one
 * field and store the group again.
 */
#include <commands/video/video_property_commands.h>

#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/video/video_properties.h>

#include <QObject>

#include <algorithm>
#include <utility>

namespace {

// Read-only access for the prepare methods, which must leave the archive untouched. The result can
// be null, and the caller has to test it.
Archive::ConstObjectPtr<VideoProperties> videoPropertyCommandsRead()
{
    return Archive::ConstObjectPtr<VideoProperties>(Archive::get(Halcyte::videoPropertiesTag));
}

// Write access for the archiveEdit methods. The result is used without a null test.
Archive::ObjectPtr<VideoProperties> videoPropertyCommandsModify()
{
    return HalcyteOperations::detail::modify<VideoProperties>(Halcyte::videoPropertiesTag);
}

// Whether the stored field differs from the held value; a project without
// video properties has nothing to change.
template <typename Read>
bool videoPropertyCommandsDiffers(Read&& differs)
{
    Archive::ConstObjectPtr<VideoProperties> const video = videoPropertyCommandsRead();
    // The null test comes first, so differs is never called without an object to look at.
    return video && differs(*video);
}

// Runs change on a copy of the genlock settings and stores the copy.
template <typename Change>
void videoPropertyCommandsEditGenlock(Change&& change)
{
    Archive::ObjectPtr<VideoProperties> const video = videoPropertyCommandsModify();
    // The copy carries all the other genlock fields along, so storing it changes only what change
    // touched.
    GenlockSettings genlock = video->genlockSettings();
    change(genlock);
    video->setGenlockSettings(genlock);
}

// The camera counterpart of the genlock helper: change works on a copy, and nothing is stored
// until the setter is called.
template <typename Change>
void videoPropertyCommandsEditCamera(Change&& change)
{
    Archive::ObjectPtr<VideoProperties> const video = videoPropertyCommandsModify();
    CameraSettings camera = video->cameraSettings();
    change(camera);
    video->setCameraSettings(camera);
}

} // namespace

SetOutputBitDepth::SetOutputBitDepth(int depth)
    : ArchiveCommand([] { return QObject::tr("Set Output Bit Depth"); })
    , m_value(depth)
{
}

bool SetOutputBitDepth::prepare()
{
    return videoPropertyCommandsDiffers([&](VideoProperties const& v) { return m_value != qint32(v.outputBitDepth); });
}

// The exchange is written out because m_value is wider than the byte it is traded with, and
// std::swap needs equal types. With 8 stored and 10 requested, it writes 10 and holds 8, and undo
// reverses that.
void SetOutputBitDepth::archiveEdit()
{
    Archive::ObjectPtr<VideoProperties> const video = videoPropertyCommandsModify();
    quint8 const old = video->outputBitDepth;
    video->outputBitDepth = quint8(m_value & 0xFF);
    m_value = old;
}

SetFrameDelay::SetFrameDelay(unsigned char delay)
    : ArchiveCommand([] { return QObject::tr("Set Frame Delay"); })
    , m_value(delay)
{
}

bool SetFrameDelay::prepare()
{
    return videoPropertyCommandsDiffers([&](VideoProperties const& v) { return m_value != v.frameDelay; });
}

void SetFrameDelay::archiveEdit()
{
    // The temporary pointer lives until the end of the full statement, so the field reference
    // stays usable throughout the swap.
    std::swap(videoPropertyCommandsModify()->frameDelay, m_value);
}

SetGenlockSource::SetGenlockSource(VideoInputKey const& source)
    : ArchiveCommand([] { return QObject::tr("Set Genlock Source"); })
    , m_value(source)
{
}

bool SetGenlockSource::prepare()
{
    return videoPropertyCommandsDiffers([&](VideoProperties const& v) { return m_value != v.genlockSettings().source; });
}

// The helper calls the lambda before it returns, so capturing this by reference is enough. The
// swap leaves the old source in m_value and the new one in the copy about to be stored.
void SetGenlockSource::archiveEdit()
{
    videoPropertyCommandsEditGenlock([&](GenlockSettings& g) { std::swap(g.source, m_value); });
}

SetGenlockFrameRate::SetGenlockFrameRate(FrameRate const& rate)
    : ArchiveCommand([] { return QObject::tr("Set Genlock Frame Rate"); })
    , m_value(rate)
{
}

bool SetGenlockFrameRate::prepare()
{
    // Rate and flag are compared separately, so a change of the fractional flag alone, at the same
    // rate, is still accepted.
    return videoPropertyCommandsDiffers([&](VideoProperties const& v) {
        FrameRate const& stored = v.genlockSettings().frameRate;
        // A NaN on either side counts as a change.
        return !(m_value.rate == stored.rate) || m_value.fractional != stored.fractional;
    });
}

void SetGenlockFrameRate::archiveEdit()
{
    // Swaps the whole FrameRate, so undo brings back the rate together with its own flag.
    videoPropertyCommandsEditGenlock([&](GenlockSettings& g) { std::swap(g.frameRate, m_value); });
}

SetGenlockPhaseOffsetMode::SetGenlockPhaseOffsetMode(PhaseOffsetType mode)
    : ArchiveCommand([] { return QObject::tr("Set Genlock Phase Offset Mode"); })
    , m_value(mode)
{
}

bool SetGenlockPhaseOffsetMode::prepare()
{
    return videoPropertyCommandsDiffers(
        [&](VideoProperties const& v) { return m_value != v.genlockSettings().phaseOffsetType; });
}

// Changes only how the offset is to be read. The stored phaseOffset number is left as it is,
// without conversion to the new mode.
void SetGenlockPhaseOffsetMode::archiveEdit()
{
    videoPropertyCommandsEditGenlock([&](GenlockSettings& g) { std::swap(g.phaseOffsetType, m_value); });
}

// Clamped here and not in the edit, so prepare compares the value that would really be stored. A
// request of 1.5 becomes 1.0 and is refused when 1.0 is already stored.
SetGenlockPhaseOffsetFraction::SetGenlockPhaseOffsetFraction(double fraction)
    : ArchiveCommand([] { return QObject::tr("Set Genlock Phase Offset Fraction"); })
    , m_value(std::clamp(fraction, -1.0, 1.0))
{
}

bool SetGenlockPhaseOffsetFraction::prepare()
{
    return videoPropertyCommandsDiffers(
        [&](VideoProperties const& v) { return m_value != v.genlockSettings().phaseOffset; });
}

void SetGenlockPhaseOffsetFraction::archiveEdit()
{
    // The replaced offset is taken over as it was stored, without clamping, so undo restores
    // exactly that number.
    videoPropertyCommandsEditGenlock([&](GenlockSettings& g) { std::swap(g.phaseOffset, m_value); });
}

SetFrameRateMultiplicationFactor::SetFrameRateMultiplicationFactor(unsigned char factor)
    : ArchiveCommand([] { return QObject::tr("Set Frame Rate Multiplication Factor"); })
    , m_value(factor)
{
}

bool SetFrameRateMultiplicationFactor::prepare()
{
    // The stored factor is 32 bits wide and the held one 8, so the held one is widened for the
    // comparison.
    return videoPropertyCommandsDiffers(
        [&](VideoProperties const& v) { return quint32(m_value) != v.frameRateMultiplicationFactor; });
}

void SetFrameRateMultiplicationFactor::archiveEdit()
{
    Archive::ObjectPtr<VideoProperties> const video = videoPropertyCommandsModify();
    quint8 const old = quint8(video->frameRateMultiplicationFactor & 0xFF);
    // With 1 stored and a factor of 4 requested, this writes 4 and the command then holds 1 for
    // undo.
    video->frameRateMultiplicationFactor = m_value;
    m_value = old;
}

SetFrameRemappingEnabled::SetFrameRemappingEnabled(bool enabled)
    : ArchiveCommand([] { return QObject::tr("Set Frame Remapping Enabled"); })
    , m_value(enabled)
{
}

bool SetFrameRemappingEnabled::prepare()
{
    return videoPropertyCommandsDiffers(
        [&](VideoProperties const& v) { return m_value != v.cameraSettings().frameRemappingEnabled; });
}

// Only the switch changes. The remapping list itself is not touched, so turning remapping off and
// on again keeps its entries.
void SetFrameRemappingEnabled::archiveEdit()
{
    videoPropertyCommandsEditCamera([&](CameraSettings& c) { std::swap(c.frameRemappingEnabled, m_value); });
}

// The text captures the constructor argument and not m_value, because m_value is inverted by every
// run and the text would then flip between lock and unlock.
SetHiddenMarkerLockEnabled::SetHiddenMarkerLockEnabled(bool locked)
    : ArchiveCommand([locked] { return commandText(locked); })
    , m_value(locked)
{
}

// Static, so the wording for either direction can be had without building a command.
QString SetHiddenMarkerLockEnabled::commandText(bool locked)
{
    return locked ? QObject::tr("Lock Hidden Marker Controls") : QObject::tr("Unlock Hidden Marker Controls");
}

bool SetHiddenMarkerLockEnabled::prepare()
{
    return videoPropertyCommandsDiffers(
        [&](VideoProperties const& v) { return m_value != v.cameraSettings().hiddenMarkerLockEnabled; });
}

void SetHiddenMarkerLockEnabled::archiveEdit()
{
    // prepare accepted only a flag that differs from the stored one, so
    // writing and inverting is the exchange.
    videoPropertyCommandsEditCamera([&](CameraSettings& c) { c.hiddenMarkerLockEnabled = m_value; });
    m_value = !m_value;
}

SetInputRotation::SetInputRotation(unsigned short rotation)
    : ArchiveCommand([] { return QObject::tr("Set Input Rotation"); })
    , m_value(rotation)
{
}

void SetInputRotation::archiveEdit()
{
    // With an unchanged rotation the swap trades equal values, so do and undo both leave the field
    // as it was.
    std::swap(videoPropertyCommandsModify()->inputRotation, m_value);
}

SetLowLatencyEnabled::SetLowLatencyEnabled(bool enabled)
    : ArchiveCommand([] { return QObject::tr("Toggle Low Latency Enabled"); })
    , m_value(enabled)
{
}

void SetLowLatencyEnabled::archiveEdit()
{
    // A swap and not an inversion: this class has no prepare that rules out an equal flag, and
    // inverting would then make undo store the wrong one.
    std::swap(videoPropertyCommandsModify()->lowLatencyEnabled, m_value);
}
