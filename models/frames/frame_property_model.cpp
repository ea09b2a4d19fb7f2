/*
 * Presents the test pattern state, the active frame and the selected stored frame as numbered
 * properties. Edits run in a circle: setValue executes an archive command, and the change handlers
 * later update the cached members and announce what differs. The selection is the exception, since
 * it lives only in this model and setValue writes it directly. Capabilities read at project open,
 * together with the frame's alpha and HDR settings, decide in flags what is visible and editable.
 * Export and removal work on the selected frame through the two actions.
 */
#include "frame_property_model.h"

#include "frame_file_services.h"
#include "frame_meta_types.h"
#include "frame_transfer.h"

#include <models/prompts/user_prompts.h>

#include <commands/archive_command.h>
#include <commands/frames/remove_stored_frame_command.h>
#include <commands/frames/set_frame_colour_space_command.h>
#include <commands/frames/set_frame_enable_alpha_command.h>
#include <commands/frames/set_frame_hdr_format_command.h>
#include <commands/frames/set_frame_name_command.h>
#include <commands/frames/set_frame_pq_max_cll_command.h>
#include <commands/frames/set_frame_pq_override_max_cll_command.h>
#include <commands/frames/set_frame_scaling_mode_command.h>
#include <commands/frames/set_frame_use_native_colour_space_command.h>
#include <commands/frames/set_frame_user_number_command.h>
#include <commands/frames/set_test_pattern_enabled_command.h>
#include <commands/frames/set_test_pattern_type_command.h>

#include <gorvik_widgets/actions/toggle_control_action.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>
#include <halcyte_objects/frame_store/frame_store_directory.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/video/video_mode_state.h>

#include <archive/array_change_signal.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <QAction>
#include <QFileInfo>
#include <QSignalBlocker>

#include <cmath>
#include <memory>

namespace FramePropertyModelParts {

// Capability numbers that onProjectOpened looks up in the platform definition. Where one is
// missing, flags leaves Visible out for the properties that depend on it.
constexpr unsigned int hdrCapability = 27;
constexpr unsigned int alphaCapability = 38;
constexpr unsigned int scalingCapability = 39;

// Callers test the result, because a remembered frame id can outlive the stored frame.
Archive::ConstObjectPtr<FrameImageMetadata> frameMetadata(unsigned int frameId)
{
    return Archive::ConstObjectPtr<FrameImageMetadata>(
        Archive::get(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, frameId, Archive::CurrentDatabase));
}

// The frame's number in the directory; 0 when it lists none.
int frameNumber(FrameStoreDirectory const* directory, unsigned int frameId)
{
    if (!directory)
        return 0;
    double const number = directory->numberOf(frameId);
    // Converting NaN or an infinity to int would be undefined, so those count as no number. A
    // finite fraction is cut towards zero: 2.7 becomes 2.
    return std::isfinite(number) ? int(number) : 0;
}

int currentFrameNumber(unsigned int frameId)
{
    Archive::ConstObjectPtr<FrameStoreDirectory> const directory(Archive::get(Halcyte::frameStoreDirectoryTag));
    return frameNumber(directory.get(), frameId);
}

// Accepts either the optional type that value hands out or anything convertible to an unsigned
// number. The text "5" gives frame 5, while an invalid QVariant or the text "abc" gives no frame.
std::optional<unsigned int> optionalFrame(QVariant const& value)
{
    if (value.userType() == qMetaTypeId<std::optional<unsigned int>>())
        return value.value<std::optional<unsigned int>>();
    bool ok = false;
    unsigned int const frame = value.toUInt(&ok);
    return ok ? std::optional<unsigned int>(frame) : std::nullopt;
}

// The value of the meta type when the QVariant holds it, else converted; 0
// when it cannot be.
template <typename T>
T enumValue(QVariant const& value)
{
    if (value.userType() == qMetaTypeId<T>())
        return value.value<T>();
    bool ok = false;
    int const number = value.toInt(&ok);
    return T(ok ? number : 0);
}

bool isGeneratedName(FrameImageMetadata const& metadata)
{
    // The first alternative of origin stands for a name that was not generated; every other
    // alternative counts as generated.
    return metadata.origin.index() != 0;
}

QString confirmationText(char const* text)
{
    // The questions are marked for translation in the QObject context in deleteStoredFrame, so
    // they must be looked up in that same context to be found.
    return QObject::tr(text);
}

// Only an explicit Yes lets the removal go on; any other answer counts as a refusal.
bool askToRemove(char const* text)
{
    return UserPrompts::current().question(FramePropertyModel::tr("Frame Store"), confirmationText(text),
                                           UserPrompts::Yes | UserPrompts::No)
           == UserPrompts::Yes;
}

} // namespace FramePropertyModelParts

