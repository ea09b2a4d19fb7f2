/*
 * Shows the camera's shutter settings as groups of controls and writes edits to the output model
 * under their property ids. Values return through updatePropertyValue and flags through
 * updatePropertyFlags; refreshView runs both over a whole model. The mode value decides which
 * groups are visible. Modes and segments are found by their data, not by text or position, so
 * captions can be set and changed apart from the values they stand for.
 */
#include "blinkward_camera_widget.h"

#include "label_column_width.h"

#include <widgets/property_view/double_spin_box_with_defaults.h>
#include <widgets/property_view/double_spin_box_with_fine_control.h>
#include <widgets/property_view/drop_down_tool_button.h>
#include <widgets/style/halcyte_style.h>

#include <models/output/output_meta_types.h>
#include <models/output/output_property_model.h>

#include <halcyte_objects/data_model/frame_rate.h>
#include <halcyte_objects/video/blinkward_settings.h>
#include <halcyte_objects/video/video_common.h>

#include <gorvik_widgets/input/ip_address_edit.h>
#include <gorvik_widgets/input/segmented_control.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <initializer_list>
#include <iterator>
#include <vector>

namespace BlinkwardCameraWidgetDetail {

using Output = OutputPropertyModel;
using Settings = BlinkwardSettings;

constexpr unsigned int regularWhiteStyle = 2;
constexpr unsigned int boldRedStyle = 4;

// The style stays with the label also when the application style polishes it
// again later.
void applyLabelStyle(QLabel* label, unsigned int style)
{
    label->setProperty(HalcyteStyle::LabelStyleProperty, style);
    // Changes the label at once; the property above serves later polishes.
    HalcyteStyle::get()->setLabelStyle(label, style);
}

void setUpSpinBox(QDoubleSpinBox* box, double minimum, double maximum, double step, int decimals)
{
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
    box->setDecimals(decimals);
    // With tracking off, valueChanged waits for Return, a step or the loss of focus. Otherwise
    // typing 125 into the speed box would also send 12 on the way.
    box->setKeyboardTracking(false);
}

// A value outside the range is shown clamped, and the clamped number is not sent: a shutter speed
// of 300 reads 250 while the model keeps 300.
void showNumber(QDoubleSpinBox* box, double value)
{
    QSignalBlocker const blocker(box);
    box->setValue(value);
}

// Selects the segment whose datum equals the value; none when no segment does.
void selectSegment(SegmentedControl* control, QVariant const& value)
{
    // Without the blocker, currentIndexChanged would write the shown value back to the model, and
    // for the frame rate segments it could also move the focus.
    QSignalBlocker const blocker(control);
    control->setCurrentIndex(control->findData(value));
}

// Finds the segment by its datum, so the order of the addSegment calls does not matter here.
void setSegmentText(SegmentedControl* control, QVariant const& datum, QString const& text)
{
    control->setText(control->findData(datum), text);
}

std::vector<double> standardFrameRateValues()
{
    std::vector<double> values;
    values.reserve(VideoCommon::frameRates.size());
    // A fractional rate is held as its whole number: 60 becomes 60 * 1000 / 1001, about 59.94006,
    // which a box with three decimals rounds to 59.940. The factor 1000.0 keeps the arithmetic in
    // floating point.
    for (FrameRate const& rate : VideoCommon::frameRates)
        values.push_back(rate.fractional ? rate.rate * 1000.0 / 1001.0 : rate.rate);
    return values;
}

} // namespace BlinkwardCameraWidgetDetail

// The base constructor has already built the form, so its widgets can be used from the first line
// on.
BlinkwardCameraWidget::BlinkwardCameraWidget(QWidget* parent)
    : TranslatableWidget(parent)
{
    using namespace BlinkwardCameraWidgetDetail;
    // Comes before setupEditors, which stores the settings enums in QVariants.
    OutputMetaTypes::registerAll();
    // Only the property is set here, for the application style to find when it polishes the label;
    // applyLabelStyle handles changes after that.
    arriCameraConnectionDisplay->setProperty(HalcyteStyle::LabelStyleProperty, regularWhiteStyle);
    arriCameraShutterDisplay->setProperty(HalcyteStyle::LabelStyleProperty, regularWhiteStyle);
    sensorReadoutWarning->setProperty(HalcyteStyle::LabelStyleProperty, boldRedStyle);
    // The editors are filled before they are connected: the first addItem moves the combo box from
    // index -1 to 0 and emits currentIndexChanged, which must not count as an edit.
    setupEditors();
    makeConnections();
}

