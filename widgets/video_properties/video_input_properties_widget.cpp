/*
 * Ties the controls of one video input's panel to a property model by number. The constructor
 * builds the controls, binds the model and connects the edits after that, so that filling the
 * lists sends nothing. From then on data runs two ways: updatePropertyValue and
 * updatePropertyFlags pick a control by property id and show what the model holds, while an edit
 * goes through sendValue to the model. The ten picture adjustments run through parallel tables in
 * one fixed order, shared by setup, connections, values and flags. refreshView replays a list of
 * properties through the same two update functions.
 */
#include "video_input_properties_widget.h"

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <widgets/controls/histogram_widget.h>
#include <widgets/stacking/anchored_stacking_overlay.h>
#include <widgets/property_view/controlled_property_label.h>
#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/halcyte_style.h>

#include <appengine/halcyte_actions.h>

#include <halcyte_objects/gravisk/gravisk_targets.h>
#include <halcyte_objects/gravisk/gravisk_texts.h>
#include <halcyte_objects/video/video_input_key.h>
#include <halcyte_objects/video/video_input_setting_types.h>

#include <halcyte_objects/platform/platform_definition.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/buttons/progressive_disclosure_button.h>
#include <gorvik_widgets/input/segmented_control.h>
#include <gorvik_widgets/sliders/gorvik_slider.h>
#include <gorvik_widgets/sliders/slider_spin_box_helper.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QMetaObject>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Property ids of the input model. This one is also the lower bound of the range check in
// updatePropertyValue, so an id below 4 never reaches the switch there.
constexpr int videoInputOfflineId = 4;
constexpr int videoInputKeyId = 6;
constexpr int videoInputResolutionId = 8;
constexpr int videoInputResolutionTextId = 9;
constexpr int videoInputFrameRateId = 10;
constexpr int videoInputRateOutOfRangeId = 11;
constexpr int videoInputSdiStandardId = 12;
constexpr int videoInputSamplingId = 13;
constexpr int videoInputBitDepthId = 14;
constexpr int videoInputRangeId = 15;
constexpr int videoInputStatusId = 18;
// The ten picture adjustments must stay consecutive: id minus 32 is the index into the helpers and
// labels. Hue, for example, is id 34 and so index 2.
constexpr int videoInputFirstProcAmpId = 32;
constexpr int videoInputLastProcAmpId = 41;
constexpr int videoInputHdmiColourFormatId = 42;
constexpr int videoInputHdmiRangeId = 43;
constexpr int videoInputDviColourFormatId = 44;
constexpr int videoInputTargetsId = 45;
constexpr int videoInputInfoFramesId = 46;
// Upper bound of the range check in updatePropertyValue. A property with a higher id is dropped
// there until this is raised.
constexpr int videoInputLastId = 55;

// The meaning of a flag bit depends on the property it comes with: 0x1000 is out of range on the
// resolution but controlled on a picture adjustment. Test a bit only after the property is known.
constexpr unsigned int videoInputOutOfRangeFlag = 0x1000;
constexpr unsigned int videoInputUnstableFlag = 0x2000;
constexpr unsigned int videoInputErrorFlag = 0x4000;
constexpr unsigned int videoInputControlledFlag = 0x1000;
constexpr unsigned int videoInputControlActiveFlag = 0x2000;

// Values of VideoInputKey's type as an int. They decide in the constructor which of the HDMI and
// DVI sections is shown; with another type both are hidden.
constexpr int videoInputHdmiType = 6;
constexpr int videoInputDviType = 1;

// Looks a text up in this widget's translation context. The disambiguation keeps equal source
// texts apart, such as "From Input", which both the colour format and the quantisation range use.
QString videoInputText(char const* text, char const* disambiguation = nullptr)
{
    return QCoreApplication::translate("VideoInputPropertiesWidget", text, disambiguation);
}

// Finds segments by datum and not by position, so the order in which they were added does not
// matter here. A datum without a segment is skipped.
void setVideoInputSegmentTexts(SegmentedControl* control, std::initializer_list<std::pair<QVariant, QString>> texts)
{
    for (auto const& [data, text] : texts) {
        int const index = control->findData(data);
        if (index >= 0)
            control->setText(index, text);
    }
}

