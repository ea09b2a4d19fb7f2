/*
 * Shows and edits the hidden marker settings of a property model. Values come from the model
 * through updatePropertyValue into the controls, and user edits go back through the change
 * handlers and sendValue. The mode decides which controls are visible, while the lock, the
 * stacking state, the colour check boxes and the presence of an image file decide which can be
 * used. Controls of different modes share grid cells, so applyModeVisibility has to keep them
 * apart. Per-colour properties are reached by arithmetic on consecutive property numbers, in both
 * directions.
 */
#include "hidden_marker_properties_widget.h"

#include "output_frame_picker_widget.h"

#include <widgets/stacking/anchored_stacking_overlay.h>

#include <models/markers/hidden_marker_meta_types.h>
#include <models/markers/hidden_marker_property_model.h>

#include <halcyte_objects/hardware/led_colour.h>

#include <gorvik_widgets/input/segmented_control.h>
#include <gorvik_gui/dpi.h>

#include <gorvik_core/math/geometry.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <optional>

namespace HiddenMarkerPropertiesWidgetParts {

constexpr int modeProperty = HiddenMarkerPropertyModel::MarkersModeProperty;
constexpr int enabledProperty = HiddenMarkerPropertyModel::ControlsEnabledProperty;
constexpr int outputFramesProperty = HiddenMarkerPropertyModel::OutputFramesProperty;
constexpr int frameCountProperty = HiddenMarkerPropertyModel::FrameCountProperty;
constexpr int backgroundGainProperty = HiddenMarkerPropertyModel::BackgroundGainProperty;
constexpr int blackoutProperty = HiddenMarkerPropertyModel::BlackoutHidesMarkersProperty;
constexpr int closedShutterProperty = HiddenMarkerPropertyModel::ClosedShutterMarkersProperty;
constexpr int imageProperty = HiddenMarkerPropertyModel::CustomImageProperty;
constexpr int scalingProperty = HiddenMarkerPropertyModel::ScalingModeProperty;
// Each base is the first of three consecutive property numbers, one per colour, and the colour's
// integer value is the offset. spinBoxOf also needs the six groups from here to customGainBase to
// follow one another in this order without gaps, so renumbering them in the model breaks the
// lookup.
constexpr int colourEnabledBase = HiddenMarkerPropertyModel::DoroVavuvidEnabledProperty;
constexpr int distanceBase = HiddenMarkerPropertyModel::DoroVavuvidTrackerDistanceProperty;
constexpr int sizeBase = HiddenMarkerPropertyModel::DoroVavuvidMarkerSizeProperty;
constexpr int gainBase = HiddenMarkerPropertyModel::DoroVavuvidMarkerGainProperty;
constexpr int seedBase = HiddenMarkerPropertyModel::DoroVavuvidMarkerSeedProperty;
constexpr int customGainBase = HiddenMarkerPropertyModel::CustomColourGainProperty;
// The RedSpy settings have no colour, so each is a single property and is matched by name instead
// of by offset.
constexpr int redSpyDistanceProperty = HiddenMarkerPropertyModel::RedSpyTrackerDistanceProperty;
constexpr int redSpySizeProperty = HiddenMarkerPropertyModel::RedSpyMarkerSizeProperty;
constexpr int redSpyGainProperty = HiddenMarkerPropertyModel::RedSpyMarkerGainProperty;
constexpr int redSpySeedProperty = HiddenMarkerPropertyModel::RedSpyMarkerSeedProperty;
constexpr int browseAction = HiddenMarkerPropertyModel::BrowseAction;
constexpr int clearAction = HiddenMarkerPropertyModel::ClearAction;

// The integer value of each colour also serves as the index into m_colours and as the offset from
// the property bases.
constexpr std::array<Colour, 3> colours{Colour::Red, Colour::Green, Colour::Blue};

// The integer behind an enumeration value as the models hand it out; none
// for an invalid or unreadable value.
std::optional<int> enumerationOf(QVariant const& value)
{
    if (!value.isValid())
        return std::nullopt;
    // The two enumeration types are unpacked by their own type; everything else goes through
    // toInt, so a plain integer 2 gives 2 and a text that is no number gives none.
    if (value.userType() == qMetaTypeId<HiddenMarker::MarkersMode>())
        return int(value.value<HiddenMarker::MarkersMode>());
    if (value.userType() == qMetaTypeId<Gorvik::ScaleMode>())
        return int(value.value<Gorvik::ScaleMode>());
    bool ok = false;
    int const number = value.toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// Selects the segment whose data is the value, none for no such segment,
// without reporting the change.
void showSegment(SegmentedControl& control, QVariant const& value)
{
    std::optional<int> const data = enumerationOf(value);
    // The segment change is connected to handlers that write to the model. Without the blocker,
    // showing a model value would send it straight back as if the user had chosen it.
    QSignalBlocker const blocker(control);
    control.setCurrentIndex(data ? control.findData(*data) : -1);
}

QLabel* rowLabel(QWidget* parent)
{
    auto* const label = new QLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Despite the name this makes any whole-number box; the seeds use it with an empty suffix. A new
// QSpinBox starts at 0, so a minimum of 10 moves the value to 10 at once. The callers connect
// afterwards, so that jump is not sent to the model as an edit.
QSpinBox* percentSpinBox(QWidget* parent, int minimum, int maximum, QString const& suffix)
{
    auto* const box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    box->setSingleStep(1);
    box->setSuffix(suffix);
    return box;
}

// The range is set while the box still has Qt's default of two decimals. Qt rounds the limits to
// the decimals in force, and 0.1 survives both that and the later single decimal. The starting
// value moves from 0 to 0.1 before any handler is connected.
QDoubleSpinBox* distanceSpinBox(QWidget* parent)
{
    auto* const box = new QDoubleSpinBox(parent);
    box->setRange(0.1, 100.0);
    box->setDecimals(1);
    box->setSingleStep(0.1);
    box->setSuffix(QStringLiteral("m"));
    return box;
}

// The check box signal carries the three-valued Qt::CheckState; a partial check counts as not
// checked.
bool isChecked(int state)
{
    return state == Qt::Checked;
}

} // namespace HiddenMarkerPropertiesWidgetParts

// The widgets must exist before they can be laid out, and must be laid out and parented before the
// tab order is set. The last call fills the controls from the model; with none, the mode falls
// back to None and just the mode row stays visible.
HiddenMarkerPropertiesWidget::HiddenMarkerPropertiesWidget(QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent)
{
    setupWidgets();
    setupLayouts();
    setupTabOrder();
    onPropertyModelChange();
}

HiddenMarkerPropertiesWidget::~HiddenMarkerPropertiesWidget() = default;

void HiddenMarkerPropertiesWidget::setupWidgets()
{
    using namespace HiddenMarkerPropertiesWidgetParts;
    m_modeLabel = rowLabel(this);
    m_modeControl = new SegmentedControl(this);
    // Each segment carries its enumeration value as data, so the handlers and showSegment
    // translate between index and value through the control and do not depend on the order of the
    // segments. The texts stay empty until retranslate fills them.
    for (HiddenMarker::MarkersMode mode :
         {HiddenMarker::None, HiddenMarker::DoroVavuvid, HiddenMarker::RedSpy, HiddenMarker::Custom})
        m_modeControl->addSegment(QString(), int(mode));
    // Connected after the segments are in, so that filling the control cannot reach the model.
    connect(m_modeControl, &SegmentedControl::currentIndexChanged, this,
            &HiddenMarkerPropertiesWidget::onMarkersModeIndexChange);

    m_enabledLabel = rowLabel(this);
    m_enabledEdit = new QCheckBox(this);
    m_enabledEdit->setObjectName(QStringLiteral("enabledEdit"));
    connect(m_enabledEdit, &QCheckBox::stateChanged, this, &HiddenMarkerPropertiesWidget::onEnabledStateChange);

    // The file name, its buttons and the scaling live in a widget of their own, so a single
    // setVisible shows or hides them together.
    m_fileGroup = new QWidget(this);
    m_fileLabel = rowLabel(m_fileGroup);
    m_fileNameEdit = new QLineEdit(m_fileGroup);
    // The name is for display; it changes through the model's image property, not by typing.
    m_fileNameEdit->setReadOnly(true);
    m_browseButton = new QToolButton(m_fileGroup);
    m_clearButton = new QToolButton(m_fileGroup);
    m_scalingLabel = rowLabel(m_fileGroup);
    m_scalingControl = new SegmentedControl(m_fileGroup);
    for (Gorvik::ScaleMode mode : {Gorvik::OneToOne, Gorvik::Stretch, Gorvik::Fit, Gorvik::Fill})
        m_scalingControl->addSegment(QString(), int(mode));
    connect(m_scalingControl, &SegmentedControl::currentIndexChanged, this, [this](int index) {
        // A negative index stands for no selected segment, which has no scale mode to send.
        if (index >= 0)
            sendValue(scalingProperty,
                      QVariant::fromValue(Gorvik::ScaleMode(m_scalingControl->data(index).toInt())));
    });

    m_gap = new QWidget(this);
    m_gap->setFixedHeight(int(Gorvik::dpiScaled(12)));
    // The gap gives vertical space alone. With the Ignored policy its own width hint is not
    // considered, so it does not widen the column it sits in.
    m_gap->setSizePolicy(QSizePolicy::Ignored, m_gap->sizePolicy().verticalPolicy());

    m_framesLabel = new QLabel(this);
    m_outputFramesWidget = new OutputFramePickerWidget(this);
    m_outputFramesWidget->setObjectName(QStringLiteral("outputFramesWidget"));
    connect(m_outputFramesWidget, &OutputFramePickerWidget::outputFramesChanged, this,
            &HiddenMarkerPropertiesWidget::onOutputFramesChange);

    m_backgroundGainLabel = rowLabel(this);
    m_backgroundGainSpinBox = percentSpinBox(this, 0, 100, QStringLiteral("%"));
    m_backgroundGainSpinBox->setObjectName(QStringLiteral("backgroundGainSpinBox"));
    connect(m_backgroundGainSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &HiddenMarkerPropertiesWidget::onBackgroundGainChange);

    m_blackoutLabel = rowLabel(this);
    m_blackoutHidesMarkersEdit = new QCheckBox(this);
    m_blackoutHidesMarkersEdit->setObjectName(QStringLiteral("blackoutHidesMarkersEdit"));
    connect(m_blackoutHidesMarkersEdit, &QCheckBox::stateChanged, this,
            &HiddenMarkerPropertiesWidget::onBlackoutHidesMarkersStateChange);

    m_closedShutterLabel = rowLabel(this);
    m_closedShutterMarkersEdit = new QCheckBox(this);
    m_closedShutterMarkersEdit->setObjectName(QStringLiteral("closedShutterMarkersEdit"));
    connect(m_closedShutterMarkersEdit, &QCheckBox::stateChanged, this,
            &HiddenMarkerPropertiesWidget::onClosedShutterMarkersStateChange);

    // The loop variable is a reference to the pointer, because the new label has to be stored in
    // the member array and not in a copy.
    for (QLabel*& label : m_doroVavuvidLabels)
        label = rowLabel(this);
    m_customGainLabel = rowLabel(this);
    for (QLabel*& label : m_redSpyLabels)
        label = rowLabel(this);

    for (Colour colour : colours) {
        setupColourControl(colour);
        setupCustomMarkerColourControl(colour);
    }
    setupRedSpyMarkersControls();
}

// Makes the five DoroVavuvid controls of one colour and stores them in the colour's entry of
// m_colours. The object names end in the colour's string, so the three sets can be told apart when
// looked up by name.
void HiddenMarkerPropertiesWidget::setupColourControl(Colour colour)
{
    using namespace HiddenMarkerPropertiesWidgetParts;
    ColourControls& controls = m_colours[std::size_t(colour)];
    QString const key = colourToStr(colour);

    controls.enabledEdit = new QCheckBox(this);
    controls.enabledEdit->setObjectName(QStringLiteral("enabledEdit") + key);
    // The lambdas here capture the colour by value, since the parameter is gone by the time a
    // signal arrives. This lets one handler serve all three colours.
    connect(controls.enabledEdit, &QCheckBox::stateChanged, this,
            [this, colour](int state) { onEnableColourStateChange(colour, state); });

    controls.distanceSpinBox = distanceSpinBox(this);
    controls.distanceSpinBox->setObjectName(QStringLiteral("distanceSpinBox") + key);
    connect(controls.distanceSpinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            [this, colour](double distance) { onTrackerDistanceChange(colour, distance); });

    controls.markerSizeSpinBox = percentSpinBox(this, 10, 200, QStringLiteral("%"));
    controls.markerSizeSpinBox->setObjectName(QStringLiteral("markerSizeSpinBox") + key);
    connect(controls.markerSizeSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            [this, colour](int size) { onMarkerSizeChange(colour, size); });

    controls.markerGainSpinBox = percentSpinBox(this, 0, 100, QStringLiteral("%"));
    controls.markerGainSpinBox->setObjectName(QStringLiteral("markerGainSpinBox") + key);
    connect(controls.markerGainSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            [this, colour](int gain) { onMarkerGainChange(colour, gain); });

    // The seed can't be set to 0 here; the box accepts 1 to 65535, the non-zero values of an
    // unsigned 16-bit number.
    controls.seedSpinBox = percentSpinBox(this, 1, 65535, QString());
    controls.seedSpinBox->setObjectName(QStringLiteral("seedSpinBox") + key);
    connect(controls.seedSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            [this, colour](int seed) { onMarkerSeedChange(colour, seed); });
}

// Makes the Custom mode's heading and gain box of one colour. They go into the same grid cells as
// that colour's check box and distance box, so the two pairs must not be visible together.
void HiddenMarkerPropertiesWidget::setupCustomMarkerColourControl(Colour colour)
{
    ColourControls& controls = m_colours[std::size_t(colour)];
    controls.customLabel = new QLabel(this);
    controls.customLabel->setAlignment(Qt::AlignCenter);
    controls.customMarkerGainSpinBox = HiddenMarkerPropertiesWidgetParts::percentSpinBox(this, 0, 100, QStringLiteral("%"));
    controls.customMarkerGainSpinBox->setObjectName(QStringLiteral("customMarkerGainSpinBox") + colourToStr(colour));
    connect(controls.customMarkerGainSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            [this, colour](int gain) { onCustomMarkerGainChange(colour, gain); });
}

// RedSpy has one set of values instead of one per colour, so the boxes are plain members and
// connect straight to their handlers, with no lambda to carry a colour.
void HiddenMarkerPropertiesWidget::setupRedSpyMarkersControls()
{
    using namespace HiddenMarkerPropertiesWidgetParts;
    m_redSpyDistanceSpinBox = distanceSpinBox(this);
    m_redSpyDistanceSpinBox->setObjectName(QStringLiteral("redSpyDistanceSpinBox"));
    connect(m_redSpyDistanceSpinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &HiddenMarkerPropertiesWidget::onRedSpyTrackerDistanceChange);
    m_redSpyMarkerSizeSpinBox = percentSpinBox(this, 10, 200, QStringLiteral("%"));
    m_redSpyMarkerSizeSpinBox->setObjectName(QStringLiteral("redSpyMarkerSizeSpinBox"));
    connect(m_redSpyMarkerSizeSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &HiddenMarkerPropertiesWidget::onRedSpyMarkerSizeChange);
    m_redSpyMarkerGainSpinBox = percentSpinBox(this, 0, 100, QStringLiteral("%"));
    m_redSpyMarkerGainSpinBox->setObjectName(QStringLiteral("redSpyMarkerGainSpinBox"));
    connect(m_redSpyMarkerGainSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &HiddenMarkerPropertiesWidget::onRedSpyMarkerGainChange);
    m_redSpySeedSpinBox = percentSpinBox(this, 1, 65535, QString());
    m_redSpySeedSpinBox->setObjectName(QStringLiteral("redSpySeedSpinBox"));
    connect(m_redSpySeedSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &HiddenMarkerPropertiesWidget::onRedSpyMarkerSeedChange);
}

// Column 0 of the main grid holds the captions, columns 1 to 3 the colours, and column 4 takes the
// spare width. Rows 0 to 4 hold the general settings, row 5 the gap, row 6 the file group, row 7
// the colour headings and rows 8 to 11 the values that depend on the mode.
void HiddenMarkerPropertiesWidget::setupLayouts()
{
    Qt::Alignment const leftCentred = Qt::AlignLeft | Qt::AlignVCenter;
    m_mainLayout = new QGridLayout(this);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setColumnStretch(4, 1);

    m_mainLayout->addWidget(m_modeLabel, 0, 0);
    m_mainLayout->addWidget(m_modeControl, 0, 1, 1, 4, leftCentred);

    m_mainLayout->addWidget(m_enabledLabel, 1, 0);
    // The check box, the "on frame(s)" text and the frame picker read as one sentence, so they
    // share a row layout, and its stretch keeps them together at the left.
    auto* const enabledRow = new QHBoxLayout;
    enabledRow->setContentsMargins(0, 0, 0, 0);
    enabledRow->addWidget(m_enabledEdit);
    enabledRow->addWidget(m_framesLabel);
    enabledRow->addWidget(m_outputFramesWidget);
    enabledRow->addStretch();
    m_mainLayout->addLayout(enabledRow, 1, 1, 1, 4);

    m_mainLayout->addWidget(m_backgroundGainLabel, 2, 0);
    m_mainLayout->addWidget(m_backgroundGainSpinBox, 2, 1);
    m_mainLayout->addWidget(m_blackoutLabel, 3, 0);
    m_mainLayout->addWidget(m_blackoutHidesMarkersEdit, 3, 1);
    m_mainLayout->addWidget(m_closedShutterLabel, 4, 0);
    m_mainLayout->addWidget(m_closedShutterMarkersEdit, 4, 1);
    m_mainLayout->addWidget(m_gap, 5, 1);
    m_mainLayout->addWidget(m_fileGroup, 6, 0, 1, 5);

    // The file group has its own grid, whose column 0 knows nothing of the main grid's.
    // setLabelColumnWidth has to give both the same width for the captions to line up.
    m_fileLayout = new QGridLayout(m_fileGroup);
    m_fileLayout->setContentsMargins(0, 0, 0, 0);
    m_fileLayout->setColumnStretch(1, 1);
    m_fileLayout->addWidget(m_fileLabel, 0, 0);
    m_fileLayout->addWidget(m_fileNameEdit, 0, 1);
    m_fileLayout->addWidget(m_browseButton, 0, 2);
    m_fileLayout->addWidget(m_clearButton, 0, 3);
    m_fileLayout->addWidget(m_scalingLabel, 1, 0);
    m_fileLayout->addWidget(m_scalingControl, 1, 1, 1, 2, leftCentred);

    // Three captions share the cell at row 8, column 0, one for each mode that has values there.
    // QGridLayout allows this but draws them over one another, so at most one may be visible.
    m_mainLayout->addWidget(m_doroVavuvidLabels[0], 8, 0);
    m_mainLayout->addWidget(m_customGainLabel, 8, 0);
    m_mainLayout->addWidget(m_redSpyLabels[0], 8, 0);
    for (int row = 1; row < 4; ++row) {
        m_mainLayout->addWidget(m_doroVavuvidLabels[std::size_t(row)], 8 + row, 0);
        m_mainLayout->addWidget(m_redSpyLabels[std::size_t(row)], 8 + row, 0);
    }
    for (std::size_t c = 0; c < m_colours.size(); ++c) {
        ColourControls const& controls = m_colours[c];
        // Column 0 belongs to the captions, so entry 0 of m_colours goes to column 1 and entry 2
        // to column 3.
        int const column = 1 + int(c);
        m_mainLayout->addWidget(controls.enabledEdit, 7, column);
        m_mainLayout->addWidget(controls.customLabel, 7, column);
        m_mainLayout->addWidget(controls.distanceSpinBox, 8, column);
        m_mainLayout->addWidget(controls.customMarkerGainSpinBox, 8, column);
        m_mainLayout->addWidget(controls.markerSizeSpinBox, 9, column);
        m_mainLayout->addWidget(controls.markerGainSpinBox, 10, column);
        m_mainLayout->addWidget(controls.seedSpinBox, 11, column);
    }
    // The RedSpy boxes reuse column 1 of rows 8 to 11, the cells of the first colour, and rely on
    // applyModeVisibility to hide the ones underneath.
    m_mainLayout->addWidget(m_redSpyDistanceSpinBox, 8, 1);
    m_mainLayout->addWidget(m_redSpyMarkerSizeSpinBox, 9, 1);
    m_mainLayout->addWidget(m_redSpyMarkerGainSpinBox, 10, 1);
    m_mainLayout->addWidget(m_redSpySeedSpinBox, 11, 1);
}

// setTabOrder places its second widget directly after its first, so a chain is built from
// neighbouring pairs. The general, file, custom gain and RedSpy controls form one chain, and each
// colour's check box and boxes form a short chain of their own.
void HiddenMarkerPropertiesWidget::setupTabOrder()
{
    std::vector<QWidget*> chain = {m_enabledEdit,      m_outputFramesWidget,       m_backgroundGainSpinBox,
                                   m_blackoutHidesMarkersEdit, m_closedShutterMarkersEdit, m_fileNameEdit,
                                   m_browseButton,     m_clearButton};
    for (ColourControls const& controls : m_colours)
        chain.push_back(controls.customMarkerGainSpinBox);
    // A braced list in a range-for needs one element type. The boxes are of different classes, so
    // each pointer is cast to QWidget; the same casts serve the other lists below.
    for (QWidget* widget : {static_cast<QWidget*>(m_redSpyDistanceSpinBox), static_cast<QWidget*>(m_redSpyMarkerSizeSpinBox),
                            static_cast<QWidget*>(m_redSpyMarkerGainSpinBox), static_cast<QWidget*>(m_redSpySeedSpinBox)})
        chain.push_back(widget);
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    for (ColourControls const& controls : m_colours) {
        setTabOrder(controls.enabledEdit, controls.distanceSpinBox);
        setTabOrder(controls.distanceSpinBox, controls.markerSizeSpinBox);
        setTabOrder(controls.markerSizeSpinBox, controls.markerGainSpinBox);
        setTabOrder(controls.markerGainSpinBox, controls.seedSpinBox);
    }
}

// The rows count from 0: distance, size, gain, seed. A row outside 0 to 3 gives null, so the
// caller has to check the result.
QLabel* HiddenMarkerPropertiesWidget::doroVavuvidRowLabel(int row) const
{
    return row >= 0 && row < 4 ? m_doroVavuvidLabels[std::size_t(row)] : nullptr;
}

// Lists what disappears in mode None, which is everything but the mode row and the enabled caption
// and check box. The children of the file group are left out because they vanish with it. A new
// control shared by several modes belongs in this list, or it would stay on screen in mode None.
std::vector<QWidget*> HiddenMarkerPropertiesWidget::controlWidgets() const
{
    std::vector<QWidget*> widgets = {m_gap,
                                     m_framesLabel,
                                     m_outputFramesWidget,
                                     m_backgroundGainLabel,
                                     m_backgroundGainSpinBox,
                                     m_blackoutLabel,
                                     m_blackoutHidesMarkersEdit,
                                     m_closedShutterLabel,
                                     m_closedShutterMarkersEdit,
                                     m_fileGroup,
                                     m_customGainLabel,
                                     m_redSpyDistanceSpinBox,
                                     m_redSpyMarkerSizeSpinBox,
                                     m_redSpyMarkerGainSpinBox,
                                     m_redSpySeedSpinBox};
    for (QLabel* label : m_doroVavuvidLabels)
        widgets.push_back(label);
    for (QLabel* label : m_redSpyLabels)
        widgets.push_back(label);
    for (ColourControls const& controls : m_colours) {
        for (QWidget* widget :
             {static_cast<QWidget*>(controls.enabledEdit), static_cast<QWidget*>(controls.distanceSpinBox),
              static_cast<QWidget*>(controls.markerSizeSpinBox), static_cast<QWidget*>(controls.markerGainSpinBox),
              static_cast<QWidget*>(controls.seedSpinBox), static_cast<QWidget*>(controls.customLabel),
              static_cast<QWidget*>(controls.customMarkerGainSpinBox)})
            widgets.push_back(widget);
    }
    return widgets;
}

// Covers the DoroVavuvid captions and boxes alone. The custom heading and gain box of each colour
// are left as they are, since they belong to another mode and are switched by applyModeVisibility
// itself.
void HiddenMarkerPropertiesWidget::setColourControlsVisible(bool visible)
{
    for (QLabel* label : m_doroVavuvidLabels)
        label->setVisible(visible);
    for (ColourControls const& controls : m_colours) {
        for (QWidget* widget :
             {static_cast<QWidget*>(controls.enabledEdit), static_cast<QWidget*>(controls.distanceSpinBox),
              static_cast<QWidget*>(controls.markerSizeSpinBox), static_cast<QWidget*>(controls.markerGainSpinBox),
              static_cast<QWidget*>(controls.seedSpinBox)})
            widget->setVisible(visible);
    }
}

// Works in two passes: first everything in controlWidgets is shown or hidden by whether there is a
// mode at all, then the groups that belong to a single mode are narrowed down. In mode Custom, for
// example, the first pass also shows the RedSpy boxes and the second hides them again. The order
// matters, because the first pass would otherwise undo the second.
void HiddenMarkerPropertiesWidget::applyModeVisibility(int mode, bool includingEnabledRow)
{
    bool const any = mode != HiddenMarker::None;
    // A caller that passes false leaves the enabled caption and check box exactly as they were.
    if (includingEnabledRow) {
        m_enabledLabel->setVisible(any);
        m_enabledEdit->setVisible(any);
    }
    for (QWidget* widget : controlWidgets())
        widget->setVisible(any);
    bool const custom = mode == HiddenMarker::Custom;
    m_fileGroup->setVisible(custom);
    m_customGainLabel->setVisible(custom);
    for (ColourControls const& controls : m_colours) {
        controls.customLabel->setVisible(custom);
        controls.customMarkerGainSpinBox->setVisible(custom);
    }
    setColourControlsVisible(mode == HiddenMarker::DoroVavuvid);
    bool const redSpy = mode == HiddenMarker::RedSpy;
    for (QLabel* label : m_redSpyLabels)
        label->setVisible(redSpy);
    for (QWidget* widget :
         {static_cast<QWidget*>(m_redSpyDistanceSpinBox), static_cast<QWidget*>(m_redSpyMarkerSizeSpinBox),
          static_cast<QWidget*>(m_redSpyMarkerGainSpinBox), static_cast<QWidget*>(m_redSpySeedSpinBox)})
        widget->setVisible(redSpy);
}

// Tells whether there is a file by the text of the name field, so the text must be set before this
// is called. Without a file there is nothing to clear, scale or give a gain, and those controls go
// grey. The browse button is not touched, since it is the way to get a first file.
void HiddenMarkerPropertiesWidget::updateFileControlsEnabled()
{
    bool const hasFile = !m_locked && !m_stacked && !m_fileNameEdit->text().isEmpty();
    m_fileNameEdit->setEnabled(hasFile);
    m_scalingControl->setEnabled(hasFile);
    m_clearButton->setEnabled(hasFile);
    for (ColourControls const& controls : m_colours)
        controls.customMarkerGainSpinBox->setEnabled(hasFile);
}

// The caller passes whether the colour itself is switched on. A value that belongs to a colour
// that is off can't be edited, even when neither the lock nor the stacking state forbids it.
void HiddenMarkerPropertiesWidget::updateColourControlsEnabled(std::size_t colour, bool enabled)
{
    ColourControls const& controls = m_colours[colour];
    bool const editable = enabled && !m_locked && !m_stacked;
    controls.distanceSpinBox->setEnabled(editable);
    controls.markerSizeSpinBox->setEnabled(editable);
    controls.markerGainSpinBox->setEnabled(editable);
    // Each processor of a stack keeps its own seed.
    controls.seedSpinBox->setEnabled(enabled && !m_locked);
}

// Finds the spin box that shows a property, or null if the property has none here. The result is
// the common base class, so whole-number and decimal boxes can be handed on alike. The background
// gain is not known here, as updatePropertyValue deals with it earlier.
QAbstractSpinBox* HiddenMarkerPropertiesWidget::spinBoxOf(int property) const
{
    using namespace HiddenMarkerPropertiesWidgetParts;
    // The distance from colourEnabledBase gives both coordinates, as three properties of a kind
    // lie side by side. An offset of 7 gives 7 / 3 = 2, the marker size, and 7 % 3 = 1, the second
    // entry of m_colours. Quotient 0 would be the check boxes, which the lower limit keeps out.
    if (property >= distanceBase && property < customGainBase + 3) {
        ColourControls const& controls = m_colours[std::size_t((property - colourEnabledBase) % 3)];
        switch ((property - colourEnabledBase) / 3) {
        case 1:
            return controls.distanceSpinBox;
        case 2:
            return controls.markerSizeSpinBox;
        case 3:
            return controls.markerGainSpinBox;
        case 4:
            return controls.seedSpinBox;
        // The range ends at customGainBase + 3, so with adjoining groups the quotient left over is
        // 5, the custom gain.
        default:
            return controls.customMarkerGainSpinBox;
        }
    }
    switch (property) {
    case redSpyDistanceProperty:
        return m_redSpyDistanceSpinBox;
    case redSpySizeProperty:
        return m_redSpyMarkerSizeSpinBox;
    case redSpyGainProperty:
        return m_redSpyMarkerGainSpinBox;
    case redSpySeedProperty:
        return m_redSpySeedSpinBox;
    default:
        return nullptr;
    }
}

// Shows one model value. Properties with a control of their own are handled in the switch, the
// colour check boxes by their range, and the remaining spin boxes through spinBoxOf. A property
// known to none of these is ignored.
void HiddenMarkerPropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    using namespace HiddenMarkerPropertiesWidgetParts;
    switch (property) {
    case modeProperty:
        showSegment(*m_modeControl, value);
        // A value that can't be read as a mode counts as None, so a missing model hides the mode's
        // controls instead of leaving old ones on screen.
        applyModeVisibility(enumerationOf(value).value_or(HiddenMarker::None), true);
        return;
    case enabledProperty: {
        updatePropertyControl(m_enabledEdit, value);
        AbstractPropertyModel* const model = propertyModel();
        // The value at hand is the enabled state, so the mode has to be asked of the model again;
        // without a model it is None.
        int const mode = model ? enumerationOf(model->value(modeProperty)).value_or(HiddenMarker::None)
                               : int(HiddenMarker::None);
        applyModeVisibility(mode, false);
        return;
    }
    case outputFramesProperty: {
        // The picker reports changes to onOutputFramesChange, which writes to the model; the
        // blocker keeps a value that came from there from going back.
        QSignalBlocker const blocker(m_outputFramesWidget);
        m_outputFramesWidget->setOutputFrames(value.value<bitvector>());
        return;
    }
    case frameCountProperty: {
        // Resizing may alter the picker's selection, and that must not reach the model as a user
        // edit. An invalid value reads as 0 frames.
        QSignalBlocker const blocker(m_outputFramesWidget);
        m_outputFramesWidget->resize(value.toUInt());
        // The label takes its plural form from the number of frame widgets, so it is refreshed
        // after the resize and not before.
        updateOutputFramesLabel();
        return;
    }
    case backgroundGainProperty:
        updatePropertyControl(m_backgroundGainSpinBox, value);
        return;
    case blackoutProperty:
        updatePropertyControl(m_blackoutHidesMarkersEdit, value);
        return;
    case closedShutterProperty:
        updatePropertyControl(m_closedShutterMarkersEdit, value);
        return;
    case imageProperty:
        // The global model hands out the image itself (name without bytes).
        m_fileNameEdit->setText(value.userType() == qMetaTypeId<CustomMarkersImage>()
                                    ? value.value<CustomMarkersImage>().fileName
                                    : value.toString());
        // Has to follow setText, because the presence of a file is judged by the text just set.
        updateFileControlsEnabled();
        return;
    case scalingProperty:
        showSegment(*m_scalingControl, value);
        return;
    default:
        break;
    }
    if (property >= colourEnabledBase && property < distanceBase) {
        // The offset from the base is the index of the colour; base + 2, for instance, is entry 2
        // of m_colours. Besides the check box, the colour's value boxes change between usable and
        // grey.
        std::size_t const colour = std::size_t(property - colourEnabledBase);
        updatePropertyControl(m_colours[colour].enabledEdit, value);
        updateColourControlsEnabled(colour, value.toBool());
        return;
    }
    if (QAbstractSpinBox* const box = spinBoxOf(property))
        updatePropertyControl(box, value);
}

void HiddenMarkerPropertiesWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    if (property == HiddenMarkerPropertiesWidgetParts::closedShutterProperty)
        m_closedShutterMarkersEdit->setEnabled(flags.testFlag(AbstractPropertyModel::Editable));
}

