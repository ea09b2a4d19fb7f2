/*
 * Mirrors the project's canvas settings in cached members for the property views, and turns the
 * edits made there into archive commands. Data goes round in a loop: setValue() or an action
 * executes a command, and the changed project object comes back through a change handler to a
 * refresh function, which updates the cache and tells the views. The setters therefore never write
 * the cache themselves. Background pictures take a longer way: they are read on a worker, measured
 * against the canvas, scaled if the user agrees, and put in the shared image store before the
 * command is executed.
 */
#include "canvas_property_model.h"

#include "background_image_file.h"
#include "canvas_background_images.h"

#include <models/prompts/user_prompts.h>
#include <models/prompts/window_work.h>

#include <appengine/files/file_picker.h>
#include <appengine/halcyte_actions.h>
#include <models/presets/preset_editor.h>

#include <commands/archive_command.h>
#include <commands/canvas/clear_canvas_background_command.h>
#include <commands/canvas/set_canvas_background_command.h>
#include <commands/canvas/set_canvas_background_position_command.h>
#include <commands/canvas/set_canvas_background_scale_command.h>
#include <commands/canvas/set_canvas_background_visible_command.h>
#include <commands/canvas/set_canvas_capacity_command.h>
#include <commands/canvas/set_canvas_edits_enabled_command.h>
#include <commands/canvas/set_canvas_grid_colour_command.h>
#include <commands/canvas/set_canvas_grid_spacing_command.h>
#include <commands/canvas/set_canvas_interpolated_command.h>
#include <commands/canvas/set_canvas_pixel_pitch_command.h>
#include <commands/canvas/set_canvas_unit_command.h>
#include <commands/canvas/set_hdr_enabled_command.h>

#include <models/canvas/geometry/position_unit_mapper.h>

#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/canvas_unit.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>
#include <halcyte_objects/video/video_input_preset.h>
#include <halcyte_objects/video/video_properties.h>
#include <halcyte_objects/video/video_snapshot_state.h>

#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <gorvik_core/progress_handler.h>
#include <gorvik_gui/bounded_image.h>

#include <QAction>
#include <QRect>

#include <algorithm>

namespace {

// Bit of the second capability word: snapshots are unavailable while low
// latency is on.
constexpr unsigned int canvasPropertySnapshotLatencyBit = 14;

// The two flags are independent: a property can be shown and yet be read only, as the unit is
// while the canvas is not interpolated.
AbstractPropertyModel::Flags canvasPropertyFlags(bool visible, bool enabled)
{
    AbstractPropertyModel::Flags f;
    if (visible)
        f |= AbstractPropertyModel::Visible;
    if (enabled)
        f |= AbstractPropertyModel::Editable;
    return f;
}

} // namespace

// The size warning starts as a function giving an empty text, because value() and flags() call it
// without a check, also before a project is open.
CanvasPropertyModel::CanvasPropertyModel(bool offline, PresetEditor* presetEditor, QObject* parent)
    : AbstractPropertyModel(parent)
    , m_offline(offline)
    , m_canvasSizeWarning([] { return QString(); })
    , m_presetEditor(presetEditor)
{
    qRegisterMetaType<std::set<double>>("std::set<double>");
    // The actions have to exist before retranslate(), which uses each of them without a null
    // check.
    createActions();
    retranslate();
}

CanvasPropertyModel::~CanvasPropertyModel()
{
    // The global pointer may have been taken over by a model created later; only a pointer to this
    // model's own action is withdrawn. It must not stay set, since the action is a child of this
    // object and is deleted with it.
    if (HalcyteActions::canvasEditsEnabled == m_actions[CanvasEditsAction])
        HalcyteActions::canvasEditsEnabled = nullptr;
}

void CanvasPropertyModel::createActions()
{
    for (QAction*& action : m_actions)
        action = new QAction(this);
    m_actions[ShowAction]->setCheckable(true);
    m_actions[ShowAction]->setEnabled(false);
    m_actions[ClearAction]->setEnabled(false);
    m_actions[EditAction]->setEnabled(false);
    m_actions[CanvasEditsAction]->setCheckable(true);
    // Published for use outside this class; refreshCanvasProperties() also reaches the action
    // through this pointer, not through m_actions.
    HalcyteActions::canvasEditsEnabled = m_actions[CanvasEditsAction];
    // toggled is emitted for a setChecked() from code as well as for a click, which is why the
    // refresh blocks the action's signals while it updates the check mark.
    connect(m_actions[ShowAction], &QAction::toggled, this, &CanvasPropertyModel::setBackgroundVisible);
    connect(m_actions[BrowseAction], &QAction::triggered, this, &CanvasPropertyModel::browseForBackground);
    connect(m_actions[SnapshotAction], &QAction::triggered, this,
            &CanvasPropertyModel::captureVideoSnapshotForBackground);
    connect(m_actions[ClearAction], &QAction::triggered, this, &CanvasPropertyModel::clearBackground);
    connect(m_actions[EditAction], &QAction::triggered, this, &CanvasPropertyModel::editBackgroundScale);
    connect(m_actions[CanvasEditsAction], &QAction::toggled, this, &CanvasPropertyModel::setCanvasEditsEnabled);
    refreshCaptureAction();
}

