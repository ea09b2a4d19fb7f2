/*
 * Binds a form to two models: a property model edited in both directions and an item model that
 * feeds read-only labels. A user edit runs from a control's signal to a setter slot, which writes
 * to the property model. Values come back through updatePropertyValue, which fills the name field
 * and the time boxes with their signals blocked so that showing a value does not write it again.
 * Temperatures and fan speeds flow one way, matched to labels by parameter id and index, not by
 * row.
 */
#include "quib_properties_widget.h"

#include <widgets/style/halcyte_style.h>

#include <gorvik_widgets/sliders/gorvik_slider.h>
#include <gorvik_widgets/sliders/slider_spin_box_helper.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

// Keys for value and setValue on the property model; they must agree with the numbering that model
// uses.
enum QuibProperty {
    QuibNameProperty = 7,
    QuibBrightnessProperty = 8,
    QuibShowIdProperty = 9,
    QuibBlackoutProperty = 10,
    QuibLinkBlackoutProperty = 11,
};

constexpr unsigned int quibTemperatureParameter = 401;
constexpr unsigned int quibFanSpeedParameter = 13;
// Both roles are read from column 1 of the parameter model: the first tells the kind of reading,
// the second which label of that kind shows it.
constexpr int quibParameterIdRole = Qt::UserRole + 1;
constexpr int quibParameterIndexRole = Qt::UserRole + 2;

// The time choices of both combo boxes, in list order: minutes as data.
struct QuibTimeChoice {
    int minutes;
    char const* text;
};
// The texts are just marked for translation here; tr() looks them up when a box is filled or the
// language changes. Zero minutes is a real choice, so a missing value must be told apart by
// isValid, not by comparing with 0.
QuibTimeChoice const quibTimeChoices[] = {
    {1, QT_TRANSLATE_NOOP("QuibPropertiesWidget", "1 minute")},
    {5, QT_TRANSLATE_NOOP("QuibPropertiesWidget", "5 minute")},
    {15, QT_TRANSLATE_NOOP("QuibPropertiesWidget", "15 minute")},
    {0, QT_TRANSLATE_NOOP("QuibPropertiesWidget", "Never")},
};

// Selects the item whose minutes equal the value; none when none does or
// the value is invalid.
void showQuibTime(QComboBox* combo, QVariant const& value)
{
    // Without the blocker, selecting an item would run the connected slot and write the shown
    // value back to the model.
    QSignalBlocker const blocker(combo);
    int found = -1;
    // An invalid value would convert to 0 and wrongly select "Never". A valid 5 selects index 1,
    // while 10 matches no item and leaves the box blank at -1.
    if (value.isValid()) {
        unsigned int const minutes = value.toUInt();
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemData(i, Qt::UserRole).toUInt() == minutes) {
                found = i;
                break;
            }
        }
    }
    combo->setCurrentIndex(found);
}

} // namespace

