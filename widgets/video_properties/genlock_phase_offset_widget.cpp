/*
 * Edits the genlock phase offset as nothing, an angle, a percentage, or whole lines and pixels. A
 * combo picks the type, and the type's value is also the index of the page shown beside it. Edits
 * run from a control through its slot to the bound model, and the model's values come back through
 * updatePropertyValue. The lines and pixels depend on the genlock raster size: it bounds both
 * boxes, and while it is unknown a notice takes their place.
 */
#include "genlock_phase_offset_widget.h"

#include <widgets/property_view/double_spin_box_with_fine_control.h>

#include <models/output/output_meta_types.h>
#include <models/output/output_property_model.h>

#include <gorvik_widgets/input/stepper_spin_box.h>
#include <gorvik_widgets/translation/enum_combo.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSize>
#include <QStackedWidget>

namespace GenlockPhaseOffsetWidgetParts {

constexpr int typeProperty = OutputPropertyModel::PhaseOffsetTypeProperty;
constexpr int angleProperty = OutputPropertyModel::PhaseOffsetDegreesProperty;
constexpr int fractionProperty = OutputPropertyModel::PhaseOffsetPercentProperty;
constexpr int linesProperty = OutputPropertyModel::PhaseOffsetLinesProperty;
constexpr int pixelsProperty = OutputPropertyModel::PhaseOffsetPixelsProperty;
constexpr int rasterProperty = OutputPropertyModel::GenlockRasterSizeProperty;

// Indices inside m_absolutePage, which setupTypeWidgets fills in this order.
constexpr int absoluteNotLockedPage = 0;
constexpr int absoluteEditPage = 1;

// Looks texts up under the widget's class name, which has to match the context in the translation
// files.
QString text(char const* source)
{
    return QCoreApplication::translate("GenlockPhaseOffsetWidget", source);
}

// A row of widgets without margins, ended by a stretch.
QHBoxLayout* makeRow(QWidget* on, std::initializer_list<QWidget*> widgets)
{
    // Giving the layout its widget installs it there, so a widget can be passed to makeRow just
    // once.
    auto* const row = new QHBoxLayout(on);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* const widget : widgets)
        row->addWidget(widget);
    row->addStretch(1);
    return row;
}

// Makes a box with a range symmetric around zero, from minus the limit to the limit, since an
// offset can go either way. Both limits in use are whole numbers, so rounding to the box's
// decimals does not change them.
DoubleSpinBoxWithFineControl* makeDecimalBox(QWidget* parent, QString const& suffix, double limit, int decimals)
{
    auto* const box = new DoubleSpinBoxWithFineControl(parent);
    box->setSuffix(suffix);
    box->setRange(-limit, limit);
    box->setDecimals(decimals);
    box->setSingleStep(1.0);
    // With tracking off, typing 120 reports 120 when the entry is finished, not 1 and 12 on the
    // way.
    box->setKeyboardTracking(false);
    return box;
}

StepperSpinBox* makeStepperBox(QWidget* parent)
{
    auto* const box = new StepperSpinBox(parent);
    box->setKeyboardTracking(false);
    return box;
}

} // namespace GenlockPhaseOffsetWidgetParts

GenlockPhaseOffsetWidget::GenlockPhaseOffsetWidget(QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent)
{
    setupWidgets();
    retranslate();
}

GenlockPhaseOffsetWidget::~GenlockPhaseOffsetWidget() = default;

// Builds the pages and leaves the connections to setupWidgets. The page for type None stays empty,
// and the page for Absolute is itself a stack that switches between the notice and the boxes.
void GenlockPhaseOffsetWidget::setupTypeWidgets()
{
    using namespace GenlockPhaseOffsetWidgetParts;
    m_pages = new QStackedWidget(this);

    m_nonePage = new QWidget(m_pages);

    auto* const anglePage = new QWidget(m_pages);
    m_angleBox = makeDecimalBox(anglePage, QStringLiteral("\u00b0"), 360.0, 6);
    makeRow(anglePage, {m_angleBox});

    auto* const fractionPage = new QWidget(m_pages);
    m_fractionBox = makeDecimalBox(fractionPage, QStringLiteral("%"), 100.0, 5);
    makeRow(fractionPage, {m_fractionBox});

    m_absolutePage = new QStackedWidget(m_pages);
    m_notLockedLabel = new QLabel(m_absolutePage);
    auto* const linesAndPixels = new QWidget(m_absolutePage);
    m_linesBox = makeStepperBox(linesAndPixels);
    m_linesLabel = new QLabel(linesAndPixels);
    m_pixelsBox = makeStepperBox(linesAndPixels);
    m_pixelsLabel = new QLabel(linesAndPixels);
    makeRow(linesAndPixels, {m_linesBox, m_linesLabel, m_pixelsBox, m_pixelsLabel});
    m_absolutePage->insertWidget(absoluteNotLockedPage, m_notLockedLabel);
    m_absolutePage->insertWidget(absoluteEditPage, linesAndPixels);

    // Page index = type value.
    m_pages->addWidget(m_nonePage);
    // Reordering these calls, or adding a type in the middle, would show the wrong editor, because
    // updateCurrentTypeWidget uses the type's value as the index.
    m_pages->addWidget(anglePage);
    m_pages->addWidget(fractionPage);
    m_pages->addWidget(m_absolutePage);
}