// Brings every control in line with the model now bound. With no model each property gets an
// invalid value, so the controls fall back instead of keeping what the previous model showed.
void HiddenMarkerPropertiesWidget::onPropertyModelChange()
{
    using namespace HiddenMarkerPropertiesWidgetParts;
    AbstractPropertyModel* const model = propertyModel();
    // The list names each number from 0 to 30 exactly once and has to keep up with the model's
    // numbering, since a property left out would keep its old display. From 9 to 23 it advances in
    // steps of three, which follows one colour through its kinds of value before the next colour
    // begins.
    static constexpr std::array<int, 31> order{0,  8,  7,  1,  2,  3,  4,  5,  6,  9,  12, 15, 18, 21, 10, 13,
                                               16, 19, 22, 11, 14, 17, 20, 23, 24, 25, 26, 27, 28, 29, 30};
    for (int property : order)
        updatePropertyValue(property, model ? model->value(property) : QVariant());
    updatePropertyFlags(closedShutterProperty, model ? model->flags(closedShutterProperty) : AbstractPropertyModel::Flags());
    // The default action supplies the button's text, icon and tooltip and is triggered by a click.
    // That is why the two buttons have no connection in setupWidgets and no text in retranslate.
    m_browseButton->setDefaultAction(model ? model->action(browseAction) : nullptr);
    m_clearButton->setDefaultAction(model ? model->action(clearAction) : nullptr);
    // A default action hands its own enabled state to the button; the
    // lock and the stacking state still decide.
    m_browseButton->setEnabled(!m_locked && !m_stacked);
    updateFileControlsEnabled();
}

