/*
 * Shows one panel device by turning the numbered properties of a model into labels, an editable
 * name, a parameter table and an error table. Values arrive through updatePropertyValue and flags
 * through updatePropertyFlags; refreshView replays the current ones through the same two methods,
 * so there is one display path. The only property written back here is the root node name, and a
 * refused write restores the model's text. Whether the parameter table shows depends on two
 * properties together, so a change of either one reads the other from the model. The table heights
 * are kept in the settings between sessions.
 */
#include "panel_properties_widget.h"

#include "quib_properties_widget.h"

#include <widgets/controls/device_panel_parts.h>
#include <widgets/controls/panel_osd_control_widget.h>
#include <widgets/controls/processor_parameter_delegate.h>
#include <widgets/style/halcyte_style.h>

#include <models/errors/combined_panel_error_filter_model.h>
#include <models/panels/parameter_model.h>

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <halcyte_objects/panel/panel_image_version.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>
#include <halcyte_objects/vocabulary/node_address.h>

#include <gorvik_core/software_version.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/layout/gorvik_splitter.h>
#include <gorvik_widgets/settings/versioned_settings.h>

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace {

// These numbers are passed to the model as they are, so they have to agree with the model's own
// numbering. The gaps are deliberate in that sense: do not renumber.
enum DevicePanelProperty {
    DevicePanelIdProperty = 0,
    DeviceTypeKeyProperty = 1,
    DeviceNodeAddressProperty = 2,
    DeviceSerialNumberProperty = 3,
    DeviceFirmwareProperty = 4,
    DeviceConfigProperty = 5,
    DeviceRootNodeNameProperty = 6,
    DeviceOnlineProperty = 12,
    DeviceDisplaySupportedProperty = 14,
};

// Bits tested in the flags the model reports; like the property numbers, they have to agree with
// the model.
constexpr unsigned int devicePanelVisibleFlag = 0x2;
constexpr unsigned int devicePanelReadOnlyFlag = 0x4;
constexpr unsigned int devicePanelOlderFlag = 0x1000;
constexpr unsigned int devicePanelNewerFlag = 0x2000;
// Stands for "no panel" when the id is invalid; the error table is hidden for it.
constexpr unsigned int devicePanelNoDevice = 0xFFFFFFFF;

// Changing a key makes heights already stored under the old one go unread, and the default applies
// again.
QString const devicePanelParameterSplitterKey = QStringLiteral("Geometry/ParameterSplitter");
QString const devicePanelErrorSplitterKey = QStringLiteral("Geometry/PanelErrorSplitter");

// The key a value holds, or the all-ones key when it does not convert.
FixTemplateKey devicePanelTypeKey(QVariant const& value)
{
    // All three parts are all ones, which devicePanelKeyIsValid rejects, so callers need no
    // separate failure result.
    FixTemplateKey const none(0xFFFF, 0xFF, 0xFF);
    if (value.userType() == qMetaTypeId<FixTemplateKey>())
        return value.value<FixTemplateKey>();
    // convert changes the variant in place, hence the copy of the const argument.
    QVariant converted = value;
    if (!converted.convert(qMetaTypeId<FixTemplateKey>()))
        return none;
    return converted.value<FixTemplateKey>();
}

// One all-ones part is enough to make the key invalid: manufacturer 0x0001 and family 0x02 with
// product 0xFF is rejected.
bool devicePanelKeyIsValid(FixTemplateKey const& key)
{
    return key.manufacturerId != 0xFFFF && key.familyId != 0xFF && key.productId != 0xFF;
}

// Tells a version that is not filled in from a real one: 0.0.0 gives true, 0.0.1 gives false.
// Other parts of the version are not looked at.
bool devicePanelFirstThreeZero(SoftwareVersion const& version)
{
    return version.majorVersion() == 0 && version.minorVersion() == 0 && version.patchVersion() == 0;
}

// Looks the text up under this panel's context; without a translation the English text comes back.
QString devicePanelText(char const* text)
{
    return QCoreApplication::translate("PanelPropertiesWidget", text);
}

// Without a model the result is an invalid variant, which updatePropertyValue handles for each
// property.
QVariant devicePanelModelValue(AbstractPropertyModel* model, int property)
{
    return model ? model->value(property) : QVariant();
}

// The table belongs to the parent and starts at the default height, which restoreGuiState replaces
// later. The height is fixed because the splitter position is stored and restored as a table
// height.
QTableView* makeDevicePanelTable(QWidget* parent, QPalette const& palette, char const* name)
{
    auto* const table = new QTableView(parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setFixedHeight(PanelPropertiesWidget::defaultSplitterExtent);
    table->setPalette(palette);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    return table;
}

} // namespace

// The order matters: the form comes first, then the tables and the error filter, then the models,
// because the update methods use these widgets without null checks. A null configuration is
// allowed and gives null models.
PanelPropertiesWidget::PanelPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                             QWidget* parent)
    : PropertiesWidgetContainer(parent)
{
    setupUiPayload<Ui::PanelPropertiesWidget>(*this);
    setCloseable(false);

    rootNodeLabel->setProperty(HalcyteStyle::LabelStyleProperty, 1);
    for (QLabel* label : {nodeAddressDisplay, serialNumberDisplay, firmwareDisplay, panelConfigDisplay,
                          rootNodeNameDisplay})
        label->setProperty(HalcyteStyle::LabelStyleProperty, 2);
    for (QLabel* label : {wrongFirmwareLabel, wrongPanelConfigLabel, offlineLabel})
        label->setProperty(HalcyteStyle::LabelStyleProperty, 4);

    // All three colour groups are set, so the tables look the same whether the window is active,
    // inactive or disabled.
    QPalette tablePalette = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        tablePalette.setBrush(group, QPalette::Base, Qt::transparent);
        tablePalette.setBrush(group, QPalette::Text, Qt::white);
    }

    m_olderIcon = Gorvik::getDpiScaledPixmap(QStringLiteral(":/icons/firmware_older_16x16.png"), 16);
    m_newerIcon = Gorvik::getDpiScaledPixmap(QStringLiteral(":/icons/firmware_newer_16x16.png"), 16);
    rootNodeNameEdit->setPlaceholderText(devicePanelText("Unnamed"));
    connect(rootNodeNameEdit, &QLineEdit::editingFinished, this, &PanelPropertiesWidget::setRootNodeName);

    int const iconSide = int(Gorvik::dpiScaled(22));
    for (QToolButton* button :
         {configureRootNodeButton, copyRootNodeConfigurationButton, pasteRootNodeConfigurationButton}) {
        button->setIconSize(QSize(iconSide, iconSide));
        button->setAutoRaise(true);
    }

    m_parameterTable = makeDevicePanelTable(splitter, tablePalette, "parameterTable");
    // A view does not take ownership of its delegate, so the panel is made its parent and deletes
    // it. The operation delegate is optional: if no factory is registered, null is passed.
    m_parameterTable->setItemDelegate(
        new ProcessorParameterDelegate(DevicePanelParts::get().operationDelegate
                                           ? DevicePanelParts::get().operationDelegate()
                                           : nullptr,
                                       this));

    // Has to exist before setPropertyModel, since updatePropertyValue passes the panel id to it.
    m_errorFilter = new CombinedPanelErrorFilterModel(configuration ? configuration->combinedPanelErrorModel()
                                                                    : nullptr,
                                                      this);
    m_errorTable = makeDevicePanelTable(splitter, tablePalette, "errorTable");
    m_errorTable->setModel(m_errorFilter);
    m_errorTable->horizontalHeader()->resizeSection(0, 400);

    splitter->setOrientation(Qt::Vertical);
    splitter->addWidget(m_parameterTable);
    splitter->addWidget(m_errorTable);
    connect(splitter, &GorvikSplitter::splitterMoved, this, &PanelPropertiesWidget::saveSplitterPosition);

    setParameterModel(configuration ? configuration->parameterModel() : nullptr);

    AbstractPropertyModel* const model = configuration ? configuration->getPropertyModel(PropertyId::Panel) : nullptr;
    setPropertyModel(model);
    if (model) {
        // The model may lack any of these three actions; a missing one is skipped. Actions 3 to 5
        // go to the tool buttons instead.
        for (int action : {0, 1, 2})
            if (QAction* const found = model->action(action))
                addAction(found);
        configureRootNodeButton->setDefaultAction(model->action(3));
        copyRootNodeConfigurationButton->setDefaultAction(model->action(4));
        pasteRootNodeConfigurationButton->setDefaultAction(model->action(5));
    }
    panelOsdControlWidget->setPropertyModel(model);
    // Keeps the control's space reserved while it is hidden, so the rest of the panel does not
    // jump when DeviceDisplaySupportedProperty changes.
    QSizePolicy keep = panelOsdControlWidget->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    panelOsdControlWidget->setSizePolicy(keep);
    quibPropertiesWidget->setPropertyModel(model);

    alignLabelColumns();

    // Each call links only one pair, so the chain is built from front to back: display control,
    // name field, parameter table.
    setTabOrder(panelOsdControlWidget, rootNodeNameEdit);
    setTabOrder(rootNodeNameEdit, m_parameterTable);
    quibPropertiesWidget->setChildTabOrder(m_parameterTable, m_errorTable);

    restoreGuiState();
}