QString CanvasPropertyModel::name() const
{
    return tr("Canvas Properties");
}

// Answers from the cached members without looking into the project, so a value is as recent as the
// last refresh. An unknown id gives an invalid QVariant.
QVariant CanvasPropertyModel::value(int propertyId) const
{
    switch (propertyId) {
    case OfflineProperty:
        return QVariant(m_offline);
    case CapacityProperty:
        return QVariant::fromValue(m_capacity);
    case SizeWarningProperty:
        // Evaluated at each call; the text itself is not cached.
        return QVariant(m_canvasSizeWarning());
    case PixelPitchesProperty:
        return QVariant::fromValue(m_pixelPitches);
    case PixelPitchProperty:
        return QVariant(m_pixelPitch);
    case InterpolatedProperty:
        return QVariant(m_interpolated);
    case UnitProperty:
        return QVariant(m_unit);
    case HdrProperty:
        return QVariant(m_hdrEnabled);
    case BackgroundVisibleProperty:
        return QVariant(m_backgroundVisible);
    case BackgroundScaleProperty:
        return QVariant(m_backgroundScale);
    case BackgroundXProperty:
        return QVariant(m_backgroundX);
    case BackgroundYProperty:
        return QVariant(m_backgroundY);
    case GridColourProperty:
        return QVariant(m_gridColour);
    case GridSpacingProperty:
        return QVariant(m_gridSpacing);
    default:
        return QVariant();
    }
}

// Checks a typed value against its range, both ends included. A refusal leaves the cache as it is
// and returns false, so the caller executes no command.
bool CanvasPropertyModel::rangeChecked(int propertyId, double value, double lowest, double highest)
{
    if (value < lowest || value > highest) {
        // The view goes back to the value it showed.
        emitValueChanged(propertyId);
        return false;
    }
    return true;
}

// Routes an edited value to the command for its property and returns whether that command was
// executed. Properties without a case here, such as the size warning, the pitches or the
// background's visibility, are refused with false; the visibility is changed through the Show
// action instead.
bool CanvasPropertyModel::setValue(int propertyId, QVariant const& value)
{
    switch (propertyId) {
    case CapacityProperty: {
        CanvasCapacity capacity;
        if (value.canConvert<CanvasCapacity>())
            capacity = value.value<CanvasCapacity>();
        return setCapacity(capacity);
    }
    case PixelPitchProperty:
        return setPixelPitch(value.toDouble());
    case InterpolatedProperty:
        return setInterpolated(value.toBool());
    case UnitProperty:
        return setUnits(CanvasUnit(value.toInt()));
    case HdrProperty:
        return setHdrEnabled(value.toBool());
    case BackgroundScaleProperty: {
        double const scale = value.toDouble();
        // The order matters: the check comes first, and the short circuit keeps a value out of
        // range from reaching the project.
        return rangeChecked(propertyId, scale, lowestBackgroundScale, highestBackgroundScale) && setScale(scale);
    }
    case BackgroundXProperty: {
        double const x = value.toDouble();
        // The limits are the ones computed by refreshCanvasProperties() and change with the pitch.
        return rangeChecked(propertyId, x, m_xLowest, m_xHighest) && setBackgroundX(x);
    }
    case BackgroundYProperty: {
        double const y = value.toDouble();
        return rangeChecked(propertyId, y, m_yLowest, m_yHighest) && setBackgroundY(y);
    }
    case GridColourProperty:
        return setColour(value.canConvert<QColor>() ? value.value<QColor>() : QColor());
    case GridSpacingProperty:
        return setSpacing(value.toInt());
    default:
        return false;
    }
}