using namespace FramePropertyModelParts;

FramePropertyModel::FramePropertyModel(QObject* parent)
    : AbstractPropertyModel(parent)
    , m_toggle(new ToggleControlAction(ToggleControlType::Slide, this))
    , m_exportAction(new QAction(this))
    , m_removeAction(new QAction(this))
{
    registerFrameMetaTypes();
    m_exportAction->setEnabled(false);
    m_removeAction->setEnabled(false);
    // A click on the toggle executes a command at once. Code that sets the toggle to match stored
    // state must therefore block its signals, as refreshVideoModeState does.
    connect(m_toggle, &QAction::toggled, this, &FramePropertyModel::setTestPatternEnabled);
    connect(m_exportAction, &QAction::triggered, this, &FramePropertyModel::exportSelectedFrame);
    connect(m_removeAction, &QAction::triggered, this, &FramePropertyModel::removeSelectedFrame);
    retranslate();
}

FramePropertyModel::~FramePropertyModel() = default;

QVariant FramePropertyModel::value(int propertyId) const
{
    switch (propertyId) {
    case OfflineProperty:
        return m_offline;
    case TestPatternEnabledProperty:
        return m_testPatternEnabled;
    case ActiveFrameProperty:
        // The optional is wrapped whole, so having no frame travels as a valid QVariant holding an
        // empty optional, which optionalFrame reads back.
        return QVariant::fromValue(m_activeFrame);
    case SelectedFrameProperty:
        return QVariant::fromValue(m_selectedFrame);
    case ActiveEnableAlphaProperty:
        return m_activeEnableAlpha;
    case NameProperty:
        return m_name;
    case SizeProperty:
        return m_size;
    case AtLeast10BitProperty:
        return m_atLeast10Bit;
    case HdrFormatProperty:
        // While alpha is enabled the stored format is masked: a frame stored as Pq reports
        // FromInput, and reports Pq again once alpha is switched off. m_hdrFormat itself keeps the
        // stored value.
        return QVariant::fromValue(m_enableAlpha ? HdrFormat::FromInput : m_hdrFormat);
    case ScalingModeProperty:
        return QVariant::fromValue(Gorvik::ScaleMode(m_scalingMode));
    case EnableAlphaProperty:
        return m_enableAlpha;
    case PqOverrideMaxCllProperty:
        return m_pqOverrideMaxCll;
    case PqMaxCllProperty:
        return m_pqMaxCll;
    case ColourSpaceProperty:
        return QVariant::fromValue(Gravisk::RgbTargets(m_colourSpace.targetsType));
    case UseNativeColourSpaceProperty:
        return m_useNativeColourSpace;
    case UserNumberProperty:
        return m_userNumber;
    default:
        return QVariant();
    }
}