// The connection is cut while this object is still whole. The child widgets are destroyed later,
// by the base classes, when setRootNodeName could no longer run on it.
PanelPropertiesWidget::~PanelPropertiesWidget()
{
    // The name field reports a finished edit when the focus leaves it while
    // the form is torn down.
    rootNodeNameEdit->disconnect(this);
}

// Gives the three separate layouts one label width, the widest of them: widths of 80, 120 and 95
// make all three 120.
void PanelPropertiesWidget::alignLabelColumns()
{
    for (QLayout* layout : {static_cast<QLayout*>(topLayout), static_cast<QLayout*>(rootNodeLayout),
                            quibPropertiesWidget->layout()}) {
        if (!layout)
            continue;
        // cellRect reports the last computed geometry, so the layout is invalidated and
        // recalculated before it is measured.
        layout->update();
        layout->activate();
    }
    int const width = std::max({topLayout->cellRect(0, 0).width(), rootNodeLayout->cellRect(1, 0).width(),
                                quibPropertiesWidget->getLabelColumnWidth()});
    topLayout->setColumnMinimumWidth(0, width);
    rootNodeLayout->setColumnMinimumWidth(0, width);
    quibPropertiesWidget->setLabelColumnWidth(width);
}

// Drops the old model's connections to this panel before taking the new one, so a reset of the old
// model no longer opens editors here. The embedded quib editor receives the same model, null
// included.
void PanelPropertiesWidget::setParameterModel(QAbstractItemModel* model)
{
    if (m_parameterModel)
        m_parameterModel->disconnect(this);
    m_parameterModel = model;
    if (model) {
        // Comes before the two lines below for two reasons. The header has no column 0 to
        // configure until a model is set. And the view connects its own reset handling here, so on
        // modelReset it first discards its editors and then createParameterEditors opens new ones;
        // the other way round the new ones would be lost.
        m_parameterTable->setModel(model);
        m_parameterTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        connect(model, &QAbstractItemModel::modelReset, this, &PanelPropertiesWidget::createParameterEditors);
    }
    quibPropertiesWidget->setParameterModel(model);
}