// Moves the background's scale or position by a number of steps, negative ones going down. The
// result is clamped before it goes to setValue(), so a step past the end stops at the limit
// instead of being refused. On a canvas 1920 wide with a step of 1, x may reach 5760: ten steps
// from 5755 give 5765, which becomes 5760.
bool CanvasPropertyModel::offsetValue(int propertyId, QVariant const& steps)
{
    int const count = steps.toInt();
    // One step is one canvas pixel, expressed in the position's own measure: with interpolation on
    // and a pitch of 2.5, four steps move the background by 10; with it off, by 4.
    double const step = m_interpolated ? m_pixelPitch : 1.0;
    switch (propertyId) {
    case BackgroundScaleProperty:
        // A step of scale is 0.1, so three steps up from 1.0 ask for 1.3 before clamping.
        return setValue(propertyId,
                        std::clamp(m_backgroundScale + count * 0.1, lowestBackgroundScale, highestBackgroundScale));
    case BackgroundXProperty:
        return setValue(propertyId, std::clamp(m_backgroundX + count * step, m_xLowest, m_xHighest));
    case BackgroundYProperty:
        return setValue(propertyId, std::clamp(m_backgroundY + count * step, m_yLowest, m_yHighest));
    default:
        return false;
    }
}

// Derives visibility and editability from the cached state at each call. A refresh that changes a
// member used here has to emit the flags change too, or the views keep the old state.
AbstractPropertyModel::Flags CanvasPropertyModel::flags(int propertyId) const
{
    switch (propertyId) {
    case SizeWarningProperty:
        // The warning takes no room in the view while the platform has no text for it.
        return canvasPropertyFlags(!m_canvasSizeWarning().isEmpty(), true);
    case PixelPitchProperty:
        // Neither shown nor editable in any state, although value() and setValue() both serve it.
        return Flags();
    case InterpolatedProperty:
        // Interpolation is offered only if the platform can do it and the fixtures differ in
        // pitch: with the pitches 2.5 and 5 it is shown, with 2.5 alone it is hidden.
        return canvasPropertyFlags(m_interpolationSupported && m_pixelPitches.size() > 1, true);
    case UnitProperty:
        // Shown on a platform that interpolates, but open to edits only while interpolation is on,
        // as the unit is held at pixels otherwise.
        return canvasPropertyFlags(m_interpolationSupported, m_interpolated);
    case HdrProperty:
        return canvasPropertyFlags(m_hdrSupported, true);
    case BackgroundScaleProperty:
    case BackgroundXProperty:
    case BackgroundYProperty:
        // Without a background these stay visible and are only locked, so the view keeps its
        // layout.
        return canvasPropertyFlags(true, m_backgroundPresent);
    default:
        // Covers the capacity and the grid properties, and any id not named above.
        return Flags(Visible | Editable);
    }
}

// Gives null for an index out of range. The actions stay owned by this model.
QAction* CanvasPropertyModel::action(int index) const
{
    return index >= 0 && index < int(m_actions.size()) ? m_actions[std::size_t(index)] : nullptr;
}

void CanvasPropertyModel::retranslate()
{
    m_actions[ShowAction]->setText(tr("Show"));
    m_actions[BrowseAction]->setText(tr("Browse"));
    m_actions[SnapshotAction]->setText(tr("Video Snapshot"));
    m_actions[ClearAction]->setText(tr("Clear"));
    m_actions[EditAction]->setText(tr("Edit"));
    m_actions[CanvasEditsAction]->setText(tr("Canvas Edits Enabled"));
    m_actions[CanvasEditsAction]->setToolTip(tr("Canvas Edits Enabled"));
    m_actions[CanvasEditsAction]->setStatusTip(tr("Toggle editing of items on the canvas"));
    // The capture action's tips depend on its state and are therefore set there, in the new
    // language.
    refreshCaptureAction();
}

