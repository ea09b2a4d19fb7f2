#include "stacking_properties_widget_container.h"

#include "stacking_overlay_widget.h"
#include "stacking_property_widget.h"
#include "stacking_widget_action.h"

#include <models/stages/stacking_meta_types.h>
#include <models/stages/stacking_property_model.h>

#include <halcyte_objects/stacking/stack_group.h>

#include <gorvik_gui/dpi.h>

#include <QCoreApplication>
#include <QIcon>
#include <QVariantAnimation>

#include <algorithm>

StackingPropertiesWidgetContainer::StackingPropertiesWidgetContainer(QWidget* parent)
    : PropertiesWidgetContainer(parent)
    , m_stackingAction(new StackingWidgetAction(this))
{
    m_stackingAction->setObjectName(QStringLiteral("toggleStacking"));
    connect(m_stackingAction, &QAction::triggered, this, &StackingPropertiesWidgetContainer::stackingToggled);
    addAction(m_stackingAction);
    // Unbound, the panel is not stacked: no button until a model says so.
    m_stackingAction->setState(m_state, m_controllable);
    retranslate();
}

StackingPropertiesWidgetContainer::~StackingPropertiesWidgetContainer()
{
    deleteStackingOverlays();
}

void StackingPropertiesWidgetContainer::setPropertyModel(AbstractPropertyModel* model)
{
    if (model == propertyModel())
        return;
    PropertiesWidgetContainer::setPropertyModel(model);
    // Read here too, so that a panel without stacking properties of its own
    // in refreshView still shows the new model's state (fallbacks when none).
    m_state.mode = readModelValue<StackingMode>(StackingPropertyModel::StackingModeProperty, StackingMode::Disabled);
    m_state.enabled = readModelValue<bool>(StackingPropertyModel::StackingEnabledProperty, false);
    m_state.active = readModelValue<bool>(StackingPropertyModel::StackingActiveProperty, false);
    for (QPointer<StackingOverlayWidget> const& overlay : m_overlays) {
        if (overlay)
            overlay->setPropertyModel(model);
    }
    m_stackingAction->setState(m_state, m_controllable);
    enableStackedProperties(!m_state.isActiveMember());
    retranslateStackingAction();
}

void StackingPropertiesWidgetContainer::updatePropertyValue(int property, QVariant const& value)
{
    StackGroupProperties next = m_state;
    switch (property) {
    case StackingPropertyModel::StackingModeProperty:
        next.mode = StackingPropertyWidget::stackingModeOf(value);
        break;
    case StackingPropertyModel::StackingEnabledProperty:
        next.enabled = value.toBool();
        break;
    case StackingPropertyModel::StackingActiveProperty:
        next.active = value.toBool();
        break;
    default:
        return;
    }
    if (next == m_state)
        return;
    m_state = next;
    updateStacking();
}

void StackingPropertiesWidgetContainer::retranslate()
{
    retranslateStackingAction();
    PropertiesWidgetContainer::retranslate();
}

void StackingPropertiesWidgetContainer::stackingToggled()
{
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    bool const enabled = readModelValue<bool>(StackingPropertyModel::StackingEnabledProperty, false);
    model->setValue(StackingPropertyModel::StackingEnabledProperty, QVariant(!enabled));
}

void StackingPropertiesWidgetContainer::updateStacking()
{
    updateStackingAction();
    enableStackedProperties(!m_state.isActiveMember());
}

void StackingPropertiesWidgetContainer::updateStackingAction()
{
    m_stackingAction->setState(m_state, m_controllable);
}

void StackingPropertiesWidgetContainer::setStackingControllable(bool controllable)
{
    if (controllable == m_controllable)
        return;
    m_controllable = controllable;
    updateStackingAction();
}