// The first switch handles properties that do not need a selected frame, the second those that
// edit it. Edited values are not cached here; the members change when the archive reports the
// committed change. The result is that of the command, and false for an unknown property.
bool FramePropertyModel::setValue(int propertyId, QVariant const& value)
{
    switch (propertyId) {
    case TestPatternEnabledProperty:
        return setTestPatternEnabled(value.toBool());
    case ActiveFrameProperty:
        return setTestPattern(optionalFrame(value));
    case SelectedFrameProperty: {
        std::optional<unsigned int> const frame = optionalFrame(value);
        if (frame != m_selectedFrame)
            m_selectedFrame = frame;
        // Selecting a frame changes nothing in the archive, so no change signal will bring its
        // values; they are read here.
        if (m_selectedFrame) {
            if (Archive::ConstObjectPtr<FrameImageMetadata> const metadata = frameMetadata(*m_selectedFrame))
                refreshSelectedFrame(*metadata, currentFrameNumber(*m_selectedFrame));
        }
        refreshActions();
        // Everything is announced, even values equal to the previous frame's, because some flags
        // depend on the frame itself. Two frames may agree in every cached value while only one
        // has an alpha channel.
        emitAllSignals();
        return true;
    }
    case ActiveEnableAlphaProperty:
        // Edits the frame on output, which may differ from the selected one. With no active frame
        // the short circuit returns false and no command is made.
        return m_activeFrame
               && ArchiveCommand::execute(std::make_unique<SetFrameEnableAlpha>(*m_activeFrame, value.toBool()));
    default:
        break;
    }

    // From here on every property belongs to the selected frame, so without one there is nothing
    // to edit.
    if (!m_selectedFrame)
        return false;
    unsigned int const frame = *m_selectedFrame;
    switch (propertyId) {
    case NameProperty:
        return ArchiveCommand::execute(std::make_unique<SetFrameNameCommand>(frame, value.toString()));
    case HdrFormatProperty:
        return ArchiveCommand::execute(std::make_unique<SetFrameHdrFormat>(frame, enumValue<HdrFormat>(value)));
    case ScalingModeProperty:
        return ArchiveCommand::execute(
            std::make_unique<SetFrameScalingMode>(frame, enumValue<Gorvik::ScaleMode>(value)));
    case EnableAlphaProperty:
        return ArchiveCommand::execute(std::make_unique<SetFrameEnableAlpha>(frame, value.toBool()));
    case PqOverrideMaxCllProperty:
        return ArchiveCommand::execute(std::make_unique<SetFramePqOverrideMaxCll>(frame, value.toBool()));
    case PqMaxCllProperty:
        return ArchiveCommand::execute(std::make_unique<SetFramePqMaxCll>(frame, value.toInt()));
    case ColourSpaceProperty:
        return ArchiveCommand::execute(
            std::make_unique<SetFrameColourSpace>(frame, enumValue<Gravisk::RgbTargets>(value)));
    case UseNativeColourSpaceProperty:
        return ArchiveCommand::execute(std::make_unique<SetFrameUseNativeColourSpace>(frame, value.toBool()));
    case UserNumberProperty:
        // The directory keeps frame numbers as doubles, while the property shows and takes whole
        // numbers.
        return ArchiveCommand::execute(std::make_unique<SetFrameUserNumber>(frame, double(value.toInt())));
    default:
        return false;
    }
}

// Both conditions are needed for the read-only state, so enabling alpha on a frame without an
// alpha channel leaves the format editable.
AbstractPropertyModel::Flags FramePropertyModel::hdrFlags() const
{
    // Shown but not editable while alpha decides the format.
    if (m_enableAlpha && frameHasAlphaChannel(m_selectedFrame))
        return Visible;
    return Editable | Visible;
}