// Brings the model up to the opened project. The platform's capabilities come first, then the
// project's objects, and the capture action last, since it combines both with the input lock.
void CanvasPropertyModel::onProjectOpened(PlatformDefinition const& definition)
{
    // The definition outlives the project; the warning is read on demand.
    PlatformDefinition const* const platform = &definition;
    m_canvasSizeWarning = [platform] {
        return platform->getDisplayString(PlatformDefinition::DisplayString::NonNominalCanvasEnforcesLowLatency);
    };
    // Told without a comparison, since two functions cannot be compared; both the text and the
    // visibility may differ on the new platform.
    emitValueChanged(SizeWarningProperty);
    emitFlagsChanged(SizeWarningProperty);

    bool const interpolation = definition.hasCapability(PlatformDefinition::PixelInterpolation);
    if (interpolation != m_interpolationSupported) {
        m_interpolationSupported = interpolation;
        emitFlagsChanged(PixelPitchProperty);
        emitFlagsChanged(InterpolatedProperty);
        emitFlagsChanged(UnitProperty);
    }
    bool const hdr = definition.hasCapability(PlatformDefinition::Hdr);
    if (hdr != m_hdrSupported) {
        m_hdrSupported = hdr;
        emitFlagsChanged(HdrProperty);
    }
    m_captureSupported = definition.hasCapability(PlatformDefinition::Snapshots);
    // The sense is inverted: with bit 14 set (16384) the result is false, and low latency then
    // blocks the capture.
    m_captureAllowedInLowLatency =
        (definition.capabilityFlags2() & (quint64(1) << canvasPropertySnapshotLatencyBit)) == 0;

    // The objects are read once here, as the change handlers bring only what changes after this.
    // An object that the project lacks leaves its cached values as they were.
    refreshFixtureTemplates();
    if (Archive::ConstObjectPtr<CanvasProperties> const canvas{Archive::get(Halcyte::canvasPropertiesTag)})
        refreshCanvasProperties(*canvas);
    if (Archive::ConstObjectPtr<ArchiveImageData> const background{Archive::get(Halcyte::canvasBackgroundTag)})
        refreshCanvasBackground(*background);
    if (Archive::ConstObjectPtr<VideoProperties> const video{Archive::get(Halcyte::videoPropertiesTag)})
        refreshVideoProperties(*video);
    // Without a preset editor the input counts as not locked, which keeps the capture action
    // disabled.
    m_currentInputLocked = m_presetEditor && m_presetEditor->isCurrentInputLocked();
    refreshCaptureAction();
    // The unique connection keeps a second open without a close in between from delivering each
    // lock change twice.
    if (m_presetEditor)
        connect(m_presetEditor->notifier(), &PresetEditorNotifier::currentInputLockChanged, this,
                &CanvasPropertyModel::currentInputLockChange, Qt::UniqueConnection);
}

// Ends the link to the preset editor and drops the reference to the platform definition. The
// cached canvas values stay, and the next open compares against them and tells the differences.
void CanvasPropertyModel::onProjectClosed()
{
    if (m_presetEditor)
        disconnect(m_presetEditor->notifier(), nullptr, this, nullptr);
    m_currentInputLocked = false;
    // The definition the warning reads goes with the project's configuration.
    m_canvasSizeWarning = [] { return QString(); };
}

void CanvasPropertyModel::onFixtureTemplateArrayChange(Archive::ArrayChangeSignal const&)
{
    refreshFixtureTemplates();
}

void CanvasPropertyModel::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    // A signal without a new object, or with one of another type, gives null here and leaves the
    // cache alone. The same holds for the two handlers below.
    if (auto const* canvas = dynamic_cast<CanvasProperties const*>(signal.newObject.object()))
        refreshCanvasProperties(*canvas);
}

void CanvasPropertyModel::onCanvasBackgroundChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* background = dynamic_cast<ArchiveImageData const*>(signal.newObject.object()))
        refreshCanvasBackground(*background);
}

void CanvasPropertyModel::onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* video = dynamic_cast<VideoProperties const*>(signal.newObject.object()))
        refreshVideoProperties(*video);
}

void CanvasPropertyModel::refreshFixtureTemplates()
{
    Archive::ConstObjectPtr<FixtureUsageTracker> const usage(Archive::get(Halcyte::fixtureUsageTag));
    // Without a tracker the set becomes empty, which also hides the interpolation property.
    refreshPixelPitches(usage ? usage->pixelPitches() : std::set<double>());
}

// Keeps the set of pitches in use. The flags are told along with the value because the number of
// pitches decides whether interpolation is offered.
void CanvasPropertyModel::refreshPixelPitches(std::set<double> const& pitches)
{
    if (pitches == m_pixelPitches)
        return;
    m_pixelPitches = pitches;
    emitValueChanged(PixelPitchesProperty);
    emitFlagsChanged(PixelPitchProperty);
    emitFlagsChanged(InterpolatedProperty);
}

