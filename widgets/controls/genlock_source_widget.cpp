/*
 * Shows the genlock choice as rows that share one number: the id in the button group, the index
 * into the button and label vectors, and the left side of the key bimap. A click or a typed rate
 * goes to the property model through setValue. Values come back through updatePropertyValue, which
 * blocks the filled control's signals so that showing a value is not taken for an edit.
 * setPlatformConfiguration clears the old rows, builds new ones and then follows the new genlock
 * rate list.
 */
#include "genlock_source_widget.h"

#include <widgets/property_view/double_spin_box_with_defaults.h>
#include <widgets/property_view/double_spin_box_with_fine_control.h>
#include <widgets/property_view/drop_down_tool_button.h>
#include <widgets/style/halcyte_style.h>

#include <platform_configurations/platform_configuration.h>

#include <models/canvas/genlock_frame_rate_proxy_model.h>
#include <models/output/output_property_model.h>

#include <halcyte_objects/data_model/frame_rate.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/video/video_common.h>

#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <limits>

namespace GenlockSourceWidgetParts {

constexpr int frameRateProperty = OutputPropertyModel::GenlockFrameRateProperty;
constexpr int minimumRateProperty = OutputPropertyModel::MinimumFrameRateProperty;
constexpr int maximumRateProperty = OutputPropertyModel::MaximumGenlockFrameRateProperty;
constexpr int sourceProperty = OutputPropertyModel::GenlockSourceProperty;
// The low byte of a property in this family is the index of the source, so the family spans 0x100
// to 0x1FF.
constexpr int sourceRateFamily = 0x100;
constexpr unsigned int enabledFlag = 0x1;
constexpr unsigned int outOfRangeFlag = 0x1000;
constexpr unsigned int redLabelStyle = 4;
constexpr VideoInputKey internalKey{VideoInputType::Internal, 0};
constexpr VideoInputKey noKey{VideoInputType::Internal, 255};

// The rate in Hz that a frame rate stands for.
double hertz(FrameRate const& rate)
{
    // A rate of 60 marked fractional gives 60 * 1000 / 1001, about 59.94006 Hz.
    return rate.fractional ? rate.rate * 1000.0 / 1001.0 : rate.rate;
}

// 60 Hz when the value holds no frame rate.
FrameRate frameRateOf(QVariant const& value)
{
    if (value.userType() == qMetaTypeId<FrameRate>())
        return value.value<FrameRate>();
    // convert changes the variant in place, hence the copy. It can still fail on a convertible
    // type whose content does not fit, and the value then falls through to 60 Hz.
    QVariant converted = value;
    if (converted.isValid() && converted.convert(qMetaTypeId<FrameRate>()))
        return converted.value<FrameRate>();
    return FrameRate{60.0, false};
}

} // namespace GenlockSourceWidgetParts

GenlockSourceWidget::GenlockSourceWidget(QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent)
    , m_internalButton(new QRadioButton(this))
    , m_frameRateField(new DoubleSpinBoxWithDefaults(this))
    , m_buttonGroup(new QButtonGroup(this))
    , m_layout(new QGridLayout(this))
{
    // The standard rates serve until the first setPlatformConfiguration, which replaces them with
    // the configuration's list, or with none.
    std::vector<double> standard;
    for (FrameRate const& rate : VideoCommon::frameRates)
        standard.push_back(GenlockSourceWidgetParts::hertz(rate));
    m_frameRateField->setDefaultValues(standard);

    DoubleSpinBoxWithFineControl* const spinBox = m_frameRateField->spinBox();
    spinBox->setObjectName(QStringLiteral("internalFrameRateSpinBox"));
    m_frameRateField->dropDownButton()->setObjectName(QStringLiteral("internalFrameRateDropdown"));
    spinBox->setSuffix(QStringLiteral("Hz"));
    spinBox->setSingleStep(1.0);
    // Four decimals keep fractional rates apart from whole ones: 60 Hz fractional shows as
    // 59.9401.
    spinBox->setDecimals(4);
    // A typed rate is one edit, not one per keystroke.
    spinBox->setKeyboardTracking(false);
    m_frameRateField->setStripTrailingZeroes(true);

    // idClicked follows a click, not setChecked, so a source that updatePropertyValue shows does
    // not come back as a choice.
    connect(m_buttonGroup, &QButtonGroup::idClicked, this, &GenlockSourceWidget::setGenlockSource);
    connect(spinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &GenlockSourceWidget::setInternalGenlockFrameRate);

    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_internalButton, 0, 0);
    m_layout->addWidget(m_frameRateField, 0, 1, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    m_layout->setColumnStretch(2, 1);
    retranslate();
}