// A line edit that has the focus finishes editing as it is destroyed with
// the form; by then the form is no longer whole, so it must not hear it.
BlinkwardCameraWidget::~BlinkwardCameraWidget()
{
    // Cuts only the connections that end at this widget; the line edit's internal ones stay.
    disconnect(arriCameraIpEdit, nullptr, this, nullptr);
    disconnect(arriCameraPasswordEdit, nullptr, this, nullptr);
}

// Meant to run once: a second call would append the modes and segments again. Items and segments
// start without text, and retranslate fills the captions in.
void BlinkwardCameraWidget::setupEditors()
{
    using namespace BlinkwardCameraWidgetDetail;
    // The data holds the enum type itself, not the plain number, because retranslate searches with
    // that same type and an edit sends the data as it is.
    for (quint32 const mode : {Settings::None, Settings::Speed, Settings::Angle})
        modeEdit->addItem(QIcon(), QString(), QVariant::fromValue(Settings::BlinkwardMode(mode)));

    QDoubleSpinBox* const speed = speedEdit->spinBox();
    speed->setObjectName(QStringLiteral("speedSpinBox"));
    // The box holds the denominator: a shutter of 1 / 50 is the value 50.
    speed->setPrefix(QStringLiteral("1 / "));
    setUpSpinBox(speed, 10.0, 250.0, 0.1, 3);
    speedEdit->dropDownButton()->setObjectName(QStringLiteral("speedDropDown"));
    speedEdit->setDefaultValues({47.952, 48, 50, 59.94, 60, 100, 119.88, 120, 125, 250});

    timeEdit->setSuffix(QStringLiteral("ms"));
    // The limits mirror those of the speed box: 1000 / 250 is 4 ms and 1000 / 10 is 100 ms. The
    // two boxes send separate properties, and neither is computed from the other here.
    setUpSpinBox(timeEdit, 4.0, 100.0, 0.1, 3);

    QDoubleSpinBox* const angle = angleEdit->spinBox();
    angle->setObjectName(QStringLiteral("angleSpinBox"));
    // U+00B0 is the degree sign.
    angle->setSuffix(QString(QChar(0x00B0)));
    setUpSpinBox(angle, 1.0, 360.0, 0.1, 3);
    angleEdit->dropDownButton()->setObjectName(QStringLiteral("angleDropDown"));
    angleEdit->setDefaultValues({45, 90, 172.8, 180, 270, 360});

    // The data are the property's own values: false follows the genlock, true uses the rate box
    // beside it.
    frameRateModeEdit->addSegment(QString(), false);
    frameRateModeEdit->addSegment(QString(), true);

    QDoubleSpinBox* const rate = angleFrameRateEdit->spinBox();
    rate->setObjectName(QStringLiteral("angleFrameRateSpinBox"));
    rate->setSuffix(QStringLiteral("fps"));
    // Steps by whole frames but keeps three decimals, so 59.94 steps up to 60.94.
    setUpSpinBox(rate, 1.0, 250.0, 1.0, 3);
    angleFrameRateEdit->dropDownButton()->setObjectName(QStringLiteral("angleFrameRateDropDown"));
    angleFrameRateEdit->setDefaultValues(standardFrameRateValues());

    for (quint32 const sensor : {Settings::AnySensor, Settings::GlobalShutter, Settings::RollingShutter})
        sensorTypeEdit->addSegment(QString(), QVariant::fromValue(Settings::CameraSensorType(sensor)));

    setUpSpinBox(sensorReadoutTimeEdit, 0.0, 42.0, 0.1, 2);
    sensorReadoutTimeEdit->setSuffix(QStringLiteral("ms"));
    miscLayout->setContentsMargins(0, 0, 0, 0);

    // These groups stay hidden until showMode receives a mode, so a form without a model does not
    // show them.
    for (QWidget* const group : {speedContainer, angleContainer, arriCameraContainer, miscContainer})
        group->setVisible(false);
}