// Takes over the project's canvas object field by field and tells only the fields that differ.
// Each member is assigned before its signal, so a view that calls value() in response gets the new
// one. Capacity, pitch and interpolation have to come first, because the position limits and the
// unit are derived from them. The exact comparison of doubles is right here: the cache holds
// copies, not computed values.
void CanvasPropertyModel::refreshCanvasProperties(CanvasProperties const& canvas)
{
    if (canvas.capacity != m_capacity) {
        m_capacity = canvas.capacity;
        emitValueChanged(CapacityProperty);
    }
    bool geometryChanged = false;
    if (canvas.pixelPitch != m_pixelPitch) {
        m_pixelPitch = canvas.pixelPitch;
        geometryChanged = true;
        emitValueChanged(PixelPitchProperty);
    }
    if (canvas.interpolated != m_interpolated) {
        m_interpolated = canvas.interpolated;
        geometryChanged = true;
        emitValueChanged(InterpolatedProperty);
        emitFlagsChanged(PixelPitchProperty);
        // The unit's editability follows interpolation, so its flags have to be told even if the
        // unit stays the same.
        emitFlagsChanged(UnitProperty);
    }
    if (geometryChanged) {
        // The bounds follow the pitch; a capacity change alone keeps them.
        double const step = m_interpolated ? m_pixelPitch : 1.0;
        double const width = m_capacity.size.width();
        double const height = m_capacity.size.height();
        // The background may lie up to one canvas size before the origin and three after it. With
        // a capacity of 1000 by 500, interpolation on and a pitch of 2, x runs from -2000 to 6000
        // and y from -1000 to 3000.
        m_xLowest = -width * step;
        m_xHighest = 3 * width * step;
        m_yLowest = -height * step;
        m_yHighest = 3 * height * step;
        // The two mappers are shared instances, so this reaches their other users as well. They
        // get the same step as the limits above, which is 1 without interpolation.
        PositionUnitMapper::horizontalInstance()->setPixelPitch(step);
        PositionUnitMapper::verticalInstance()->setPixelPitch(step);
    }
    // Without interpolation the model reports pixels, whatever unit the project stores. The stored
    // unit is not changed and shows again when interpolation is switched on.
    int const unit = m_interpolated ? int(canvas.units) : int(CanvasUnit::Pixels);
    if (unit != m_unit) {
        m_unit = unit;
        emitValueChanged(UnitProperty);
        PositionUnitMapper::horizontalInstance()->setCanvasUnit(CanvasUnit(unit));
        PositionUnitMapper::verticalInstance()->setCanvasUnit(CanvasUnit(unit));
    }
    if (canvas.hdrEnabled != m_hdrEnabled) {
        m_hdrEnabled = canvas.hdrEnabled;
        emitValueChanged(HdrProperty);
    }
    if (canvas.backgroundVisible != m_backgroundVisible) {
        m_backgroundVisible = canvas.backgroundVisible;
        // Without the blocker, setChecked() would emit toggled and so execute a new visibility
        // command in answer to a change that the project already has.
        QSignalBlocker const blocker(m_actions[ShowAction]);
        m_actions[ShowAction]->setChecked(m_backgroundVisible);
        emitValueChanged(BackgroundVisibleProperty);
    }
    if (canvas.backgroundScale != m_backgroundScale) {
        m_backgroundScale = canvas.backgroundScale;
        emitValueChanged(BackgroundScaleProperty);
    }
    // The coordinates are compared one by one, so a move along one axis does not reset an edit in
    // the other field.
    if (canvas.backgroundPosition.x() != m_backgroundX) {
        m_backgroundX = canvas.backgroundPosition.x();
        emitValueChanged(BackgroundXProperty);
    }
    if (canvas.backgroundPosition.y() != m_backgroundY) {
        m_backgroundY = canvas.backgroundPosition.y();
        emitValueChanged(BackgroundYProperty);
    }
    if (canvas.gridColour != m_gridColour) {
        m_gridColour = canvas.gridColour;
        emitValueChanged(GridColourProperty);
    }
    if (int(canvas.gridSpacing) != m_gridSpacing) {
        m_gridSpacing = canvas.gridSpacing;
        emitValueChanged(GridSpacingProperty);
    }
    // Null once the model that published it is destroyed, hence the check below.
    QAction* const edits = HalcyteActions::canvasEditsEnabled;
    if (edits && edits->isChecked() != canvas.canvasEditsEnabled) {
        // Blocked for the same reason as the Show action: the update must not come back as a
        // command.
        QSignalBlocker const blocker(edits);
        edits->setChecked(canvas.canvasEditsEnabled);
    }
}