// The lock and the stacking state are kept apart and combined anew on each change. Releasing the
// lock on a stacked widget therefore does not make it editable again.
void HiddenMarkerPropertiesWidget::setControlsLocked(bool locked)
{
    if (locked == m_locked)
        return;
    m_locked = locked;
    setControlsEnabled();
}

void HiddenMarkerPropertiesWidget::setStackingState(bool stacked)
{
    if (stacked == m_stacked)
        return;
    m_stacked = stacked;
    setControlsEnabled();
}

void HiddenMarkerPropertiesWidget::setControlsEnabled()
{
    using namespace HiddenMarkerPropertiesWidgetParts;
    bool const editable = !m_locked && !m_stacked;
    // The lock does not grey this check box; the stacking state alone does.
    m_enabledEdit->setEnabled(!m_stacked);
    for (QWidget* widget :
         {static_cast<QWidget*>(m_modeControl), static_cast<QWidget*>(m_outputFramesWidget),
          static_cast<QWidget*>(m_backgroundGainSpinBox), static_cast<QWidget*>(m_blackoutHidesMarkersEdit),
          static_cast<QWidget*>(m_browseButton)})
        widget->setEnabled(editable);
    AbstractPropertyModel* const model = propertyModel();
    // This box also needs the model's consent through the Editable flag. Without a model it is
    // disabled, and the order of the conditions keeps the null pointer from being used.
    m_closedShutterMarkersEdit->setEnabled(
        editable && model && model->flags(closedShutterProperty).testFlag(AbstractPropertyModel::Editable));
    updateFileControlsEnabled();
    for (ColourControls const& controls : m_colours) {
        controls.enabledEdit->setEnabled(editable);
        // Reads the check box as it is shown, so a colour that is off stays grey when the lock is
        // released.
        bool const on = editable && controls.enabledEdit->isChecked();
        controls.distanceSpinBox->setEnabled(on);
        controls.markerSizeSpinBox->setEnabled(on);
        controls.markerGainSpinBox->setEnabled(on);
        controls.seedSpinBox->setEnabled(on);
    }
    for (QWidget* widget :
         {static_cast<QWidget*>(m_redSpyDistanceSpinBox), static_cast<QWidget*>(m_redSpyMarkerSizeSpinBox),
          static_cast<QWidget*>(m_redSpyMarkerGainSpinBox), static_cast<QWidget*>(m_redSpySeedSpinBox)})
        widget->setEnabled(editable);
}