// Shows a model value in a segmented control, found by its datum; none
// when no segment carries it.
void showVideoInputSegment(SegmentedControl* control, QVariant const& value)
{
    // Without the blocker, setCurrentIndex would emit currentIndexChanged and the connected lambda
    // would send the shown value back to the model as if the user had chosen it.
    QSignalBlocker const blocker(control);
    control->setCurrentIndex(value.isValid() ? control->findData(value) : -1);
}

} // namespace

// The order of the steps matters: controls and their data first, then the model, then the
// connections, and the texts last, because retranslate looks up segments and items that must
// already exist.
VideoInputPropertiesWidget::VideoInputPropertiesWidget(PropertyId id,
                                                       std::shared_ptr<PlatformConfiguration> const& configuration,
                                                       QWidget* parent)
    : StackingPropertiesWidgetContainer(parent)
{
    // Has to come first, since the rest of the constructor works on the controls it sets up.
    setupUiPayload<Ui::VideoInputPropertiesWidget>(*this);

    QLabel* const plainDisplays[] = {
        statusDisplay,
        resolutionDisplay,
        frameRateDisplay,
        samplingDisplay,
        colourDepthDisplay,
        sdiStandardDisplay,
        hdrStatusDisplay,
        hdrStatusFormatDisplay,
        hdrStatusColourSpaceDisplay,
        hdrStatusMinMasteringLuminanceDisplay,
        hdrStatusMaxMasteringLuminanceDisplay,
        hdrStatusMaxLevelDisplay,
        hdrStatusFrameAverageLevelDisplay,
        hdrStatusRedTargetDisplay,
        hdrStatusGreenTargetDisplay,
        hdrStatusBlueTargetDisplay,
        hdrStatusWhiteTargetDisplay,
    };
    // The style number is kept as a property on the label. The status label also starts with 2
    // here and is switched between 2 and 4 later by updatePropertyFlags.
    for (QLabel* const display : plainDisplays)
        display->setProperty(HalcyteStyle::LabelStyleProperty, 2);
    resolutionOutOfRangeLabel->setProperty(HalcyteStyle::LabelStyleProperty, 4);
    frameRateOutOfRangeLabel->setProperty(HalcyteStyle::LabelStyleProperty, 4);
    histogramLabel->setProperty(HalcyteStyle::LabelStyleProperty, 1);

    hdrStatusButton->addWidget(hdrStatusContainer);
    // A fixed 16:9 box, scaled for the screen's DPI, so the panel's layout does not move when the
    // thumbnail changes size or goes away.
    thumbnailDisplay->setFixedSize(int(Gorvik::dpiScaled(96)), int(Gorvik::dpiScaled(54)));
    thumbnailDisplay->setAlignment(Qt::AlignCenter);

    // Segments get their datum now and their text in retranslate, which finds them by that datum.
    // Both enums are filled from the values 0 to 2.
    for (int i = 0; i < 3; ++i) {
        hdmiColourFormatEdit->addSegment(QString(), QVariant::fromValue(HdmiColourFormat(i)));
        hdmiQuantisationRangeEdit->addSegment(QString(), QVariant::fromValue(HdmiQuantisationRange(i)));
    }
    // The list order is the order on screen, with 0, the custom choice, at the end. A value added
    // here also needs a text in retranslate, or its segment stays blank.
    for (int const targets : {3, 4, 2, 6, 0})
        graviskTargetsEdit->addSegment(QString(), QVariant::fromValue(Gravisk::RgbTargets(targets)));
    // The action is a shared pointer variable that may still be null when the panel is made; the
    // button then stays without a default action.
    if (HalcyteActions::enterGraviskMode)
        graviskButton->setDefaultAction(HalcyteActions::enterGraviskMode);
    graviskButton->setAutoRaise(true);

    setupProcAmp();

    // Adding the first item to an empty combo box makes it current and emits currentIndexChanged.
    // As connectEdits has not run yet, no value goes to the model. The item data are the numbers
    // the model uses, and updatePropertyValue searches for them.
    dviColourFormatEdit->addItem(QStringLiteral("RGB"), 0);
    dviColourFormatEdit->addItem(QStringLiteral("YPbPr601"), 1);
    dviColourFormatEdit->addItem(QStringLiteral("YPbPr709"), 2);
    setupHdrControls();
    setupHistogramControls();

    // Without a configuration the panel is left with no model. readValue then gives invalid values
    // and sendValue does nothing, so the panel can still be built.
    setPropertyModel(configuration ? configuration->getPropertyModel(id) : nullptr);
    if (AbstractPropertyModel* const model = propertyModel()) {
        if (QAction* const reset = model->action(1))
            addAction(reset);
        QVariant const key = model->value(videoInputKeyId);
        // A key that cannot be converted counts as type 0, which matches neither the HDMI nor the
        // DVI number, so both sections are hidden.
        int const type = key.canConvert<VideoInputKey>() ? int(key.value<VideoInputKey>().type) : 0;
        loadConnectorPicture(type);
        // HDR formats are offered on platforms that have the capability; elsewhere no format
        // segments are added here.
        if (configuration && configuration->platformDefinition()
            && configuration->platformDefinition()->hasCapability(PlatformDefinition::Hdr))
            addHdrFormatSegments(type);
        hdmiContainer->setVisible(type == videoInputHdmiType);
        dviContainer->setVisible(type == videoInputDviType);
    }

    // Kept behind all the setup above, so that ranges, defaults and list items set there cannot
    // reach the model as edits.
    connectEdits();
    setupTabOrder();
    retranslate();
    // retranslate has queued an alignment of its own for later; this call lines up the label
    // columns right away.
    alignLayouts();
}