// Tracks only whether a background exists. Replacing one picture by another returns early, since
// neither the actions nor the flags depend on the content.
void CanvasPropertyModel::refreshCanvasBackground(ArchiveImageData const& background)
{
    bool const present = !background.imageData.isEmpty();
    if (present == m_backgroundPresent)
        return;
    m_backgroundPresent = present;
    m_actions[ClearAction]->setEnabled(present);
    m_actions[EditAction]->setEnabled(present);
    m_actions[ShowAction]->setEnabled(present);
    emitFlagsChanged(BackgroundScaleProperty);
    emitFlagsChanged(BackgroundXProperty);
    emitFlagsChanged(BackgroundYProperty);
}

void CanvasPropertyModel::refreshVideoProperties(VideoProperties const& video)
{
    // Either of the two modes counts, and switching from one to the other changes nothing here.
    bool const lowLatency = video.lowLatencyEnabled || video.ultraLowLatencyEnabled;
    if (lowLatency == m_lowLatency)
        return;
    m_lowLatency = lowLatency;
    refreshCaptureAction();
}

void CanvasPropertyModel::currentInputLockChange(bool locked)
{
    if (locked == m_currentInputLocked)
        return;
    m_currentInputLocked = locked;
    refreshCaptureAction();
}

// Works out the capture action's state from the platform, the latency mode, the input lock and the
// offline flag. It has to be called whenever one of these changes, as nothing else updates the
// action.
void CanvasPropertyModel::refreshCaptureAction()
{
    QAction* const capture = m_actions[SnapshotAction];
    bool const blocked = m_lowLatency && !m_captureAllowedInLowLatency;
    // All three conditions are needed: with snapshots supported and the input locked, low latency
    // still disables the action on a platform that forbids the combination.
    capture->setEnabled(m_captureSupported && !blocked && m_currentInputLocked);
    // A blocked action stays visible, so that its tip can give the reason; it is hidden only
    // offline or where snapshots are not supported.
    capture->setVisible(!m_offline && m_captureSupported);
    QString const tip =
        blocked ? tr("Disabled when Low Latency is enabled") : tr("Capture a video frame as the canvas background");
    capture->setToolTip(tip);
    capture->setStatusTip(tip);
}

// Like the setters below, this only executes a command and returns its result. The cached member
// follows when the changed object reaches refreshCanvasProperties().
bool CanvasPropertyModel::setCapacity(CanvasCapacity const& capacity)
{
    return ArchiveCommand::execute(std::make_unique<SetCanvasCapacityCommand>(capacity));
}

bool CanvasPropertyModel::setPixelPitch(double pitch)
{
    return ArchiveCommand::execute(std::make_unique<SetCanvasPixelPitchCommand>(pitch));
}

bool CanvasPropertyModel::setInterpolated(bool interpolated)
{
    return ArchiveCommand::execute(std::make_unique<SetCanvasInterpolatedCommand>(interpolated));
}

bool CanvasPropertyModel::setUnits(CanvasUnit unit)
{
    return ArchiveCommand::execute(std::make_unique<SetCanvasUnitCommand>(unit));
}

bool CanvasPropertyModel::setHdrEnabled(bool enabled)
{
    return ArchiveCommand::execute(std::make_unique<SetHdrEnabledCommand>(enabled));
}

// Returns false without a command when the scale is practically the stored one, so that rounding
// does not count as an edit: 0.1 + 0.2 against a stored 0.3 is taken as equal. The comparison is
// with the project's object, not with the cache.
bool CanvasPropertyModel::setScale(double scale)
{
    Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
    if (!canvas || qFuzzyCompare(canvas->backgroundScale, scale))
        return false;
    return ArchiveCommand::execute(std::make_unique<SetCanvasBackgroundScaleCommand>(scale));
}

// Changes one coordinate and keeps the other as the project has it, because the command takes a
// whole position. The coordinate is a pointer to QPointF::rx or QPointF::ry, and the value is
// written through the reference it returns: from (10, 20), rx with 35 sends (35, 20).
bool CanvasPropertyModel::setBackgroundPos(double& (QPointF::*coordinate)(), double value)
{
    Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
    if (!canvas)
        return false;
    QPointF position = canvas->backgroundPosition;
    (position.*coordinate)() = value;
    return ArchiveCommand::execute(std::make_unique<SetCanvasBackgroundPositionCommand>(position));
}

bool CanvasPropertyModel::setBackgroundX(double x)
{
    return setBackgroundPos(&QPointF::rx, x);
}

bool CanvasPropertyModel::setBackgroundY(double y)
{
    return setBackgroundPos(&QPointF::ry, y);
}