GenlockSourceWidget::~GenlockSourceWidget()
{
    // The guarded pointer is null once the list model has been deleted, and the connections have
    // then gone with it.
    if (m_frameRateModel)
        for (QMetaObject::Connection const& connection : m_frameRateConnections)
            disconnect(connection);
}

QRadioButton* GenlockSourceWidget::radioButton(int row) const
{
    // The -1 that getVideoInputIndex gives for an unknown key ends here as null, so callers test
    // the pointer and not the row.
    return row >= 0 && std::size_t(row) < m_radioButtons.size() ? m_radioButtons[std::size_t(row)] : nullptr;
}

QLabel* GenlockSourceWidget::frameRateLabel(int row) const
{
    return row >= 0 && std::size_t(row) < m_frameRateLabels.size() ? m_frameRateLabels[std::size_t(row)] : nullptr;
}

QLabel* GenlockSourceWidget::outOfRangeLabel(int row) const
{
    return row >= 0 && std::size_t(row) < m_outOfRangeLabels.size() ? m_outOfRangeLabels[std::size_t(row)] : nullptr;
}

void GenlockSourceWidget::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    // The old rows must go first: initialiseWidgets overwrites the vectors without deleting the
    // widgets they point to, and the bimap refuses an id it still holds.
    cleanupWidgets();
    std::shared_ptr<PlatformDefinition const> const definition =
        configuration ? configuration->platformDefinition() : nullptr;
    if (definition)
        initialiseWidgets(*definition);

    // The old list is let go before the new one is taken, or its changes would go on refilling the
    // drop-down. For a model deleted in the meantime disconnect just returns false.
    for (QMetaObject::Connection const& connection : m_frameRateConnections)
        disconnect(connection);
    m_frameRateConnections.clear();
    m_frameRateModel = configuration ? configuration->videoInputModels().getGenlockFrameRateModel() : nullptr;
    // Connecting says nothing about rows already in the list, so they are read once here. With a
    // null model this empties the offered rates.
    updateInternalGenlockFrameRates();
    if (QAbstractItemModel* const model = m_frameRateModel.data()) {
        m_frameRateConnections = {
            connect(model, &QAbstractItemModel::modelReset, this, &GenlockSourceWidget::onFrameRateListChange),
            connect(model, &QAbstractItemModel::rowsInserted, this, &GenlockSourceWidget::onFrameRateListChange),
            connect(model, &QAbstractItemModel::rowsRemoved, this, &GenlockSourceWidget::onFrameRateListChange),
        };
    }
}

void GenlockSourceWidget::cleanupWidgets()
{
    for (QRadioButton* const button : m_radioButtons) {
        if (!button)
            continue;
        // The internal button outlives each rebuild: it only leaves the group here, and
        // initialiseWidgets adds it again under id 0. Deleting a source button also takes it out
        // of the layout.
        m_buttonGroup->removeButton(button);
        if (button != m_internalButton)
            delete button;
    }
    // Row 0 has null labels, which delete ignores.
    for (QLabel* const label : m_frameRateLabels)
        delete label;
    for (QLabel* const label : m_outOfRangeLabels)
        delete label;
    m_radioButtons.clear();
    m_frameRateLabels.clear();
    m_outOfRangeLabels.clear();
    m_keys.clear();
    m_sourceCount = 0;
    m_platform.reset();
}

