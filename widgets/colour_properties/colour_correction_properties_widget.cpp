/*
 * Connects the form's 14 rows to the property model and the preset editor. An edit passes through
 * m_valueMapper, which turns the control into its property number, and on to the model;
 * updatePropertyValue carries values the other way with the control's signals blocked. Resets do
 * not write to the model here but call the preset editor. Rows, controls and properties are tied
 * by one formula, firstProperty + 3 * row + column, which the constructor applies and control()
 * inverts.
 */
#include "colour_correction_properties_widget.h"

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <appengine/halcyte_app_engine.h>
#include <models/presets/preset_editor.h>

#include <models/colour_stages/colour_correction_property_model.h>

#include <halcyte_objects/colour_processing/colour_correction.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/input/drag_val_widget.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QSignalBlocker>
#include <QSignalMapper>
#include <QToolButton>

namespace ColourCorrectionPanelIds {

// The range must hold three consecutive properties for each row, in row order: 14 rows take 42
// numbers, 4 to 45.
constexpr int firstProperty = ColourCorrectionPropertyModel::FirstOffsetProperty;
constexpr int lastProperty = ColourCorrectionPropertyModel::LastProperty;
constexpr int resetAction = ColourCorrectionPropertyModel::ResetAction;

// Pairs the whole-number limit a control works in with the limit it shows. Both ranges are
// symmetric about 0, so a raw 255 on the percent scale reads as 25.5.
struct ControlScale {
    int rawLimit;
    double shownLimit;
    char16_t suffix;
};

// Offsets, saturation and brightness in tenths of a percent; hue in tenths
// of a degree.
constexpr ControlScale percentScale{1000, 100.0, u'%'};
constexpr ControlScale hueScale{1800, 180.0, u'\u00b0'};

// Uses the same translation context as the form's own texts, so both find their strings in one
// place.
QString panelText(char const* text)
{
    return QCoreApplication::translate("ColourCorrectionPropertiesWidget", text);
}

} // namespace ColourCorrectionPanelIds

// The form is set up first because everything after it works on the widgets it creates. The model
// is attached only once ranges, mappings and connections are in place, so a value it delivers
// meets a finished control. Without a configuration the panel is still built, but edits and resets
// do nothing.
ColourCorrectionPropertiesWidget::ColourCorrectionPropertiesWidget(
    std::shared_ptr<PlatformConfiguration> const& configuration, QWidget* parent)
    : StackingPropertiesWidgetContainer(parent)
    , m_engine(configuration ? &configuration->engine() : nullptr)
{
    using namespace ColourCorrectionPanelIds;
    setupUiPayload<Ui::ColourCorrectionPropertiesWidget>(*this);

    gridLayout->setColumnStretch(0, 0);
    gridLayout->setColumnStretch(1, 0);
    // The three control columns share the spare width equally; swatches, names and reset buttons
    // keep their natural width.
    for (int column = 2; column <= 4; ++column)
        gridLayout->setColumnStretch(column, 1);
    gridLayout->setVerticalSpacing(1);

    int const swatchSize = int(Gorvik::dpiScaled(16));
    for (int index = 0; index < rowCount; ++index) {
        // Sector hues are 30 degrees apart: row 2 (red) has hue 0, row 3 (orange) 30 and row 13
        // (crimson) 330.
        QColor const colour = index == 0   ? QColor(Qt::white)
                              : index == 1 ? QColor(Qt::black)
                                           : QColor::fromHsv((index - 2) * 30, 255, 255, 255);
        QLabel* const blob = rows[std::size_t(index)].blob;
        // Without this the label would not paint the Window brush set below, and the swatch would
        // stay invisible.
        blob->setAutoFillBackground(true);
        QPalette palette = blob->palette();
        palette.setBrush(QPalette::All, QPalette::Window, colour);
        blob->setPalette(palette);
        blob->setFixedSize(swatchSize, swatchSize);
    }

    QIcon const resetIcon = Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/reset_to_defaults_16x16.png")});

    // The mappers turn signals from many senders into one call with a number. Points and sectors
    // need separate reset mappers because their numbers overlap: 0 is white in one and red in the
    // other.
    m_valueMapper = new QSignalMapper(this);
    m_colourResetMapper = new QSignalMapper(this);
    m_rgbResetMapper = new QSignalMapper(this);
    connect(m_valueMapper, &QSignalMapper::mappedInt, this, &ColourCorrectionPropertiesWidget::onDragValChanged);
    connect(m_colourResetMapper, &QSignalMapper::mappedInt, this,
            &ColourCorrectionPropertiesWidget::onResetColourButtonClicked);
    connect(m_rgbResetMapper, &QSignalMapper::mappedInt, this,
            &ColourCorrectionPropertiesWidget::onResetRgbButtonClicked);

    QWidget* previous = nullptr;
    for (int index = 0; index < rowCount; ++index) {
        Row const& row = rows[std::size_t(index)];
        bool const point = index < 2;
        for (std::size_t k = 0; k < 3; ++k) {
            // Only the first control of a sector row is a hue; the other controls are percentages.
            ControlScale const& scale = (!point && k == 0) ? hueScale : percentScale;
            DragValWidget* const control = row.controls[k];
            control->setRange(Range<int>(-scale.rawLimit, scale.rawLimit),
                              Range<double>(-scale.shownLimit, scale.shownLimit));
            control->setDecimals(1);
            control->setSuffix(QString(QChar(scale.suffix)));
            control->setFlag(DragValWidget::ShowPositiveSign, true);
            // One edit per typed value, not one per keystroke.
            control->setFlag(DragValWidget::CommitWhileTyping, false);
            connect(control, &DragValWidget::valueChanged, m_valueMapper, qOverload<>(&QSignalMapper::map));
            // The saturation of red, row 2 and k 1, becomes 4 + 6 + 1 = 11.
            m_valueMapper->setMapping(control, firstProperty + 3 * index + int(k));
            // Tab moves through a row's three controls, then its reset button, then on to the next
            // row. Only the very first control has no predecessor.
            if (previous)
                setTabOrder(previous, control);
            previous = control;
        }
        row.reset->setIcon(resetIcon);
        row.reset->setAutoRaise(true);
        QSignalMapper* const resetMapper = point ? m_rgbResetMapper : m_colourResetMapper;
        connect(row.reset, &QToolButton::clicked, resetMapper, qOverload<>(&QSignalMapper::map));
        // The number is later cast to a Component for the points or a Colour for the sectors, so
        // those enumerations must follow the row order: crimson, row 13, is sent as 11.
        resetMapper->setMapping(row.reset, point ? index : index - 2);
        setTabOrder(previous, row.reset);
        previous = row.reset;
    }

    setPropertyModel(configuration ? configuration->getPropertyModel(PropertyId::ColourCorrection) : nullptr);
    if (AbstractPropertyModel* const model = propertyModel()) {
        if (QAction* const reset = model->action(resetAction))
            addAction(reset);
    }
    // Gives the reset buttons their first tooltips, which the form's setup leaves out.
    retranslate();
}

