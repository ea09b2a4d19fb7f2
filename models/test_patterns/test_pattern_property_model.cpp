/*
 * Presents the test-pattern settings as numbered properties and turns edits into archive commands.
 * Most edits do not touch the members: the command changes the project, a change signal comes
 * back, and the matching refresh function compares, stores and announces the new value. The
 * selected pattern is local state that needs no command, and it decides which colours are offered;
 * the active pattern is the one read from the video mode. A scrolling pattern has a type number of
 * its own there, so the mode is decoded into a still pattern and a scrolling flag when read and
 * encoded again when sent. Size and frame rate together drive the pixel-rate notification.
 */
#include "test_pattern_property_model.h"

#include <models/frames/frame_meta_types.h>

#include <commands/archive_command.h>
#include <commands/frames/set_test_pattern_background_colour_command.h>
#include <commands/frames/set_test_pattern_colours_restricted_command.h>
#include <commands/frames/set_test_pattern_custom_colour_command.h>
#include <commands/frames/set_test_pattern_enabled_command.h>
#include <commands/frames/set_test_pattern_foreground_colour_command.h>
#include <commands/frames/set_test_pattern_format_command.h>
#include <commands/frames/set_test_pattern_gradient_orientation_command.h>
#include <commands/frames/set_test_pattern_type_command.h>

#include <gorvik_widgets/actions/toggle_control_action.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/video/test_pattern_properties.h>
#include <halcyte_objects/video/video_mode_state.h>
#include <halcyte_objects/video/video_pipeline_state.h>
#include <halcyte_objects/video/video_properties.h>
#include <halcyte_objects/video/video_timing_state.h>

#include <gorvik_widgets/notifications/notification_controller.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <QCoreApplication>
#include <QSignalBlocker>

#include <cmath>
#include <limits>
#include <memory>

namespace TestPatternPropertyModelParts {

constexpr unsigned int hdrFormatsCapability = 27;
// The same capability number as TestPatternModel::customPatternsCapability, so the two must change
// together.
constexpr unsigned int customColoursCapability = 34;
constexpr unsigned int colourBarsScrollCapability = 36;

constexpr quint8 customColourPattern = 24;
constexpr quint8 customGradientPattern = 19;
constexpr quint8 colourBarsPattern = 14;
constexpr quint8 scrollingColourBarsPattern = 15;

// The still patterns that have a scrolling form, and that form.
struct ScrollingForm {
    quint8 still;
    quint8 scrolling;
};
// Read in both directions: decodeVideoMode goes from scrolling to still, encodeVideoMode from
// still to scrolling. A number may therefore occur only once in the table. A pattern without an
// entry, such as 1, cannot scroll.
constexpr ScrollingForm scrollingForms[] = {{10, 11}, {12, 13}, {14, 15}, {17, 18}, {19, 20}, {22, 23}, {26, 27}};

TestPatternTypeOrFrame pattern(quint8 type)
{
    return TestPatternTypeOrFrame(std::in_place_index<0>, TestPatternType(type));
}

// Accepts the full variant or a bare pattern type; a value of another type becomes pattern 0.
TestPatternTypeOrFrame patternOf(QVariant const& value)
{
    if (value.userType() == qMetaTypeId<TestPatternTypeOrFrame>())
        return value.value<TestPatternTypeOrFrame>();
    if (value.userType() == qMetaTypeId<TestPatternType>())
        return TestPatternTypeOrFrame(std::in_place_index<0>, value.value<TestPatternType>());
    return pattern(0);
}

// Takes the enum itself or anything that converts to an int: an int 2 gives T(2), while a text
// such as "abc" gives T(0).
template <typename T>
T enumOf(QVariant const& value)
{
    if (value.userType() == qMetaTypeId<T>())
        return value.value<T>();
    bool ok = false;
    int const number = value.toInt(&ok);
    return T(ok ? number : 0);
}

// Nothing is converted here: a QColor, for example, yields a default ColourData.
ColourData colourOf(QVariant const& value)
{
    return value.userType() == qMetaTypeId<ColourData>() ? value.value<ColourData>() : ColourData();
}

// Changed unless both compare equal; a NaN against anything counts as a change.
bool rateChanged(double before, double after)
{
    return !(before == after);
}

} // namespace TestPatternPropertyModelParts