// Expects the empty state that cleanupWidgets leaves. With three sources the vectors get four
// entries: row 0 holds the internal button and null labels, and sources[2] lands in row 3 under
// button id 3.
void GenlockSourceWidget::initialiseWidgets(PlatformDefinition const& definition)
{
    std::vector<VideoInputKey> const sources = definition.getGenlockSources();
    Platform const platform = definition.getPlatform();
    m_platform = platform;
    m_sourceCount = unsigned(sources.size());
    m_radioButtons.assign(sources.size() + 1, nullptr);
    m_frameRateLabels.assign(sources.size() + 1, nullptr);
    m_outOfRangeLabels.assign(sources.size() + 1, nullptr);

    m_buttonGroup->addButton(m_internalButton, 0);
    m_keys.insert(ButtonKeyMap::value_type(0, GenlockSourceWidgetParts::internalKey));
    m_radioButtons[0] = m_internalButton;

    for (std::size_t n = 0; n < sources.size(); ++n) {
        int const row = int(n) + 1;
        auto* const button = new QRadioButton(VideoCommon::videoInputUiString(sources[n], platform), this);
        m_buttonGroup->addButton(button, row);
        m_layout->addWidget(button, row, 0);
        auto* const rateLabel = new QLabel(this);
        m_layout->addWidget(rateLabel, row, 1);
        auto* const outOfRange = new QLabel(tr("Out of range"), this);
        outOfRange->setProperty(HalcyteStyle::LabelStyleProperty, GenlockSourceWidgetParts::redLabelStyle);
        HalcyteStyle::get()->setLabelStyle(outOfRange, GenlockSourceWidgetParts::redLabelStyle);
        // Hidden explicitly before it enters the layout, which would otherwise show it when the
        // parent is already visible. From then on updatePropertyFlags decides.
        outOfRange->hide();
        m_layout->addWidget(outOfRange, row, 2);
        // The bimap takes each id and each key once. If a source came twice in the list, the
        // second insert would be dropped: its key would lead to the first row, and the second
        // button's id to noKey.
        m_keys.insert(ButtonKeyMap::value_type(row, sources[n]));
        m_radioButtons[std::size_t(row)] = button;
        m_frameRateLabels[std::size_t(row)] = rateLabel;
        m_outOfRangeLabels[std::size_t(row)] = outOfRange;
    }
}

void GenlockSourceWidget::updateInternalGenlockFrameRates()
{
    std::vector<double> rates;
    if (QAbstractItemModel const* const model = m_frameRateModel.data()) {
        for (int row = 0; row < model->rowCount(); ++row) {
            QVariant const data = model->index(row, 0).data(Qt::UserRole);
            // Rows without a frame rate are skipped here, because frameRateOf would turn them into
            // a 60 Hz entry that the list does not hold.
            if (data.userType() != qMetaTypeId<FrameRate>() && !data.canConvert<FrameRate>())
                continue;
            rates.push_back(GenlockSourceWidgetParts::hertz(GenlockSourceWidgetParts::frameRateOf(data)));
        }
    }
    QSignalBlocker const blocker(m_frameRateField);
    m_frameRateField->setDefaultValues(rates);
}

void GenlockSourceWidget::onFrameRateListChange()
{
    updateInternalGenlockFrameRates();
    // The model's rate is shown again after the list is replaced, so the field agrees with the
    // model whatever the new list did to it. Without a property model the invalid value stands for
    // 60 Hz.
    AbstractPropertyModel* const model = propertyModel();
    updatePropertyValue(GenlockSourceWidgetParts::frameRateProperty,
                        model ? model->value(GenlockSourceWidgetParts::frameRateProperty) : QVariant());
}

void GenlockSourceWidget::setGenlockSource(int id)
{
    // The click has already checked the button, so only the model needs telling. Id 2 sends the
    // key of the second source, and an id without a row sends noKey.
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(GenlockSourceWidgetParts::sourceProperty,
                        QVariant::fromValue(getVideoInputKeyForIndex(unsigned(id))));
}

// With limits of 24 and 60 a rate of 75 is sent as 60 and one of 10 as 24. Both limits are 0 until
// the model has supplied them, so they have to arrive before a rate is entered.
void GenlockSourceWidget::setInternalGenlockFrameRate(double rate)
{
    // The minimum wins over a maximum below it.
    double const clamped = std::max(std::min(rate, m_maximum), m_minimum);
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(GenlockSourceWidgetParts::frameRateProperty, clamped);
}

VideoInputKey GenlockSourceWidget::getVideoInputKeyForIndex(unsigned id) const
{
    // A negative id cast to unsigned, such as -1, is above the int range and is turned away before
    // the cast back to int.
    if (id > unsigned(std::numeric_limits<int>::max()))
        return GenlockSourceWidgetParts::noKey;
    auto const found = m_keys.left.find(int(id));
    return found == m_keys.left.end() ? GenlockSourceWidgetParts::noKey : found->second;
}

int GenlockSourceWidget::getVideoInputIndex(VideoInputKey const& key) const
{
    auto const found = m_keys.right.find(key);
    return found == m_keys.right.end() ? -1 : found->second;
}