bool CanvasPropertyModel::setColour(QColor const& colour)
{
    return ArchiveCommand::execute(std::make_unique<SetCanvasGridColourCommand>(colour));
}

bool CanvasPropertyModel::setSpacing(int spacing)
{
    return ArchiveCommand::execute(std::make_unique<SetCanvasGridSpacingCommand>(static_cast<unsigned short>(spacing)));
}

// Reached from the Show action when the user toggles it; a refresh of the check mark does not come
// here.
bool CanvasPropertyModel::setBackgroundVisible(bool visible)
{
    return ArchiveCommand::execute(std::make_unique<SetCanvasBackgroundVisibleCommand>(visible));
}

bool CanvasPropertyModel::clearBackground()
{
    return ArchiveCommand::execute(std::make_unique<ClearCanvasBackgroundCommand>());
}

bool CanvasPropertyModel::setCanvasEditsEnabled(bool enabled)
{
    return ArchiveCommand::execute(std::make_unique<SetCanvasEditsEnabledCommand>(enabled));
}

void CanvasPropertyModel::browseForBackground()
{
    QString const path = FilePicker::browseForBackgroundImage(UserPrompts::current().dialogParent(), nullptr);
    // An empty path means that no file was chosen, and nothing is reported then.
    if (!path.isEmpty())
        loadBackground(path);
}

// Returns true only if a background command was executed. A cancel, a refused file, a closed
// project or a declined scaling leaves the project's background as it was. Calls that run the
// window's events split the work into stages, so whatever was checked about the project before
// such a call has to be checked again after it.
bool CanvasPropertyModel::loadBackground(QString const& path)
{
    // A large picture keeps the reader busy for seconds: it is read on a
    // worker while the window draws and offers Cancel. The worker touches
    // only the path and the file of this frame.
    BackgroundImageFile file;
    // The work writes into a local variable by reference, so this relies on run() returning only
    // after the work has ended.
    WindowWork::current().run(tr("Reading the background picture"), [&file, &path](ProgressHandler& progress) {
        file = BackgroundImageFile::read(path, [&progress] { return progress.isCancelled(); });
    });
    // The window ran its events meanwhile: the project may have closed.
    if (file.status() == BackgroundImageFile::Status::Cancelled
        || !Archive::ConstObjectPtr<CanvasProperties>(Archive::get(Halcyte::canvasPropertiesTag)))
        return false;
    UserPrompts& prompts = UserPrompts::current();
    switch (file.status()) {
    case BackgroundImageFile::Status::Missing:
        prompts.critical(tr("Load error"), tr("The image does not exist at location \"%1\"").arg(path));
        return false;
    case BackgroundImageFile::Status::Unreadable:
        prompts.critical(tr("Load error"), tr("Can't open image at location \"%1\"").arg(path));
        return false;
    case BackgroundImageFile::Status::TooLarge:
        // This text only quotes the limit; the check is behind BackgroundImageFile::read(). A
        // change of the limit has to be carried over here by hand.
        prompts.critical(tr("Load error"),
                         tr("The file is too large to be used as a background.\nThe file size must not exceed "
                                 "8,294,538 bytes."));
        return false;
    case BackgroundImageFile::Status::InvalidImage:
        // The reader's own reason is shown when it gave one, and the general text when it is
        // empty.
        prompts.critical(tr("Load error"), file.refusal().isEmpty()
                                               ? tr("Invalid image data at location \"%1\"").arg(path)
                                               : Gorvik::boundedImageRefusalText(path, file.refusal()));
        return false;
    // Cancelled has already returned above and is listed only to keep the switch free of a
    // default.
    case BackgroundImageFile::Status::Cancelled:
    case BackgroundImageFile::Status::Ok:
        break;
    }
    // Taken after the read, since the capacity may have changed while the window ran its events.
    // The same copy serves the comparison and the scaling.
    QSize const canvas = m_capacity.size;
    QSize const image = file.image().size();
    // Both sides have to fit, and an equal size does: on a canvas of 1920 by 1080, a picture of
    // 1920 by 1080 is taken as it is, while one of 1000 by 1200 leads to the question.
    if (image.width() <= canvas.width() && image.height() <= canvas.height()) {
        // The canvas shows the image just read, not a read of its own.
        CanvasBackgroundImages::keep(file.bytes(), file.image());
        // The file's own bytes are stored, without encoding them again. The image is kept before
        // the command, so that a canvas reacting to the change finds it at once.
        return ArchiveCommand::execute(std::make_unique<SetCanvasBackgroundCommand>(file.bytes()));
    }
    UserPrompts::Button const answer = prompts.question(
        tr("Image size warning"),
        tr("Image %1 is larger than the current canvas size. If you proceed, the image will be scaled down to match "
           "the canvas size. Would you like the image to be scaled down?")
            .arg(path),
        UserPrompts::Yes | UserPrompts::No);
    // Any answer other than Yes ends here, with nothing stored or kept yet.
    if (answer != UserPrompts::Yes)
        return false;
    // The scaled image is stored encoded; what the canvas shows is those
    // bytes read, as a project opened later reads them: on a worker, with
    // Cancel, as the picture was.
    // Not held to the chosen file's size: the canvas may be larger.
    QByteArray scaled;
    Gorvik::BoundedImage read;
    // Both steps run in the one piece of work. scaledTo() is given no cancel check, so a cancel
    // during the scaling takes effect when the bytes are read back.
    WindowWork::current().run(tr("Scaling the background picture"), [&](ProgressHandler& progress) {
        scaled = file.scaledTo(canvas);
        read = Gorvik::readBoundedImage(scaled, QByteArray(), Gorvik::maximumImageSide, Gorvik::ImageDepth::EightBits,
                                        [&progress] { return progress.isCancelled(); });
    });
    // Checked a second time because the question and the scaling have let the window run its
    // events again.
    if (read.cancelled || !Archive::ConstObjectPtr<CanvasProperties>(Archive::get(Halcyte::canvasPropertiesTag)))
        return false;
    // Scaled bytes that do not read as an image are reported as a failed scaling; for any other
    // refusal the reader's reason is given.
    if (read.image.isNull()) {
        prompts.critical(tr("Load error"),
                         Gorvik::boundedImageRefusalText(path, read.notAnImage ? tr("It could not be scaled.")
                                                                               : read.refusal));
        return false;
    }
    // Kept under the scaled bytes, the same ones the command stores. Under the chosen file's bytes
    // the canvas would not find the image.
    CanvasBackgroundImages::keep(scaled, read.image);
    // The image is now the canvas's size in pixels: only drawn one image
    // pixel a canvas pixel from the canvas's origin does it match the canvas,
    // whatever scale and place the previous background had.
    return ArchiveCommand::execute(std::make_unique<SetCanvasBackgroundCommand>(
        scaled, SetCanvasBackgroundCommand::Placement::FillsCanvas));
}