void GenlockPhaseOffsetWidget::setupWidgets()
{
    setupTypeWidgets();
    m_typeCombo = new QComboBox(this);
    // The order of this list matters too: updatePropertyValue selects an entry by the type's
    // numeric value.
    addEnumCombo(EnumCombo<PhaseOffsetType>::create(
        m_typeCombo,
        std::initializer_list<PhaseOffsetType>{PhaseOffsetType::None, PhaseOffsetType::Angle,
                                               PhaseOffsetType::Fraction, PhaseOffsetType::Absolute},
        &VideoCommon::toString));
    GenlockPhaseOffsetWidgetParts::makeRow(this, {m_typeCombo, m_pages});
    setTabOrder(m_typeCombo, m_pages);

    // The connections come last, so signals raised while the controls are being set up do not
    // reach the slots.
    connect(m_typeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &GenlockPhaseOffsetWidget::onTypeCurrentIndexChange);
    connect(m_angleBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &GenlockPhaseOffsetWidget::onAngleValueChange);
    connect(m_fractionBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &GenlockPhaseOffsetWidget::onFractionValueChange);
    connect(m_linesBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &GenlockPhaseOffsetWidget::onAbsoluteLinesValueChange);
    connect(m_pixelsBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &GenlockPhaseOffsetWidget::onAbsolutePixelsValueChange);
    // Both stepper boxes have two routes to the model: valueChanged carries the new value,
    // valueStepped a number of steps.
    connect(m_linesBox, &StepperSpinBox::valueStepped, this, &GenlockPhaseOffsetWidget::onAbsoluteLinesValueStep);
    connect(m_pixelsBox, &StepperSpinBox::valueStepped, this, &GenlockPhaseOffsetWidget::onAbsolutePixelsValueStep);
}

// Without a model the edit is dropped.
void GenlockPhaseOffsetWidget::send(int property, QVariant const& value)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(property, value);
}

void GenlockPhaseOffsetWidget::onTypeCurrentIndexChange(int index)
{
    // Sends the type stored with the entry, not the entry's position.
    send(GenlockPhaseOffsetWidgetParts::typeProperty, m_typeCombo->itemData(index, Qt::UserRole));
}

void GenlockPhaseOffsetWidget::onAngleValueChange(double value)
{
    send(GenlockPhaseOffsetWidgetParts::angleProperty, value);
}

void GenlockPhaseOffsetWidget::onFractionValueChange(double value)
{
    send(GenlockPhaseOffsetWidgetParts::fractionProperty, value);
}

void GenlockPhaseOffsetWidget::onAbsoluteLinesValueChange(int value)
{
    send(GenlockPhaseOffsetWidgetParts::linesProperty, value);
}

void GenlockPhaseOffsetWidget::onAbsolutePixelsValueChange(int value)
{
    send(GenlockPhaseOffsetWidgetParts::pixelsProperty, value);
}

// Hands the step on as a relative change, so the model works out the resulting offset. The step is
// passed as it is, without being limited to the box's range.
void GenlockPhaseOffsetWidget::onAbsoluteLinesValueStep(int steps)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->offsetValue(GenlockPhaseOffsetWidgetParts::linesProperty, steps);
}

void GenlockPhaseOffsetWidget::onAbsolutePixelsValueStep(int steps)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->offsetValue(GenlockPhaseOffsetWidgetParts::pixelsProperty, steps);
}

// Shows the editor of the given type. The inner stack is set only for Absolute, before its page
// comes up; for other types it keeps its state, which does no harm because switching to Absolute
// passes through here again.
void GenlockPhaseOffsetWidget::updateCurrentTypeWidget(PhaseOffsetType type, bool rasterKnown) const
{
    using namespace GenlockPhaseOffsetWidgetParts;
    if (type == PhaseOffsetType::Absolute)
        m_absolutePage->setCurrentIndex(rasterKnown ? absoluteEditPage : absoluteNotLockedPage);
    int const page = int(type);
    // A type without a page leaves the current page showing.
    if (page >= 0 && page < m_pages->count())
        m_pages->setCurrentIndex(page);
}

