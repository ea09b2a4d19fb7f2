/*
 * Shows a check box and a cable status for each redundant loop and lets the user change which
 * loops are enabled. Loop n is bit n of a mask; m_pendingLoopMask holds the user's choice, while
 * the model holds the one in force. A tick goes through setLoopEnabled, which writes at once when
 * offline and otherwise offers Apply and Cancel while the two masks differ. Whatever the model
 * reports for the mask comes back through updatePropertyValue, which resets the boxes, the pending
 * mask and both actions.
 */
#include "network_redundancy_widget.h"

#include <gorvik_widgets/style/halcyte_colours.h>

#include <platform_configurations/platform_configuration.h>

#include <halcyte_objects/platform/cable_redundancy_state.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <gorvik_gui/dpi.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>

namespace NetworkRedundancyWidgetIds {

constexpr int offlineId = 4;
constexpr int loopCountId = 46;
constexpr int redundantLoopsId = 47;
constexpr int loopStatesChangedId = 49;
constexpr int loopStateFamily = 0x8000;

QString text(char const* source)
{
    // The lookup needs the same context as the QT_TRANSLATE_NOOP marks around the strings passed
    // in, or the translations are not found.
    return QCoreApplication::translate("NetworkRedundancyWidget", source);
}

} // namespace NetworkRedundancyWidgetIds

NetworkRedundancyWidget::NetworkRedundancyWidget(QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent)
    , m_layout(new QGridLayout(this))
    , m_applyAction(new QAction(this))
    , m_cancelAction(new QAction(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setColumnStretch(1, 1);
    m_applyAction->setIcon(Gorvik::getDpiScaledIcon(
        {QStringLiteral(":/icons/done_16x16.png"), QStringLiteral(":/icons/done_22x22.png")}));
    m_cancelAction->setIcon(Gorvik::getDpiScaledIcon(
        {QStringLiteral(":/icons/cancel_16x16.png"), QStringLiteral(":/icons/cancel_22x22.png")}));
    m_applyAction->setText(NetworkRedundancyWidgetIds::text(QT_TRANSLATE_NOOP("NetworkRedundancyWidget", "Apply")));
    m_cancelAction->setText(NetworkRedundancyWidgetIds::text(QT_TRANSLATE_NOOP("NetworkRedundancyWidget", "Cancel")));
    m_applyAction->setVisible(false);
    m_cancelAction->setVisible(false);
    connect(m_applyAction, &QAction::triggered, this, &NetworkRedundancyWidget::apply);
    connect(m_cancelAction, &QAction::triggered, this, &NetworkRedundancyWidget::cancel);
}

NetworkRedundancyWidget::~NetworkRedundancyWidget() = default;

void NetworkRedundancyWidget::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    m_configuration = configuration;
    refreshRowTexts();
}

QCheckBox* NetworkRedundancyWidget::checkBox(unsigned int loop) const
{
    // Null for a loop that has no row at the moment. The widgets belong to the rows, so a pointer
    // must not be kept across a change of the loop count.
    return loop < m_rows.size() ? m_rows[loop].first : nullptr;
}

QLabel* NetworkRedundancyWidget::statusLabel(unsigned int loop) const
{
    return loop < m_rows.size() ? m_rows[loop].second : nullptr;
}

unsigned int NetworkRedundancyWidget::modelMask() const
{
    return readModelValue<unsigned int>(NetworkRedundancyWidgetIds::redundantLoopsId, 0u);
}

void NetworkRedundancyWidget::onPropertyModelChange()
{
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    using namespace NetworkRedundancyWidgetIds;
    // The order matters: the offline state decides whether status texts are shown, and the rows
    // must exist before the mask can tick their boxes.
    for (int const id : {offlineId, loopCountId, redundantLoopsId, loopStatesChangedId})
        updatePropertyValue(id, model->value(id));
}

