/*
 * Shows and edits the network output settings: bit depth, frame delay, low latency, genlock,
 * frame-rate multiplication, cable redundancy and network load. Platform capabilities decide once,
 * at construction, which sections exist for the user; flags from the output property model then
 * show or hide single rows. User edits go through small slots into the model, and model changes
 * come back through updatePropertyValue and updatePropertyFlags. The nested editors are given the
 * same model and handle their own properties. Caption columns are lined up again after each
 * retranslation.
 */
#include "network_properties_widget.h"

#include <widgets/controls/network_load_widget.h>
#include <widgets/controls/network_redundancy_widget.h>
#include <widgets/stacking/anchored_stacking_overlay.h>
#include <widgets/style/halcyte_style.h>
#include <widgets/video_properties/frm_properties_widget.h>
#include <widgets/video_properties/genlock_properties_widget.h>

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <halcyte_objects/platform/platform_definition.h>

#include <gorvik_widgets/actions/gorvik_tool_button.h>
#include <gorvik_widgets/buttons/action_check_box.h>

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace NetworkPanelIds {

// These numbers must match the ids and flag bits of the output model. Properties and actions are
// numbered separately, and flags are single bits that may be combined: 0x2002 means both visible
// and overloaded.
constexpr int offlineId = 4;
constexpr int bitDepthId = 7;
constexpr int frameDelayId = 8;
constexpr int genlockSourceId = 12;
constexpr int lowLatencyId = 14;
constexpr int lowLatencyWarningId = 15;
constexpr int phaseOffsetId = 17;
constexpr int multiplicationId = 23;
constexpr int networkLoadId = 50;
constexpr unsigned int visibleFlag = 0x2;
constexpr unsigned int overloadedFlag = 0x2000;
constexpr int lowLatencyAction = 0;
constexpr int resetNetworkAction = 2;

} // namespace NetworkPanelIds

// The order matters: create the widgets, set up lists and ranges, hand out the model, and only
// then connect the edit signals. A null configuration is accepted; it leaves the definition and
// the model null and hides the capability sections.
NetworkPropertiesWidget::NetworkPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                                 QWidget* parent)
    : StackingPropertiesWidgetContainer(parent)
    , m_cameraPanelPresent(configuration && configuration->supportsProperty(PropertyId::CameraEditor))
{
    setupUiPayload<Ui::NetworkPropertiesWidget>(*this);
    setStackingControllable(false);

    std::shared_ptr<PlatformDefinition const> const definition =
        configuration ? configuration->platformDefinition() : nullptr;
    for (QLabel* const heading : {videoLabel, genlockLabel, frameRateMultiplicationLabel, cableRedundancyLabel,
                                  networkLabel})
        heading->setProperty(HalcyteStyle::LabelStyleProperty, 1);
    capacityWarningLabel->setProperty(HalcyteStyle::LabelStyleProperty, 4);

    cableRedundancyContainer->setVisible(definition && definition->hasCapability(PlatformDefinition::CableRedundancy));
    // Either capability is enough to show the section. The source and phase rows inside it are
    // then shown or hidden by updatePropertyFlags.
    genlockContainer->setVisible(definition
                                 && (definition->hasCapability(PlatformDefinition::GenlockSourceChoice)
                                     || definition->hasCapability(PlatformDefinition::GenlockPhaseAndFrameMultiplication)));

    genlockWidget->setPlatformConfiguration(configuration);
    frameRateMultiplicationWidget->setPlatformDefinition(definition);
    networkRedundancyWidget->setPlatformConfiguration(configuration);
    networkLoadWidget->setPlatformDefinition(definition);

    // The depth is kept as item data, so the slots work with 8, 10 or 12 and not with a list
    // position.
    for (int const depth : {8, 10, 12})
        bitDepthEdit->addItem(QString::number(depth), depth);
    // Without a definition the range falls back to 0 to 1.
    frameDelayEdit->setRange(0, definition ? int(definition->getMaximumFrameDelay()) : 1);

    for (GorvikToolButton* const button : {applyCableRedundancyEditButton, cancelCableRedundancyEditButton}) {
        button->setDefaultAction(button == applyCableRedundancyEditButton ? networkRedundancyWidget->applyAction()
                                                                          : networkRedundancyWidget->cancelAction());
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // A hidden button keeps its place, so the layout does not jump when the apply and cancel
        // buttons come and go.
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        button->setAutoRaise(true);
    }
    cableRedundancyWarningLabel->hide();
    // Stays hidden until the flags of the network load property report an overload.
    capacityWarningLabel->hide();

    AbstractPropertyModel* const model = configuration ? configuration->getPropertyModel(PropertyId::Output) : nullptr;
    setPropertyModel(model);
    if (model) {
        // Adding the action to the panel makes its shortcut available here; the panel does not
        // take ownership of it.
        if (QAction* const reset = model->action(NetworkPanelIds::resetNetworkAction))
            addAction(reset);
    }
    lowLatencyEdit->setAction(model ? model->action(NetworkPanelIds::lowLatencyAction) : nullptr);
    genlockWidget->setPropertyModel(model);
    frameRateMultiplicationWidget->setPropertyModel(model);
    networkRedundancyWidget->setPropertyModel(model);
    networkLoadWidget->setPropertyModel(model);
    // The definition again: the load widget reads the loop mask from the model.
    networkLoadWidget->setPlatformDefinition(definition);

    // Connected last on purpose. Adding the first item to an empty combo box moves its index from
    // -1 to 0 and emits the signal, which would otherwise write a depth of 8 into the model.
    connect(bitDepthEdit, qOverload<int>(&QComboBox::currentIndexChanged), this, &NetworkPropertiesWidget::setBitDepth);
    connect(frameDelayEdit, qOverload<int>(&QSpinBox::valueChanged), this, &NetworkPropertiesWidget::setFrameDelay);

    // Each call places the second widget after the first, so the chain has to be built from front
    // to back.
    setTabOrder(bitDepthEdit, frameDelayEdit);
    setTabOrder(frameDelayEdit, lowLatencyEdit);
    setTabOrder(lowLatencyEdit, genlockWidget);
    setTabOrder(genlockWidget, frameRateMultiplicationWidget);
    setTabOrder(frameRateMultiplicationWidget, applyCableRedundancyEditButton);
    setTabOrder(applyCableRedundancyEditButton, cancelCableRedundancyEditButton);
    setTabOrder(cancelCableRedundancyEditButton, networkRedundancyWidget);

    retranslate();
}

