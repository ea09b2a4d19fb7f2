/*
 * Connects the test pattern controls with a property model in both directions. User input goes
 * through sendValue() or activateTestPattern() to the model's setValue(); model state comes back
 * through updatePropertyValue() for contents and updatePropertyFlags() for visibility and
 * editability, and refreshView() replays both. Model values that select, check or colour a control
 * are written behind a QSignalBlocker, so they are not sent straight back. The pattern selected
 * for editing and the pattern active on the output are separate properties.
 */
#include "test_pattern_widget.h"

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <widgets/controls/colour_picker_widget.h>
#include <widgets/frame_store/test_pattern_array_widget.h>
#include <widgets/style/halcyte_style.h>

#include <models/frames/frame_meta_types.h>
#include <models/test_patterns/test_pattern_model.h>
#include <models/test_patterns/test_pattern_property_model.h>

#include <appengine/halcyte_app_engine.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>

#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/video/video_common.h>

#include <gorvik_gui/colour_data.h>
#include <gorvik_widgets/colour/colour_button.h>
#include <gorvik_widgets/input/segmented_control.h>

#include <QCheckBox>
#include <QHideEvent>
#include <QLabel>
#include <QSignalBlocker>

#include <initializer_list>
#include <variant>

namespace {

// The processor can choose the output format of its test patterns.
constexpr quint64 testPatternFormatCapabilityFlag = 0x8000000;

// The pattern a model value holds; a stored frame, or anything unreadable,
// is no pattern.
TestPatternType testPatternWidgetPatternOf(QVariant const& value)
{
    // Both the pattern-or-frame variant and a bare pattern are accepted. For a variant holding
    // frame 5, get_if() gives null and the result is TestPatternType(0).
    if (value.userType() == qMetaTypeId<TestPatternTypeOrFrame>()) {
        TestPatternTypeOrFrame const held = value.value<TestPatternTypeOrFrame>();
        if (TestPatternType const* const pattern = std::get_if<TestPatternType>(&held))
            return *pattern;
        return TestPatternType(0);
    }
    if (value.userType() == qMetaTypeId<TestPatternType>())
        return value.value<TestPatternType>();
    return TestPatternType(0);
}

// Needed beside testPatternWidgetPatternOf(), whose TestPatternType(0) does not tell a stored
// frame from an unreadable value. The type is tested first, so the variant is only unpacked from a
// value that really holds one.
bool testPatternHoldsStoredFrame(QVariant const& value)
{
    return value.userType() == qMetaTypeId<TestPatternTypeOrFrame>()
           && std::holds_alternative<unsigned int>(value.value<TestPatternTypeOrFrame>());
}

// Calls tr() through TestPatternWidget so that this free function uses the class's translation
// context. Any value other than Qt::Vertical reads as horizontal.
QString testPatternOrientationText(int orientation)
{
    return orientation == Qt::Vertical ? TestPatternWidget::tr("Vertical") : TestPatternWidget::tr("Horizontal");
}

} // namespace

TestPatternWidget::TestPatternWidget(std::shared_ptr<PlatformConfiguration> const& configuration, QWidget* parent)
    : TranslatableWidget(parent)
    , m_configuration(configuration)
{
    dynamicTestPatternErrorDisplay->setProperty(HalcyteStyle::LabelStyleProperty, 4);
    std::shared_ptr<PlatformDefinition const> const definition =
        configuration ? configuration->platformDefinition() : nullptr;
    // Without a definition or without the capability bit no format segment is added. The segments
    // must be in place before the model is bound, since updatePropertyValue() finds the one to
    // select by its stored format.
    if (definition && (definition->capabilityFlags() & testPatternFormatCapabilityFlag))
        for (quint8 format : {1, 2, 3, 4})
            formatEdit->addSegment(VideoCommon::hdrFormatToString(HdrFormat(format)),
                                   QVariant::fromValue(HdrFormat(format)));
    setupColourButton(foregroundCustomColourButton, TestPatternPropertyModel::FirstColourProperty);
    setupColourButton(backgroundCustomColourButton, TestPatternPropertyModel::SecondColourProperty);
    // Orientations are stored as int, the type that updatePropertyValue() and retranslate() look
    // them up with. The signal is connected after both segments are in, so filling the control
    // sends nothing to the model.
    gradientOrientationWidget->addSegment(testPatternOrientationText(Qt::Horizontal), int(Qt::Horizontal));
    gradientOrientationWidget->addSegment(testPatternOrientationText(Qt::Vertical), int(Qt::Vertical));
    connect(gradientOrientationWidget, &SegmentedControl::currentIndexChanged, this, [this](int index) {
        sendValue(TestPatternPropertyModel::GradientOrientationProperty, gradientOrientationWidget->data(index));
    });

    // Without a configuration both models are null, and the checks in sendValue() and
    // activateTestPattern() then drop user input.
    setPropertyModel(configuration ? configuration->getPropertyModel(PropertyId::TestPattern) : nullptr);
    testPatternArrayWidget->setModel(configuration ? configuration->frameModels().testPatternModel() : nullptr);
    connect(testPatternArrayWidget, &TestPatternArrayWidget::testPatternSelected, this,
            &TestPatternWidget::selectTestPattern);
    connect(testPatternArrayWidget, &TestPatternArrayWidget::testPatternActivated, this,
            &TestPatternWidget::activateTestPattern);
    connect(scrollingTestPatternEdit, &QCheckBox::toggled, this, &TestPatternWidget::setTestPatternScrolling);
    connect(formatEdit, &SegmentedControl::currentIndexChanged, this, [this](int index) {
        sendValue(TestPatternPropertyModel::HdrFormatProperty, formatEdit->data(index));
    });
    connect(restrictColoursEdit, &QCheckBox::toggled, this,
            [this](bool on) { sendValue(TestPatternPropertyModel::ColoursRestrictedProperty, on); });
    setTabOrder(foregroundCustomColourButton, backgroundCustomColourButton);
}