VideoInputPropertiesWidget::~VideoInputPropertiesWidget() = default;

void VideoInputPropertiesWidget::setupProcAmp()
{
    // The order of these three tables follows the property ids from 32 to 41. The setters in
    // connectEdits and the labels in updatePropertyFlags use the same order, so a change to one
    // has to be made in all of them.
    GorvikSlider* const sliders[] = {brightnessSlider,  contrastSlider,     hueSlider,
                                     saturationSlider,  redShadowSlider,    greenShadowSlider,
                                     blueShadowSlider,  redHighlightSlider, greenHighlightSlider,
                                     blueHighlightSlider};
    QSpinBox* const spinBoxes[] = {brightnessSpinBox,  contrastSpinBox,     hueSpinBox,
                                   saturationSpinBox,  redShadowSpinBox,    greenShadowSpinBox,
                                   blueShadowSpinBox,  redHighlightSpinBox, greenHighlightSpinBox,
                                   blueHighlightSpinBox};
    QColor const colours[] = {HalcyteColours::nearWhite, HalcyteColours::nearWhite, HalcyteColours::nearWhite,
                              HalcyteColours::nearWhite, QColor(Qt::red),           HalcyteColours::dullGreen,
                              QColor(Qt::blue),          QColor(Qt::red),           HalcyteColours::dullGreen,
                              QColor(Qt::blue)};
    // Copied before the loop, since the loop recolours this slider too, at index 4. The sliders
    // thus differ from one base palette in nothing but the highlight colour.
    QPalette const base = redShadowSlider->palette();
    for (std::size_t i = 0; i < m_procAmpHelpers.size(); ++i) {
        QPalette palette = base;
        palette.setColor(QPalette::Highlight, colours[i]);
        sliders[i]->setPalette(palette);
    }
    for (std::size_t i = 0; i < m_procAmpHelpers.size(); ++i) {
        bool const hue = i == 2;
        // Hue is an angle with 0 as its neutral value; the others are percentages with 100 as
        // theirs.
        sliders[i]->setDefaultValue(hue ? 0 : 100);
        spinBoxes[i]->setSuffix(hue ? QStringLiteral("\u00b0") : QStringLiteral("%"));
        // One edit per committed value, not per keystroke.
        spinBoxes[i]->setKeyboardTracking(false);
        auto* const helper = new SliderSpinBoxHelper(sliders[i], spinBoxes[i], this);
        // Both ranges have the default in the middle: 0 between -180 and 180 degrees, and 100
        // between 0 and 200 percent.
        helper->setRange(hue ? Range<int>{-180, 180} : Range<int>{0, 200});
        helper->setPageStep(hue ? 15 : 10);
        m_procAmpHelpers[i] = helper;
    }
}