NetworkPropertiesWidget::~NetworkPropertiesWidget() = default;

// Runs for user edits only, as refreshes block the combo box's signals. Choosing index 2 writes
// 12.
void NetworkPropertiesWidget::setBitDepth(int index)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(NetworkPanelIds::bitDepthId, bitDepthEdit->itemData(index).toInt());
}

void NetworkPropertiesWidget::setFrameDelay(int frames)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(NetworkPanelIds::frameDelayId, frames);
}

// Pulls the current state from the model through the same two handlers that take single changes. A
// property newly handled in either of them must be added to the matching list here, or it will not
// be part of a full refresh.
void NetworkPropertiesWidget::refreshView()
{
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    using namespace NetworkPanelIds;
    for (int const id : {offlineId, bitDepthId, frameDelayId, lowLatencyId, lowLatencyWarningId})
        updatePropertyValue(id, model->value(id));
    for (int const id : {genlockSourceId, lowLatencyId, phaseOffsetId, multiplicationId, networkLoadId})
        updatePropertyFlags(id, model->flags(id));
}

// Carries values from the model to the widgets. The editors' signals are blocked meanwhile, so
// that showing a value does not write it back as a new edit.
void NetworkPropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    StackingPropertiesWidgetContainer::updatePropertyValue(property, value);
    using namespace NetworkPanelIds;
    switch (property) {
    case offlineId:
        networkContainer->setVisible(!value.toBool());
        break;
    case bitDepthId: {
        QSignalBlocker const blocker(bitDepthEdit);
        // A depth that is not in the list gives index -1 and shows an empty box; the blocker keeps
        // setBitDepth from turning that into a 0.
        bitDepthEdit->setCurrentIndex(bitDepthEdit->findData(value.toInt()));
        break;
    }
    case frameDelayId: {
        QSignalBlocker const blocker(frameDelayEdit);
        // The box clamps to its range without telling the model. With a range of 0 to 1, a stored
        // delay of 3 shows as 1 and remains 3 in the model.
        frameDelayEdit->setValue(value.toInt());
        break;
    }
    case lowLatencyId: {
        // Starts from the panel's own palette each time, so switching low latency off restores the
        // normal text colour without having to remember it.
        QPalette palette = this->palette();
        if (value.toBool()) {
            for (QPalette::ColorGroup const group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                palette.setColor(group, QPalette::WindowText, Qt::white);
        }
        lowLatencyWarningLabel->setPalette(palette);
        break;
    }
    case lowLatencyWarningId:
        lowLatencyWarningLabel->setText(value.toString());
        break;
    default:
        break;
    }
}

void NetworkPropertiesWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    using namespace NetworkPanelIds;
    // Only this bit decides visibility; the overload case below tests its own bit and ignores this
    // one.
    bool const visible = (unsigned(flags) & visibleFlag) != 0;
    switch (property) {
    case genlockSourceId:
        genlockWidget->setSourceWidgetVisible(visible);
        break;
    case lowLatencyId:
        lowLatencyLabel->setVisible(visible);
        lowLatencyEdit->setVisible(visible);
        lowLatencyWarningLabel->setVisible(visible);
        break;
    case phaseOffsetId:
        // On platforms that support the camera editor property, this row and the multiplication
        // section stay hidden whatever the flags say.
        genlockWidget->setPhaseOffsetWidgetVisible(visible && !m_cameraPanelPresent);
        break;
    case multiplicationId:
        frameRateMultiplicationContainer->setVisible(visible && !m_cameraPanelPresent);
        break;
    case networkLoadId:
        capacityWarningLabel->setVisible((unsigned(flags) & overloadedFlag) != 0);
        break;
    default:
        break;
    }
}

// Caption widths depend on their text, so the columns are measured after the base class has done
// its part.
void NetworkPropertiesWidget::retranslate()
{
    StackingPropertiesWidgetContainer::retranslate();
    alignLayouts();
}

QString NetworkPropertiesWidget::getHeaderText() const
{
    return tr("Network");
}

// Gives column 0 of the three grids one common width, so their editors start at the same position.
// Measured widths of 90, 120 and 70 make all three 120.
void NetworkPropertiesWidget::alignLayouts()
{
    // The cast gives null if the editor has no layout or one of another type; such an entry is
    // skipped throughout.
    auto* const genlockGrid = qobject_cast<QGridLayout*>(genlockWidget->layout());
    auto* const multiplicationGrid = qobject_cast<QGridLayout*>(frameRateMultiplicationWidget->layout());
    // Each grid is aligned on its first label: the video grid's is in row 1,
    // the two editors' in row 0; a missing cell is skipped.
    std::pair<QGridLayout*, int> const grids[] = {{videoLayout, 1}, {genlockGrid, 0}, {multiplicationGrid, 0}};
    // Clears the minimum from the previous run first. A column once set to 120 could otherwise
    // never shrink to 80 for shorter captions.
    for (auto const& [grid, row] : grids) {
        Q_UNUSED(row)
        if (grid)
            grid->setColumnMinimumWidth(0, 0);
    }
    // Cell rectangles come from the last layout pass, so the enclosing layout is brought up to
    // date before the inner grids are measured.
    if (QLayout* const videoContainerLayout = videoWidgetsContainer->layout()) {
        videoContainerLayout->update();
        videoContainerLayout->activate();
    }
    int width = 0;
    for (auto const& [grid, row] : grids) {
        if (!grid)
            continue;
        grid->update();
        grid->activate();
        if (row < grid->rowCount() && grid->itemAtPosition(row, 0))
            width = std::max(width, grid->cellRect(row, 0).width());
    }
    for (auto const& [grid, row] : grids) {
        Q_UNUSED(row)
        if (grid)
            grid->setColumnMinimumWidth(0, width);
    }
}

// Only the genlock editor follows this switch; the other editors keep their state.
void NetworkPropertiesWidget::setStackedWidgetsEnabled(bool enable)
{
    genlockWidget->setEnabled(enable);
}

// Makes a new overlay on each call and passes ownership to the caller. It is anchored to the video
// section and the cable redundancy section, and needs the payload created in the constructor.
std::vector<std::unique_ptr<StackingOverlayWidget>> NetworkPropertiesWidget::createStackingOverlays() const
{
    std::vector<std::unique_ptr<StackingOverlayWidget>> overlays;
    auto overlay = std::make_unique<AnchoredStackingOverlay>(*payload());
    overlay->setAnchor(true, videoWidgetsContainer, false);
    overlay->setAnchor(false, cableRedundancyContainer, true);
    // The payload layout's spacing becomes the overlay's top margin; without a layout the margin
    // is 0.
    int const spacing = payload()->layout() ? payload()->layout()->spacing() : 0;
    overlay->setContentsMargins(1, spacing, 1, 0);
    overlays.push_back(std::move(overlay));
    return overlays;
}