// Common way out for the edits. The connections are made once and outlive a change of model, so
// the model is looked up on each call; with none the edit is dropped.
void BlinkwardCameraWidget::sendValue(int property, QVariant const& value)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(property, value);
}

void BlinkwardCameraWidget::makeConnections()
{
    using namespace BlinkwardCameraWidgetDetail;
    connect(modeEdit, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { sendValue(Output::BlinkwardModeProperty, modeEdit->itemData(index)); });
    connect(prioritiseRefreshRate, &QCheckBox::toggled, this,
            [this](bool checked) { sendValue(Output::PrioritiseRefreshRateProperty, checked); });
    // valueChanged also fires when code calls setValue, which is why showNumber blocks the box
    // while it shows a model value.
    connect(speedEdit->spinBox(), QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            [this](double value) { sendValue(Output::ShutterSpeedProperty, value); });
    connect(timeEdit, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            [this](double value) { sendValue(Output::ShutterTimeProperty, value); });
    connect(angleEdit->spinBox(), QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            [this](double value) { sendValue(Output::ShutterAngleProperty, value); });
    // The choice is sent before the focus moves. The rate box is enabled by the model's Editable
    // flag, and Qt ignores setFocus on a disabled widget, so a box that the model enables in
    // answer can take the focus.
    connect(frameRateModeEdit, &SegmentedControl::currentIndexChanged, this, [this](int index) {
        bool const custom = frameRateModeEdit->data(index).toBool();
        sendValue(Output::UseCustomFrameRateProperty, custom);
        if (custom)
            angleFrameRateEdit->spinBox()->setFocus(Qt::OtherFocusReason);
    });
    connect(angleFrameRateEdit->spinBox(), QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            [this](double value) { sendValue(Output::CameraFrameRateProperty, value); });
    // Waits for the end of editing, so a half-typed address is not sent.
    connect(arriCameraIpEdit, &QLineEdit::editingFinished, this,
            [this] { sendValue(Output::CameraAddressProperty, arriCameraIpEdit->address()); });
    // Sent as typed: the processor hands it to the camera unchanged.
    connect(arriCameraPasswordEdit, &QLineEdit::editingFinished, this,
            [this] { sendValue(Output::CameraPasswordProperty, arriCameraPasswordEdit->text()); });
    connect(sensorTypeEdit, &SegmentedControl::currentIndexChanged, this,
            [this](int index) { sendValue(Output::SensorTypeProperty, sensorTypeEdit->data(index)); });
    // The model takes this time as a duration type, so the number is wrapped here and unwrapped
    // with durationFrom in updatePropertyValue.
    connect(sensorReadoutTimeEdit, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this](double value) {
        sendValue(Output::SensorReadoutTimeProperty, QVariant::fromValue(Settings::MsAsDouble(value)));
    });
}

// Selects the mode and then sets the visibility of every group, so the result does not depend on
// the mode shown before.
void BlinkwardCameraWidget::showMode(QVariant const& value)
{
    using namespace BlinkwardCameraWidgetDetail;
    updatePropertyControl(modeEdit, value, Qt::UserRole);
    // The ARRI mode has no list item: it is chosen where the camera is set up.
    quint32 const mode = OutputMetaTypes::enumFrom<Settings::BlinkwardMode>(value);
    // Speed, for example, shows the refresh rate row, the speed group and the sensor group, and
    // hides the angle and ARRI groups. None hides all five containers.
    prioritiseRefreshRateContainer->setVisible(mode != Settings::None);
    speedContainer->setVisible(mode == Settings::Speed);
    angleContainer->setVisible(mode == Settings::Angle);
    arriCameraContainer->setVisible(mode == 3);
    miscContainer->setVisible(mode != Settings::None);
}

