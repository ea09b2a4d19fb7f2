/*
 * Assembles the camera panel from five sections under headings and connects them to the platform's
 * property models. Four sections and the panel itself use the output model, while the hidden
 * markers have a model of their own, with their lock still coming from the output model. The panel
 * passes that lock and the visibility of two genlock rows on to the sections. After each change of
 * texts it queues a pass that gives all sections one common label width. While stacked, the first
 * four sections are disabled and the hidden markers are told of the state instead.
 */
#include "camera_properties_widget.h"

#include "blinkward_widget.h"

#include <widgets/video_properties/frame_remapping_properties_widget.h>
#include <widgets/video_properties/frm_properties_widget.h>
#include <widgets/video_properties/genlock_properties_widget.h>
#include <widgets/video_properties/markers/hidden_marker_properties_widget.h>

#include <widgets/stacking/anchored_stacking_overlay.h>
#include <widgets/style/halcyte_style.h>
#include <widgets/style/styled_frame.h>

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <models/output/output_property_model.h>

#include <gorvik_widgets/actions/gorvik_tool_button.h>

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace CameraPropertiesWidgetDetail {

using Output = OutputPropertyModel;

// The name becomes the object name, not the caption; retranslate supplies the text.
QLabel* makeHeading(QWidget* parent, char const* name)
{
    auto* const label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setProperty(HalcyteStyle::LabelStyleProperty, 1);
    return label;
}

StyledFrame* makeSeparator(QWidget* parent)
{
    auto* const line = new StyledFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

// The row is returned without a parent and belongs to the layout the caller adds it to. The
// stretch pushes the button to the far end.
QHBoxLayout* makeHeadingRow(QLabel* heading, QToolButton* button)
{
    auto* const row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(heading);
    row->addStretch();
    row->addWidget(button);
    return row;
}

// The button shows the model's action; the previous one is taken off it, so
// that it does not follow two actions.
void showAction(QToolButton* button, QAction* action)
{
    if (QAction* const previous = button->defaultAction(); previous && previous != action)
        button->removeAction(previous);
    // A null action leaves the button with no default action, which is how it is cleared when
    // there is no model.
    button->setDefaultAction(action);
}

// Gives null when the section has no layout or one that is not a grid; alignPropertyLabels then
// leaves that section out.
QGridLayout* gridOf(QWidget* section)
{
    return qobject_cast<QGridLayout*>(section->layout());
}

} // namespace CameraPropertiesWidgetDetail

CameraPropertiesWidget::CameraPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                               QWidget* parent)
    : StackingPropertiesWidgetContainer(parent)
{
    // The widgets must come first, because binding the models dereferences the sections and
    // buttons created here.
    setupWidgets(configuration);
    setupPropertyModels(configuration);
}

CameraPropertiesWidget::~CameraPropertiesWidget() = default;

void CameraPropertiesWidget::setupWidgets(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    using namespace CameraPropertiesWidgetDetail;
    auto* const body = new QWidget;
    body->setObjectName(QStringLiteral("cameraPayload"));
    m_genlock = new GenlockPropertiesWidget(body);
    m_frm = new FrmPropertiesWidget(body);
    m_frameRemapping = new FrameRemappingPropertiesWidget(body);
    m_blinkward = new BlinkwardWidget(body);
    m_hiddenMarker = new HiddenMarkerPropertiesWidget(body);
    m_resetButton = new GorvikToolButton(body);
    m_resetButton->setObjectName(QStringLiteral("frameRemappingResetButton"));
    m_resetButton->setAutoRaise(true);
    m_resetButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_lockButton = new QToolButton(body);
    m_lockButton->setObjectName(QStringLiteral("hiddenMarkerLockButton"));
    m_lockButton->setAutoRaise(true);
    m_lockButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // retranslate takes this one pointer as the sign that all the headings exist, so nothing
    // between here and the last heading may cause a retranslation.
    m_genlockHeading = makeHeading(body, "genlockHeading");
    m_frmHeading = makeHeading(body, "frmHeading");
    m_frameRemappingHeading = makeHeading(body, "frameRemappingHeading");
    m_blinkwardHeading = makeHeading(body, "blinkwardHeading");
    m_hiddenMarkerHeading = makeHeading(body, "hiddenMarkerHeading");
    // Kept in a member, unlike the other separators, because createStackingOverlays anchors an
    // overlay to it.
    m_hiddenMarkerSeparator = makeSeparator(body);

    auto* const layout = new QVBoxLayout(body);
    layout->addWidget(m_genlockHeading);
    layout->addWidget(m_genlock);
    layout->addWidget(makeSeparator(body));
    layout->addWidget(m_frmHeading);
    layout->addWidget(m_frm);
    layout->addWidget(makeSeparator(body));
    layout->addLayout(makeHeadingRow(m_frameRemappingHeading, m_resetButton));
    layout->addWidget(m_frameRemapping);
    layout->addWidget(makeSeparator(body));
    layout->addWidget(m_blinkwardHeading);
    layout->addWidget(m_blinkward);
    layout->addWidget(m_hiddenMarkerSeparator);
    layout->addLayout(makeHeadingRow(m_hiddenMarkerHeading, m_lockButton));
    layout->addWidget(m_hiddenMarker);
    // Takes up spare height, so the sections stay together at the top.
    layout->addStretch(1);
    setPayload(body);

    m_genlock->setPlatformConfiguration(configuration);
    // A null configuration is allowed and gives this section a null definition.
    m_frm->setPlatformDefinition(configuration ? configuration->platformDefinition() : nullptr);

    // Follows the order on screen, with each heading's button ahead of its section. Seven entries
    // give six setTabOrder calls, for i from 0 to 5.
    QWidget* const chain[] = {m_genlock, m_frm, m_resetButton, m_frameRemapping, m_blinkward, m_lockButton,
                              m_hiddenMarker};
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i)
        if (chain[i])
            setTabOrder(chain[i], chain[i + 1]);
}