// Opens lasting editors in column 1, so values can be changed without first starting an edit. Rows
// whose cell is not editable are left as plain text: with 4 rows of which rows 0 and 2 are
// editable, two editors open.
void PanelPropertiesWidget::createParameterEditors()
{
    if (!m_parameterModel)
        return;
    int const rows = m_parameterModel->rowCount();
    for (int row = 0; row < rows; ++row) {
        QModelIndex const index = m_parameterTable->model()->index(row, 1);
        if (index.flags() & Qt::ItemIsEditable)
            m_parameterTable->openPersistentEditor(index);
    }
}

// Stores the new extent under the key of the table that was moved. Other widgets are ignored, and
// without settings nothing is saved.
void PanelPropertiesWidget::saveSplitterPosition(QWidget* widget, int extent)
{
    VersionedSettings* const settings = VersionedSettings::get();
    if (!settings)
        return;
    if (widget == m_parameterTable)
        settings->setValue(devicePanelParameterSplitterKey, extent);
    else if (widget == m_errorTable)
        settings->setValue(devicePanelErrorSplitterKey, extent);
}

// Counterpart of saveSplitterPosition; a missing settings object or a missing entry leaves the
// default height.
void PanelPropertiesWidget::restoreGuiState()
{
    VersionedSettings* const settings = VersionedSettings::get();
    int parameters = defaultSplitterExtent;
    int errors = defaultSplitterExtent;
    if (settings) {
        parameters = settings->value(devicePanelParameterSplitterKey, defaultSplitterExtent, true).toInt();
        errors = settings->value(devicePanelErrorSplitterKey, defaultSplitterExtent, true).toInt();
    }
    m_parameterTable->setFixedHeight(parameters);
    m_errorTable->setFixedHeight(errors);
}