void NetworkRedundancyWidget::retranslate()
{
    m_applyAction->setText(NetworkRedundancyWidgetIds::text(QT_TRANSLATE_NOOP("NetworkRedundancyWidget", "Apply")));
    m_cancelAction->setText(NetworkRedundancyWidgetIds::text(QT_TRANSLATE_NOOP("NetworkRedundancyWidget", "Cancel")));
    refreshRowTexts();
    // The status texts are made from the model's values, so they are translated again by replaying
    // those values.
    onPropertyModelChange();
}

void NetworkRedundancyWidget::updatePropertyValue(int property, QVariant const& value)
{
    using namespace NetworkRedundancyWidgetIds;
    switch (property) {
    case offlineId:
        m_offline = value.toBool();
        break;
    case loopCountId:
        refreshWidgets(value.toUInt());
        break;
    case redundantLoopsId: {
        m_applyAction->setVisible(false);
        m_cancelAction->setVisible(false);
        unsigned int const mask = value.toUInt();
        m_pendingLoopMask = mask;
        for (unsigned int loop = 0; loop < m_rows.size(); ++loop) {
            QCheckBox* const box = m_rows[loop].first;
            // Without the block a box that changes would call setLoopEnabled, which writes back to
            // the model when offline, in the middle of taking over the model's own value.
            bool const blocked = box->blockSignals(true);
            // Mask 5 ticks loops 0 and 2. The limit comes first because shifting a 32-bit value by
            // 32 or more is undefined.
            box->setChecked(loop < 32 && ((mask >> loop) & 1u));
            box->blockSignals(blocked);
        }
        refreshRedundantLoopStatus(mask);
        break;
    }
    case loopStatesChangedId:
        refreshRedundantLoopStatus(modelMask());
        break;
    default:
        break;
    }
}

void NetworkRedundancyWidget::refreshWidgets(unsigned int count)
{
    // Rows are added and removed at the end only, so the rows that stay keep their index, their
    // place in the grid and the loop number captured by their connection.
    while (m_rows.size() > count) {
        delete m_rows.back().first;
        delete m_rows.back().second;
        m_rows.pop_back();
    }
    while (m_rows.size() < count) {
        unsigned int const loop = unsigned(m_rows.size());
        auto* const box = new QCheckBox(this);
        auto* const label = new QLabel(this);
        m_layout->addWidget(box, int(loop), 0);
        m_layout->addWidget(label, int(loop), 1);
        connect(box, &QCheckBox::toggled, this, [this, loop](bool on) { setLoopEnabled(loop, on); });
        // A new box starts unticked; the next value for redundantLoopsId gives it its state.
        m_rows.emplace_back(box, label);
    }
    m_loopCount = count;
    refreshRowTexts();
}

void NetworkRedundancyWidget::refreshRowTexts()
{
    // Without a configuration there are no names to give.
    PlatformDefinition const* const definition =
        m_configuration ? m_configuration->platformDefinition().get() : nullptr;
    for (unsigned int loop = 0; loop < m_rows.size(); ++loop) {
        QString text;
        if (definition) {
            bool const trunks = definition->getPlatform() == Platform::KV70;
            // Loop n joins the neighbours 2n and 2n + 1, so loop 1 names indices 2 and 3. Passing
            // both names to one arg call keeps a percent sign in the first from being taken for a
            // place marker.
            text = trunks ? NetworkRedundancyWidgetIds::text(QT_TRANSLATE_NOOP("NetworkRedundancyWidget", "Trunk %1 loops back to trunk %2"))
                                .arg(definition->getTrunkName(2 * loop), definition->getTrunkName(2 * loop + 1))
                          : NetworkRedundancyWidgetIds::text(QT_TRANSLATE_NOOP("NetworkRedundancyWidget", "Port %1 loops back to port %2"))
                                .arg(definition->getOutputName(2 * loop), definition->getOutputName(2 * loop + 1));
        }
        m_rows[loop].first->setText(text);
    }
}