using namespace TestPatternPropertyModelParts;

// One id serves all instances, so the notification exists at most once and any instance can clear
// it.
QUuid const TestPatternPropertyModel::pixelClockNotificationId = NotificationController::createNotificationId();

// The definition is only read here and not kept. m_activePattern is initialised from
// m_selectedPattern, which works because the header declares the selected pattern first; keep that
// order.
TestPatternPropertyModel::TestPatternPropertyModel(bool offline, PlatformDefinition const& definition,
                                                   QObject* parent)
    : StackingPropertyModel(StackGroup::TestPattern, parent)
    , m_offline(offline)
    , m_hdrFormatsSupported(definition.hasCapability(hdrFormatsCapability))
    , m_customColoursSupported(definition.hasCapability(customColoursCapability))
    , m_colourBarsCanScroll(definition.hasCapability(colourBarsScrollCapability))
    , m_maximumPixelRate(definition.getMaximumPixelRate())
    , m_selectedPattern(TestPatternTypeOrFrame(std::in_place_index<0>, definition.getDefaultTestPattern()))
    , m_activePattern(m_selectedPattern)
    , m_toggle(new ToggleControlAction(ToggleControlType::Slide, this))
{
    registerFrameMetaTypes();
    connect(m_toggle, &QAction::toggled, this, &TestPatternPropertyModel::setTestPatternEnabled);
    retranslate();
}

TestPatternPropertyModel::~TestPatternPropertyModel()
{
    // A notification about a model that is gone would stay stale until the
    // next model refreshes it.
    NotificationController::clear(pixelClockNotificationId);
}

QString TestPatternPropertyModel::name() const
{
    return tr("Test Pattern");
}

bool TestPatternPropertyModel::selectedIs(quint8 type) const
{
    // The index is tested first because std::get<0> throws when the variant holds a stored frame.
    return m_selectedPattern.index() == 0 && quint8(std::get<0>(m_selectedPattern)) == type;
}

QVariant TestPatternPropertyModel::value(int propertyId) const
{
    switch (propertyId) {
    case OfflineProperty:
        return m_offline;
    case EnabledProperty:
        return m_enabled;
    case SelectedPatternProperty:
        return QVariant::fromValue(m_selectedPattern);
    case ActivePatternProperty:
        return QVariant::fromValue(m_activePattern);
    case ScrollingProperty:
        // m_scrolling is the remembered choice and may stay true while a pattern without a
        // scrolling form is active, so it counts only when the active pattern can scroll.
        return canTestPatternScroll(m_activePattern, m_colourBarsCanScroll) && m_scrolling;
    case HdrFormatProperty:
        return QVariant::fromValue(m_hdrFormat);
    case ColoursRestrictedProperty:
        return m_coloursRestricted;
    case BitDepthProperty:
        return m_bitDepth;
    case FirstColourLabelProperty:
        if (selectedIs(customColourPattern))
            return tr("Custom Colour");
        if (selectedIs(customGradientPattern))
            return tr("Start Colour");
        return QVariant();
    case SecondColourLabelProperty:
        return selectedIs(customGradientPattern) ? QVariant(tr("End Colour")) : QVariant();
    // One property stands for two stored colours: the custom colour or the gradient's start
    // colour, depending on the selected pattern. With another pattern selected it is empty, as is
    // its label.
    case FirstColourProperty:
        if (selectedIs(customColourPattern))
            return QVariant::fromValue(m_customColour);
        if (selectedIs(customGradientPattern))
            return QVariant::fromValue(m_startColour);
        return QVariant();
    case SecondColourProperty:
        return selectedIs(customGradientPattern) ? QVariant::fromValue(m_endColour) : QVariant();
    case GradientOrientationProperty:
        return m_gradientOrientation;
    default:
        return StackingPropertyModel::value(propertyId);
    }
}