void PanelPropertiesWidget::setRootNodeName()
{
    // Only a typed change is an edit: the field reports a finished edit
    // whenever it loses the focus.
    if (!rootNodeNameEdit->isModified())
        return;
    // Cleared before the model is called, so a second editingFinished, such as Return followed by
    // loss of focus, does not send the same name again.
    rootNodeNameEdit->setModified(false);
    AbstractPropertyModel* const model = propertyModel();
    if (model && model->setValue(DeviceRootNodeNameProperty, rootNodeNameEdit->text()))
        return;
    // Reached when the model refuses the name or there is none: the field goes back to the model's
    // text, or to empty without a model.
    updatePropertyValue(DeviceRootNodeNameProperty, devicePanelModelValue(model, DeviceRootNodeNameProperty));
}

// Does nothing without a model, so the last display stays. Flags are replayed only for the three
// properties updatePropertyFlags handles.
void PanelPropertiesWidget::refreshView()
{
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    for (int property : {DevicePanelIdProperty, DeviceTypeKeyProperty, DeviceNodeAddressProperty,
                         DeviceFirmwareProperty, DeviceConfigProperty, DeviceSerialNumberProperty,
                         DeviceRootNodeNameProperty, DeviceOnlineProperty, DeviceDisplaySupportedProperty})
        updatePropertyValue(property, model->value(property));
    for (int property : {DeviceFirmwareProperty, DeviceConfigProperty, DeviceRootNodeNameProperty})
        updatePropertyFlags(property, model->flags(property));
}

// An unknown online state counts as online here, whereas the offline label treats it as offline.
// With an invalid online value and a valid key other than quibKey, both the table and the label
// are shown.
void PanelPropertiesWidget::updateParameterTableVisibility(QVariant const& online, QVariant const& typeKey)
{
    FixTemplateKey const key = devicePanelTypeKey(typeKey);
    bool const onlineOrUnknown = !online.isValid() || online.toBool();
    m_parameterTable->setVisible(onlineOrUnknown && devicePanelKeyIsValid(key) && !(key == FixTemplateKey::quibKey));
}

void PanelPropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    AbstractPropertyModel* const model = propertyModel();
    switch (property) {
    case DevicePanelIdProperty: {
        unsigned int const id = value.isValid() ? value.toUInt() : devicePanelNoDevice;
        m_errorFilter->setPanelId(id);
        m_errorTable->setVisible(id != devicePanelNoDevice);
        break;
    }
    case DeviceTypeKeyProperty: {
        // A value that does not convert becomes the all-ones key, which hides both the quib editor
        // and the parameter table.
        FixTemplateKey const key = devicePanelTypeKey(value);
        quibPropertiesWidget->setVisible(key == FixTemplateKey::quibKey);
        updateParameterTableVisibility(devicePanelModelValue(model, DeviceOnlineProperty), value);
        break;
    }
    case DeviceNodeAddressProperty: {
        QString text;
        // Three outcomes: an invalid value shows "...", zero or a value that is not a number shows
        // "Not associated", and anything else is formatted as an address.
        if (!value.isValid()) {
            text = QStringLiteral("...");
        } else {
            bool converted = false;
            NodeAddress const address = value.toULongLong(&converted);
            text = !converted || address == 0 ? devicePanelText("Not associated")
                                              : QString::fromStdString(formatNodeAddress(address));
        }
        nodeAddressDisplay->setText(text);
        break;
    }
    case DeviceSerialNumberProperty: {
        QString const serial = value.toString();
        // A dash means there is no value, dots mean the value is there but still empty.
        serialNumberDisplay->setText(!value.isValid() ? QStringLiteral("-")
                                     : serial.isEmpty() ? QStringLiteral("...")
                                                        : serial);
        break;
    }
    case DeviceFirmwareProperty: {
        QString text = QStringLiteral("-");
        if (value.isValid()) {
            // A valid variant of another type that cannot be converted gives a default-constructed
            // version here.
            SoftwareVersion const version = value.value<SoftwareVersion>();
            text = devicePanelFirstThreeZero(version) ? QStringLiteral("...") : version.toString(false);
        }
        firmwareDisplay->setText(text);
        break;
    }
    case DeviceConfigProperty: {
        QString text = QStringLiteral("-");
        if (value.isValid()) {
            text = QStringLiteral("...");
            if (value.userType() == qMetaTypeId<PanelConfigVersion>()) {
                PanelConfigVersion const version = value.value<PanelConfigVersion>();
                // Both parts must be known: version 1.2.3 with unknownBuild still shows "...".
                if (!devicePanelFirstThreeZero(version.version) && version.build != PanelConfigVersion::unknownBuild)
                    text = PanelConfigVersion::toQStringWithBuild(version);
            }
        }
        panelConfigDisplay->setText(text);
        break;
    }
    case DeviceRootNodeNameProperty: {
        QString const name = value.isValid() ? value.toString() : QString();
        {
            // setText also clears the field's modified mark, so a name coming from the model is
            // not taken for a typed edit by setRootNodeName.
            QSignalBlocker const blocker(rootNodeNameEdit);
            rootNodeNameEdit->setText(name);
        }
        // The label is kept up to date as well, because a change of the read-only flag only swaps
        // which of the two is visible.
        rootNodeNameDisplay->setText(name);
        break;
    }
    case DeviceOnlineProperty:
        offlineLabel->setVisible(!value.isValid() || !value.toBool());
        updateParameterTableVisibility(value, devicePanelModelValue(model, DeviceTypeKeyProperty));
        break;
    case DeviceDisplaySupportedProperty:
        // An invalid value reads as false and hides the control.
        panelOsdControlWidget->setVisible(value.toBool());
        break;
    default:
        break;
    }
}

void PanelPropertiesWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    unsigned int const bits = static_cast<unsigned int>(flags);
    bool const visible = bits & devicePanelVisibleFlag;
    // Older wins if both marks are set: bits 0x3002 mean visible, marked and "Older".
    bool const older = bits & devicePanelOlderFlag;
    bool const marked = older || (bits & devicePanelNewerFlag);
    switch (property) {
    case DeviceRootNodeNameProperty: {
        bool const readOnly = bits & devicePanelReadOnlyFlag;
        rootNodeContainer->setVisible(visible);
        rootNodeNameEdit->setVisible(!readOnly);
        rootNodeNameDisplay->setVisible(readOnly);
        break;
    }
    case DeviceConfigProperty:
        // Text and icon change only when there is a mark to show; otherwise the previous ones stay
        // on the labels, which are hidden below.
        if (marked) {
            wrongPanelConfigLabel->setText(older ? devicePanelText("Older") : devicePanelText("Newer"));
            wrongPanelConfigIconLabel->setPixmap(older ? m_olderIcon : m_newerIcon);
        }
        wrongPanelConfigLabel->setVisible(visible && marked);
        wrongPanelConfigIconLabel->setVisible(visible && marked);
        panelConfigLabel->setVisible(visible);
        panelConfigDisplay->setVisible(visible);
        break;
    case DeviceFirmwareProperty:
        if (marked) {
            wrongFirmwareLabel->setText(older ? devicePanelText("Older") : devicePanelText("Newer"));
            wrongFirmwareIconLabel->setPixmap(older ? m_olderIcon : m_newerIcon);
        }
        // Unlike the config row, this one does not look at the visible bit: flags of 0x1000 alone
        // show the mark.
        wrongFirmwareLabel->setVisible(marked);
        wrongFirmwareIconLabel->setVisible(marked);
        break;
    default:
        break;
    }
}

void PanelPropertiesWidget::retranslate()
{
    PropertiesWidgetContainer::retranslate();
    // The placeholder was set in code by the constructor, so it has to be fetched again in the new
    // language.
    rootNodeNameEdit->setPlaceholderText(devicePanelText("Unnamed"));
}
