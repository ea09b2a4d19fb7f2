/*
 * Binds the controls of the scaler panel to the scaler property model in both directions. The
 * constructor builds the form, fills the choices, attaches the model, hands its actions to the
 * buttons and connects the edit signals last. A user's edit then runs through a setter such as
 * setViewport or setZoomMode to sendValue, which writes to the model. Values come back through
 * updatePropertyValue, which blocks the editors' signals so that a shown value is not written
 * again, while updatePropertyFlags sets visibility and enabling. Without a model, edits are
 * dropped and refreshView does nothing.
 */
#include "scaler_properties_widget.h"

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <models/canvas/geometry/active_area_rect_constrainer.h>
#include <models/canvas/geometry/viewport_rect_constrainer.h>
#include <widgets/property_view/controlled_property_label.h>
#include <widgets/style/halcyte_style.h>

#include <appengine/halcyte_actions.h>

#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/video/video_input_setting_types.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/actions/gorvik_tool_button.h>
#include <gorvik_widgets/input/rect_edit_widget.h>
#include <gorvik_widgets/input/segmented_control.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

namespace {

// Ids shared with the scaler model: the same number serves value, setValue and flags, so a change
// here must match the model. 4 and 10 stand for a whole rectangle, and the four ids after each are
// its left, top, width and height.
constexpr int scalerInputResolutionId = 1;
constexpr int scalerResolutionTextId = 2;
constexpr int scalerViewportId = 4;
constexpr int scalerViewportLeftId = 5;
constexpr int scalerViewportTopId = 6;
constexpr int scalerViewportWidthId = 7;
constexpr int scalerViewportHeightId = 8;
constexpr int scalerZoomModeId = 9;
constexpr int scalerActiveAreaId = 10;
constexpr int scalerActiveAreaLeftId = 11;
constexpr int scalerActiveAreaTopId = 12;
constexpr int scalerActiveAreaWidthId = 13;
constexpr int scalerActiveAreaHeightId = 14;
constexpr int scalerBypassNoteId = 16;
constexpr int scalerScalingModeId = 17;

// The platform capability that offers the one-to-one and fill zoom modes.
constexpr quint64 scalerAllZoomModesFlag = 0x2;

// Looks the text up at the moment of the call, so a text stored in a widget has to be fetched
// again after a language change. The context string is the one the form's texts use.
QString scalerText(char const* text)
{
    return QCoreApplication::translate("ScalerPropertiesWidget", text);
}

// The argument is the mode number kept as item data in the combo box, not the item's position. A
// number outside 0 to 3 gives an empty string.
QString scalerZoomModeText(int mode)
{
    switch (mode) {
    case 0:
        return QStringLiteral("1:1");
    case 1:
        return scalerText("Fit");
    case 2:
        return scalerText("Fill");
    case 3:
        return scalerText("Stretch");
    default:
        return QString();
    }
}

} // namespace