ColourCorrectionPropertiesWidget::~ColourCorrectionPropertiesWidget() = default;

// Inverts the mapping made in the constructor: property 11 has offset 7, so it is control 1 of row
// 2. The range check keeps the array index inside the rows.
DragValWidget* ColourCorrectionPropertiesWidget::control(int property) const
{
    using namespace ColourCorrectionPanelIds;
    if (property < firstProperty || property > lastProperty)
        return nullptr;
    int const offset = property - firstProperty;
    return rows[std::size_t(offset / 3)].controls[std::size_t(offset % 3)];
}

// The mapper passes only the property number, so the control is looked up from it again and its
// current value read.
void ColourCorrectionPropertiesWidget::onDragValChanged(int property)
{
    auto* const control = qobject_cast<DragValWidget*>(m_valueMapper->mapping(property));
    AbstractPropertyModel* const model = propertyModel();
    if (!control || !model)
        return;
    model->setValue(property, QVariant(control->value()));
}

void ColourCorrectionPropertiesWidget::onResetColourButtonClicked(int colour)
{
    if (m_engine && m_engine->presetEditor)
        m_engine->presetEditor->resetColourCorrectionColourToDefaults(ColourCorrection::Colour(colour));
}

void ColourCorrectionPropertiesWidget::onResetRgbButtonClicked(int component)
{
    if (m_engine && m_engine->presetEditor)
        m_engine->presetEditor->resetColourCorrectionRgbOffsetsToDefaults(ColourCorrection::Component(component));
}

// An invalid value leaves the control as it was, and a property without a control gets only the
// base class's handling.
void ColourCorrectionPropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    StackingPropertiesWidgetContainer::updatePropertyValue(property, value);
    DragValWidget* const target = control(property);
    if (!target || !value.isValid())
        return;
    // Otherwise setting the control would emit valueChanged and send the value back to the model
    // as if the user had edited it.
    QSignalBlocker const blocker(target);
    target->setValue(value.toInt());
}

// The row name is translated first and then put into the translated sentence, so both parts follow
// a language change.
void ColourCorrectionPropertiesWidget::retranslate()
{
    StackingPropertiesWidgetContainer::retranslate();
    for (int index = 0; index < rowCount; ++index)
        rows[std::size_t(index)].reset->setToolTip(
            ColourCorrectionPanelIds::panelText("Reset %1 to defaults").arg(rowName(index)));
}

int ColourCorrectionPropertiesWidget::toggleActionId() const
{
    return 0;
}

// Pushes each control's value through updatePropertyValue, so a refresh never counts as an edit.
// The model is fetched anew on every pass, and the loop ends if there is none.
void ColourCorrectionPropertiesWidget::refreshView()
{
    using namespace ColourCorrectionPanelIds;
    for (int property = firstProperty; property <= lastProperty; ++property) {
        AbstractPropertyModel* const model = propertyModel();
        if (!model)
            return;
        updatePropertyValue(property, model->value(property));
    }
}
