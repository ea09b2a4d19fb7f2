/*
 * Ties the curve chooser and the curve view to one property, the current curve. A choice in the
 * combo box is only written to the model; the box and the view are both set from the property's
 * value in updatePropertyValue, which keeps them on the same curve. Disabling the stacked widgets
 * writes "no curve" to that property, and enabling them writes white.
 */
#include "colour_curves_properties_widget.h"

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <models/colour_stages/colour_curve_model.h>

#include <gorvik_widgets/views/curve_view.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QSignalBlocker>
#include <QToolButton>

namespace ColourCurvesPanelIds {

constexpr int currentCurve = 4;
constexpr int resetAction = 1;
constexpr int resetCurrentAction = 2;
constexpr int choosableCurves = 4;

// The index is used directly and must be 0 to 3; retranslate keeps within that range. The order is
// that of the combo box items, whose index is the value written to the model.
QString curveName(int index)
{
    char const* const names[choosableCurves] = {QT_TRANSLATE_NOOP("ColourCurvesPropertiesWidget", "White"),
                                                QT_TRANSLATE_NOOP("ColourCurvesPropertiesWidget", "Red"),
                                                QT_TRANSLATE_NOOP("ColourCurvesPropertiesWidget", "Green"),
                                                QT_TRANSLATE_NOOP("ColourCurvesPropertiesWidget", "Blue")};
    return QCoreApplication::translate("ColourCurvesPropertiesWidget", names[index]);
}

} // namespace ColourCurvesPanelIds

ColourCurvesPropertiesWidget::ColourCurvesPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                                           QWidget* parent)
    : StackingPropertiesWidgetContainer(parent)
{
    setupUiPayload<Ui::ColourCurvesPropertiesWidget>(*this);
    // The items start out empty because retranslate only renames existing ones; it is called at
    // the end of the constructor.
    for (int index = 0; index < ColourCurvesPanelIds::choosableCurves; ++index)
        curveEdit->addItem(QString());
    resetCurrentButton->setAutoRaise(true);
    curveView->setModel(configuration ? configuration->getColourCurveModel() : nullptr);
    curveView->setCursorLabelVisible(true);
    // activated is emitted for a choice by the user, not for setCurrentIndex, so showing a value
    // from the model does not write it back.
    connect(curveEdit, qOverload<int>(&QComboBox::activated), this, &ColourCurvesPropertiesWidget::setCurrentCurve);

    setPropertyModel(configuration ? configuration->getPropertyModel(PropertyId::ColourCurves) : nullptr);
    if (AbstractPropertyModel* const model = propertyModel()) {
        if (QAction* const reset = model->action(ColourCurvesPanelIds::resetAction))
            addAction(reset);
    }
    retranslate();
}

ColourCurvesPropertiesWidget::~ColourCurvesPropertiesWidget() = default;

// Changes neither the box nor the view itself; without a model the choice goes nowhere.
void ColourCurvesPropertiesWidget::setCurrentCurve(int index)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(ColourCurvesPanelIds::currentCurve, QVariant(index));
}

void ColourCurvesPropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    StackingPropertiesWidgetContainer::updatePropertyValue(property, value);
    if (property != ColourCurvesPanelIds::currentCurve)
        return;
    // Read as unsigned so that "no curve" becomes a very large number and fails the range check
    // below: 2 selects green, while 4294967295 gives -1, an empty box. An invalid value reads as
    // 0, white.
    uint const index = value.toUInt();
    {
        QSignalBlocker const blocker(curveEdit);
        // No curve (all bits set) or one that cannot be chosen here shows no item.
        curveEdit->setCurrentIndex(index < uint(curveEdit->count()) ? int(index) : -1);
    }
    // The view gets the index as it came, including one for which the box shows no item.
    curveView->setCurrentCurveIndex(index);
}

void ColourCurvesPropertiesWidget::retranslate()
{
    StackingPropertiesWidgetContainer::retranslate();
    // Bounded by the items present as well as by the names, so it does no harm while the box is
    // still empty.
    for (int index = 0; index < curveEdit->count() && index < ColourCurvesPanelIds::choosableCurves; ++index)
        curveEdit->setItemText(index, ColourCurvesPanelIds::curveName(index));
}

int ColourCurvesPropertiesWidget::toggleActionId() const
{
    return 0;
}

void ColourCurvesPropertiesWidget::refreshView()
{
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    // The button takes its text, icon and enabled state from the action and triggers it when
    // clicked, so it needs no connection of its own.
    if (QAction* const reset = model->action(ColourCurvesPanelIds::resetCurrentAction))
        resetCurrentButton->setDefaultAction(reset);
    updatePropertyValue(ColourCurvesPanelIds::currentCurve, model->value(ColourCurvesPanelIds::currentCurve));
}

// The value written is uint(enabled) - 1u: true gives 0, the white curve, and false wraps round to
// all bits set, no curve. Without a model only the form's state changes.
void ColourCurvesPropertiesWidget::setStackedWidgetsEnabled(bool enabled)
{
    QWidget* const form = payload();
    if (!form)
        return;
    // A call that asks for the state the form already has stops here, so enabling it twice does
    // not throw the user's chosen curve back to white.
    bool const formEnabled = !form->testAttribute(Qt::WA_Disabled);
    if (formEnabled == enabled)
        return;
    // No curve is edited while the leader drives the curves; white again after.
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(ColourCurvesPanelIds::currentCurve, QVariant(uint(enabled) - 1u));
    form->setEnabled(enabled);
}