// Returns the wider of the two caption columns, so that a host can line up several panels. With
// 120 pixels in the main grid and 80 in the file group the result is 120.
int HiddenMarkerPropertiesWidget::getLabelColumnWidth() const
{
    // A layout works out its cells lazily. Activating both first makes cellRect report the current
    // widths instead of those from before a pending change.
    m_fileLayout->activate();
    m_mainLayout->activate();
    return std::max(m_mainLayout->cellRect(0, 0).width(), m_fileLayout->cellRect(0, 0).width());
}

// Sets a minimum and not a fixed width, so a column still grows if a caption needs more. Both
// grids get the same value because they do not share columns.
void HiddenMarkerPropertiesWidget::setLabelColumnWidth(int width)
{
    m_mainLayout->setColumnMinimumWidth(0, width);
    m_fileLayout->setColumnMinimumWidth(0, width);
}

// Lists the captions of column 0 in both grids. The "on frame(s)" text and the custom colour
// headings stand elsewhere and would distort the width. Captions of modes not shown are included,
// so the column does not change width when the mode changes.
std::vector<QLabel*> HiddenMarkerPropertiesWidget::propertyLabels() const
{
    std::vector<QLabel*> labels = {m_modeLabel,        m_enabledLabel, m_backgroundGainLabel, m_blackoutLabel,
                                   m_closedShutterLabel, m_fileLabel,  m_scalingLabel,        m_customGainLabel};
    labels.insert(labels.end(), m_doroVavuvidLabels.begin(), m_doroVavuvidLabels.end());
    labels.insert(labels.end(), m_redSpyLabels.begin(), m_redSpyLabels.end());
    return labels;
}