void CameraPropertiesWidget::setupPropertyModels(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    AbstractPropertyModel* const output = configuration ? configuration->getPropertyModel(PropertyId::Output) : nullptr;
    // Binds the panel itself, which also gives the reset and lock buttons their actions; the
    // sections are bound one by one below.
    setPropertyModel(output);
    m_genlock->setPropertyModel(output);
    m_frm->setPropertyModel(output);
    m_frameRemapping->setPropertyModel(output);
    m_blinkward->setPropertyModel(output);
    // The markers' own values come from this separate model, but their lock is a property of the
    // output model and reaches them through updatePropertyValue.
    m_hiddenMarker->setPropertyModel(configuration ? configuration->getPropertyModel(PropertyId::HiddenMarkerGlobal)
                                                   : nullptr);
    // Sets the headings now that they exist, and queues the label alignment for when the sections
    // have their models.
    retranslate();
}

void CameraPropertiesWidget::setPropertyModel(AbstractPropertyModel* model)
{
    using namespace CameraPropertiesWidgetDetail;
    // The old model's action is taken off before the new model is bound, so the panel does not
    // carry the reset actions of two models at once.
    if (m_cameraResetAction)
        removeAction(m_cameraResetAction);
    m_cameraResetAction = nullptr;
    StackingPropertiesWidgetContainer::setPropertyModel(model);
    showAction(m_resetButton, model ? model->action(Output::ResetFrameRemappingAction) : nullptr);
    showAction(m_lockButton, model ? model->action(Output::HiddenMarkerLockAction) : nullptr);
    if (model) {
        // Remembered so that the next call can remove it again; a model may return null here, in
        // which case nothing is added.
        m_cameraResetAction = model->action(Output::ResetCameraAction);
        if (m_cameraResetAction)
            addAction(m_cameraResetAction);
    }
}

void CameraPropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    StackingPropertiesWidgetContainer::updatePropertyValue(property, value);
    // The null check covers a call made before setupWidgets has created the section.
    if (m_hiddenMarker && property == CameraPropertiesWidgetDetail::Output::HiddenMarkerLockProperty)
        m_hiddenMarker->setControlsLocked(value.toBool());
}

void CameraPropertiesWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    using CameraPropertiesWidgetDetail::Output;
    // Just the Visible bit matters here; other flags have no effect on the two genlock rows.
    bool const shown = flags & AbstractPropertyModel::Visible;
    if (!m_genlock)
        return;
    if (property == Output::GenlockSourceProperty)
        m_genlock->setSourceWidgetVisible(shown);
    else if (property == Output::PhaseOffsetTypeProperty)
        m_genlock->setPhaseOffsetWidgetVisible(shown);
}