// Only places a request for a frame of the edit preset's current input; no picture is fetched or
// stored here. Without an edit preset, an input or a snapshot state nothing happens.
void CanvasPropertyModel::captureVideoSnapshotForBackground()
{
    Archive::ConstObjectPtr<Preset> const editPreset(Archive::get(Halcyte::editPresetTag));
    VideoInputPreset const* const input =
        editPreset ? editPreset->videoInputPreset(editPreset->currentInputKey()) : nullptr;
    if (!input)
        return;
    Archive::ConstObjectPtr<VideoSnapshotState> const state(Archive::get(Halcyte::videoSnapshotStateTag));
    // A request still pending is not replaced, so triggering the action repeatedly asks for one
    // frame.
    if (!state || state->isRequestPending())
        return;
    VideoInputProperties const& properties = input->properties;
    // The snapshot is limited to the region set for the input, given as left, top, width and
    // height.
    QRect const area(properties.regionLeft, properties.regionTop, properties.regionWidth, properties.regionHeight);
    Archive::doEdit(
        [&] {
            // The state is fetched again for modification inside the edit; the pointer above is
            // const and serves only the checks.
            Archive::ObjectPtr<VideoSnapshotState> const modifiable(Archive::getMod(Halcyte::videoSnapshotStateTag));
            if (!modifiable)
                return false;
            modifiable->requestCanvasBackground(area);
            return true;
        },
        {}, {}, Archive::CurrentDatabase);
}

namespace {
// One editor for all models, null until it is set.
CanvasPropertyModel::BackgroundScaleEditor backgroundScaleEditorSet = nullptr;
}

// Replaces the editor set before; passing null turns the Edit action into one without effect.
void CanvasPropertyModel::setBackgroundScaleEditor(BackgroundScaleEditor editor)
{
    backgroundScaleEditorSet = editor;
}

void CanvasPropertyModel::editBackgroundScale()
{
    // The editor gets only the parent for its dialog, not this model, so it has to find the
    // background and its scale by itself.
    if (backgroundScaleEditorSet)
        backgroundScaleEditorSet(UserPrompts::current().dialogParent());
}