// A property that does not apply loses Visible, while one that applies but cannot be changed at
// the moment loses Editable.
AbstractPropertyModel::Flags FramePropertyModel::flags(int propertyId) const
{
    switch (propertyId) {
    case SelectedFrameProperty:
        return m_offline ? Flags(Editable) : Editable | Visible;
    case ActiveEnableAlphaProperty:
        return frameHasAlphaChannel(m_selectedFrame) ? Editable | Visible : Flags(Visible);
    case NameProperty:
        return Editable | Visible | (m_generatedName ? Flags(GeneratedNameFlag) : Flags());
    case SizeProperty:
        return m_selectedFrame ? Editable | Visible : Flags(Editable);
    case HdrFormatProperty:
        return m_hdrCapable ? hdrFlags() : Flags(Editable);
    case PqOverrideMaxCllProperty:
    case PqMaxCllProperty:
        // Tests the stored format, not the one value reports. A Pq frame with alpha in use
        // therefore still shows both light-level properties, but hdrFlags makes them read-only.
        return m_hdrCapable && m_hdrFormat == HdrFormat::Pq ? hdrFlags() : Flags(Editable);
    case ScalingModeProperty:
        return m_scalingCapable ? Editable | Visible : Flags(Editable);
    case EnableAlphaProperty:
        if (!m_alphaCapable)
            return Editable;
        return frameHasAlphaChannel(m_selectedFrame) ? Editable | Visible : Flags(Visible);
    default:
        return Editable | Visible;
    }
}

// These ids number the actions separately from the properties: 0 is export and 1 is remove.
QAction* FramePropertyModel::action(int propertyId) const
{
    switch (propertyId) {
    case 0:
        return m_exportAction;
    case 1:
        return m_removeAction;
    default:
        return nullptr;
    }
}

// Sets every text afresh, so it can be called any number of times; the constructor uses it to give
// the actions their first texts.
void FramePropertyModel::retranslate()
{
    m_exportAction->setText(tr("Export..."));
    m_exportAction->setToolTip(tr("Export the selected frame"));
    m_exportAction->setStatusTip(tr("Export the selected frame"));
    m_removeAction->setText(tr("Remove"));
    m_removeAction->setToolTip(tr("Remove the selected frame"));
    m_removeAction->setStatusTip(tr("Remove the selected frame"));
}

void FramePropertyModel::onProjectOpened(bool offline, PlatformDefinition const& definition)
{
    m_offline = offline;
    m_hdrCapable = definition.hasCapability(hdrCapability);
    m_alphaCapable = definition.hasCapability(alphaCapability);
    m_scalingCapable = definition.hasCapability(scalingCapability);
    // The capabilities are stored before this loop because a listener may call flags as soon as it
    // is told of a change.
    for (int const id : {HdrFormatProperty, PqOverrideMaxCllProperty, PqMaxCllProperty, ScalingModeProperty,
                         EnableAlphaProperty})
        emitFlagsChanged(id);
    // The video mode state is read once here, since its change signal only tells of later changes.
    Archive::ConstObjectPtr<VideoModeState> const state(Archive::get(Halcyte::videoModeStateTag));
    if (state)
        refreshVideoModeState(*state);
    emitFlagsChanged(NameProperty);
    emitFlagsChanged(SizeProperty);
    refreshActions();
}

void FramePropertyModel::onProjectClosed()
{
    // The selection and cached values are reset before anything is announced, so listeners that
    // read back find no frame and the defaults.
    m_selectedFrame.reset();
    clearSelectedFrame();
    emitAllSignals();
}

void FramePropertyModel::onFrameStoreArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (!signal.changes)
        return;
    for (Archive::ArrayObjectChange const& change : *signal.changes) {
        // One frame can be both selected and active, so each change is offered to both handlers.
        handleChangeToSelectedFrame(change);
        handleChangeToActiveFrame(change);
    }
}

void FramePropertyModel::onFrameStoreDirectoryChange(Archive::ObjectChangeSignal const& signal)
{
    // The directory covers all frames, so a change is of interest only while a selected frame is
    // still stored.
    if (!m_selectedFrame || !frameMetadata(*m_selectedFrame))
        return;
    auto const* directory = dynamic_cast<FrameStoreDirectory const*>(signal.newObject.object());
    if (!directory)
        return;
    // The number comes from the directory carried by the signal, and changes to other frames'
    // numbers end at the comparison below.
    int const number = frameNumber(directory, *m_selectedFrame);
    if (number == m_userNumber)
        return;
    m_userNumber = number;
    emitValueChanged(UserNumberProperty);
}