// Replays the lock and the two visibility flags from the model. With no model, the invalid value
// converts to false and unlocks the markers, and the empty flags hide both genlock rows.
void CameraPropertiesWidget::refreshView()
{
    using CameraPropertiesWidgetDetail::Output;
    AbstractPropertyModel* const model = propertyModel();
    updatePropertyValue(Output::HiddenMarkerLockProperty,
                        model ? model->value(Output::HiddenMarkerLockProperty) : QVariant());
    for (int const property : {Output::GenlockSourceProperty, Output::PhaseOffsetTypeProperty})
        updatePropertyFlags(property, model ? model->flags(property) : AbstractPropertyModel::Flags());
}

QString CameraPropertiesWidget::getHeaderText() const
{
    return tr("Camera");
}

void CameraPropertiesWidget::retranslate()
{
    StackingPropertiesWidgetContainer::retranslate();
    // Before setupWidgets the container's own construction retranslates.
    if (!m_genlockHeading)
        return;
    m_genlockHeading->setText(tr("Genlock"));
    m_frmHeading->setText(tr("Frame Rate Multiplication"));
    m_frameRemappingHeading->setText(tr("Frame Remapping"));
    m_blinkwardHeading->setText(tr("Blinkward"));
    m_hiddenMarkerHeading->setText(tr("Hidden Markers"));
    // Once the new texts are laid out.
    QMetaObject::invokeMethod(this, [this] { alignPropertyLabels(); }, Qt::QueuedConnection);
}

// Works in two passes, measuring every section before setting a width on any. With grids at 80,
// 120 and 95, markers at 110 and Blinkward at 100, each label column ends up at least 120 wide.
void CameraPropertiesWidget::alignPropertyLabels()
{
    using CameraPropertiesWidgetDetail::gridOf;
    std::vector<QGridLayout*> grids;
    for (QWidget* const section : {static_cast<QWidget*>(m_genlock), static_cast<QWidget*>(m_frm),
                                   static_cast<QWidget*>(m_frameRemapping)})
        if (QGridLayout* const grid = gridOf(section))
            grids.push_back(grid);
    int width = 0;
    for (QGridLayout* const grid : grids) {
        // Drops the minimum left by the previous run. Without this the width could grow but not
        // shrink, for instance after a change to a language with shorter labels.
        grid->setColumnMinimumWidth(0, 0);
        // Forces the layout to be recalculated now, because cellRect below reports the geometry of
        // the last layout pass.
        grid->activate();
    }
    for (QGridLayout* const grid : grids)
        width = std::max(width, grid->cellRect(0, 0).width());
    // These two consist of several grids inside, so they measure themselves and return one width
    // each.
    width = std::max({width, m_hiddenMarker->getLabelColumnWidth(), m_blinkward->getLabelColumnWidth()});
    for (QGridLayout* const grid : grids)
        grid->setColumnMinimumWidth(0, width);
    m_hiddenMarker->setLabelColumnWidth(width);
    m_blinkward->setLabelColumnWidth(width);
}

void CameraPropertiesWidget::setStackedWidgetsEnabled(bool enable)
{
    for (QWidget* const section : {static_cast<QWidget*>(m_genlock), static_cast<QWidget*>(m_frm),
                                   static_cast<QWidget*>(m_frameRemapping), static_cast<QWidget*>(m_blinkward)})
        section->setEnabled(enable);
    // Not disabled like the others but told of the state, with the sense reversed: enable false
    // means stacking true. This leaves the section to decide which of its controls stay usable.
    m_hiddenMarker->setStackingState(!enable);
}

// Returns one overlay for the part of the body tied to the separator and, if the marker section
// supplies one, a second for the markers. The caller owns both. Without a payload there is nothing
// to cover and the list is empty.
std::vector<std::unique_ptr<StackingOverlayWidget>> CameraPropertiesWidget::createStackingOverlays() const
{
    std::vector<std::unique_ptr<StackingOverlayWidget>> overlays;
    QWidget* const body = payload();
    if (!body)
        return overlays;
    auto upper = std::make_unique<AnchoredStackingOverlay>(*body);
    upper->setAnchor(false, m_hiddenMarkerSeparator, true);
    upper->setContentsMargins(1, 0, 1, 0);
    overlays.push_back(std::move(upper));
    // A null result is accepted and leaves the upper overlay as the only one.
    if (std::unique_ptr<StackingOverlayWidget> markers = m_hiddenMarker->makeStackingOverlay(*body)) {
        markers->setContentsMargins(1, 0, 1, 0);
        overlays.push_back(std::move(markers));
    }
    return overlays;
}