// Connects the controls to the model. Handlers that show model values have to block the control's
// signals or otherwise keep the value from coming back through these connections.
void VideoInputPropertiesWidget::connectEdits()
{
    using Setter = void (VideoInputPropertiesWidget::*)(int);
    // Indexed together with m_procAmpHelpers, so it needs one entry per helper, in the same order.
    // With fewer entries the loop below would read past the end.
    Setter const setters[] = {
        &VideoInputPropertiesWidget::setBrightness,     &VideoInputPropertiesWidget::setContrast,
        &VideoInputPropertiesWidget::setHue,            &VideoInputPropertiesWidget::setSaturation,
        &VideoInputPropertiesWidget::setRedShadow,      &VideoInputPropertiesWidget::setGreenShadow,
        &VideoInputPropertiesWidget::setBlueShadow,     &VideoInputPropertiesWidget::setRedHighlight,
        &VideoInputPropertiesWidget::setGreenHighlight, &VideoInputPropertiesWidget::setBlueHighlight,
    };
    for (std::size_t i = 0; i < m_procAmpHelpers.size(); ++i)
        connect(m_procAmpHelpers[i], &AbstractSliderSpinBoxHelper::valueChanged, this, setters[i]);
    // The segment's datum is sent, not its index, so the segments can be reordered without
    // changing what the model receives.
    connect(hdmiColourFormatEdit, &SegmentedControl::currentIndexChanged, this,
            [this](int i) { sendValue(videoInputHdmiColourFormatId, hdmiColourFormatEdit->data(i)); });
    connect(hdmiQuantisationRangeEdit, &SegmentedControl::currentIndexChanged, this,
            [this](int i) { sendValue(videoInputHdmiRangeId, hdmiQuantisationRangeEdit->data(i)); });
    // The item data were stored as int and are sent as unsigned, the same type in which
    // updatePropertyValue compares them.
    connect(dviColourFormatEdit, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int i) { sendValue(videoInputDviColourFormatId, dviColourFormatEdit->itemData(i).toUInt()); });
    connect(graviskTargetsEdit, &SegmentedControl::currentIndexChanged, this,
            [this](int i) { sendValue(videoInputTargetsId, graviskTargetsEdit->data(i)); });
    // The signal's state number is left out and isChecked is read instead, so the model gets a
    // bool.
    connect(inputOverridesTargetsEdit, &QCheckBox::stateChanged, this,
            [this] { sendValue(videoInputInfoFramesId, inputOverridesTargetsEdit->isChecked()); });

    connect(hdrFormatEdit, &SegmentedControl::currentIndexChanged, this, &VideoInputPropertiesWidget::setHdrFormat);
    connect(hdrPqMaxCllOverrideEnabledEdit, &QCheckBox::stateChanged, this,
            [this] { sendValue(48, hdrPqMaxCllOverrideEnabledEdit->isChecked()); });
    connect(hdrPqMaxCllOverrideEdit, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int v) { sendValue(49, v); });
    // The slider works on a logarithmic scale, but the model gets the gain itself: position 100
    // sends 10, and position 30 sends about 1.995. The spin box is then brought into line with the
    // same gain.
    connect(hdrPqGainSlider, &QAbstractSlider::valueChanged, this, [this](int position) {
        double const gain = pqGainOfSliderPosition(position);
        sendValue(50, gain);
        refreshPqGainSpinBox(gain);
    });
    // Here the typed gain is sent as it is. A gain of 2 goes to the model as 2, while the slider,
    // with its whole positions, can show no more than 30.
    connect(hdrPqGainSpinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this](double gain) {
        sendValue(50, gain);
        refreshPqGainSlider(gain);
    });
    connect(hdrPqAutoBrightenEdit, &QCheckBox::stateChanged, this,
            &VideoInputPropertiesWidget::setHdrPqAutoBrightenEdit);

    connect(histogramViewEdit, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &VideoInputPropertiesWidget::setHistogramView);
    connect(histogramScaleEdit, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &VideoInputPropertiesWidget::setHistogramScale);
}