ScalerPropertiesWidget::ScalerPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                               QWidget* parent)
    : PropertiesWidgetContainer(parent)
{
    // Creates the child widgets, so it has to come before any line that uses one of them.
    setupUiPayload<Ui::ScalerPropertiesWidget>(*this);

    resolutionDisplay->setProperty(HalcyteStyle::LabelStyleProperty, 2);
    scalerBypassedLabel->setProperty(HalcyteStyle::LabelStyleProperty, 2);
    for (QLabel* const heading : {viewportLabel, activeAreaLabel, samplingSectionLabel})
        heading->setProperty(HalcyteStyle::LabelStyleProperty, 1);

    // The list names its element type because buttons held by different pointer types could not
    // share a deduced one.
    for (QToolButton* const button : std::initializer_list<QToolButton*>{
             resetViewportButton, resetActiveAreaToInputButton, snapActiveAreaToSelectionButton,
             resetActiveAreaToCanvasButton})
        button->setAutoRaise(true);
    for (QToolButton* const button : std::initializer_list<QToolButton*>{
             resetActiveAreaToInputButton, snapActiveAreaToSelectionButton, resetActiveAreaToCanvasButton})
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    QSizePolicy const rectPolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    viewportEdit->setSizePolicy(rectPolicy);
    activeAreaEdit->setSizePolicy(rectPolicy);
    // Without a configuration the rectangle editors get no constrainer from here, and further down
    // the model is null as well.
    if (configuration) {
        viewportEdit->setConstrainer(configuration->viewportConstrainer());
        activeAreaEdit->setConstrainer(configuration->activeAreaConstrainer());
    }
    // The logical size matches the 22x22 icons and is scaled to the screen, then cut to whole
    // pixels.
    int const zoomIconSize = int(Gorvik::dpiScaled(22));
    zoomModeEdit->setIconSize(QSize(zoomIconSize, zoomIconSize));
    // False without a configuration or a platform definition, so the combo box then offers only
    // Fit and Stretch.
    bool const allZoomModes = configuration && configuration->platformDefinition()
                              && (configuration->platformDefinition()->capabilityFlags() & scalerAllZoomModesFlag);
    // Indexed by mode number, so the order must stay in step with scalerZoomModeText.
    char const* const zoomIcons[] = {":/icons/scaler_1_1_22x22.png", ":/icons/scaler_fit_22x22.png",
                                     ":/icons/scaler_fill_22x22.png", ":/icons/scaler_stretch_22x22.png"};
    // The mode is stored as item data because positions shift when modes are left out. Stretch is
    // mode 3: with all modes on offer it sits at index 3, but with only Fit and Stretch it sits at
    // index 1.
    for (int mode = 0; mode < 4; ++mode) {
        bool const always = mode == 1 || mode == 3;
        if (always || allZoomModes)
            zoomModeEdit->addItem(Gorvik::getDpiScaledIcon({QString::fromLatin1(zoomIcons[mode])}),
                                  scalerZoomModeText(mode), mode);
    }

    // The preset tool's aspect-ratio actions, each once its owner has made it.
    for (QAction* const action : {HalcyteActions::freeActiveAreaAspectRatio,
                                  HalcyteActions::fourThreeActiveAreaAspectRatio,
                                  HalcyteActions::sixteenNineActiveAreaAspectRatio})
        if (action)
            aspectRatioWidget->addSegment(action);
    // The data holds the enum type itself, which updateScalingMode converts back and
    // updatePropertyValue searches for.
    scalingModeWidget->addSegment(scalerText("Lanczos"), QVariant::fromValue(ScalingInterpolationMode(0)));
    scalingModeWidget->addSegment(scalerText("Nearest Neighbour"), QVariant::fromValue(ScalingInterpolationMode(1)));
    // Preselects Lanczos until the model supplies a value. The signal is not connected yet, so
    // this choice is not sent.
    scalingModeWidget->setCurrentIndex(0);

    // Comes after the choices are filled, since a value looked up before its item exists would
    // leave nothing selected, and before the block below, which needs the model for its actions.
    setPropertyModel(configuration ? configuration->getPropertyModel(PropertyId::Scaler) : nullptr);
    if (AbstractPropertyModel* const model = propertyModel()) {
        // Pairs each button with the index of a model action. A default action gives the button
        // its text, icon, tool tip and enabled state, and a click triggers it; where the model has
        // no action for an index, the button keeps the text from the form.
        std::pair<QToolButton*, int> const buttons[] = {{resetViewportButton, 1},
                                                        {resetActiveAreaToInputButton, 4},
                                                        {resetActiveAreaToCanvasButton, 3},
                                                        {snapActiveAreaToSelectionButton, 2}};
        for (auto const& [button, index] : buttons)
            if (QAction* const action = model->action(index))
                button->setDefaultAction(action);
    }

    // Connected only now, so that filling the combo box, which selects its first item by itself,
    // writes nothing to the model.
    connect(viewportEdit, &RectEditWidget::rectChanged, this, &ScalerPropertiesWidget::setViewport);
    connect(zoomModeEdit, qOverload<int>(&QComboBox::currentIndexChanged), this, &ScalerPropertiesWidget::setZoomMode);
    // The edges are dropped because the active area goes to the model as one rectangle.
    connect(activeAreaEdit, &RectEditWidget::rectChanged, this,
            [this](QRect const& rect, Gorvik::Edges) { setActiveArea(rect); });
    connect(scalingModeWidget, &SegmentedControl::currentIndexChanged, this,
            &ScalerPropertiesWidget::updateScalingMode);

    // Measures the label columns, so it runs once the form and its texts are in place.
    alignLabelColumns();

    viewportEdit->insertIntoTabOrder(nullptr, resetViewportButton);
    // setTabOrder places its second widget after its first, so these calls build a chain and have
    // to run in focus order.
    setTabOrder(resetViewportButton, zoomModeEdit);
    activeAreaEdit->insertIntoTabOrder(zoomModeEdit, resetActiveAreaToInputButton);
    setTabOrder(resetActiveAreaToInputButton, resetActiveAreaToCanvasButton);
    setTabOrder(resetActiveAreaToCanvasButton, snapActiveAreaToSelectionButton);
}

