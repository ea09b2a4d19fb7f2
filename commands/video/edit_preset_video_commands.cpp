/*
 * Changes the video part of the edit preset: which input is current, one input's properties, the
 * active area and the scaler. Each command first checks the committed preset in prepare, where it
 * also settles any follow-up change, and then runs by swapping its held values with the stored
 * ones. The swap leaves the former values in the command, so the same routine serves do and undo.
 * Prepare must come before the first run, because the scaler flags and the reshaped rectangle are
 * set there and not worked out again.
 */
#include <commands/video/edit_preset_video_commands.h>

#include <commands/operations/operation_access_p.h>
#include <commands/platform_definition_access.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/video_input_preset.h>

#include <models/canvas/geometry/active_area_rect_constrainer.h>

#include <QObject>

#include <memory>
#include <utility>

namespace {

// Read access for the prepare checks; the result may be null, which the callers test.
Archive::ConstObjectPtr<Preset> editPresetVideoRead()
{
    return Archive::ConstObjectPtr<Preset>(Archive::get(Halcyte::editPresetTag));
}

// Folds a missing preset and a missing active area into one null result, so callers need a single
// test.
ActiveAreaPreset const* editPresetVideoActiveArea(Archive::ConstObjectPtr<Preset> const& preset)
{
    return preset ? preset->activeAreaPreset() : nullptr;
}

// The edit preset of the run, its fade time already 0: every change of the
// edit preset's video shows at once.
Archive::ObjectPtr<Preset> editPresetVideoModify()
{
    Archive::ObjectPtr<Preset> preset = HalcyteOperations::detail::modify<Preset>(Halcyte::editPresetTag);
    preset->fadeTime = 0;
    return preset;
}

ActiveAreaPreset& editPresetVideoModifyActiveArea(Archive::ObjectPtr<Preset> const& preset)
{
    ActiveAreaPreset* activeArea = preset->activeAreaPreset();
    if (!activeArea) {
        // A run cannot go on without the area that prepare found, so its absence is reported as a
        // failed lookup of the edit preset.
        throw Archive::archive_exception(Archive::FindError, Halcyte::editPresetTag.getObjId(),
                                         Halcyte::editPresetTag.getArrayId(), Archive::CurrentDatabase);
    }
    return *activeArea;
}

// Decides in prepare whether the command switches an idle scaler on.
void editPresetVideoPrepareScaler(ActiveAreaPreset const& activeArea, bool& switchScaler, bool& scalerEnabled)
{
    // With the scaler already on, both flags keep their initial false and the runs leave the
    // scaler alone.
    if (!activeArea.scalerEnabled) {
        switchScaler = true;
        scalerEnabled = true;
    }
}

void editPresetVideoExchangeScaler(ActiveAreaPreset& activeArea, bool switchScaler, bool& scalerEnabled)
{
    // The first run stores true and keeps the former false here; undo swaps them back. The switch
    // flag itself stays set, so redo turns the scaler on again.
    if (switchScaler)
        std::swap(activeArea.scalerEnabled, scalerEnabled);
}

// Other properties do not count here, so changing only those leaves an idle scaler off. Edges are
// inclusive: a left of 10 with a width of 100 ends at 109.
bool editPresetVideoGeometryDiffers(VideoInputProperties const& a, VideoInputProperties const& b)
{
    // The edges of the viewport, then the zoom mode.
    return a.regionLeft != b.regionLeft || a.regionTop != b.regionTop
        || int(a.regionLeft) + a.regionWidth - 1 != int(b.regionLeft) + b.regionWidth - 1
        || int(a.regionTop) + a.regionHeight - 1 != int(b.regionTop) + b.regionHeight - 1 || a.inputMode != b.inputMode;
}

} // namespace

SetInputSourceCommand::SetInputSourceCommand(VideoInputKey const& key)
    : ArchiveCommand([] { return QObject::tr("Set Input Source"); })
    , m_key(key)
{
}

bool SetInputSourceCommand::prepare()
{
    Archive::ConstObjectPtr<Preset> const preset = editPresetVideoRead();
    // The null test comes first because the other two conditions read the preset.
    return preset && m_key != preset->currentInputKey() && preset->videoInputPreset(m_key);
}

void SetInputSourceCommand::archiveEdit()
{
    Archive::ObjectPtr<Preset> const preset = editPresetVideoModify();
    // The current key is taken before it is overwritten, since it is what the next run has to set.
    VideoInputKey const old = preset->currentInputKey();
    preset->setCurrentInputKey(m_key);
    m_key = old;
}

SetInputPropertiesCommand::SetInputPropertiesCommand(VideoInputProperties const& properties, unsigned int sequence)
    : ArchiveCommand([] { return QObject::tr("Set Input Properties"); })
    , m_part(new VideoInputPreset)
    , m_sequence(sequence)
{
    // The properties carry their input key, by which prepare finds the matching part in the
    // preset.
    m_part->properties = properties;
}

