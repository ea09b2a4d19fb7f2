/*
 * Shows and edits the colour targets of a property model, with ids 4 to 17 for types, coordinates
 * and white temperature. Edits go out through send; values and flags come in through
 * updatePropertyValue and updatePropertyFlags, which refreshView runs for all ids when the model
 * changes. Incoming values are shown with the editors' signals blocked, so they are not written
 * back. The type lists live in two item models filled by setTargetsTypes, which has to happen
 * before a type can be found and shown.
 */
#include "gravisk_targets_widget.h"

#include "targets_type_filter_model.h"

#include <halcyte_objects/gravisk/gravisk_texts.h>

#include <gorvik_widgets/input/drag_val_widget.h>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardItemModel>

#include <cmath>

namespace GraviskTargetsIds {

// The ids must stay consecutive and in this order: refreshView loops from the first to the last,
// and updatePropertyFlags turns an id into an array index.
constexpr int targetsType = 4;
constexpr int redType = 5;
constexpr int redX = 6;
constexpr int redY = 7;
constexpr int greenType = 8;
constexpr int greenX = 9;
constexpr int greenY = 10;
constexpr int blueType = 11;
constexpr int blueX = 12;
constexpr int blueY = 13;
constexpr int whiteType = 14;
constexpr int whiteX = 15;
constexpr int whiteY = 16;
constexpr int whiteTemperature = 17;
constexpr int visibleBit = 2;
constexpr int enabledBit = 1;
// Editor integers are 1/10000 of a chromaticity coordinate.
constexpr double chromaticityScale = 10000.0;

} // namespace GraviskTargetsIds