ScalerPropertiesWidget::~ScalerPropertiesWidget()
{
    // Destroying the form moves the focus, and a rectangle field losing it
    // commits; by then this panel is no longer one.
    viewportEdit->disconnect(this);
    // The lambda was connected with this panel as its context object, so disconnecting by receiver
    // removes it too.
    activeAreaEdit->disconnect(this);
}

// The input row has a grid of its own, so its label column would not line up with the main one by
// itself. Both columns get the wider width as their minimum: with 95 and 60 pixels, both become at
// least 95.
void ScalerPropertiesWidget::alignLabelColumns()
{
    // Activating the layouts first makes them compute their geometry; cellRect would otherwise
    // report cells that are not laid out yet.
    topLayout->activate();
    inputContainerLayout->activate();
    int const width = std::max(topLayout->cellRect(2, 0).width(), inputContainerLayout->cellRect(0, 0).width());
    topLayout->setColumnMinimumWidth(0, width);
    inputContainerLayout->setColumnMinimumWidth(0, width);
}

void ScalerPropertiesWidget::sendValue(int property, QVariant const& value)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(property, value);
}

// Gives 0 without a model, and also when the value does not convert to an integer.
int ScalerPropertiesWidget::readInt(int property) const
{
    AbstractPropertyModel* const model = propertyModel();
    return model ? model->value(property).toInt() : 0;
}

// Sends just the edges marked as changed, each as its own property. The right and bottom edges
// stand for the size: for a rectangle at 100, 50 of 1280 x 720 with only RightEdge set, property 7
// receives 1280 and the other three are left alone.
void ScalerPropertiesWidget::setViewport(QRect const& rect, Gorvik::Edges edges)
{
    if (edges.testFlag(Gorvik::LeftEdge))
        sendValue(scalerViewportLeftId, rect.left());
    if (edges.testFlag(Gorvik::TopEdge))
        sendValue(scalerViewportTopId, rect.top());
    if (edges.testFlag(Gorvik::RightEdge))
        sendValue(scalerViewportWidthId, rect.width());
    if (edges.testFlag(Gorvik::BottomEdge))
        sendValue(scalerViewportHeightId, rect.height());
}

// Index -1, meaning no selection, has no item data, so nothing is sent for it.
void ScalerPropertiesWidget::setZoomMode(int index)
{
    QVariant const mode = zoomModeEdit->itemData(index);
    if (mode.isValid())
        sendValue(scalerZoomModeId, mode.toInt());
}

// Writes the whole rectangle under id 10, whereas refreshActiveArea reads it back from the four
// part properties.
void ScalerPropertiesWidget::setActiveArea(QRect const& rect)
{
    sendValue(scalerActiveAreaId, rect);
}

// Reads the current segment's data instead of using the index. Data that does not convert to the
// enum falls back to mode 0, Lanczos.
void ScalerPropertiesWidget::updateScalingMode(int)
{
    QVariant const data = scalingModeWidget->getCurrentData();
    ScalingInterpolationMode mode = ScalingInterpolationMode(0);
    if (data.canConvert<ScalingInterpolationMode>())
        mode = data.value<ScalingInterpolationMode>();
    setScalingMode(mode);
}

void ScalerPropertiesWidget::setScalingMode(ScalingInterpolationMode mode)
{
    sendValue(scalerScalingModeId, QVariant::fromValue(mode));
}

// Rebuilds the rectangle from the model's four parts, so a change to one part shows together with
// the current other three. The blocker keeps setValue from coming back through setViewport.
void ScalerPropertiesWidget::refreshViewport()
{
    QRect const rect(readInt(scalerViewportLeftId), readInt(scalerViewportTopId), readInt(scalerViewportWidthId),
                     readInt(scalerViewportHeightId));
    QSignalBlocker const blocker(viewportEdit);
    viewportEdit->setValue(rect);
}

void ScalerPropertiesWidget::refreshActiveArea()
{
    QRect const rect(readInt(scalerActiveAreaLeftId), readInt(scalerActiveAreaTopId),
                     readInt(scalerActiveAreaWidthId), readInt(scalerActiveAreaHeightId));
    QSignalBlocker const blocker(activeAreaEdit);
    activeAreaEdit->setValue(rect);
}

// The constructor gives the buttons actions 1 to 4, so 0 is none of those.
int ScalerPropertiesWidget::toggleActionId() const
{
    return 0;
}

void ScalerPropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    switch (property) {
    case scalerResolutionTextId:
        resolutionDisplay->setText(value.toString());
        break;
    // The passed value is ignored for the whole rectangle and its parts alike, because
    // refreshViewport reads the model itself.
    case scalerViewportId:
    case scalerViewportLeftId:
    case scalerViewportTopId:
    case scalerViewportWidthId:
    case scalerViewportHeightId:
        refreshViewport();
        break;
    case scalerZoomModeId: {
        QSignalBlocker const blocker(zoomModeEdit);
        // An invalid value, or a mode this platform's list lacks, leaves -1, which clears the
        // selection instead of showing a wrong mode.
        int found = -1;
        if (value.isValid())
            found = zoomModeEdit->findData(value.toInt());
        zoomModeEdit->setCurrentIndex(found);
        break;
    }
    case scalerActiveAreaId:
    case scalerActiveAreaLeftId:
    case scalerActiveAreaTopId:
    case scalerActiveAreaWidthId:
    case scalerActiveAreaHeightId:
        refreshActiveArea();
        break;
    case scalerBypassNoteId:
        scalerBypassedLabel->setText(value.toString());
        break;
    case scalerScalingModeId: {
        QSignalBlocker const blocker(scalingModeWidget);
        scalingModeWidget->setCurrentIndex(value.isValid() ? scalingModeWidget->findData(value) : -1);
        break;
    }
    default:
        break;
    }
}

// Ids without a case, such as the single rectangle parts, are ignored; the flags of the whole
// rectangle govern its editor.
void ScalerPropertiesWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    bool const enabled = flags.testFlag(AbstractPropertyModel::Editable);
    bool const visible = flags.testFlag(AbstractPropertyModel::Visible);
    unsigned int const bits = unsigned(int(flags));
    switch (property) {
    case scalerInputResolutionId:
        // Hides the separator line along with the resolution, since both live in this container.
        inputContainer->setVisible(visible);
        break;
    case scalerViewportId:
        // The container also holds the reset button, so the whole row goes, while the heading and
        // the zoom mode row stay.
        viewportEditContainer->setVisible(visible);
        viewportDimensionsLabel->setVisible(visible);
        viewportEdit->setEnabled(enabled);
        break;
    case scalerZoomModeId:
        zoomModeEdit->setEnabled(enabled);
        break;
    case scalerActiveAreaId:
        activeAreaDimensionsLabel->setControlled(bits & 0x1000, bits & 0x2000);
        activeAreaEdit->setEnabled(enabled);
        // The aspect ratio has no property id here and follows the editable flag of the active
        // area.
        aspectRatioWidget->setEnabled(enabled);
        break;
    case scalerBypassNoteId:
        scalerBypassedLabel->setVisible(visible);
        break;
    case scalerScalingModeId:
        for (QWidget* const widget : std::initializer_list<QWidget*>{samplingSectionLabel, samplingSectionLine,
                                                                     scalingModeLabel, scalingModeWidget})
            widget->setVisible(visible);
        break;
    default:
        break;
    }
}

// Replays values first, then flags. The model is fetched again on each pass, so the loops stop if
// it goes away during an update.
void ScalerPropertiesWidget::refreshView()
{
    if (!propertyModel())
        return;
    // The two rectangles appear once each, as their refresh reads all four parts. The input
    // resolution id is missing because only its flags are used.
    int const properties[] = {scalerResolutionTextId, scalerViewportId, scalerZoomModeId,
                              scalerActiveAreaId,     scalerBypassNoteId, scalerScalingModeId};
    for (int const property : properties) {
        AbstractPropertyModel* const model = propertyModel();
        if (!model)
            return;
        updatePropertyValue(property, model->value(property));
    }
    int const flagged[] = {scalerInputResolutionId, scalerViewportId,   scalerZoomModeId,
                           scalerActiveAreaId,      scalerBypassNoteId, scalerScalingModeId};
    for (int const property : flagged) {
        AbstractPropertyModel* const model = propertyModel();
        if (!model)
            return;
        updatePropertyFlags(property, model->flags(property));
    }
}

// Finds each item by mode number, since a platform may offer only some of them; changing the text
// in place keeps the selection.
void ScalerPropertiesWidget::retranslate()
{
    PropertiesWidgetContainer::retranslate();
    for (int mode = 0; mode < 4; ++mode) {
        int const index = zoomModeEdit->findData(mode);
        if (index >= 0)
            zoomModeEdit->setItemText(index, scalerZoomModeText(mode));
    }
}