void NetworkRedundancyWidget::setLoopEnabled(unsigned int loop, bool enabled)
{
    AbstractPropertyModel* const model = propertyModel();
    if (!model || loop >= 32)
        return;
    if (enabled)
        m_pendingLoopMask |= 1u << loop;
    else
        m_pendingLoopMask &= ~(1u << loop);
    if (m_offline) {
        model->setValue(NetworkRedundancyWidgetIds::redundantLoopsId, m_pendingLoopMask);
        return;
    }
    // Compared with the model rather than counted as a change: with model mask 1, ticking loop 1
    // gives 3 and shows the actions, and unticking it gives 1 again and hides them.
    bool const pending = m_pendingLoopMask != modelMask();
    m_applyAction->setVisible(pending);
    m_cancelAction->setVisible(pending);
}

void NetworkRedundancyWidget::apply()
{
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    // The model may ask the user, and this widget may be gone meanwhile.
    QPointer<NetworkRedundancyWidget> const self(this);
    // On success nothing more is done here; the boxes and actions settle when the model's new mask
    // arrives in updatePropertyValue.
    bool const accepted = model->setValue(NetworkRedundancyWidgetIds::redundantLoopsId, m_pendingLoopMask);
    // self is tested before any member is used, and the property model is asked for again because
    // it may have been taken away during the call. A refused mask puts the boxes back to the
    // model's state.
    if (!accepted && self && self->propertyModel())
        updatePropertyValue(NetworkRedundancyWidgetIds::redundantLoopsId, modelMask());
}

void NetworkRedundancyWidget::cancel()
{
    updatePropertyValue(NetworkRedundancyWidgetIds::redundantLoopsId, modelMask());
}

void NetworkRedundancyWidget::hideEvent(QHideEvent* event)
{
    // Hiding counts as Cancel, so ticks that were not applied do not wait unseen for the next time
    // the widget is shown.
    m_cancelAction->trigger();
    TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>::hideEvent(event);
}

void NetworkRedundancyWidget::refreshRedundantLoopStatus(unsigned int mask)
{
    QPalette error = palette();
    QPalette good = palette();
    // Set for all three groups, so that the colour stays the same when the window loses focus or
    // the label is disabled.
    for (QPalette::ColorGroup const group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        error.setColor(group, QPalette::WindowText, HalcyteColours::red);
        good.setColor(group, QPalette::WindowText, HalcyteColours::dullGreen);
    }
    for (unsigned int loop = 0; loop < m_rows.size(); ++loop) {
        QLabel* const label = m_rows[loop].second;
        if (m_offline) {
            label->clear();
            continue;
        }
        bool const enabled = loop < 32 && ((mask >> loop) & 1u);
        QVariant const value = propertyModel() ? propertyModel()->value(NetworkRedundancyWidgetIds::loopStateFamily
                                                                         | int(loop))
                                               : QVariant();
        // Stays empty when the model gives no value of this type or one without a reading.
        std::optional<int> state;
        if (value.canConvert<LoopCableRedundancyState>()) {
            LoopCableRedundancyState const read = value.value<LoopCableRedundancyState>();
            if (read)
                state = int(*read);
        }
        char const* text = nullptr;
        bool ok = false;
        if (!state || *state == 2 || *state == 3) {
            text = enabled ? QT_TRANSLATE_NOOP("NetworkRedundancyWidget", "Errors detected") : QT_TRANSLATE_NOOP("NetworkRedundancyWidget", "Loop detected");
        } else if (*state == 0) {
            text = enabled ? QT_TRANSLATE_NOOP("NetworkRedundancyWidget", "Loop OK") : QT_TRANSLATE_NOOP("NetworkRedundancyWidget", "Loop detected");
            ok = enabled;
        } else if (*state == 1) {
            text = enabled ? QT_TRANSLATE_NOOP("NetworkRedundancyWidget", "Loop not detected") : nullptr;
            ok = !enabled;
        } else {
            text = enabled ? QT_TRANSLATE_NOOP("NetworkRedundancyWidget", "Errors detected") : nullptr;
            ok = !enabled;
        }
        // A null text empties the label, and the colour chosen below then has nothing to show on.
        label->setText(text ? NetworkRedundancyWidgetIds::text(text) : QString());
        label->setPalette(ok ? good : error);
    }
}