// Builds one list of 35 widgets and links neighbours with setTabOrder, so a control is moved in
// the tab order by moving its entry.
void VideoInputPropertiesWidget::setupTabOrder()
{
    std::vector<QWidget*> chain = {hdrStatusButton,
                                   hdmiColourFormatEdit,
                                   hdmiQuantisationRangeEdit,
                                   dviColourFormatEdit,
                                   graviskTargetsEdit,
                                   graviskButton,
                                   inputOverridesTargetsEdit,
                                   hdrFormatEdit,
                                   hdrPqMaxCllOverrideEnabledEdit,
                                   hdrPqMaxCllOverrideEdit,
                                   hdrPqGainSlider,
                                   hdrPqGainSpinBox,
                                   hdrPqAutoBrightenEdit};
    std::pair<GorvikSlider*, QSpinBox*> const rows[] = {
        {brightnessSlider, brightnessSpinBox},         {contrastSlider, contrastSpinBox},
        {hueSlider, hueSpinBox},                       {saturationSlider, saturationSpinBox},
        {redShadowSlider, redShadowSpinBox},           {greenShadowSlider, greenShadowSpinBox},
        {blueShadowSlider, blueShadowSpinBox},         {redHighlightSlider, redHighlightSpinBox},
        {greenHighlightSlider, greenHighlightSpinBox}, {blueHighlightSlider, blueHighlightSpinBox},
    };
    // A slider is followed by its own spin box, so Tab goes along a row before it enters the next
    // one.
    for (auto const& [slider, spinBox] : rows) {
        chain.push_back(slider);
        chain.push_back(spinBox);
    }
    chain.push_back(histogramViewEdit);
    chain.push_back(histogramScaleEdit);
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

// Gives an invalid QVariant when no model is bound. The update functions take that as nothing to
// show and clear or deselect their control.
QVariant VideoInputPropertiesWidget::readValue(int property) const
{
    AbstractPropertyModel* const model = propertyModel();
    return model ? model->value(property) : QVariant();
}

// The way out for the edits connected here. Without a model the edit is dropped silently.
void VideoInputPropertiesWidget::sendValue(int property, QVariant const& value)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(property, value);
}

// This and the nine setters after it pass the value on under the ids 32 to 41. They are called
// through the table in connectEdits, whose position i must match id 32 + i.
void VideoInputPropertiesWidget::setBrightness(int value)
{
    sendValue(32, value);
}
void VideoInputPropertiesWidget::setContrast(int value)
{
    sendValue(33, value);
}
void VideoInputPropertiesWidget::setHue(int value)
{
    sendValue(34, value);
}
void VideoInputPropertiesWidget::setSaturation(int value)
{
    sendValue(35, value);
}
void VideoInputPropertiesWidget::setRedShadow(int value)
{
    sendValue(36, value);
}
void VideoInputPropertiesWidget::setGreenShadow(int value)
{
    sendValue(37, value);
}
void VideoInputPropertiesWidget::setBlueShadow(int value)
{
    sendValue(38, value);
}
void VideoInputPropertiesWidget::setRedHighlight(int value)
{
    sendValue(39, value);
}
void VideoInputPropertiesWidget::setGreenHighlight(int value)
{
    sendValue(40, value);
}
void VideoInputPropertiesWidget::setBlueHighlight(int value)
{
    sendValue(41, value);
}

int VideoInputPropertiesWidget::toggleActionId() const
{
    return 0;
}

// Shows the model's present state through the update functions, all values first and then the
// flags. Nothing is touched when there is no model at the start.
void VideoInputPropertiesWidget::refreshView()
{
    if (!propertyModel())
        return;
    // Property 9 is not listed because it is read along with 8, and the histogram data, 55, are
    // not read here either. A new property that should appear on a refresh has to be added to this
    // list, and to the next one if its flags matter.
    std::vector<int> values = {4, 8, 10, 11, 13, 14, 15, 12, 18};
    for (int id = 21; id <= 45; ++id)
        values.push_back(id);
    for (int const id : {47, 48, 49, 50, 51, 46, 54})
        values.push_back(id);
    // The model is asked again before each read: showing a value may run
    // code that drops it.
    for (int const id : values)
        updatePropertyValue(id, readValue(id));
    std::vector<int> flags = {8, 10, 13, 14, 12, 19, 20, 18};
    for (int id = videoInputFirstProcAmpId; id <= videoInputLastProcAmpId; ++id)
        flags.push_back(id);
    for (int const id : {45, 50, 51, 46})
        flags.push_back(id);
    for (int const id : flags) {
        // Fetched again in each round for the same reason as above. Unlike values, flags have no
        // invalid state to fall back on, so the loop ends once the model is gone.
        AbstractPropertyModel* const model = propertyModel();
        if (!model)
            return;
        updatePropertyFlags(id, model->flags(id));
    }
}

void VideoInputPropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    // The base class sees every property, including those outside the range that this panel
    // handles.
    StackingPropertiesWidgetContainer::updatePropertyValue(property, value);
    if (property < videoInputOfflineId || property > videoInputLastId)
        return;
    // HDR properties lie in two blocks, 21 to 31 and 47 to 51, around the picture adjustments and
    // the HDMI, DVI and target settings. They are sent off before the switch, so a case for one of
    // them there would never run.
    if ((property >= 21 && property <= 31) || (property >= 47 && property <= 51)) {
        updateHdrValue(property, value);
        return;
    }
    if (property >= videoInputFirstProcAmpId && property <= videoInputLastProcAmpId) {
        // The subtraction stays within the ten helpers because of the range test just above.
        updatePropertyControl(m_procAmpHelpers[std::size_t(property - videoInputFirstProcAmpId)], value);
        return;
    }
    switch (property) {
    case videoInputOfflineId: {
        // An invalid value converts to false, so the status and histogram sections are shown until
        // the model says that the input is offline.
        bool const offline = value.toBool();
        statusContainer->setVisible(!offline);
        histogramContainer->setVisible(!offline);
        break;
    }
    case videoInputResolutionId:
        // The value of property 8 decides whether there is a resolution at all; the text to show
        // is read from property 9.
        resolutionDisplay->setText(value.isValid() ? readValue(videoInputResolutionTextId).toString() : QString());
        break;
    case videoInputFrameRateId:
        // Two decimals in all cases: 59.9401 becomes "59.94Hz" and 50 becomes "50.00Hz".
        frameRateDisplay->setText(value.isValid() ? QStringLiteral("%1Hz").arg(value.toDouble(), 0, 'f', 2)
                                                  : QString());
        break;
    case videoInputRateOutOfRangeId:
        frameRateOutOfRangeLabel->setText(value.toBool() ? videoInputText("(Out of range)") : QString());
        break;
    case videoInputSdiStandardId: {
        QString text;
        if (value.isValid()) {
            // The standards are single bits, so a combination such as 3, like 0, ends up as
            // "Unknown". An invalid value leaves the text empty instead.
            switch (value.toUInt()) {
            case 1: text = QStringLiteral("SD"); break;
            case 2: text = QStringLiteral("HD"); break;
            case 4: text = videoInputText("3G Level A"); break;
            case 8: text = videoInputText("3G Level B Dual Link"); break;
            case 16: text = videoInputText("3G Level B Dual Stream"); break;
            case 32: text = QStringLiteral("6G"); break;
            case 64: text = QStringLiteral("12G"); break;
            default: text = videoInputText("Unknown"); break;
            }
        }
        sdiStandardDisplay->setText(text);
        break;
    }
    case videoInputSamplingId:
        // Sampling and range share one label. Whichever of the two changes, the other is read from
        // the model so that the label is rebuilt whole.
        refreshSamplingDisplay(value, readValue(videoInputRangeId));
        break;
    case videoInputBitDepthId:
        if (!value.isValid())
            colourDepthDisplay->setText(QString());
        else if (value.toUInt() == 255)
            colourDepthDisplay->setText(videoInputText("Unknown"));
        else
            colourDepthDisplay->setText(videoInputText("%1 bits per channel").arg(value.toUInt()));
        break;
    case videoInputRangeId:
        refreshSamplingDisplay(readValue(videoInputSamplingId), value);
        break;
    case videoInputStatusId:
        statusDisplay->setText(value.toString());
        break;
    case videoInputHdmiColourFormatId:
        showVideoInputSegment(hdmiColourFormatEdit, value);
        break;
    case videoInputHdmiRangeId:
        showVideoInputSegment(hdmiQuantisationRangeEdit, value);
        break;
    case videoInputTargetsId:
        showVideoInputSegment(graviskTargetsEdit, value);
        break;
    case videoInputDviColourFormatId: {
        // Keeps setCurrentIndex below from sending the shown format back through the connection.
        QSignalBlocker const blocker(dviColourFormatEdit);
        int found = -1;
        if (value.isValid()) {
            unsigned int const wanted = value.toUInt();
            // Stops at the first match. If the value is invalid or not in the list, found stays -1
            // and the combo box shows no selection.
            for (int i = 0; i < dviColourFormatEdit->count() && found < 0; ++i)
                if (dviColourFormatEdit->itemData(i).toUInt() == wanted)
                    found = i;
        }
        dviColourFormatEdit->setCurrentIndex(found);
        break;
    }
    case videoInputInfoFramesId:
        updatePropertyControl(inputOverridesTargetsEdit, value);
        break;
    case 54:
        updateThumbnail(value);
        break;
    case 55:
        updateHistogram(value);
        break;
    default:
        break;
    }
}