// Only displays. It serves refreshView and retranslate as well as single changes, and an id
// without a case here is ignored.
void BlinkwardCameraWidget::updatePropertyValue(int property, QVariant const& value)
{
    using namespace BlinkwardCameraWidgetDetail;
    switch (property) {
    case Output::BlinkwardModeProperty:
        showMode(value);
        break;
    case Output::PrioritiseRefreshRateProperty:
        updatePropertyControl(prioritiseRefreshRate, value);
        break;
    case Output::ShutterSpeedProperty:
        showNumber(speedEdit->spinBox(), value.toDouble());
        break;
    case Output::ShutterTimeProperty:
        showNumber(timeEdit, value.toDouble());
        break;
    case Output::ShutterAngleProperty:
        showNumber(angleEdit->spinBox(), value.toDouble());
        break;
    case Output::UseCustomFrameRateProperty:
        // Converted to bool first, because the segments carry bool data.
        selectSegment(frameRateModeEdit, value.toBool());
        break;
    case Output::CameraFrameRateProperty:
        showNumber(angleFrameRateEdit->spinBox(), value.toDouble());
        break;
    case Output::CameraAddressProperty: {
        QSignalBlocker const blocker(arriCameraIpEdit);
        // The address travels as an unsigned number; a value that does not convert gives 0.
        arriCameraIpEdit->setAddress(value.toUInt());
        break;
    }
    case Output::CameraPasswordProperty: {
        QSignalBlocker const blocker(arriCameraPasswordEdit);
        arriCameraPasswordEdit->setText(value.toString());
        break;
    }
    case Output::CameraStateProperty:
        // A label sends nothing back, so no blocker is needed.
        arriCameraConnectionDisplay->setText(value.toString());
        break;
    case Output::CameraShutterProperty:
        arriCameraShutterDisplay->setText(value.toString());
        break;
    case Output::SensorTypeProperty:
        selectSegment(sensorTypeEdit, value);
        break;
    case Output::SensorReadoutTimeProperty:
        showNumber(sensorReadoutTimeEdit, OutputMetaTypes::durationFrom(value).count());
        break;
    case Output::ReadoutWarningProperty:
        sensorReadoutWarning->setText(value.toString());
        break;
    default:
        break;
    }
}

void BlinkwardCameraWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    using namespace BlinkwardCameraWidgetDetail;
    switch (property) {
    case Output::CameraFrameRateProperty:
        // Whether a rate can be typed is the model's decision, not derived from the segment chosen
        // here.
        angleFrameRateEdit->setEnabled(flags & AbstractPropertyModel::Editable);
        break;
    case Output::CameraStateProperty:
        // NotConnected belongs to the output model and not to the flag type of the base model, so
        // it is tested as an int. The flag sets only the colour; the text comes in as the
        // property's value.
        applyLabelStyle(arriCameraConnectionDisplay,
                        (flags & int(Output::NotConnected)) ? boldRedStyle : regularWhiteStyle);
        break;
    case Output::SensorReadoutTimeProperty:
        sensorReadoutTimeEdit->setEnabled(flags & AbstractPropertyModel::Editable);
        break;
    case Output::ReadoutWarningProperty:
        // Text and visibility arrive separately, so the warning can hold a text while hidden.
        sensorReadoutWarning->setVisible(flags & AbstractPropertyModel::Visible);
        break;
    default:
        break;
    }
}

void BlinkwardCameraWidget::onPropertyModelChange()
{
    refreshView();
}

void BlinkwardCameraWidget::refreshView()
{
    using Output = OutputPropertyModel;
    // Without a model the controls keep what they last showed.
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    // Relies on the ids being consecutive from the mode to the readout warning: 26 to 39 makes 14,
    // and each has a case in updatePropertyValue. An id added outside this range would not be read
    // here.
    for (int property = Output::BlinkwardModeProperty; property <= Output::ReadoutWarningProperty; ++property)
        updatePropertyValue(property, model->value(property));
    // The connection's flags too, so that a camera that is not connected
    // reads red from the start, not only after its next change.
    for (int const property : {Output::CameraFrameRateProperty, Output::CameraStateProperty,
                               Output::SensorReadoutTimeProperty, Output::ReadoutWarningProperty})
        updatePropertyFlags(property, model->flags(property));
}

