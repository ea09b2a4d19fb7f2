/*
 * Ties one spin box to one model property in both directions. A finished edit goes out through
 * setValue, and a model value comes in through updatePropertyValue. Single changes and the full
 * re-read in refreshView take the same two update methods, so both show alike. The form has to
 * exist before the spin box is set up.
 */
#include "blackout_properties_widget.h"

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSignalBlocker>

namespace {

// The one id this code sends or reads itself; other ids only pass through to the base.
constexpr int blackoutFadeTimeId = 4;

} // namespace

BlackoutPropertiesWidget::BlackoutPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                                   QWidget* parent)
    : StackingPropertiesWidgetContainer(parent)
{
    setupUiPayload<Ui::BlackoutPropertiesWidget>(*this);
    blackoutFadeTimeSpinBox->setSuffix(QCoreApplication::translate("BlackoutPropertiesWidget", "s"));
    blackoutFadeTimeSpinBox->setDecimals(1);
    blackoutFadeTimeSpinBox->setMinimum(0.0);
    blackoutFadeTimeSpinBox->setMaximum(10.0);
    blackoutFadeTimeSpinBox->setSingleStep(0.1);
    QObject::connect(blackoutFadeTimeSpinBox, &QDoubleSpinBox::editingFinished, this, [this] {
        // The model is looked up at each edit, so a later replacement is used, and without a model
        // the edit is dropped.
        if (AbstractPropertyModel* const model = propertyModel())
            model->setValue(blackoutFadeTimeId, blackoutFadeTimeSpinBox->value());
    });
    // Without a configuration the model is null; refreshView then returns early.
    setPropertyModel(configuration ? configuration->getPropertyModel(PropertyId::Blackout) : nullptr);
}

BlackoutPropertiesWidget::~BlackoutPropertiesWidget()
{
    // Destroying the form moves the focus, and the spin box losing it would
    // send; by then this panel is no longer one.
    QObject::disconnect(blackoutFadeTimeSpinBox, nullptr, this, nullptr);
}

void BlackoutPropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    StackingPropertiesWidgetContainer::updatePropertyValue(property, value);
    if (property != blackoutFadeTimeId)
        return;
    QSignalBlocker const blocker(blackoutFadeTimeSpinBox);
    // The float 2.3 widens to about 2.29999995, which the box's single decimal rounds back to 2.3.
    // A value that is not a number gives 0.0.
    blackoutFadeTimeSpinBox->setValue(double(value.toFloat()));
}

void BlackoutPropertiesWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    if (property != blackoutFadeTimeId)
        return;
    // Label and box follow the same flag, so neither is left alone in the row.
    bool const visible = flags & AbstractPropertyModel::Visible;
    blackoutFadeTimeLabel->setVisible(visible);
    blackoutFadeTimeSpinBox->setVisible(visible);
}

int BlackoutPropertiesWidget::toggleActionId() const
{
    return 0;
}

void BlackoutPropertiesWidget::refreshView()
{
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    updatePropertyValue(blackoutFadeTimeId, model->value(blackoutFadeTimeId));
    updatePropertyFlags(blackoutFadeTimeId, model->flags(blackoutFadeTimeId));
}