void VideoInputPropertiesWidget::refreshSamplingDisplay(QVariant const& sampling, QVariant const& range)
{
    if (!sampling.isValid() || !range.isValid()) {
        samplingDisplay->clear();
        return;
    }
    QString samplingText;
    switch (sampling.toUInt()) {
    case 0: samplingText = QStringLiteral("RGB"); break;
    case 1: samplingText = QStringLiteral("4:2:2"); break;
    case 2: samplingText = QStringLiteral("4:4:4"); break;
    case 3: samplingText = QStringLiteral("4:2:0"); break;
    default: samplingText = videoInputText("Unknown"); break;
    }
    QString rangeText;
    // The low byte alone selects the range text: 0x101 is masked to 1 and gives "Full Range". With
    // sampling 1 the label then reads "4:2:2 Full Range".
    switch (range.toUInt() & 0xFF) {
    case 0:
    case 2: rangeText = videoInputText("Limited Range"); break;
    case 1:
    case 3: rangeText = videoInputText("Full Range"); break;
    default: break;
    }
    samplingDisplay->setText(samplingText + QLatin1Char(' ') + rangeText);
}

// Applies visibility, enabled state and warnings for one property. Which of these is used differs
// by property, and an id without a case is ignored.
void VideoInputPropertiesWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    bool const enabled = flags.testFlag(AbstractPropertyModel::Editable);
    bool const visible = flags.testFlag(AbstractPropertyModel::Visible);
    unsigned int const bits = unsigned(int(flags));
    // These HDR properties are handled apart. HDR ids not named here fall through to the switch,
    // which has no case for them.
    if (property == 19 || property == 20 || property == 50 || property == 51) {
        updateHdrFlags(property, flags);
        return;
    }
    if (property >= videoInputFirstProcAmpId && property <= videoInputLastProcAmpId) {
        ControlledPropertyLabel* const labels[] = {brightnessLabel,  contrastLabel,     hueLabel,
                                                   saturationLabel,  redShadowLabel,    greenShadowLabel,
                                                   blueShadowLabel,  redHighlightLabel, greenHighlightLabel,
                                                   blueHighlightLabel};
        std::size_t const row = std::size_t(property - videoInputFirstProcAmpId);
        // Controlled and control active are separate bits, so a label can be marked as controlled
        // while the control is not active at the moment.
        labels[row]->setControlled(bits & videoInputControlledFlag, bits & videoInputControlActiveFlag);
        m_procAmpHelpers[row]->setEnabled(enabled);
        return;
    }
    switch (property) {
    case videoInputResolutionId:
        // Out of range wins over unstable: with 0x3000 both bits are set and the label says "(Out
        // of range)". The frame rate has no such flag here; its note comes from the value of
        // property 11.
        if (bits & videoInputOutOfRangeFlag)
            resolutionOutOfRangeLabel->setText(videoInputText("(Out of range)"));
        else if (bits & videoInputUnstableFlag)
            resolutionOutOfRangeLabel->setText(videoInputText("(Unstable)"));
        else
            resolutionOutOfRangeLabel->clear();
        break;
    case videoInputSdiStandardId:
        sdiStandardLabel->setVisible(visible);
        sdiStandardDisplay->setVisible(visible);
        break;
    case videoInputSamplingId:
        samplingLabel->setVisible(visible);
        samplingDisplay->setVisible(visible);
        break;
    case videoInputBitDepthId:
        colourDepthLabel->setVisible(visible);
        colourDepthDisplay->setVisible(visible);
        break;
    case videoInputStatusId: {
        // Style 4 is the one that the constructor gives to the out-of-range notes, so an error in
        // the status looks the same as those.
        unsigned int const style = (bits & videoInputErrorFlag) ? 4 : 2;
        // Kept on the label too, so that a later polish applies the same.
        statusDisplay->setProperty(HalcyteStyle::LabelStyleProperty, style);
        HalcyteStyle::get()->setLabelStyle(statusDisplay, style);
        break;
    }
    case videoInputTargetsId:
        // Visible hides the target choice and the button together, while Editable acts on the
        // choice alone.
        graviskTargetsEdit->setVisible(visible);
        graviskButton->setVisible(visible);
        graviskTargetsEdit->setEnabled(enabled);
        break;
    case videoInputInfoFramesId:
        inputOverridesTargetsEdit->setVisible(visible);
        break;
    default:
        break;
    }
}