void FramePropertyModel::onVideoModeStateChange(Archive::ObjectChangeSignal const& signal)
{
    // A signal without a new state object fails the cast and leaves the last known state in place.
    if (auto const* state = dynamic_cast<VideoModeState const*>(signal.newObject.object()))
        refreshVideoModeState(*state);
}

// Serves both the toggle and setValue. m_testPatternEnabled is left alone and follows through
// refreshVideoModeState once the state has changed.
bool FramePropertyModel::setTestPatternEnabled(bool on)
{
    return ArchiveCommand::execute(std::make_unique<SetTestPatternEnabled>(on));
}

bool FramePropertyModel::setTestPattern(std::optional<unsigned int> frame)
{
    return ArchiveCommand::execute(std::make_unique<SetTestPatternType>(makeTestPatternTypeOrFrame(frame), false));
}

void FramePropertyModel::exportSelectedFrame()
{
    if (m_selectedFrame)
        exportFrame(*m_selectedFrame);
}

void FramePropertyModel::removeSelectedFrame()
{
    if (m_selectedFrame)
        deleteStoredFrame(*m_selectedFrame);
}

void FramePropertyModel::exportFrame(unsigned int frameId)
{
    FrameFileServices* const services = FrameFileServices::installed();
    Archive::ConstObjectPtr<FrameImageData> const data(
        Archive::get(Halcyte::FRAME_STORE_DATA_ARRAY_ID, frameId, Archive::CurrentDatabase));
    Archive::ConstObjectPtr<FrameImageMetadata> const metadata = frameMetadata(frameId);
    // Checked before the dialog opens, so the user is not asked for a path when there is nothing
    // to write.
    if (!services || !data || !metadata)
        return;
    // Declared at function level so that whatever the dialog puts in it is held until the file has
    // been written.
    boost::shared_ptr<MountGuard> mountGuard;
    UserPrompts& prompts = UserPrompts::current();
    // The suggested name drops only the last suffix, so "stage.left.png" becomes "stage.left"; the
    // extension is passed separately from the frame's export format.
    QString const path = services->browseForSavePath(
        prompts.dialogParent(), tr("Export frame"), QString(), FrameTransfer::exportFormat(*metadata),
        QFileInfo(metadata->frameName()).completeBaseName(), QString(), &mountGuard);
    if (path.isEmpty())
        return;
    QFileInfo const target(path);
    // A result means failure, and its second part is the reason shown to the user.
    if (auto const error = FrameTransfer::writeFrameData(target.absolutePath(), target.fileName(), *data))
        prompts.critical(tr("Export frame"),
                         tr("The frame could not be written to \"%1\": %2").arg(path, error->second));
}

// Nothing is asked here: the two questions go to the command as callbacks. If the selected frame
// is removed, the model learns of it through handleChangeToSelectedFrame.
void FramePropertyModel::deleteStoredFrame(unsigned int frameId)
{
    auto const confirmFallback = [] {
        return askToRemove(QT_TRANSLATE_NOOP("QObject",
                                             "The frame selected as the fallback frame will be removed. Proceed?"));
    };
    auto const confirmFreeze = [] {
        return askToRemove(QT_TRANSLATE_NOOP("QObject",
                                             "The frame selected for the freeze button will be removed. Proceed?"));
    };
    ArchiveCommand::execute(std::make_unique<RemoveStoredFrameCommand>(frameId, confirmFallback, confirmFreeze));
}

void FramePropertyModel::emitAllSignals()
{
    // The numbers are property ids and must stay in step with the Property enum. Ids 1, 3, 4 and 7
    // appear only in this list, so they get a value signal but no flags signal.
    for (int const id : {1, 3, 4, 5, 6, 7, 15, 8, 9, 10, 11, 12, 13, 14})
        emitValueChanged(id);
    for (int const id : {5, 6, 15, 8, 9, 10, 11, 12, 13, 14})
        emitFlagsChanged(id);
}