// Fills the captions that setupEditors left empty and renews what depends on the language. The
// fixed row labels are set in the form's retranslateUi.
void BlinkwardCameraWidget::retranslate()
{
    using namespace BlinkwardCameraWidgetDetail;
    struct ModeText {
        quint32 mode;
        char const* text;
    };
    // QT_TR_NOOP only marks the texts for translation; tr looks them up in the loop, in the
    // language of the moment.
    for (ModeText const& item : {ModeText{Settings::None, QT_TR_NOOP("None")}, ModeText{Settings::Speed, QT_TR_NOOP("Speed")},
                                 ModeText{Settings::Angle, QT_TR_NOOP("Angle")}}) {
        int const index = modeEdit->findData(QVariant::fromValue(Settings::BlinkwardMode(item.mode)));
        // findData gives -1 when no item has that mode.
        if (index >= 0)
            modeEdit->setItemText(index, tr(item.text));
    }
    setSegmentText(frameRateModeEdit, false, tr("Matches Genlock"));
    setSegmentText(frameRateModeEdit, true, tr("Custom"));
    setSegmentText(sensorTypeEdit, QVariant::fromValue(Settings::AnySensor), tr("Any"));
    setSegmentText(sensorTypeEdit, QVariant::fromValue(Settings::GlobalShutter), tr("Global Shutter"));
    setSegmentText(sensorTypeEdit, QVariant::fromValue(Settings::RollingShutter), tr("Rolling Shutter"));
    // The control's own tool tip, not one of a segment.
    sensorTypeEdit->QWidget::setToolTip(sensorTypeEditToolTip());
    // The model translates the connection texts itself.
    if (AbstractPropertyModel* const model = propertyModel()) {
        // Only these two texts are read again; the numbers and choices stay as they are.
        updatePropertyValue(Output::CameraStateProperty, model->value(Output::CameraStateProperty));
        updatePropertyValue(Output::CameraShutterProperty, model->value(Output::CameraShutterProperty));
    }
}

// The translation is escaped first and wrapped in the tags afterwards. The other way round, the
// tags themselves would appear as text.
QString BlinkwardCameraWidget::sensorTypeEditToolTip() const
{
    QString const text =
        tr("In most cases, the default setting of 'Any' will yield the best results. In certain rare combinations of "
           "panel type, framerate and exposure time, flicker may be exhibited when viewed by eye. Such flicker may be "
           "reduced by selecting the specific sensor type of your camera, along with entering the sensor readout "
           "time for a rolling shutter sensor. Additional care should then be taken to accurately set the genlock "
           "phase offset to ensure no artefacts are visible on-camera, especially at low brightness.");
    // Rich text, so that the tool tip wraps.
    return QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>");
}

int BlinkwardCameraWidget::getLabelColumnWidth()
{
    // The same six grids as in setLabelColumnWidth; a grid missing from one of the lists could
    // fall out of line with the rest.
    return LabelColumnWidth::measure(
        {blinkwardLayout, prioritiseRefreshRateLayout, speedLayout, angleLayout, arriCameraLayout, miscLayout});
}

// Takes the width agreed for all sections: if two sections measure 90 and 120, both need 120 here
// to line up.
void BlinkwardCameraWidget::setLabelColumnWidth(int width)
{
    LabelColumnWidth::apply(
        {blinkwardLayout, prioritiseRefreshRateLayout, speedLayout, angleLayout, arriCameraLayout, miscLayout}, width);
}

void BlinkwardCameraWidget::setChildTabOrder(QWidget* first)
{
    // Listed from top to bottom as the rows stand in the form. Controls in hidden groups can stay
    // in the chain, since Tab passes over hidden widgets.
    QWidget* const chain[] = {first,
                              modeEdit,
                              speedEdit,
                              timeEdit,
                              angleEdit,
                              frameRateModeEdit,
                              angleFrameRateEdit,
                              arriCameraIpEdit,
                              arriCameraPasswordEdit,
                              sensorTypeEdit,
                              sensorReadoutTimeEdit};
    // Each call puts one control after its predecessor, so the pairs run front to back; 11 entries
    // give 10 pairs. A null first is skipped, and the chain then begins at modeEdit.
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i)
        if (chain[i])
            setTabOrder(chain[i], chain[i + 1]);
}