// Sets the texts that depend on the language for controls filled in code. Segments missing on this
// panel are skipped by the helper.
void VideoInputPropertiesWidget::retranslate()
{
    StackingPropertiesWidgetContainer::retranslate();
    setVideoInputSegmentTexts(
        hdmiColourFormatEdit,
        {{QVariant::fromValue(HdmiColourFormat(0)), videoInputText("From Input", "HDMI Colour Format")},
         {QVariant::fromValue(HdmiColourFormat(1)), videoInputText("RGB", "HDMI Colour Format")},
         {QVariant::fromValue(HdmiColourFormat(2)), videoInputText("YCbCr", "HDMI Colour Format")}});
    setVideoInputSegmentTexts(
        hdmiQuantisationRangeEdit,
        {{QVariant::fromValue(HdmiQuantisationRange(0)), videoInputText("From Input", "HDMI Quantisation Range")},
         {QVariant::fromValue(HdmiQuantisationRange(1)), videoInputText("Full", "HDMI Quantisation Range")},
         {QVariant::fromValue(HdmiQuantisationRange(2)), videoInputText("Limited", "HDMI Quantisation Range")}});
    // These four take their names from the shared text function; 0 is left out because it gets the
    // panel's own word, "Custom", below.
    for (int const targets : {3, 4, 2, 6}) {
        Gravisk::RgbTargets const type = Gravisk::RgbTargets(targets);
        setVideoInputSegmentTexts(graviskTargetsEdit, {{QVariant::fromValue(type), Gravisk::rgbTargetsToText(type)}});
    }
    setVideoInputSegmentTexts(graviskTargetsEdit, {{QVariant::fromValue(Gravisk::RgbTargets(0)),
                                                     videoInputText("Custom", "Video Input Colour Space")}});
    retranslateHdr();
    // Items are addressed by index here, so linear must stay first and logarithmic second in the
    // scale list.
    histogramScaleEdit->setItemText(0, videoInputText("Linear"));
    histogramScaleEdit->setItemText(1, videoInputText("Logarithmic"));
    // After the new texts are laid out.
    QMetaObject::invokeMethod(this, [this] { alignLayouts(); }, Qt::QueuedConnection);
}

// Measures the label column in seven separate grids and gives them all the widest result, so the
// sections line up as if they were one grid. Widths of 80, 120 and 95 would all become 120.
void VideoInputPropertiesWidget::alignLayouts()
{
    QGridLayout* const grids[] = {statusLayout,      hdmiLayout,    dviLayout,      hdrLayout,
                                  colourSpaceLayout, procAmpLayout, histogramLayout};
    // The layouts are activated at once because cellRect reports the geometry of the last layout
    // pass. Without this step the widths would be those from before a text change.
    topLayout->update();
    topLayout->activate();
    for (QGridLayout* const grid : grids) {
        grid->update();
        grid->activate();
    }
    int width = 0;
    for (QGridLayout* const grid : grids) {
        // A grid column is equally wide in all its rows, so any row that exists will do for
        // measuring. An invalid rectangle has width 0 and cannot raise the maximum.
        int const row = grid == histogramLayout ? 1 : 0;
        width = std::max(width, grid->cellRect(row, 0).width());
    }
    for (QGridLayout* const grid : grids)
        grid->setColumnMinimumWidth(0, width);
}

void VideoInputPropertiesWidget::setStackedWidgetsEnabled(bool enable)
{
    // The status and histogram sections are left out: they show live state and stay enabled while
    // the settings are switched off.
    for (QWidget* const section : {colourSpaceContainer, dviContainer, hdmiContainer, hdrContainer, procAmpContainer})
        section->setEnabled(enable);
}

std::vector<std::unique_ptr<StackingOverlayWidget>> VideoInputPropertiesWidget::createStackingOverlays() const
{
    std::vector<std::unique_ptr<StackingOverlayWidget>> overlays;
    auto overlay = std::make_unique<AnchoredStackingOverlay>(*payload());
    // The overlay is anchored to the status and histogram sections, the same two that
    // setStackedWidgetsEnabled leaves alone, so the two functions should be changed together.
    overlay->setAnchor(true, statusContainer, false);
    overlay->setAnchor(false, histogramContainer, true);
    overlay->setContentsMargins(1, 0, 1, 0);
    overlay->setContentsPadding(QMargins(0, 1, 0, 0));
    // The overlay is held by a unique_ptr and has to be moved; ownership passes to the caller with
    // the returned vector.
    overlays.push_back(std::move(overlay));
    return overlays;
}