GraviskTargetsWidget::GraviskTargetsWidget(QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::GraviskTargetsWidget>(parent)
{
    createModels();
    setupWidget();
}

GraviskTargetsWidget::~GraviskTargetsWidget() = default;

void GraviskTargetsWidget::createModels()
{
    m_rgbTypes = new QStandardItemModel(0, 1, this);
    m_whiteTypes = new QStandardItemModel(0, 1, this);
    m_rgbFilter = new TargetsTypeFilterModel(this);
    m_rgbFilter->setSourceModel(m_rgbTypes);
    m_whiteFilter = new TargetsTypeFilterModel(this);
    m_whiteFilter->setSourceModel(m_whiteTypes);
}

void GraviskTargetsWidget::setupWidget()
{
    using namespace GraviskTargetsIds;
    // The overall choice uses the list itself and the three primaries share a filter over it, so
    // switching the filter never changes what the overall choice offers.
    targetsTypeEdit->setModel(m_rgbTypes);
    for (QComboBox* combo : {redTargetTypeEdit, greenTargetTypeEdit, blueTargetTypeEdit})
        combo->setModel(m_rgbFilter);
    whiteTargetTypeEdit->setModel(m_whiteFilter);
    for (QComboBox* combo : {redTargetTypeEdit, greenTargetTypeEdit, blueTargetTypeEdit, whiteTargetTypeEdit})
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    // The integer range is the shown range times chromaticityScale, so 8000 stands for 0.8. Change
    // both together.
    for (DragValWidget* x : {redXEdit, greenXEdit, blueXEdit, whiteXEdit})
        x->setRange(Range<int>(0, 8000), Range<double>(0.0, 0.8));
    for (DragValWidget* y : {redYEdit, greenYEdit, blueYEdit, whiteYEdit})
        y->setRange(Range<int>(0, 9000), Range<double>(0.0, 0.9));
    for (DragValWidget* editor : {redXEdit, redYEdit, greenXEdit, greenYEdit, blueXEdit, blueYEdit, whiteXEdit, whiteYEdit}) {
        editor->setDecimals(4);
        editor->setFlag(DragValWidget::CommitWhileTyping, false);
        editor->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    whiteTemperatureEdit->setDecimals(0);
    // Integer and shown value are equal here, so the temperature is sent without scaling.
    whiteTemperatureEdit->setRange(Range<int>(2000, 11000), Range<double>(2000.0, 11000.0));
    whiteTemperatureEdit->setSuffix(QStringLiteral("K"));

    std::pair<QComboBox*, int> const choices[] = {{targetsTypeEdit, targetsType},
                                                  {redTargetTypeEdit, redType},
                                                  {greenTargetTypeEdit, greenType},
                                                  {blueTargetTypeEdit, blueType},
                                                  {whiteTargetTypeEdit, whiteType}};
    for (auto const& [combo, property] : choices) {
        // Plain copies, because a lambda cannot capture structured bindings before C++20.
        QComboBox* const box = combo;
        int const id = property;
        // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
        // showing a model value sends nothing.
        connect(box, QOverload<int>::of(&QComboBox::activated), this,
                [this, box, id](int index) { sendChoice(id, box, index); });
    }
    std::pair<DragValWidget*, int> const coordinates[] = {{redXEdit, redX},     {redYEdit, redY},
                                                          {greenXEdit, greenX}, {greenYEdit, greenY},
                                                          {blueXEdit, blueX},   {blueYEdit, blueY},
                                                          {whiteXEdit, whiteX}, {whiteYEdit, whiteY}};
    for (auto const& [editor, property] : coordinates) {
        int const id = property;
        // The model holds real coordinates: an editor value of 3127 is sent as 0.3127.
        connect(editor, &DragValWidget::valueChanged, this,
                [this, id](int value) { send(id, QVariant(double(value) / chromaticityScale)); });
    }
    connect(whiteTemperatureEdit, &DragValWidget::valueChanged, this,
            [this](int value) { send(whiteTemperature, QVariant(value)); });
}

void GraviskTargetsWidget::setTargetsTypes(std::initializer_list<Gravisk::RgbTargets> const& rgb,
                                           std::initializer_list<Gravisk::WhiteTargets> const& white)
{
    m_rgbTypes->clear();
    // Clearing also removes the column, so it is set again before rows are added.
    m_rgbTypes->setColumnCount(1);
    for (Gravisk::RgbTargets type : rgb) {
        auto* const item = new QStandardItem(Gravisk::rgbTargetsToText(type));
        // The enum value in this role is the entry's identity: sendChoice sends it, findData
        // matches it and retranslate makes the text from it.
        item->setData(QVariant::fromValue(type), Qt::UserRole);
        m_rgbTypes->appendRow(item);
    }
    m_whiteTypes->clear();
    m_whiteTypes->setColumnCount(1);
    for (Gravisk::WhiteTargets type : white) {
        auto* const item = new QStandardItem(Gravisk::whiteTargetsToText(type));
        item->setData(QVariant::fromValue(type), Qt::UserRole);
        m_whiteTypes->appendRow(item);
    }
}

void GraviskTargetsWidget::refreshView()
{
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    using namespace GraviskTargetsIds;
    // The overall type has the lowest id and goes first because it sets the filters. A single type
    // that a filter still hides would not be found, and its combo box would show no entry.
    for (int id = targetsType; id <= whiteTemperature; ++id)
        updatePropertyValue(id, model->value(id));
    for (int id = targetsType; id <= whiteTemperature; ++id)
        updatePropertyFlags(id, model->flags(id));
}

QWidget* GraviskTargetsWidget::setChildTabOrder(QWidget* first)
{
    QWidget* const chain[] = {targetsTypeEdit,     redTargetTypeEdit, redXEdit,   redYEdit,
                              greenTargetTypeEdit, greenXEdit,        greenYEdit, blueTargetTypeEdit,
                              blueXEdit,           blueYEdit,         whiteTargetTypeEdit, whiteXEdit,
                              whiteYEdit,          whiteTemperatureEdit};
    QWidget* previous = first;
    for (QWidget* next : chain) {
        // A null first widget skips only the first link. The last editor is returned so that the
        // caller can continue the chain from it.
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
    return whiteTemperatureEdit;
}

void GraviskTargetsWidget::send(int property, QVariant const& value)
{
    // Without a model an edit goes nowhere.
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(property, value);
}

void GraviskTargetsWidget::sendChoice(int property, QComboBox* combo, int index)
{
    send(property, combo->itemData(index, Qt::UserRole));
}

std::optional<int> GraviskTargetsWidget::chromaticityToEditor(double coordinate, Range<int> const& range)
{
    // No number means nothing to show; the caller clears the editor.
    if (std::isnan(coordinate))
        return std::nullopt;
    // Clamped before the conversion: a stored value far outside the range
    // has no int, and the editor would clamp it to the same end anyway.
    double const scaled = coordinate * GraviskTargetsIds::chromaticityScale;
    // For an x editor with the range 0 to 8000, -0.1 gives 0 and 0.85, scaled to 8500, gives 8000.
    // Infinities end at the limits as well.
    if (!(scaled > double(range.minimum)))
        return range.minimum;
    if (!(scaled < double(range.maximum)))
        return range.maximum;
    return int(scaled);
}

void GraviskTargetsWidget::updateTargetTypeFromVariant(QComboBox* combo, QVariant const& value)
{
    QSignalBlocker const blocker(combo);
    // An invalid value, or one that is not in the list, gives index -1 and an empty combo box.
    combo->setCurrentIndex(value.isValid() ? combo->findData(value, Qt::UserRole, Qt::MatchExactly) : -1);
}

void GraviskTargetsWidget::updateTargetValueFromVariant(DragValWidget* editor, QVariant const& value)
{
    // Without the blocker valueChanged would send the shown value back: a stored 0.31273 is shown
    // as 3127 and would be overwritten with 0.3127.
    QSignalBlocker const blocker(editor);
    std::optional<int> const shown =
        value.isValid() ? chromaticityToEditor(value.toReal(), editor->rawRange()) : std::nullopt;
    if (shown)
        editor->setValue(*shown);
    else
        editor->clear();
}

void GraviskTargetsWidget::setTargetsType(QVariant const& value)
{
    updateTargetTypeFromVariant(targetsTypeEdit, value);
    Gravisk::RgbTargets type = Gravisk::RgbCustom;
    // The value may arrive as the enum or as a plain number. Anything that toInt cannot read, an
    // invalid value included, counts as RgbCustom and so hides the match-input entries.
    if (value.userType() == qMetaTypeId<Gravisk::RgbTargets>()) {
        type = value.value<Gravisk::RgbTargets>();
    } else {
        bool ok = false;
        int const number = value.toInt(&ok);
        type = ok ? Gravisk::RgbTargets(number) : Gravisk::RgbCustom;
    }
    bool const matchInput = type == Gravisk::RgbMatchInput;
    m_rgbFilter->setMatchInputVisible(matchInput);
    m_whiteFilter->setMatchInputVisible(matchInput);
}

void GraviskTargetsWidget::updatePropertyValue(int property, QVariant const& value)
{
    using namespace GraviskTargetsIds;
    switch (property) {
    case targetsType:
        setTargetsType(value);
        break;
    case redType:
        updateTargetTypeFromVariant(redTargetTypeEdit, value);
        break;
    case greenType:
        updateTargetTypeFromVariant(greenTargetTypeEdit, value);
        break;
    case blueType:
        updateTargetTypeFromVariant(blueTargetTypeEdit, value);
        break;
    case whiteType:
        updateTargetTypeFromVariant(whiteTargetTypeEdit, value);
        break;
    case redX:
        updateTargetValueFromVariant(redXEdit, value);
        break;
    case redY:
        updateTargetValueFromVariant(redYEdit, value);
        break;
    case greenX:
        updateTargetValueFromVariant(greenXEdit, value);
        break;
    case greenY:
        updateTargetValueFromVariant(greenYEdit, value);
        break;
    case blueX:
        updateTargetValueFromVariant(blueXEdit, value);
        break;
    case blueY:
        updateTargetValueFromVariant(blueYEdit, value);
        break;
    case whiteX:
        updateTargetValueFromVariant(whiteXEdit, value);
        break;
    case whiteY:
        updateTargetValueFromVariant(whiteYEdit, value);
        break;
    case whiteTemperature: {
        // Blocked for the same reason as the coordinates: valueChanged is connected to send.
        QSignalBlocker const blocker(whiteTemperatureEdit);
        if (value.isValid())
            whiteTemperatureEdit->setValue(int(value.toUInt()));
        else
            whiteTemperatureEdit->clear();
        break;
    }
    default:
        break;
    }
}

bool GraviskTargetsWidget::propertyVisible(int property) const
{
    AbstractPropertyModel* const model = propertyModel();
    // Asks the model and not the widget, whose isVisible is also false while a parent is hidden.
    // Without a model nothing counts as visible.
    return model && (int(model->flags(property)) & GraviskTargetsIds::visibleBit);
}

void GraviskTargetsWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    using namespace GraviskTargetsIds;
    bool const enabled = int(flags) & enabledBit;
    bool const visible = int(flags) & visibleBit;
    QWidget* const plain[] = {targetsTypeEdit, redTargetTypeEdit, redXEdit,           redYEdit,
                              greenTargetTypeEdit, greenXEdit,    greenYEdit,         blueTargetTypeEdit,
                              blueXEdit,           blueYEdit};
    if (property >= targetsType && property <= blueY) {
        // The array follows the id order: greenX is 9, and 9 - 4 gives entry 5, greenXEdit. For
        // these ten ids the visible bit is ignored; they are only enabled or disabled.
        plain[property - targetsType]->setEnabled(enabled);
        return;
    }
    switch (property) {
    case whiteType:
        whiteTargetTypeEdit->setEnabled(enabled);
        // The white type decides for the whole row, including the label and the stack with the
        // coordinate and temperature pages.
        for (QWidget* row : std::initializer_list<QWidget*>{whiteTargetTypeEdit, whiteLabel, whiteEditStack})
            row->setVisible(visible);
        break;
    case whiteX:
        whiteXEdit->setEnabled(enabled);
        whiteXEdit->setVisible(visible);
        // Coordinates and temperature share the stack. A visible property brings its own page
        // forward; a hidden one selects the empty page only if the other is hidden too, otherwise
        // it would blank the page in use. If both are visible, refreshView ends on the
        // temperature, which has the higher id.
        if (visible)
            whiteEditStack->setCurrentWidget(whiteTargetPage);
        else if (!propertyVisible(whiteTemperature))
            whiteEditStack->setCurrentWidget(noWhitePage);
        break;
    case whiteY:
        whiteYEdit->setEnabled(enabled);
        whiteYEdit->setVisible(visible);
        break;
    case whiteTemperature:
        whiteTemperatureEdit->setEnabled(enabled);
        whiteTemperatureEdit->setVisible(visible);
        // Mirrors the whiteX case, so the two flags may arrive in either order.
        if (visible)
            whiteEditStack->setCurrentWidget(whiteTemperaturePage);
        else if (!propertyVisible(whiteX))
            whiteEditStack->setCurrentWidget(noWhitePage);
        break;
    default:
        break;
    }
}

void GraviskTargetsWidget::onPropertyModelChange()
{
    refreshView();
}

void GraviskTargetsWidget::retranslate()
{
    // Only the texts change and the rows stay, so the combo boxes keep their current entries.
    for (int row = 0; row < m_rgbTypes->rowCount(); ++row) {
        QStandardItem* const item = m_rgbTypes->item(row);
        item->setText(Gravisk::rgbTargetsToText(item->data(Qt::UserRole).value<Gravisk::RgbTargets>()));
    }
    for (int row = 0; row < m_whiteTypes->rowCount(); ++row) {
        QStandardItem* const item = m_whiteTypes->item(row);
        item->setText(Gravisk::whiteTargetsToText(item->data(Qt::UserRole).value<Gravisk::WhiteTargets>()));
    }
}