// For the edits sent as commands, the result tells whether the command was executed. The new value
// is normally announced later, by the refresh function that handles the resulting change.
bool TestPatternPropertyModel::setValue(int propertyId, QVariant const& value)
{
    switch (propertyId) {
    case EnabledProperty:
        return setTestPatternEnabled(value.toBool());
    case SelectedPatternProperty: {
        TestPatternTypeOrFrame const selected = patternOf(value);
        if (selected == m_selectedPattern)
            return true;
        // Selecting only changes what is offered for editing and sends no command; the active
        // pattern is set through its own property. Labels, colours and flags all depend on the
        // selection, so they are all announced again.
        m_selectedPattern = selected;
        Archive::ConstObjectPtr<TestPatternProperties> const properties(
            Archive::get(Halcyte::testPatternPropertiesTag));
        if (properties)
            refreshTestPatternProperties(*properties);
        emitAllSignals();
        return true;
    }
    case ActivePatternProperty:
        return setTestPattern(patternOf(value));
    case ScrollingProperty:
        return setTestPatternScrolling(value.toBool());
    case HdrFormatProperty:
        return ArchiveCommand::execute(std::make_unique<SetTestPatternFormat>(enumOf<HdrFormat>(value)));
    case ColoursRestrictedProperty:
        return ArchiveCommand::execute(std::make_unique<SetTestPatternColoursRestricted>(value.toBool()));
    case FirstColourProperty:
        if (selectedIs(customColourPattern))
            return ArchiveCommand::execute(std::make_unique<SetTestPatternCustomColour>(colourOf(value)));
        if (selectedIs(customGradientPattern))
            return ArchiveCommand::execute(std::make_unique<SetTestPatternForegroundColour>(colourOf(value)));
        // With neither custom pattern selected there is no colour to set, and the base class
        // decides the result.
        break;
    case SecondColourProperty:
        if (selectedIs(customGradientPattern))
            return ArchiveCommand::execute(std::make_unique<SetTestPatternBackgroundColour>(colourOf(value)));
        break;
    case GradientOrientationProperty:
        return ArchiveCommand::execute(
            std::make_unique<SetTestPatternGradientOrientation>(enumOf<Qt::Orientation>(value)));
    default:
        break;
    }
    return StackingPropertyModel::setValue(propertyId, value);
}

// Properties that do not apply lose Visible but stay Editable. Scrolling is the reverse: it stays
// visible and loses Editable when the selected pattern cannot scroll or the stage is an active
// stacking member.
AbstractPropertyModel::Flags TestPatternPropertyModel::flags(int propertyId) const
{
    switch (propertyId) {
    case SelectedPatternProperty:
        return m_offline ? Flags(Editable) : Editable | Visible;
    case ScrollingProperty: {
        Flags flags = canTestPatternScroll(m_selectedPattern, m_colourBarsCanScroll) && !isStackingActiveMember()
                          ? Editable | Visible
                          : Flags(Visible);
        // Exceeding the pixel rate only adds a marker; Editable is left as it was.
        if (pixelRateExceeded())
            flags |= Flags(PixelRateExceededFlag);
        return flags;
    }
    case HdrFormatProperty:
        return m_hdrFormatsSupported ? Editable | Visible : Flags(Editable);
    case FirstColourProperty:
        return m_customColoursSupported && (selectedIs(customColourPattern) || selectedIs(customGradientPattern))
                   ? Editable | Visible
                   : Flags(Editable);
    case SecondColourProperty:
    case GradientOrientationProperty:
        return m_customColoursSupported && selectedIs(customGradientPattern) ? Editable | Visible : Flags(Editable);
    default:
        return Editable | Visible;
    }
}

QAction* TestPatternPropertyModel::action(int propertyId) const
{
    return propertyId == 0 ? m_toggle : nullptr;
}

void TestPatternPropertyModel::retranslate()
{
    m_toggle->setText(tr("Test Pattern"));
    m_toggle->setToolTip(tr("Enable Test Pattern"));
}