void FramePropertyModel::refreshVideoModeState(VideoModeState const& state)
{
    bool enabledChanged = false;
    if (state.testPatternEnabled != m_testPatternEnabled) {
        m_testPatternEnabled = state.testPatternEnabled;
        // Without the blocker, setChecked would emit toggled and execute another
        // SetTestPatternEnabled command in answer to a change that has already been made.
        QSignalBlocker const blocker(m_toggle);
        m_toggle->setChecked(m_testPatternEnabled);
        enabledChanged = true;
    }
    // The second alternative holds a frame id; with a built-in pattern there is no active frame.
    std::optional<unsigned int> const active =
        state.testPatternOrFrame.index() == 1 ? std::optional<unsigned int>(std::get<1>(state.testPatternOrFrame))
                                              : std::nullopt;
    if (active != m_activeFrame) {
        m_activeFrame = active;
        emitValueChanged(ActiveFrameProperty);
        if (m_activeFrame) {
            // A frame that becomes active has not itself changed, so no array signal would bring
            // its alpha setting.
            Archive::ConstObjectPtr<FrameImageMetadata> const metadata = frameMetadata(*m_activeFrame);
            if (metadata && metadata->enableAlpha != m_activeEnableAlpha) {
                m_activeEnableAlpha = metadata->enableAlpha;
                emitValueChanged(ActiveEnableAlphaProperty);
            }
        }
    }
    // Left to the end so that listeners reading back also see the new active frame and its alpha
    // setting.
    if (enabledChanged)
        emitAllSignals();
}

// Compares field by field and announces only what differs. Each member is assigned before its
// signal, since listeners read the new value back through value and flags.
void FramePropertyModel::refreshSelectedFrame(FrameImageMetadata const& metadata, int userNumber)
{
    QString const name = metadata.frameName();
    if (name != m_name) {
        m_name = name;
        emitValueChanged(NameProperty);
    }
    if (metadata.size != m_size) {
        m_size = metadata.size;
        emitValueChanged(SizeProperty);
    }
    if (metadata.atLeast10Bit != m_atLeast10Bit) {
        m_atLeast10Bit = metadata.atLeast10Bit;
        emitValueChanged(AtLeast10BitProperty);
    }
    // Whether a name is generated shows up as a flag on the name, not as a value, hence the flags
    // signal.
    if (isGeneratedName(metadata) != m_generatedName) {
        m_generatedName = isGeneratedName(metadata);
        emitFlagsChanged(NameProperty);
    }
    if (metadata.hdrFormat != m_hdrFormat) {
        m_hdrFormat = metadata.hdrFormat;
        emitValueChanged(HdrFormatProperty);
        // The two light-level properties are visible only for Pq, so a change of format can show
        // or hide them.
        emitFlagsChanged(PqOverrideMaxCllProperty);
        emitFlagsChanged(PqMaxCllProperty);
    }
    if (int(metadata.scalingMode) != m_scalingMode) {
        m_scalingMode = int(metadata.scalingMode);
        emitValueChanged(ScalingModeProperty);
    }
    if (metadata.enableAlpha != m_enableAlpha) {
        m_enableAlpha = metadata.enableAlpha;
        emitValueChanged(EnableAlphaProperty);
        // Alpha also decides the reported HDR format and whether the HDR properties can be edited.
        // If hdrFormat changed in the same update, this second signal is the one that reflects
        // both changes.
        emitValueChanged(HdrFormatProperty);
        emitFlagsChanged(HdrFormatProperty);
        emitFlagsChanged(PqOverrideMaxCllProperty);
        emitFlagsChanged(PqMaxCllProperty);
    }
    if (metadata.pqMaxCllOverride != m_pqOverrideMaxCll) {
        m_pqOverrideMaxCll = metadata.pqMaxCllOverride;
        emitValueChanged(PqOverrideMaxCllProperty);
    }
    if (metadata.pqMaxCll != m_pqMaxCll) {
        m_pqMaxCll = metadata.pqMaxCll;
        emitValueChanged(PqMaxCllProperty);
    }
    if (metadata.colourSpace != m_colourSpace) {
        m_colourSpace = metadata.colourSpace;
        emitValueChanged(ColourSpaceProperty);
    }
    if (metadata.useNativeColourSpace != m_useNativeColourSpace) {
        m_useNativeColourSpace = metadata.useNativeColourSpace;
        emitValueChanged(UseNativeColourSpaceProperty);
    }
    // The number is kept in the directory, not in the metadata, which is why it arrives as a
    // separate argument.
    if (userNumber != m_userNumber) {
        m_userNumber = userNumber;
        emitValueChanged(UserNumberProperty);
    }
}