TestPatternWidget::~TestPatternWidget() = default;

void TestPatternWidget::sendValue(int property, QVariant const& value)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(property, value);
}

// The popover is kept in m_colourPopover so that a later change of bit depth can reach an open
// picker. Both buttons share that member, so it refers to the picker opened last.
void TestPatternWidget::setupColourButton(ColourButton* button, int propertyId)
{
    connect(button, &ColourButton::clicked, this, [this, button, propertyId] {
        m_colourPopover = ColourPickerWidget::show(
            button, Qt::BottomEdge,
            [this, propertyId](ColourData const& colour) { sendValue(propertyId, QVariant::fromValue(colour)); },
            ColourPickerWidget::Callback(), ColourPickerWidget::Flags(ColourPickerWidget::ShowHexSpinBoxes));
    });
}

// Changes only which pattern is being edited; the output is left to activateTestPattern(). The
// variant alternative is picked by position, so the pattern type must stay first in
// TestPatternTypeOrFrame.
void TestPatternWidget::selectTestPattern(TestPatternType testPattern)
{
    sendValue(TestPatternPropertyModel::SelectedPatternProperty,
              QVariant::fromValue(TestPatternTypeOrFrame(std::in_place_index<0>, testPattern)));
}

// Puts the pattern on the output or, if it is already the active one, flips EnabledProperty: a
// first repeat switches a running output off, the next one switches it on again.
void TestPatternWidget::activateTestPattern(TestPatternType testPattern)
{
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    QVariant const active = model->value(TestPatternPropertyModel::ActivePatternProperty);
    // A stored frame is ruled out first because it reads as TestPatternType(0): with frame 5
    // active, activating TestPatternType(0) would otherwise flip the output instead of replacing
    // the frame.
    if (!testPatternHoldsStoredFrame(active) && testPatternWidgetPatternOf(active) == testPattern) {
        bool const on = model->value(TestPatternPropertyModel::EnabledProperty).toBool();
        model->setValue(TestPatternPropertyModel::EnabledProperty, !on);
        return;
    }
    model->setValue(TestPatternPropertyModel::ActivePatternProperty,
                    QVariant::fromValue(TestPatternTypeOrFrame(std::in_place_index<0>, testPattern)));
}

void TestPatternWidget::setTestPatternScrolling(bool on)
{
    sendValue(TestPatternPropertyModel::ScrollingProperty, on);
}

void TestPatternWidget::refreshView()
{
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    // Relies on consecutive property ids between the two bounds. Ids without a case in
    // updatePropertyValue() are ignored, and an id added after GradientOrientationProperty is not
    // refreshed until the upper bound moves.
    for (int property = TestPatternPropertyModel::OfflineProperty;
         property <= TestPatternPropertyModel::GradientOrientationProperty; ++property)
        updatePropertyValue(property, model->value(property));
    // Flags follow the values because both can set the visibility of the same widgets, and the
    // later call decides. A property that gains a case in updatePropertyFlags() also needs its id
    // here to be refreshed.
    for (int property : {6, 8, 9, 14, 15, 16})
        updatePropertyFlags(property, model->flags(property));
}