void GenlockSourceWidget::updatePropertyValue(int property, QVariant const& value)
{
    using namespace GenlockSourceWidgetParts;
    DoubleSpinBoxWithFineControl* const spinBox = m_frameRateField->spinBox();
    switch (property) {
    case frameRateProperty: {
        // Without the blocker the shown rate would reach setInternalGenlockFrameRate and be
        // written back, rounded to the spin box's four decimals.
        QSignalBlocker const blocker(spinBox);
        spinBox->setValue(hertz(frameRateOf(value)));
        return;
    }
    case minimumRateProperty: {
        // The member keeps the limit unrounded, while the spin box rounds its own to four
        // decimals. With a maximum of 59.94006 the box allows 59.9401, and
        // setInternalGenlockFrameRate brings that back to 59.94006.
        m_minimum = value.toDouble();
        // Moving a limit past the current value makes the spin box change that value, which must
        // not be sent as an edit. The same holds for the maximum.
        QSignalBlocker const blocker(spinBox);
        spinBox->setMinimum(m_minimum);
        return;
    }
    case maximumRateProperty: {
        m_maximum = value.toDouble();
        QSignalBlocker const blocker(spinBox);
        spinBox->setMaximum(m_maximum);
        return;
    }
    case sourceProperty: {
        // A key without a row finds no button, and the earlier choice stays checked.
        int const id = getVideoInputIndex(value.value<VideoInputKey>());
        if (QRadioButton* const button = radioButton(id)) {
            QSignalBlocker const blocker(button);
            button->setChecked(true);
        }
        return;
    }
    default:
        break;
    }
    // Masking off the low byte leaves the family: 0x102 gives 0x100 and passes, 0x202 gives 0x200
    // and is ignored.
    if ((property & ~0xFF) != sourceRateFamily)
        return;
    // One is added because row 0 is the internal source: 0x102 is source 2 and goes to row 3.
    // Properties beyond the built rows find no label.
    QLabel* const label = frameRateLabel((property & 0xFF) + 1);
    if (!label)
        return;
    // Only an invalid value means no lock; a valid 0 is shown as a rate.
    label->setText(value.isValid() ? FrameRate{value.toDouble(), false}.toString() : tr("Not locked"));
}

// The enabled flag of the source property governs the whole widget, including the frame rate
// field. For a measured rate only the out of range bit counts, and it shows or hides that row's
// red label.
void GenlockSourceWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    using namespace GenlockSourceWidgetParts;
    if (property == sourceProperty) {
        setEnabled(unsigned(flags) & enabledFlag);
        return;
    }
    if ((property & ~0xFF) != sourceRateFamily)
        return;
    if (QLabel* const label = outOfRangeLabel((property & 0xFF) + 1))
        label->setVisible(unsigned(flags) & outOfRangeFlag);
}

void GenlockSourceWidget::onPropertyModelChange()
{
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    using namespace GenlockSourceWidgetParts;
    // The limits go before the rate, because a spin box clips setValue to its range. A rate of 100
    // set under an old maximum of 60 would show as 60 and stay so after the maximum rose.
    for (int property : {minimumRateProperty, maximumRateProperty, frameRateProperty, sourceProperty})
        updatePropertyValue(property, model->value(property));
    updatePropertyFlags(sourceProperty, model->flags(sourceProperty));
    showSources();
}

void GenlockSourceWidget::showSources()
{
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    for (unsigned n = 0; n < m_sourceCount; ++n) {
        // The count comes from the last initialiseWidgets, so just the sources that have a row are
        // read from the model.
        int const property = GenlockSourceWidgetParts::sourceRateFamily + int(n);
        updatePropertyValue(property, model->value(property));
        updatePropertyFlags(property, model->flags(property));
    }
}

void GenlockSourceWidget::retranslate()
{
    m_internalButton->setText(tr("Internal"));
    if (m_platform) {
        for (auto const& entry : m_keys.left)
            if (QRadioButton* const button = radioButton(entry.first))
                button->setText(VideoCommon::videoInputUiString(entry.second, *m_platform));
    }
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    using namespace GenlockSourceWidgetParts;
    // Texts such as "Not locked" are translated while a value is being shown, so showing the
    // values again is what renews them.
    updatePropertyValue(frameRateProperty, model->value(frameRateProperty));
    updatePropertyValue(sourceProperty, model->value(sourceProperty));
    updatePropertyFlags(sourceProperty, model->flags(sourceProperty));
    showSources();
    // These labels get their text at creation and not from a value, so showSources does not renew
    // it.
    for (unsigned n = 0; n < m_sourceCount; ++n)
        if (QLabel* const label = outOfRangeLabel(int(n) + 1))
            label->setText(tr("Out of range"));
}