// The slots are connected last, so setting the range and filling the boxes cannot reach the model.
QuibPropertiesWidget::QuibPropertiesWidget(QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::QuibPropertiesWidget>(parent)
{
    topLayout->setContentsMargins(0, 0, 0, 0);
    distributionUnitLabel->setProperty(HalcyteStyle::LabelStyleProperty, 1);
    for (QLabel* display : {mainboardTemperatureDisplay, copperPhyTemperatureDisplay, sfp1TemperatureDisplay,
                            sfp2TemperatureDisplay, fanADisplay, fanBDisplay})
        display->setProperty(HalcyteStyle::LabelStyleProperty, 2);
    screenBrightnessSpinBox->setSuffix(QStringLiteral("%"));
    m_brightness = new SliderSpinBoxHelper(screenBrightnessSlider, screenBrightnessSpinBox, this);
    m_brightness->setRange(Range<int>(0, 100));
    m_brightness->setPageStep(10);
    fillTimeCombo(showIdEdit);
    fillTimeCombo(blackoutEdit);

    connect(nameEdit, &QLineEdit::editingFinished, this, &QuibPropertiesWidget::setName);
    connect(m_brightness, &SliderSpinBoxHelper::valueChanged, this, &QuibPropertiesWidget::setScreenBrightness);
    connect(showIdEdit, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QuibPropertiesWidget::setShowIdTime);
    connect(blackoutEdit, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QuibPropertiesWidget::setBlackoutTime);
    connect(blackoutLinkEdit, &QCheckBox::stateChanged, this, &QuibPropertiesWidget::setBlackoutLinked);
}

QuibPropertiesWidget::~QuibPropertiesWidget()
{
    // The name field reports a finished edit when the focus leaves it while
    // the form is torn down.
    nameEdit->disconnect(this);
}

// Stores the minutes as item data, which all later lookups use, so the visible text can change
// freely. Ends with nothing selected, because adding the first item to an empty box would
// otherwise select it.
void QuibPropertiesWidget::fillTimeCombo(QComboBox* combo)
{
    QSignalBlocker const blocker(combo);
    for (QuibTimeChoice const& choice : quibTimeChoices)
        combo->addItem(tr(choice.text), choice.minutes);
    combo->setCurrentIndex(-1);
}

// Renames the items in place, found by their minutes, instead of refilling the box; this keeps the
// current selection.
void QuibPropertiesWidget::retextTimeCombo(QComboBox* combo)
{
    QSignalBlocker const blocker(combo);
    for (QuibTimeChoice const& choice : quibTimeChoices) {
        int const index = combo->findData(choice.minutes, Qt::UserRole);
        if (index >= 0)
            combo->setItemText(index, tr(choice.text));
    }
}

void QuibPropertiesWidget::setName()
{
    // The field reports a finished edit whenever it loses the focus; only a
    // typed change is an edit, or passing through the empty field of units
    // with different names would rename them all to nothing.
    if (!nameEdit->isModified())
        return;
    // Cleared before the write, so that a second editingFinished for the same text, such as Return
    // followed by loss of focus, is ignored.
    nameEdit->setModified(false);
    AbstractPropertyModel* const model = propertyModel();
    if (model && model->setValue(QuibNameProperty, nameEdit->text()))
        return;
    // When the model refuses the name, the field goes back to the model's value; with no model it
    // is emptied.
    updatePropertyValue(QuibNameProperty, model ? model->value(QuibNameProperty) : QVariant());
}

void QuibPropertiesWidget::setScreenBrightness(int value)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(QuibBrightnessProperty, value);
}

void QuibPropertiesWidget::setShowIdTime(int index)
{
    AbstractPropertyModel* const model = propertyModel();
    QVariant const minutes = showIdEdit->itemData(index, Qt::UserRole);
    // Clearing the selection gives index -1, whose data is invalid, so no write happens. Testing
    // the number instead would also drop "Never", which is 0.
    if (model && minutes.isValid())
        model->setValue(QuibShowIdProperty, minutes.toUInt());
}

void QuibPropertiesWidget::setBlackoutTime(int index)
{
    AbstractPropertyModel* const model = propertyModel();
    QVariant const minutes = blackoutEdit->itemData(index, Qt::UserRole);
    if (model && minutes.isValid())
        model->setValue(QuibBlackoutProperty, minutes.toUInt());
}

// Takes no argument from stateChanged; the model receives a plain bool read from the box.
void QuibPropertiesWidget::setBlackoutLinked()
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(QuibLinkBlackoutProperty, blackoutLinkEdit->isChecked());
}

// Shows one model value in its control. An invalid value means there is nothing definite to show,
// and ids without a control here are ignored.
void QuibPropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    switch (property) {
    case QuibNameProperty: {
        QSignalBlocker const blocker(nameEdit);
        nameEdit->setText(value.isValid() ? value.toString() : QString());
        break;
    }
    case QuibBrightnessProperty:
        // An invalid value is passed on as invalid, since toInt would turn it into 0, a brightness
        // that the range allows.
        updatePropertyControl(m_brightness, value.isValid() ? QVariant(value.toInt()) : QVariant());
        break;
    case QuibShowIdProperty:
        showQuibTime(showIdEdit, value);
        break;
    case QuibBlackoutProperty:
        showQuibTime(blackoutEdit, value);
        break;
    case QuibLinkBlackoutProperty:
        updatePropertyControl(blackoutLinkEdit, value);
        break;
    default:
        break;
    }
}

void QuibPropertiesWidget::onPropertyModelChange()
{
    refreshView();
}