// Objects the archive does not hold are skipped, which leaves the members at their previous
// values. The refresh functions are the same ones the change signals use, so opening and later
// updates follow one path.
void TestPatternPropertyModel::onProjectOpened()
{
    StackingPropertyModel::onProjectOpened();
    if (Archive::ConstObjectPtr<TestPatternProperties> const p{Archive::get(Halcyte::testPatternPropertiesTag)})
        refreshTestPatternProperties(*p);
    if (Archive::ConstObjectPtr<VideoModeState> const p{Archive::get(Halcyte::videoModeStateTag)})
        refreshVideoModeState(*p);
    if (Archive::ConstObjectPtr<VideoPipelineState> const p{Archive::get(Halcyte::videoPipelineStateTag)})
        refreshVideoPipelineState(*p);
    if (Archive::ConstObjectPtr<VideoProperties> const p{Archive::get(Halcyte::videoPropertiesTag)})
        refreshVideoProperties(*p);
    if (Archive::ConstObjectPtr<VideoTimingState> const p{Archive::get(Halcyte::videoTimingStateTag)})
        refreshVideoTimingState(*p);
    emitFlagsChanged(SelectedPatternProperty);
}

void TestPatternPropertyModel::onProjectClosed()
{
    // Only the notification is withdrawn. The cached values stay until the next project refreshes
    // them.
    NotificationController::clear(pixelClockNotificationId);
}

void TestPatternPropertyModel::onTestPatternPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    // The cast gives null when there is no new object or it is of another type; the last known
    // values are then kept. The four handlers below work the same way.
    if (auto const* p = dynamic_cast<TestPatternProperties const*>(signal.newObject.object()))
        refreshTestPatternProperties(*p);
}

void TestPatternPropertyModel::onVideoModeStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* p = dynamic_cast<VideoModeState const*>(signal.newObject.object()))
        refreshVideoModeState(*p);
}

void TestPatternPropertyModel::onVideoPipelineStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* p = dynamic_cast<VideoPipelineState const*>(signal.newObject.object()))
        refreshVideoPipelineState(*p);
}

void TestPatternPropertyModel::onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* p = dynamic_cast<VideoProperties const*>(signal.newObject.object()))
        refreshVideoProperties(*p);
}

void TestPatternPropertyModel::onVideoTimingStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* p = dynamic_cast<VideoTimingState const*>(signal.newObject.object()))
        refreshVideoTimingState(*p);
}

void TestPatternPropertyModel::refreshTestPatternProperties(TestPatternProperties const& properties)
{
    if (properties.format != m_hdrFormat) {
        m_hdrFormat = properties.format;
        emitValueChanged(HdrFormatProperty);
    }
    if (properties.coloursRestricted != m_coloursRestricted) {
        m_coloursRestricted = properties.coloursRestricted;
        emitValueChanged(ColoursRestrictedProperty);
    }
    if (int(properties.gradientOrientation) != m_gradientOrientation) {
        m_gradientOrientation = int(properties.gradientOrientation);
        emitValueChanged(GradientOrientationProperty);
    }
    // The custom colour and the start colour share FirstColourProperty, so it is announced when
    // either changes, even if the selected pattern shows the other one. When both change it is
    // announced twice.
    if (properties.customColour != m_customColour) {
        m_customColour = properties.customColour;
        emitValueChanged(FirstColourProperty);
    }
    if (properties.foregroundColour != m_startColour) {
        m_startColour = properties.foregroundColour;
        emitValueChanged(FirstColourProperty);
    }
    if (properties.backgroundColour != m_endColour) {
        m_endColour = properties.backgroundColour;
        emitValueChanged(SecondColourProperty);
    }
}