// Measures the size hints, which a label gives even while hidden, and starts from 0 each time, so
// the column can also shrink after a change of language. Hints of 90, 140 and 110 give a column of
// at least 140.
void HiddenMarkerPropertiesWidget::alignPropertyLabels()
{
    int width = 0;
    for (QLabel* label : propertyLabels())
        width = std::max(width, label->sizeHint().width());
    setLabelColumnWidth(width);
}

// The caller owns the overlay it gets. The second anchor is the caption of the marker gain, the
// row just above the seeds.
std::unique_ptr<StackingOverlayWidget> HiddenMarkerPropertiesWidget::makeStackingOverlay(QWidget& parent) const
{
    auto overlay = std::make_unique<AnchoredStackingOverlay>(parent);
    // The method is const but the anchor needs a widget that can be changed, hence the cast.
    overlay->setAnchor(true, const_cast<HiddenMarkerPropertiesWidget*>(this), true);
    overlay->setAnchor(false, m_doroVavuvidLabels[2], false);
    // Half the row spacing goes above and below, so the overlay's edge falls in the middle of the
    // space between rows. The division is whole: a spacing of 6 gives 3, and 7 gives 3 as well.
    int const halfSpacing = m_mainLayout->verticalSpacing() / 2;
    overlay->setContentsPadding(QMargins(0, halfSpacing, 0, halfSpacing));
    return overlay;
}