void QuibPropertiesWidget::refreshView()
{
    AbstractPropertyModel* const model = propertyModel();
    // Without a model the controls keep what they last showed.
    if (!model)
        return;
    for (int property : {QuibNameProperty, QuibBrightnessProperty, QuibShowIdProperty, QuibBlackoutProperty,
                         QuibLinkBlackoutProperty})
        updatePropertyValue(property, model->value(property));
}

void QuibPropertiesWidget::retranslate()
{
    refreshView();
    retextTimeCombo(showIdEdit);
    retextTimeCombo(blackoutEdit);
}

// Switches the source of the label readings; null just detaches. The labels are not read here, so
// they keep their text until the new model reports a reset or a change.
void QuibPropertiesWidget::setParameterModel(QAbstractItemModel* model)
{
    // Drops the old model's connections first, or its later signals would still trigger refreshes,
    // and setting the same model twice would double them.
    if (m_parameterModel)
        m_parameterModel->disconnect(this);
    m_parameterModel = model;
    if (!model)
        return;
    connect(model, &QAbstractItemModel::modelReset, this, &QuibPropertiesWidget::onParameterValuesReset);
    connect(model, &QAbstractItemModel::dataChanged, this, &QuibPropertiesWidget::onParameterValueChanged);
}

void QuibPropertiesWidget::onParameterValuesReset()
{
    if (!m_parameterModel)
        return;
    int const rows = m_parameterModel->rowCount();
    // An empty model has no last row to pass, and the labels keep their old text.
    if (rows > 0)
        refreshParameters(0, rows - 1);
}

void QuibPropertiesWidget::onParameterValueChanged(QModelIndex const& topLeft, QModelIndex const& bottomRight)
{
    // Readings sit in column 1, so the changed range must include it: columns 0 to 2 pass, 2 to 3
    // do not.
    if (topLeft.column() <= 1 && bottomRight.column() >= 1)
        refreshParameters(topLeft.row(), bottomRight.row());
}

// Copies the display text of rows first to last, both included, into the matching labels. Rows
// with another id or an index outside the label array are skipped.
void QuibPropertiesWidget::refreshParameters(int first, int last)
{
    if (!m_parameterModel || last < first)
        return;
    for (int row = first; row <= last; ++row) {
        QModelIndex const index = m_parameterModel->index(row, 1);
        if (!index.isValid())
            continue;
        unsigned int const id = index.data(quibParameterIdRole).toUInt();
        unsigned int const which = index.data(quibParameterIndexRole).toUInt();
        QLabel* display = nullptr;
        if (id == quibTemperatureParameter) {
            QLabel* const temperatures[] = {mainboardTemperatureDisplay, copperPhyTemperatureDisplay,
                                            sfp1TemperatureDisplay, sfp2TemperatureDisplay};
            // The index is unsigned, so this one test bounds the array access; it must follow the
            // array's length. Index 2 picks the sfp1 label.
            if (which < 4)
                display = temperatures[which];
        } else if (id == quibFanSpeedParameter) {
            QLabel* const fans[] = {fanADisplay, fanBDisplay};
            if (which < 2)
                display = fans[which];
        }
        if (display)
            display->setText(index.data(Qt::DisplayRole).toString());
    }
}

int QuibPropertiesWidget::getLabelColumnWidth() const
{
    // Any row inside the grid would give the same column width. The result is meaningful once the
    // layout has been given its geometry.
    return topLayout->cellRect(1, 0).width();
}

void QuibPropertiesWidget::setLabelColumnWidth(int width)
{
    // Sets a lower bound, so wider labels can still stretch the column.
    topLayout->setColumnMinimumWidth(0, width);
}

// Links the editable controls into the focus chain between two optional neighbours. Returns the
// last widget of the chain, so a caller can pass it as the next call's starting point.
QWidget* QuibPropertiesWidget::setChildTabOrder(QWidget* before, QWidget* after)
{
    QWidget* const chain[] = {nameEdit, screenBrightnessSlider, screenBrightnessSpinBox, showIdEdit, blackoutEdit,
                              blackoutLinkEdit};
    QWidget* previous = before;
    for (QWidget* widget : chain) {
        // With no predecessor the first link is skipped and the chain starts at the name field.
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
    if (after) {
        setTabOrder(previous, after);
        return after;
    }
    return blackoutLinkEdit;
}
