/*
 * Shows and edits three properties of the fallback frame model: enabled, frame and active. User
 * input goes to the model through setValue, and values come back through updatePropertyValue,
 * which sets the check box and the picked frame with their signals blocked so that showing a value
 * does not write it again. refreshView pulls all three at once after a model change. Without a
 * model nothing is refreshed and edits are dropped.
 */
#include "fallback_frame_properties_widget.h"

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <widgets/frame_store/frame_picker_button.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpacerItem>

namespace {

constexpr int fallbackEnabledId = 4;
constexpr int fallbackFrameId = 5;
constexpr int fallbackActiveId = 6;
constexpr unsigned int fallbackNoFrame = 0xFFFFFFFF;

} // namespace

FallbackFramePropertiesWidget::FallbackFramePropertiesWidget(
    std::shared_ptr<PlatformConfiguration> const& configuration, QWidget* parent)
    : TranslatableWidget(parent)
{
    auto* const layout = new QGridLayout(this);
    m_enableLabel = new QLabel(this);
    m_enableEdit = new QCheckBox(this);
    // Stays disabled until updatePropertyValue is given a real frame.
    m_enableEdit->setEnabled(false);
    m_activeDisplay = new QLabel(this);
    m_activeDisplay->setVisible(false);
    m_frameLabel = new QLabel(this);
    m_frameLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_framePicker = new FramePickerButton(this);
    m_framePicker->setFrameStoreModel(configuration ? configuration->frameModels().frameStoreModel() : nullptr);
    layout->addWidget(m_enableLabel, 0, 0);
    layout->addWidget(m_enableEdit, 0, 1);
    layout->addWidget(m_activeDisplay, 0, 2);
    layout->addWidget(m_frameLabel, 1, 0);
    layout->addWidget(m_framePicker, 1, 1, 1, 2);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);

    // Binding comes after the controls are made, because the refresh that follows a model change
    // writes to them.
    setPropertyModel(configuration ? configuration->getPropertyModel(PropertyId::FallbackFrame) : nullptr);
    // The model is looked up at each change and not captured, so this connection still holds after
    // rebinding.
    connect(m_enableEdit, &QCheckBox::stateChanged, this, [this](int state) {
        if (AbstractPropertyModel* const model = propertyModel())
            model->setValue(fallbackEnabledId, state != Qt::Unchecked);
    });
    connect(m_framePicker, &FramePickerButton::frameSelected, this, &FallbackFramePropertiesWidget::selectFrame);
}

FallbackFramePropertiesWidget::~FallbackFramePropertiesWidget() = default;

void FallbackFramePropertiesWidget::selectFrame(unsigned int frame)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(fallbackFrameId, QVariant(uint(frame)));
}

void FallbackFramePropertiesWidget::refreshView()
{
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    for (int property : {fallbackEnabledId, fallbackFrameId, fallbackActiveId})
        updatePropertyValue(property, model->value(property));
}

void FallbackFramePropertiesWidget::onPropertyModelChange()
{
    refreshView();
}

void FallbackFramePropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    switch (property) {
    case fallbackEnabledId: {
        m_framePicker->setFrameEnabled(value.toBool());
        QSignalBlocker const blocker(m_enableEdit);
        m_enableEdit->setChecked(value.toBool());
        break;
    }
    case fallbackFrameId: {
        unsigned int const frame = value.toUInt();
        {
            QSignalBlocker const blocker(m_framePicker);
            // The model's number for no frame becomes an empty optional: 7 reaches the picker as
            // frame 7, 0xFFFFFFFF as nullopt.
            m_framePicker->setFrame(frame == fallbackNoFrame ? std::nullopt : std::optional<FrameId>(frame));
        }
        // Losing the frame only disables the box; its tick is left as it was, since that belongs
        // to the enabled property.
        m_enableEdit->setEnabled(frame != fallbackNoFrame);
        break;
    }
    case fallbackActiveId:
        m_activeDisplay->setVisible(value.toBool());
        break;
    default:
        break;
    }
}

void FallbackFramePropertiesWidget::retranslate()
{
    m_enableLabel->setText(tr("Enable"));
    m_activeDisplay->setText(tr("Fallback active"));
    m_frameLabel->setText(tr("Frame"));
}