void FramePropertyModel::handleChangeToSelectedFrame(Archive::ArrayObjectChange const& change)
{
    // The old object identifies the frame. A newly added frame has none and is ignored, as it
    // cannot have been selected yet.
    Archive::ConstObjectPtr<FrameImageMetadata> const before(change.oldObject);
    if (!m_selectedFrame || !before || before->getObjectId() != *m_selectedFrame)
        return;
    Archive::ConstObjectPtr<FrameImageMetadata> const after(change.newObject);
    // No new object means the frame was removed, so the selection is dropped and the defaults are
    // announced.
    if (!after) {
        m_selectedFrame.reset();
        clearSelectedFrame();
        emitAllSignals();
        return;
    }
    refreshSelectedFrame(*after, currentFrameNumber(after->getObjectId()));
}

void FramePropertyModel::handleChangeToActiveFrame(Archive::ArrayObjectChange const& change)
{
    Archive::ConstObjectPtr<FrameImageMetadata> const before(change.oldObject);
    if (!m_activeFrame || !before || before->getObjectId() != *m_activeFrame)
        return;
    Archive::ConstObjectPtr<FrameImageMetadata> const after(change.newObject);
    // Removal clears only the remembered active frame; a switch to another frame arrives through
    // the video mode state instead.
    if (!after) {
        m_activeFrame.reset();
        emitValueChanged(ActiveFrameProperty);
        return;
    }
    if (after->enableAlpha != m_activeEnableAlpha) {
        m_activeEnableAlpha = after->enableAlpha;
        emitValueChanged(ActiveEnableAlphaProperty);
    }
}

// Sets the values shown when no frame is selected and emits nothing, so callers must announce the
// change themselves.
void FramePropertyModel::clearSelectedFrame()
{
    m_generatedName = false;
    m_size = QSize(-1, -1);
    m_name.clear();
    m_atLeast10Bit = true;
    m_hdrFormat = HdrFormat(0);
    m_scalingMode = 0;
    // With alpha on, value reports the HDR format as FromInput while nothing is selected.
    m_enableAlpha = true;
    m_pqOverrideMaxCll = false;
    m_pqMaxCll = 1000;
    m_colourSpace = Gravisk::Targets();
    m_useNativeColourSpace = true;
    m_userNumber = 0;
}

void FramePropertyModel::refreshActions()
{
    bool const selected = m_selectedFrame.has_value();
    m_exportAction->setEnabled(selected);
    m_removeAction->setEnabled(selected);
}

// Reads the metadata on every call instead of caching it, so the flags match what is stored now.
// No frame, or one no longer stored, counts as having no alpha channel.
bool FramePropertyModel::frameHasAlphaChannel(std::optional<unsigned int> frame)
{
    if (!frame)
        return false;
    Archive::ConstObjectPtr<FrameImageMetadata> const metadata = frameMetadata(*frame);
    return metadata && metadata->hasAlpha;
}