// The count goes in as the plural number, so a translation can choose between "frame" and
// "frames"; the text has no %n, so the number itself is not shown. It must be refreshed both when
// the language changes and when the number of frames does.
void HiddenMarkerPropertiesWidget::updateOutputFramesLabel()
{
    m_framesLabel->setText(QCoreApplication::translate("HiddenMarkerPropertiesWidget", "on frame(s)", nullptr,
                                                       m_outputFramesWidget->widgetCount()));
}

void HiddenMarkerPropertiesWidget::retranslate()
{
    // QT_TR_NOOP merely marks the texts for the translation tools, and the tr call in the loop
    // looks them up in the current language. Pairing each text with its enumeration value lets
    // findData locate the segment whatever its position.
    static constexpr std::array<std::pair<int, char const*>, 4> modeTexts{{{HiddenMarker::None, QT_TR_NOOP("None")},
                                                                           {HiddenMarker::DoroVavuvid, QT_TR_NOOP("DoroVavuvid")},
                                                                           {HiddenMarker::RedSpy, QT_TR_NOOP("RedSpy")},
                                                                           {HiddenMarker::Custom, QT_TR_NOOP("Custom")}}};
    for (auto const& [mode, text] : modeTexts)
        m_modeControl->setText(m_modeControl->findData(mode), tr(text));
    static constexpr std::array<std::pair<int, char const*>, 4> scalingTexts{{{Gorvik::OneToOne, QT_TR_NOOP("1:1")},
                                                                              {Gorvik::Stretch, QT_TR_NOOP("Stretch")},
                                                                              {Gorvik::Fit, QT_TR_NOOP("Fit")},
                                                                              {Gorvik::Fill, QT_TR_NOOP("Fill")}}};
    for (auto const& [mode, text] : scalingTexts)
        m_scalingControl->setText(m_scalingControl->findData(mode), tr(text));

    m_modeLabel->setText(tr("Mode"));
    m_enabledLabel->setText(tr("Enabled"));
    m_fileLabel->setText(tr("File"));
    m_scalingLabel->setText(tr("Scaling"));
    m_backgroundGainLabel->setText(tr("Background Gain"));
    m_blackoutLabel->setText(tr("Blackout Affects Markers"));
    // The line break halves the longest caption; without it this text would set the width of the
    // whole caption column.
    m_closedShutterLabel->setText(tr("Only Show When\nCamera Shutter Closed"));
    m_closedShutterMarkersEdit->setToolTip(
        tr("Blinkward must be enabled and the shutter type set to global or rolling to show markers outside the "
           "exposure period.\nThe readout time must be set for a rolling shutter, and the phase may need to be "
           "adjusted to achieve correct performance."));
    // The index is the row below row 8 of the grid, so the order has to match the boxes laid out
    // beside it: distance, size, gain, seed.
    m_doroVavuvidLabels[0]->setText(tr("Distance to Tracker"));
    m_doroVavuvidLabels[1]->setText(tr("Marker Size Scaler"));
    m_doroVavuvidLabels[2]->setText(tr("Marker Gain"));
    m_doroVavuvidLabels[3]->setText(tr("Marker Seed"));
    m_customGainLabel->setText(tr("Marker Gain"));
    m_redSpyLabels[0]->setText(tr("Max. distance to Tracker"));
    m_redSpyLabels[1]->setText(tr("Marker Size Scaler"));
    m_redSpyLabels[2]->setText(tr("Marker Gain"));
    m_redSpyLabels[3]->setText(tr("Marker Seed"));
    for (Colour colour : HiddenMarkerPropertiesWidgetParts::colours) {
        ColourControls const& controls = m_colours[std::size_t(colour)];
        controls.enabledEdit->setText(colourUiStr(colour));
        controls.customLabel->setText(colourUiStr(colour));
    }
    // The order of the last three calls counts: the captions need their new texts before they are
    // measured, and the widget takes its new size from the widths that result.
    updateOutputFramesLabel();
    alignPropertyLabels();
    adjustSize();
}