SetInputPropertiesCommand::~SetInputPropertiesCommand() = default;

int SetInputPropertiesCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

bool SetInputPropertiesCommand::mergeWith(QUndoCommand const* other)
{
    auto const* newer = dynamic_cast<SetInputPropertiesCommand const*>(other);
    // Edits under another sequence number start an undo step of their own, even when they follow
    // directly.
    return newer && newer->m_sequence == m_sequence;
}

bool SetInputPropertiesCommand::prepare()
{
    Archive::ConstObjectPtr<Preset> const preset = editPresetVideoRead();
    VideoInputPreset const* part = preset ? preset->videoInputPreset(m_part->properties.key) : nullptr;
    // Equality is tested before the scaler is considered, so an edit without effect cannot switch
    // it on.
    if (!part || part->properties == m_part->properties)
        return false;
    ActiveAreaPreset const* activeArea = editPresetVideoActiveArea(preset);
    // An active area is optional here: without one the input's properties still change and no
    // scaler switch is planned.
    if (activeArea && editPresetVideoGeometryDiffers(part->properties, m_part->properties))
        editPresetVideoPrepareScaler(*activeArea, m_switchScaler, m_scalerEnabled);
    return true;
}

void SetInputPropertiesCommand::archiveEdit()
{
    Archive::ObjectPtr<Preset> const preset = editPresetVideoModify();
    // Exchanges the whole part, which leaves the former one in m_part for the opposite run.
    preset->swapContents(m_part);
    // The active area is fetched only when a switch is planned. Fetching it regardless would throw
    // for a preset without one, which prepare accepts.
    if (m_switchScaler)
        editPresetVideoExchangeScaler(editPresetVideoModifyActiveArea(preset), m_switchScaler, m_scalerEnabled);
}

ResetVideoInputPropertiesToDefaultsCommand::ResetVideoInputPropertiesToDefaultsCommand(VideoInputKey const& key)
    : ArchiveCommand([] { return QObject::tr("Reset Video Input To Defaults"); })
    , m_part(new VideoInputPreset)
{
    // Built from the key alone, so everything else has its default value. A reset takes no part in
    // switching the scaler.
    m_part->properties = VideoInputProperties(key);
}

ResetVideoInputPropertiesToDefaultsCommand::~ResetVideoInputPropertiesToDefaultsCommand() = default;

bool ResetVideoInputPropertiesToDefaultsCommand::prepare()
{
    Archive::ConstObjectPtr<Preset> const preset = editPresetVideoRead();
    VideoInputPreset const* part = preset ? preset->videoInputPreset(m_part->properties.key) : nullptr;
    return part && part->properties != m_part->properties;
}

void ResetVideoInputPropertiesToDefaultsCommand::archiveEdit()
{
    editPresetVideoModify()->swapContents(m_part);
}

SetActiveAreaCommand::SetActiveAreaCommand(QRect const& rect, AspectRatioLock lock, unsigned int sequence)
    : ArchiveCommand([] { return QObject::tr("Set Active Area"); })
    , m_rect(rect)
    , m_lock(lock == KeepAspectRatio ? quint8(FreeAspectRatio) : quint8(lock))
    , m_sequence(sequence)
{
}

int SetActiveAreaCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

bool SetActiveAreaCommand::mergeWith(QUndoCommand const* other)
{
    // The cast yields null for a command of another type, which is then refused.
    auto const* newer = dynamic_cast<SetActiveAreaCommand const*>(other);
    return newer && newer->m_sequence == m_sequence;
}

bool SetActiveAreaCommand::prepare()
{
    Archive::ConstObjectPtr<Preset> const preset = editPresetVideoRead();
    ActiveAreaPreset const* activeArea = editPresetVideoActiveArea(preset);
    Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
    if (!activeArea || !canvas)
        return false;
    std::shared_ptr<PlatformDefinition const> const platform = HalcyteOperations::platformDefinition();
    // Without a platform definition the constraints are built with no negative origin allowed.
    bool const negativeOrigin =
        platform && platform->hasCapability(PlatformDefinition::ActiveAreaBeyondCanvasOrigin);
    // Uses the lock as converted by the constructor, so a dragged rectangle is measured against
    // the limits of the free lock.
    ActiveAreaRectConstrainer const limits(AspectRatioLock(m_lock), canvas->capacity.size, negativeOrigin, QRect());
    // The right and bottom edges of a QRect are inclusive: 0 to 1919 is 1920 wide.
    int const width = m_rect.right() - m_rect.left() + 1;
    int const height = m_rect.bottom() - m_rect.top() + 1;
    // The limits themselves are allowed values. A rectangle outside them is refused, not clipped
    // to fit.
    bool const within = m_rect.left() >= limits.getMinimumX() && m_rect.left() <= limits.getMaximumX()
        && m_rect.top() >= limits.getMinimumY() && m_rect.top() <= limits.getMaximumY()
        && width >= limits.getMinimumWidth() && width <= limits.getMaximumWidth()
        && height >= limits.getMinimumHeight() && height <= limits.getMaximumHeight();
    if (!within)
        return false;
    // Reached only for an accepted rectangle. There is no test for an unchanged one, so setting
    // the stored rectangle again still counts as an edit and can switch the scaler on.
    editPresetVideoPrepareScaler(*activeArea, m_switchScaler, m_scalerEnabled);
    return true;
}