void TestPatternWidget::updatePropertyValue(int property, QVariant const& value)
{
    // Blocking currentIndexChanged keeps the lambdas connected in the constructor from calling
    // setValue() with a value that has just come from the model.
    auto selectSegment = [](SegmentedControl* control, int index) {
        QSignalBlocker const blocker(control);
        control->setCurrentIndex(index);
    };
    auto setChecked = [](QCheckBox* box, bool checked) {
        QSignalBlocker const blocker(box);
        box->setChecked(checked);
    };
    switch (property) {
    case TestPatternPropertyModel::OfflineProperty: {
        bool const online = !value.toBool();
        testPatternArrayWidget->setVisible(online);
        scrollingTestPatternLabel->setVisible(online);
        scrollingTestPatternEdit->setVisible(online);
        break;
    }
    case TestPatternPropertyModel::EnabledProperty: {
        QSignalBlocker const blocker(testPatternArrayWidget);
        testPatternArrayWidget->setTestPatternEnabled(value.toBool());
        break;
    }
    case TestPatternPropertyModel::SelectedPatternProperty: {
        QSignalBlocker const blocker(testPatternArrayWidget);
        testPatternArrayWidget->setTestPatternSelectedForEditing(testPatternWidgetPatternOf(value));
        break;
    }
    // When a stored frame becomes active, the array is given TestPatternType(0), so the previously
    // active pattern does not stay set there.
    case TestPatternPropertyModel::ActivePatternProperty: {
        QSignalBlocker const blocker(testPatternArrayWidget);
        testPatternArrayWidget->setActiveTestPattern(testPatternWidgetPatternOf(value));
        break;
    }
    case TestPatternPropertyModel::ScrollingProperty:
        setChecked(scrollingTestPatternEdit, value.toBool());
        break;
    case TestPatternPropertyModel::HdrFormatProperty:
        selectSegment(formatEdit, formatEdit->findData(value));
        break;
    case TestPatternPropertyModel::ColoursRestrictedProperty:
        setChecked(restrictColoursEdit, value.toBool());
        break;
    case TestPatternPropertyModel::BitDepthProperty: {
        // An unreadable value converts to 0. The cast below gives null when no popover is open or
        // it is of another type, and then only the two buttons are updated.
        auto const depth = uint8_t(value.toUInt());
        foregroundCustomColourButton->setBitDepth(depth);
        backgroundCustomColourButton->setBitDepth(depth);
        if (auto* const picker = qobject_cast<ColourPickerWidget*>(m_colourPopover.get()))
            picker->setBitDepth(depth);
        break;
    }
    case TestPatternPropertyModel::FirstColourLabelProperty:
        foregroundCustomColourLabel->setText(value.toString());
        break;
    case TestPatternPropertyModel::SecondColourLabelProperty:
        backgroundCustomColourLabel->setText(value.toString());
        break;
    case TestPatternPropertyModel::FirstColourProperty:
    case TestPatternPropertyModel::SecondColourProperty: {
        ColourButton* const button = property == TestPatternPropertyModel::FirstColourProperty
                                         ? foregroundCustomColourButton
                                         : backgroundCustomColourButton;
        QSignalBlocker const blocker(button);
        // A value that is not a ColourData is passed on as nullopt, not as a default-constructed
        // colour.
        button->setColour(value.userType() == qMetaTypeId<ColourData>()
                              ? std::optional<ColourData>(value.value<ColourData>())
                              : std::nullopt);
        break;
    }
    case TestPatternPropertyModel::GradientOrientationProperty:
        selectSegment(gradientOrientationWidget, gradientOrientationWidget->findData(value.toInt()));
        break;
    default:
        break;
    }
}

void TestPatternWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    bool const visible = flags & AbstractPropertyModel::Visible;
    auto show = [visible](std::initializer_list<QWidget*> widgets) {
        for (QWidget* const widget : widgets)
            widget->setVisible(visible);
    };
    switch (property) {
    case TestPatternPropertyModel::SelectedPatternProperty:
        show({testPatternArrayWidget, scrollingTestPatternLabel, scrollingTestPatternEdit});
        break;
    case TestPatternPropertyModel::ScrollingProperty:
        // These flags do not hide the check box: Editable only enables or greys it, and its
        // visibility comes with SelectedPatternProperty above.
        scrollingTestPatternEdit->setEnabled(flags & AbstractPropertyModel::Editable);
        dynamicTestPatternErrorDisplay->setVisible(flags & TestPatternPropertyModel::PixelRateExceededFlag);
        break;
    case TestPatternPropertyModel::HdrFormatProperty:
        show({formatLabel, formatEdit});
        break;
    case TestPatternPropertyModel::FirstColourProperty:
        // testPatternSettingsLabel follows the first colour alone, whatever the flags of the
        // second colour say.
        show({foregroundCustomColourLabel, foregroundCustomColourButton, testPatternSettingsLabel});
        break;
    case TestPatternPropertyModel::SecondColourProperty:
        show({backgroundCustomColourLabel, backgroundCustomColourButton});
        break;
    case TestPatternPropertyModel::GradientOrientationProperty:
        show({gradientOrientationLabel, gradientOrientationWidget});
        break;
    default:
        break;
    }
}

void TestPatternWidget::retranslate()
{
    // Texts are rebuilt from the data stored in each segment, so no segment has to be removed or
    // added again. With no format segments the loop does nothing.
    for (int i = 0; i < formatEdit->count(); ++i)
        formatEdit->setText(i, VideoCommon::hdrFormatToString(formatEdit->data(i).value<HdrFormat>()));
    for (int orientation : {int(Qt::Horizontal), int(Qt::Vertical)})
        gradientOrientationWidget->setText(gradientOrientationWidget->findData(orientation),
                                           testPatternOrientationText(orientation));
}

void TestPatternWidget::hideEvent(QHideEvent* event)
{
    TranslatableWidget::hideEvent(event);
    // Runs on each hide, such as a switch to the other tab, and posts the exit event whether or
    // not a picker is in use. Nothing is posted while the core or its state machine is null.
    ProcessorUiCore* const core = m_configuration ? m_configuration->engine().processorUiCore.get() : nullptr;
    if (core && core->stateMachine)
        core->stateMachine->postEvent(new QEvent(ExitColourPickerEventType));
}