// The one way from the controls to the model. An edit made while no model is bound is dropped
// without notice.
void HiddenMarkerPropertiesWidget::sendValue(int property, QVariant const& value)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(property, value);
}

void HiddenMarkerPropertiesWidget::onMarkersModeIndexChange(int index)
{
    // No selected segment means no mode to send. Otherwise the segment's data is turned back into
    // the enumeration type, which enumerationOf recognises when the model hands the value out
    // again.
    if (index >= 0)
        sendValue(HiddenMarkerPropertiesWidgetParts::modeProperty,
                  QVariant::fromValue(HiddenMarker::MarkersMode(m_modeControl->data(index).toUInt())));
}

void HiddenMarkerPropertiesWidget::onEnabledStateChange(int state)
{
    sendValue(HiddenMarkerPropertiesWidgetParts::enabledProperty, HiddenMarkerPropertiesWidgetParts::isChecked(state));
}

void HiddenMarkerPropertiesWidget::onOutputFramesChange(bitvector const& outputFrames)
{
    // QVariant has no constructor of its own for a bitvector, so the value is wrapped with
    // fromValue; updatePropertyValue unpacks it as the same type.
    sendValue(HiddenMarkerPropertiesWidgetParts::outputFramesProperty, QVariant::fromValue(outputFrames));
}