void StackingPropertiesWidgetContainer::retranslateStackingAction()
{
    char const* const context = "StackingPropertiesWidgetContainer";
    QString const text = QCoreApplication::translate(context, "Stacking");
    QString const group = getStackGroupName();
    m_stackingAction->setText(text);
    m_stackingAction->setToolTip(group.isEmpty() ? text
                                                 : QCoreApplication::translate(context, "%1 Stacking").arg(group));
}

void StackingPropertiesWidgetContainer::flashStackingStatusWidget()
{
    QVariantAnimation* const flash = m_stackingAction->flashAnimation();
    flash->stop();
    flash->start();
}

QString StackingPropertiesWidgetContainer::getStackGroupName() const
{
    return toString(readModelValue<StackGroup>(StackingPropertyModel::StackGroupProperty, StackGroup(10)));
}

QIcon StackingPropertiesWidgetContainer::getStackingIconImage(bool on)
{
    return Gorvik::getDpiScaledIcon({on ? QStringLiteral(":/images/style/stacking_on_16x16.png")
                                        : QStringLiteral(":/images/style/stacking_off_16x16.png")});
}

void StackingPropertiesWidgetContainer::enableStackedProperties(bool enable)
{
    if (enable) {
        deleteStackingOverlays();
    } else {
        // Overlays that died with their covered widget no longer count.
        m_overlays.erase(std::remove_if(m_overlays.begin(), m_overlays.end(),
                                        [](QPointer<StackingOverlayWidget> const& o) { return o.isNull(); }),
                         m_overlays.end());
        if (m_overlays.empty()) {
            for (std::unique_ptr<StackingOverlayWidget>& created : createStackingOverlays()) {
                if (!created)
                    continue;
                StackingOverlayWidget* const overlay = created.release();
                overlay->setPropertyModel(propertyModel());
                connect(overlay, &StackingOverlayWidget::clicked, this,
                        &StackingPropertiesWidgetContainer::flashStackingStatusWidget);
                m_overlays.emplace_back(overlay);
            }
        }
    }
    setStackedWidgetsEnabled(enable);
    setStackedActionsEnabled(enable);
}

std::vector<StackingOverlayWidget*> StackingPropertiesWidgetContainer::stackingOverlays() const
{
    std::vector<StackingOverlayWidget*> alive;
    for (QPointer<StackingOverlayWidget> const& overlay : m_overlays) {
        if (overlay)
            alive.push_back(overlay.data());
    }
    return alive;
}

void StackingPropertiesWidgetContainer::setStackedWidgetsEnabled(bool enable)
{
    if (QWidget* const body = payload())
        body->setEnabled(enable);
}

void StackingPropertiesWidgetContainer::setStackedActionsEnabled(bool enable)
{
    if (QAction* const toggle = getToggleAction())
        toggle->setEnabled(enable);
    for (QAction* const action : actions()) {
        if (action != m_stackingAction)
            action->setEnabled(enable);
    }
}

std::vector<std::unique_ptr<StackingOverlayWidget>> StackingPropertiesWidgetContainer::createStackingOverlays() const
{
    std::vector<std::unique_ptr<StackingOverlayWidget>> overlays;
    QWidget* const body = payload();
    if (!body)
        return overlays;
    auto overlay = std::make_unique<StackingOverlayWidget>(*body);
    overlay->setCornerRadius(Qt::BottomLeftCorner, getFrameRadius());
    overlay->setCornerRadius(Qt::BottomRightCorner, getFrameRadius());
    // The panel's 1-pixel border stays visible beside and below the overlay.
    overlay->setContentsMargins(1, 0, 1, 1);
    overlays.push_back(std::move(overlay));
    return overlays;
}

void StackingPropertiesWidgetContainer::deleteStackingOverlays()
{
    // Taken out first: deleting may run code that looks at the list.
    std::vector<QPointer<StackingOverlayWidget>> overlays;
    overlays.swap(m_overlays);
    for (QPointer<StackingOverlayWidget> const& overlay : overlays)
        delete overlay.data();
}