void TestPatternPropertyModel::refreshVideoModeState(VideoModeState const& state)
{
    bool changed = false;
    if (state.testPatternEnabled != m_enabled) {
        m_enabled = state.testPatternEnabled;
        // Without the blocker setChecked would emit toggled, which is connected to
        // setTestPatternEnabled, and a state just received would be sent back as a new command.
        QSignalBlocker const blocker(m_toggle);
        m_toggle->setChecked(m_enabled);
        changed = true;
    }
    auto const [decoded, scrolling] = decodeVideoMode(state.testPatternOrFrame);
    if (decoded != m_activePattern) {
        m_activePattern = decoded;
        changed = true;
    }
    // The check uses the pattern stored just above. The flag is left alone for a pattern that
    // cannot scroll, so the choice survives a detour: mode 11 gives pattern 10 and scrolling on;
    // mode 1 then keeps scrolling on; choosing pattern 10 again sends 11.
    if (scrolling != m_scrolling && canTestPatternScroll(m_activePattern, m_colourBarsCanScroll)) {
        m_scrolling = scrolling;
        emitAllSignals();
        return;
    }
    if (changed)
        emitAllSignals();
}

void TestPatternPropertyModel::refreshVideoPipelineState(VideoPipelineState const& state)
{
    QRect const& area = state.pipelineArea;
    // QRect's right and bottom are the last pixels inside, hence the + 1: left 0 and right 1919
    // give a width of 1920. An empty default QRect gives 0.
    int const width = area.right() - area.left() + 1;
    int const height = area.bottom() - area.top() + 1;
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    refreshPixelClockNotification();
    // The flags of the scrolling property include the pixel-rate marker, which depends on the
    // size.
    emitFlagsChanged(ScrollingProperty);
}

void TestPatternPropertyModel::refreshVideoProperties(VideoProperties const& properties)
{
    if (unsigned(properties.outputBitDepth) == m_bitDepth)
        return;
    m_bitDepth = properties.outputBitDepth;
    emitValueChanged(BitDepthProperty);
    // The stored colours have not changed, but they are announced again so that a display that
    // depends on the bit depth is renewed.
    emitValueChanged(FirstColourProperty);
    emitValueChanged(SecondColourProperty);
}

void TestPatternPropertyModel::refreshVideoTimingState(VideoTimingState const& state)
{
    // A NaN rate passes this test each time it arrives; pixelRate turns it into 0, which clears
    // the notification unless the limit is negative.
    if (!rateChanged(m_frameRate, state.outputFrameRate))
        return;
    m_frameRate = state.outputFrameRate;
    refreshPixelClockNotification();
    emitFlagsChanged(ScrollingProperty);
}

bool TestPatternPropertyModel::setTestPatternEnabled(bool on)
{
    // m_enabled is not set here; it follows in refreshVideoModeState.
    return ArchiveCommand::execute(std::make_unique<SetTestPatternEnabled>(on));
}

bool TestPatternPropertyModel::setTestPattern(TestPatternTypeOrFrame pattern)
{
    // Carries the scrolling choice over to the new pattern: with scrolling on, pattern 12 is sent
    // as 13, while pattern 2 is sent unchanged.
    bool const scroll = m_scrolling && canTestPatternScroll(pattern, m_colourBarsCanScroll);
    return ArchiveCommand::execute(std::make_unique<SetTestPatternType>(encodeVideoMode(pattern, scroll), false));
}

bool TestPatternPropertyModel::setTestPatternScrolling(bool on)
{
    if (on == m_scrolling)
        return false;
    // A remembered choice: kept also when the command is refused.
    m_scrolling = on;
    if (!ArchiveCommand::execute(std::make_unique<SetTestPatternType>(encodeVideoMode(m_activePattern, on), false)))
        return false;
    // When the new mode comes back, its scrolling flag already equals m_scrolling, so
    // refreshVideoModeState sees no difference to announce. This signal is therefore needed here.
    emitValueChanged(ScrollingProperty);
    return true;
}

// Splits a mode into its still pattern and a scrolling flag: 11 becomes 10 and true, 10 stays 10
// and false. A stored frame passes through as not scrolling.
std::pair<TestPatternTypeOrFrame, bool> TestPatternPropertyModel::decodeVideoMode(TestPatternTypeOrFrame mode)
{
    if (mode.index() == 0) {
        quint8 const type = quint8(std::get<0>(mode));
        for (ScrollingForm const& form : scrollingForms) {
            if (form.scrolling == type)
                return {pattern(form.still), true};
        }
    }
    return {mode, false};
}