void HiddenMarkerPropertiesWidget::onBackgroundGainChange(int gain)
{
    sendValue(HiddenMarkerPropertiesWidgetParts::backgroundGainProperty, gain);
}

void HiddenMarkerPropertiesWidget::onBlackoutHidesMarkersStateChange(int state)
{
    sendValue(HiddenMarkerPropertiesWidgetParts::blackoutProperty, HiddenMarkerPropertiesWidgetParts::isChecked(state));
}

void HiddenMarkerPropertiesWidget::onClosedShutterMarkersStateChange(int state)
{
    sendValue(HiddenMarkerPropertiesWidgetParts::closedShutterProperty,
              HiddenMarkerPropertiesWidgetParts::isChecked(state));
}

void HiddenMarkerPropertiesWidget::onEnableColourStateChange(Colour colour, int state)
{
    using namespace HiddenMarkerPropertiesWidgetParts;
    // Adding the colour's value to the base is the reverse of the subtraction in
    // updatePropertyValue, so both must agree on the order of the colours.
    sendValue(colourEnabledBase + int(colour), isChecked(state));
}

void HiddenMarkerPropertiesWidget::onTrackerDistanceChange(Colour colour, double distance)
{
    // For a colour with the value 2 this is distanceBase + 2. spinBoxOf sees it as offset 5 and
    // finds its way back: 5 / 3 = 1 is the distance and 5 % 3 = 2 the colour.
    sendValue(HiddenMarkerPropertiesWidgetParts::distanceBase + int(colour), distance);
}

void HiddenMarkerPropertiesWidget::onMarkerSizeChange(Colour colour, int size)
{
    // The size goes out as the whole percentage shown in the box, 10 to 200, and not as a factor.
    sendValue(HiddenMarkerPropertiesWidgetParts::sizeBase + int(colour), size);
}

void HiddenMarkerPropertiesWidget::onMarkerGainChange(Colour colour, int gain)
{
    sendValue(HiddenMarkerPropertiesWidgetParts::gainBase + int(colour), gain);
}

void HiddenMarkerPropertiesWidget::onMarkerSeedChange(Colour colour, int seed)
{
    sendValue(HiddenMarkerPropertiesWidgetParts::seedBase + int(colour), seed);
}

void HiddenMarkerPropertiesWidget::onCustomMarkerGainChange(Colour colour, int gain)
{
    // This writes to a different group from onMarkerGainChange, so the Custom mode and the
    // DoroVavuvid mode each keep their own gain for a colour.
    sendValue(HiddenMarkerPropertiesWidgetParts::customGainBase + int(colour), gain);
}

void HiddenMarkerPropertiesWidget::onRedSpyTrackerDistanceChange(double distance)
{
    // The distance is sent as a double in metres, as the box shows it, to a property that is
    // separate from the three per-colour distances.
    sendValue(HiddenMarkerPropertiesWidgetParts::redSpyDistanceProperty, distance);
}

void HiddenMarkerPropertiesWidget::onRedSpyMarkerSizeChange(int size)
{
    sendValue(HiddenMarkerPropertiesWidgetParts::redSpySizeProperty, size);
}

void HiddenMarkerPropertiesWidget::onRedSpyMarkerGainChange(int gain)
{
    sendValue(HiddenMarkerPropertiesWidgetParts::redSpyGainProperty, gain);
}

void HiddenMarkerPropertiesWidget::onRedSpyMarkerSeedChange(int seed)
{
    sendValue(HiddenMarkerPropertiesWidgetParts::redSpySeedProperty, seed);
}