// Bounds the lines by the raster height and the pixels by what is left of one line. The pixel
// range depends on the current count of lines, so it has to be worked out again whenever the lines
// or the raster change.
void GenlockPhaseOffsetWidget::updateAbsoluteEditRanges(QSize const& raster, int lines) const
{
    int const width = raster.width();
    int const height = raster.height();
    // setRange clamps the current value and would emit valueChanged for it; without the blockers
    // that clamped value would be sent to the model as if the user had entered it.
    QSignalBlocker const linesBlocker(m_linesBox);
    QSignalBlocker const pixelsBlocker(m_pixelsBox);
    m_linesBox->setRange(-height, height);
    // Lines and pixels of one offset share its sign.
    int const minimum = -height < lines && lines <= 0 ? 1 - width : 0;
    // For a raster of 1920 by 1080, 0 lines allow -1919 to 1919 pixels, 5 lines allow 0 to 1919,
    // and -5 lines allow -1919 to 0. At 1080 or -1080 lines the offset is already a full frame, so
    // both bounds are 0.
    int const maximum = 0 <= lines && lines < height ? width - 1 : 0;
    m_pixelsBox->setRange(minimum, maximum);
}

void GenlockPhaseOffsetWidget::updatePropertyValue(int property, QVariant const& value)
{
    using namespace GenlockPhaseOffsetWidgetParts;
    AbstractPropertyModel* const model = propertyModel();
    switch (property) {
    case typeProperty: {
        PhaseOffsetType const type = OutputMetaTypes::enumFrom<PhaseOffsetType>(value);
        {
            // Keeps the model's own type from being sent back to it through
            // onTypeCurrentIndexChange.
            QSignalBlocker const blocker(m_typeCombo);
            m_typeCombo->setCurrentIndex(int(type));
        }
        // The raster's validity is asked for here because this notification carries only the type.
        updateCurrentTypeWidget(type, model && model->value(rasterProperty).isValid());
        break;
    }
    case angleProperty:
        updatePropertyControl(m_angleBox, value);
        break;
    case fractionProperty:
        updatePropertyControl(m_fractionBox, value);
        break;
    case pixelsProperty:
        updatePropertyControl(m_pixelsBox, value);
        break;
    case linesProperty: {
        // The ranges first, so that the box does not clamp the new count of
        // lines to the old ones.
        QVariant const raster = model ? model->value(rasterProperty) : QVariant();
        QSize const size = raster.canConvert<QSize>() ? raster.toSize() : QSize(-1, -1);
        updateAbsoluteEditRanges(size, value.toInt());
        updatePropertyControl(m_linesBox, value);
        break;
    }
    case rasterProperty: {
        // The reverse of the type case: the raster is the new value, while type and lines are read
        // from the model. The page and the ranges both follow the raster, so both are renewed.
        PhaseOffsetType const type = model ? OutputMetaTypes::enumFrom<PhaseOffsetType>(model->value(typeProperty))
                                           : PhaseOffsetType::None;
        updateCurrentTypeWidget(type, value.isValid());
        int const lines = model ? model->value(linesProperty).toInt() : 0;
        updateAbsoluteEditRanges(value.isValid() ? value.toSize() : QSize(-1, -1), lines);
        break;
    }
    default:
        break;
    }
}

// Handles lines and pixels only; flags of the other properties leave their controls unchanged.
void GenlockPhaseOffsetWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    bool const editable = flags.testFlag(AbstractPropertyModel::Editable);
    if (property == GenlockPhaseOffsetWidgetParts::linesProperty)
        m_linesBox->setEnabled(editable);
    else if (property == GenlockPhaseOffsetWidgetParts::pixelsProperty)
        m_pixelsBox->setEnabled(editable);
}

void GenlockPhaseOffsetWidget::onPropertyModelChange()
{
    using namespace GenlockPhaseOffsetWidgetParts;
    AbstractPropertyModel* const model = propertyModel();
    // Lines come before pixels because the lines case sets the pixel range; the other way round, a
    // pixel value could be clamped to the old range. The raster needs no entry, since the type and
    // lines cases read it themselves.
    for (int property : {typeProperty, angleProperty, fractionProperty, linesProperty, pixelsProperty})
        updatePropertyValue(property, model ? model->value(property) : QVariant());
    for (int property : {linesProperty, pixelsProperty})
        updatePropertyFlags(property, model ? model->flags(property) : AbstractPropertyModel::Flags());
}

// Only the labels are set here: the degree and percent signs are suffixes given once when the
// boxes are made.
void GenlockPhaseOffsetWidget::retranslate()
{
    m_linesLabel->setText(GenlockPhaseOffsetWidgetParts::text("lines"));
    m_pixelsLabel->setText(GenlockPhaseOffsetWidgetParts::text("pixels"));
    m_notLockedLabel->setText(GenlockPhaseOffsetWidgetParts::text("Not locked"));
}