// The reverse of decodeVideoMode: 10 with scrolling becomes 11. Stored frames, patterns without a
// scrolling form and modes that already scroll are returned unchanged, so encoding twice does no
// harm.
TestPatternTypeOrFrame TestPatternPropertyModel::encodeVideoMode(TestPatternTypeOrFrame mode, bool scrolling)
{
    if (!scrolling || mode.index() != 0)
        return mode;
    quint8 const type = quint8(std::get<0>(mode));
    for (ScrollingForm const& form : scrollingForms) {
        if (form.still == type)
            return pattern(form.scrolling);
    }
    return mode;
}

bool TestPatternPropertyModel::canTestPatternScroll(TestPatternTypeOrFrame mode, bool colourBarsCanScroll)
{
    if (mode.index() != 0)
        return false;
    quint8 const type = quint8(std::get<0>(mode));
    // The colour bars are tested before the table because they are listed there too; the loop
    // would otherwise allow them without the platform's capability.
    if (type == colourBarsPattern || type == scrollingColourBarsPattern)
        return colourBarsCanScroll;
    for (ScrollingForm const& form : scrollingForms) {
        if (form.still == type || form.scrolling == type)
            return true;
    }
    return false;
}

qint64 TestPatternPropertyModel::pixelRate(int width, int height, double frameRate)
{
    // For example, 1920 x 1080 at 60 gives 124416000.
    double const rate = double(qint64(width) * qint64(height)) * frameRate;
    // NaN has to be caught first: it fails both comparisons below and would reach the cast, which
    // is undefined for it.
    if (std::isnan(rate))
        return 0;
    // The largest qint64 rounds up to 2^63 as a double, one more than the type can hold, so the
    // test must be >= and not >. Infinite rates end up at the limits as well.
    if (rate >= double(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    if (rate <= double(std::numeric_limits<qint64>::min()))
        return std::numeric_limits<qint64>::min();
    return qint64(rate);
}

bool TestPatternPropertyModel::pixelRateExceeded() const
{
    // A rate exactly at the maximum is still allowed.
    return double(pixelRate(m_width, m_height, m_frameRate)) > m_maximumPixelRate;
}

void TestPatternPropertyModel::refreshPixelClockNotification()
{
    if (!pixelRateExceeded()) {
        NotificationController::clear(pixelClockNotificationId);
        return;
    }
    // The notification is raised once when the limit is crossed; further changes above the limit
    // leave it as it is, and falling back within the limit clears it.
    if (NotificationController::exists(pixelClockNotificationId))
        return;
    Notification notification;
    notification.type = Notification::Error;
    notification.flags = Notification::ShowInTickerAtOnce;
    // The text is a function so that it is translated when it is called. It captures nothing and
    // so does not depend on this model's lifetime.
    notification.text = [] {
        return QCoreApplication::translate("TestPatternPropertyModel",
                                           "Dynamic test patterns are disabled because the output frame rate is out "
                                           "of range for the current resolution.");
    };
    NotificationController::notify(notification, pixelClockNotificationId);
}

// Announces what depends on the selected or active pattern, the scrolling state and the enabled
// state. The gradient's orientation has only its flags announced, because its value does not
// depend on the pattern.
void TestPatternPropertyModel::emitAllSignals()
{
    for (int const id : {EnabledProperty, SelectedPatternProperty, ScrollingProperty, ActivePatternProperty})
        emitValueChanged(id);
    emitFlagsChanged(ScrollingProperty);
    for (int const id : {FirstColourLabelProperty, SecondColourLabelProperty, FirstColourProperty,
                         SecondColourProperty})
        emitValueChanged(id);
    for (int const id : {FirstColourProperty, SecondColourProperty, GradientOrientationProperty})
        emitFlagsChanged(id);
}