void SetActiveAreaCommand::archiveEdit()
{
    Archive::ObjectPtr<Preset> const preset = editPresetVideoModify();
    ActiveAreaPreset& activeArea = editPresetVideoModifyActiveArea(preset);
    // Rectangle, lock and scaler state change in one run, so a single undo brings all three back.
    std::swap(activeArea.activeArea, m_rect);
    std::swap(activeArea.aspectRatioLock, m_lock);
    editPresetVideoExchangeScaler(activeArea, m_switchScaler, m_scalerEnabled);
}

SetActiveAreaAspectRatioCommand::SetActiveAreaAspectRatioCommand(AspectRatioLock lock)
    : ArchiveCommand([] { return QObject::tr("Set Active Area Aspect Ratio"); })
    , m_lock(lock)
{
}

bool SetActiveAreaAspectRatioCommand::prepare()
{
    if (m_lock == KeepAspectRatio)
        return false;
    ActiveAreaPreset const* activeArea = editPresetVideoActiveArea(editPresetVideoRead());
    if (!activeArea || activeArea->aspectRatioLock == m_lock)
        return false;
    QRect const& stored = activeArea->activeArea;
    int const height = stored.bottom() - stored.top() + 1;
    if (m_lock == AspectRatio16x9 || m_lock == AspectRatio4x3) {
        QRect rect = stored;
        // Multiplying before dividing keeps the precision of the integer arithmetic. A height of
        // 1080 gives 1920 for 16:9 and 1440 for 4:3; a height of 100 gives 177, the fraction being
        // dropped.
        int const widthForHeight = m_lock == AspectRatio16x9 ? height * 16 / 9 : height * 4 / 3;
        // The left edge stays put. With a left of 0 and a width of 1920 the inclusive right edge
        // becomes 1919.
        rect.setRight(rect.left() + widthForHeight - 1);
        m_rect = rect;
    }
    editPresetVideoPrepareScaler(*activeArea, m_switchScaler, m_scalerEnabled);
    return true;
}

void SetActiveAreaAspectRatioCommand::archiveEdit()
{
    Archive::ObjectPtr<Preset> const preset = editPresetVideoModify();
    ActiveAreaPreset& activeArea = editPresetVideoModifyActiveArea(preset);
    std::swap(activeArea.aspectRatioLock, m_lock);
    // Empty unless prepare computed a rectangle for a fixed ratio; with the free lock the stored
    // one stays untouched in both directions.
    if (m_rect)
        std::swap(activeArea.activeArea, *m_rect);
    editPresetVideoExchangeScaler(activeArea, m_switchScaler, m_scalerEnabled);
}

SetScalerEnabledCommand::SetScalerEnabledCommand(bool enabled)
    : ArchiveCommand([] { return QObject::tr("Set Scaler Enabled"); })
    , m_enabled(enabled)
{
}

bool SetScalerEnabledCommand::prepare()
{
    ActiveAreaPreset const* activeArea = editPresetVideoActiveArea(editPresetVideoRead());
    // Because equal states are refused, the swap in a run is a real change and undo restores the
    // opposite state.
    return activeArea && activeArea->scalerEnabled != m_enabled;
}

void SetScalerEnabledCommand::archiveEdit()
{
    Archive::ObjectPtr<Preset> const preset = editPresetVideoModify();
    std::swap(editPresetVideoModifyActiveArea(preset).scalerEnabled, m_enabled);
}

SetScalerModeCommand::SetScalerModeCommand(quint32 mode)
    : ArchiveCommand([] { return QObject::tr("Set Scaler Mode"); })
    , m_mode(mode)
{
}

bool SetScalerModeCommand::prepare()
{
    // The mode is not compared with the stored one, so choosing the same mode again is accepted as
    // well.
    return editPresetVideoActiveArea(editPresetVideoRead()) != nullptr;
}

void SetScalerModeCommand::archiveEdit()
{
    Archive::ObjectPtr<Preset> const preset = editPresetVideoModify();
    // Leaves the former mode in m_mode for the next run; the scaler's on or off state is not
    // touched.
    std::swap(editPresetVideoModifyActiveArea(preset).scalingMode, m_mode);
}
