/*
 * Shows the properties of the live control profile model in a form and sends the user's edits back
 * to it. Values travel by property id in both directions: field signals run small setters that end
 * in sendValue(), while updatePropertyValue() and updatePropertyFlags() write the model's state
 * into the fields, and refreshView() runs both over lists of ids. Many fields are written with
 * their signals blocked, since the change would otherwise run a setter and return to the model as
 * a new edit. The channel table is a view on a model of its own, and the splitter position is kept
 * in the settings.
 */
#include "live_control_properties_widget.h"

#include <widgets/controls/live_control_delegate.h>
#include <widgets/frame_store/frame_picker_button.h>
#include <widgets/style/halcyte_style.h>
#include <widgets/style/layout_helpers.h>

#include <models/live_control/live_control_meta_types.h>
#include <models/live_control/live_control_profile_model.h>
#include <models/stages/stacking_meta_types.h>

#include <appengine/live_controls/live_control_library.h>

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/stacking/stacking_error.h>
#include <halcyte_objects/stacking/stacking_mode.h>

#include <gorvik_widgets/input/segmented_control.h>
#include <gorvik_widgets/layout/gorvik_splitter.h>
#include <gorvik_widgets/settings/versioned_settings.h>
#include <gorvik_widgets/translation/enum_combo.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// The ids go straight into the property model's value(), setValue() and flags(), so each number
// has to stay the one the model uses for that property. Closing the gaps or reordering the list
// would read and write other properties.
enum LiveControlPanelProperty {
    LivePanelSupportedProtocols = 1,
    LivePanelProtocol = 2,
    LivePanelUniverse = 3,
    LivePanelProfileName = 5,
    LivePanelFootprint = 6,
    LivePanelStartAddress = 7,
    LivePanelChannelTable = 8,
    LivePanelLiveEnabled = 9,
    LivePanelIpEnabled = 11,
    LivePanelRawTcpAddress = 14,
    LivePanelRawTcpPort = 15,
    LivePanelHttpAddress = 16,
    LivePanelHttpPort = 17,
    LivePanelStackingMode = 20,
    LivePanelStackId = 21,
    LivePanelStackName = 22,
    LivePanelStackMembers = 25,
    LivePanelStackErrors = 26,
    LivePanelButtonsEnabled = 27,
    LivePanelFreezeBehaviour = 28,
    LivePanelFreezeFrame = 29,
};

// Bits tested by livePanelHas(). Flags of 0x3 mean enabled and visible, while 0x6 means visible
// and read-only but not enabled.
constexpr unsigned int livePanelEnabledFlag = 0x1;
constexpr unsigned int livePanelVisibleFlag = 0x2;
constexpr unsigned int livePanelReadOnlyFlag = 0x4;

// The same protocol numbers as the item data that refreshProtocols() puts into the combo box; the
// two places must agree.
constexpr unsigned int livePanelArtNet = 2;
constexpr unsigned int livePanelSacn = 3;
constexpr int livePanelChannelCount = 512;

QString const livePanelSplitterKey = QStringLiteral("Geometry/LiveControlProfileSplitter");

// Looks the text up under the panel's class name, so free functions and methods share one
// translation context.
QString livePanelText(char const* text)
{
    return QCoreApplication::translate("LiveControlPropertiesWidget", text);
}

bool livePanelHas(AbstractPropertyModel::Flags flags, unsigned int bit)
{
    return (unsigned(flags) & bit) != 0;
}

// A variant that holds another type is converted if Qt knows how; otherwise the result is a
// value-initialised T. That is also what an empty variant gives, which retranslate() passes when
// there is no model.
template <class T>
T livePanelEnumValue(QVariant const& value)
{
    if (value.userType() == qMetaTypeId<T>())
        return value.value<T>();
    return qvariant_cast<T>(value);
}

using FreezeBehaviour = ProjectProperties::FreezeButtonBehaviour;

} // namespace

// The configuration may be null: the table then has no model, the frame button no store, and
// sendValue() drops the edits. The order of the steps matters, since setupUiPayload() creates the
// fields used by everything after it, and the splitter position and tab order need the channel
// table.
LiveControlPropertiesWidget::LiveControlPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                                         QWidget* parent)
    : PropertiesWidgetContainer(parent)
{
    setupUiPayload<Ui::LiveControlPropertiesWidget>(*this);

    for (QLabel* heading : {ipLabel, liveLabel, stackingLabel, buttonsLabel})
        heading->setProperty(HalcyteStyle::LabelStyleProperty, 1);
    for (QLabel* display : {telnetAddressDisplay, telnetPortDisplay, webAddressDisplay, webPortDisplay,
                            stackingMemberWidget})
        display->setProperty(HalcyteStyle::LabelStyleProperty, 2);
    errorWidget->setProperty(HalcyteStyle::LabelStyleProperty, 4);

    if (LiveControlLibrary* const library = LiveControlLibrary::get()) {
        profileEdit->setModel(library);
        profileEdit->setCurrentIndex(library->nameToIndex(livePanelText("None")).row());
    }

    startAddressEdit->setRange(1, livePanelChannelCount);
    // One byte, the same range that the mask in setStackingId() keeps.
    stackIdEdit->setRange(0, 255);
    stackingNameEdit->setMaxLength(30);

    std::vector<FreezeBehaviour> const behaviours{FreezeBehaviour::Freeze, FreezeBehaviour::Frame};
    addEnumCombo(EnumCombo<FreezeBehaviour>::create(freezeButtonBehaviourEdit, behaviours,
                                                    &freezeButtonBehaviourUiStr));

    // Starts from the panel's own palette and changes two roles in all three colour groups. With
    // only the active group set, the table would change its look when the window loses the focus
    // or the table is disabled.
    QPalette tablePalette = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        tablePalette.setBrush(group, QPalette::Base, Qt::transparent);
        tablePalette.setBrush(group, QPalette::Text, Qt::white);
    }
    m_channelTable = new QTreeView(splitter);
    m_channelTable->setObjectName(QStringLiteral("channelTable"));
    m_channelTable->setPalette(tablePalette);
    if (configuration) {
        m_channelTable->setModel(configuration->liveControlProfileModel());
        // The delegate takes the video inputs by reference, so it is made only when they exist.
        // Otherwise the table keeps the view's default delegate.
        if (VideoInputModel* const inputs = configuration->videoInputModels().videoInputModel()) {
            m_delegate = new LiveControlDelegate(*inputs, this);
            m_channelTable->setItemDelegate(m_delegate);
        }
    }
    // CurrentChanged opens the editor as soon as another cell becomes current, so moving through
    // the table with the keyboard edits without a further key.
    m_channelTable->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
                                    | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);

    // The segments find their mode by comparing values of its meta type.
    static bool const comparable = [] {
        // The local static runs this once per process, with the first panel. The check for
        // existing comparators comes first because registering them a second time fails.
        qRegisterMetaType<StackingMode>("StackingMode");
        return QMetaType::hasRegisteredComparators<StackingMode>() || QMetaType::registerComparators<StackingMode>();
    }();
    Q_UNUSED(comparable)
    for (StackingMode mode : {StackingMode::Disabled, StackingMode::Leader, StackingMode::Member})
        modeEdit->addSegment(toString(mode), QVariant::fromValue(mode));

    splitter->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    splitter->setOrientation(Qt::Vertical);
    splitter->addWidget(m_channelTable);
    connect(splitter, &GorvikSplitter::splitterMoved, this, &LiveControlPropertiesWidget::saveSplitterPosition);

    // The model is set before the edit signals are connected, so whatever the fields go through up
    // to here cannot run a setter and reach the model as an edit.
    AbstractPropertyModel* const model =
        configuration ? configuration->getPropertyModel(PropertyId::LiveControlProfile) : nullptr;
    setPropertyModel(model);
    // The button takes its text, icon and click from the model's action, which is why no
    // connection for it follows below.
    importButton->setDefaultAction(model ? model->action(0) : nullptr);

    frameButton->setFrameStoreModel(configuration ? configuration->frameModels().frameStoreModel() : nullptr);

    connect(ipEnableEdit, &QCheckBox::toggled, this, &LiveControlPropertiesWidget::setIpControlEnabled);
    connect(liveEnableEdit, &QCheckBox::toggled, this, &LiveControlPropertiesWidget::setLiveControlEnabled);
    // activated() reports only a choice by the user, so selecting an entry in code does not run
    // setProtocol(). The spin boxes use valueChanged(), which also fires for changes made in code
    // and therefore needs blocking in updatePropertyValue().
    connect(protocolEdit, QOverload<int>::of(&QComboBox::activated), this, &LiveControlPropertiesWidget::setProtocol);
    connect(universeEdit, QOverload<int>::of(&QSpinBox::valueChanged), this, &LiveControlPropertiesWidget::setUniverse);
    connect(profileEdit, QOverload<int>::of(&QComboBox::activated), this, &LiveControlPropertiesWidget::setProfile);
    connect(startAddressEdit, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &LiveControlPropertiesWidget::setStartAddress);
    connect(modeEdit, &SegmentedControl::currentIndexChanged, this, &LiveControlPropertiesWidget::setStackingMode);
    connect(stackIdEdit, &QSpinBox::editingFinished, this, &LiveControlPropertiesWidget::setStackingId);
    connect(stackingNameEdit, &QLineEdit::editingFinished, this, &LiveControlPropertiesWidget::setStackingName);
    connect(enableButtonsEdit, &QCheckBox::toggled, this, &LiveControlPropertiesWidget::onEnableButtonsToggle);
    connect(freezeButtonBehaviourEdit, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LiveControlPropertiesWidget::onFreezeButtonBehaviourChange);
    connect(frameButton, &FramePickerButton::frameSelected, this, &LiveControlPropertiesWidget::selectFrame);

    // Activating carries out pending layout work now instead of in a later event loop pass, so the
    // label columns are aligned on a finished layout.
    payload()->layout()->activate();
    protocolContainerLayout->activate();
    Layout::alignPropertyLabels({ipControlContainerLayout, transportsContainerLayout, liveControlContainerLayout,
                                 universeContainerLayout, profileContainerLayout, stackingContainerLayout,
                                 buttonsContainerLayout},
                                0);
    // Spare width goes to the fields in column 1, and the label column does not stretch.
    stackingContainerLayout->setColumnStretch(0, 0);
    stackingContainerLayout->setColumnStretch(1, 1);

    restoreGuiState();

    QWidget* const order[] = {ipEnableEdit,     liveEnableEdit, protocolEdit,     universeEdit,
                              profileEdit,      importButton,   startAddressEdit, m_channelTable,
                              modeEdit,         stackIdEdit,    stackingNameEdit, enableButtonsEdit,
                              freezeButtonBehaviourEdit};
    // Links each widget to the one before it: 13 entries give 12 links, the first from
    // ipEnableEdit to liveEnableEdit. Qt needs the pairs in chain order, so a new field belongs at
    // its place in the array.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    retranslate();
}

LiveControlPropertiesWidget::~LiveControlPropertiesWidget()
{
    // The id and name fields report a finished edit when the focus leaves
    // them while the form is torn down.
    stackIdEdit->disconnect(this);
    // disconnect(this) removes every connection from the field to this panel. Any further signal
    // of these two fields that the panel listens to is cut here as well.
    stackingNameEdit->disconnect(this);
}

// The common way out for the setters. Without a property model the edit is dropped silently.
void LiveControlPropertiesWidget::sendValue(int property, QVariant const& value)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(property, value);
}

void LiveControlPropertiesWidget::setIpControlEnabled(bool enabled)
{
    sendValue(LivePanelIpEnabled, enabled);
}

void LiveControlPropertiesWidget::setLiveControlEnabled(bool enabled)
{
    sendValue(LivePanelLiveEnabled, enabled);
}

// The combo row depends on which protocols are offered, so the number stored with the item is sent
// and not the index. An item without data gives 0, the number of the "None" entry.
void LiveControlPropertiesWidget::setProtocol(int index)
{
    sendValue(LivePanelProtocol, unsigned(protocolEdit->itemData(index, Qt::UserRole).toInt()));
}

void LiveControlPropertiesWidget::setUniverse()
{
    sendValue(LivePanelUniverse, unsigned(universeEdit->value()));
}

// Sends the profile's name, not its row, and updatePropertyValue() turns the name back into a row
// through the library.
void LiveControlPropertiesWidget::setProfile(int index)
{
    sendValue(LivePanelProfileName, profileEdit->itemData(index, LiveControlLibrary::nameRole).toString());
}

// The field counts from 1 and the model from 0: an entry of 1 is sent as 0, and a model value of 9
// is shown as 10 by updatePropertyValue(). The two conversions must change together.
void LiveControlPropertiesWidget::setStartAddress()
{
    sendValue(LivePanelStartAddress, unsigned(startAddressEdit->value() - 1));
}

void LiveControlPropertiesWidget::setStackingMode()
{
    sendValue(LivePanelStackingMode, modeEdit->getCurrentData());
}

void LiveControlPropertiesWidget::setStackingId()
{
    // The field reports a finished edit whenever it loses the focus; only a
    // changed id is an edit.
    int const id = stackIdEdit->value() & 0xFF;
    AbstractPropertyModel* const model = propertyModel();
    // Without a model the comparison is skipped, and sendValue() then does nothing.
    if (model && model->value(LivePanelStackId) == QVariant(id))
        return;
    sendValue(LivePanelStackId, id);
}

void LiveControlPropertiesWidget::setStackingName()
{
    if (!stackingNameEdit->isModified())
        return;
    // Return and the later loss of focus both report a finished edit. Clearing the flag before
    // sending lets only the first one through. Text set by updatePropertyValue() is not sent
    // either, because setText() resets the flag.
    stackingNameEdit->setModified(false);
    sendValue(LivePanelStackName, stackingNameEdit->text());
}

void LiveControlPropertiesWidget::onEnableButtonsToggle(bool enabled)
{
    sendValue(LivePanelButtonsEnabled, enabled);
}

void LiveControlPropertiesWidget::onFreezeButtonBehaviourChange(int index)
{
    QVariant const data = freezeButtonBehaviourEdit->itemData(index, Qt::UserRole);
    // A cleared selection has index -1 and no data. Without this check it would convert to 0 and
    // be sent as a behaviour.
    if (!data.isValid())
        return;
    sendValue(LivePanelFreezeBehaviour, QVariant::fromValue(FreezeBehaviour(data.toInt())));
}

// The value is wrapped in the optional type that updatePropertyValue() reads back. An empty
// optional there means that no frame is chosen, which this method never sends.
void LiveControlPropertiesWidget::selectFrame(unsigned int frame)
{
    sendValue(LivePanelFreezeFrame, QVariant::fromValue(std::optional<FrameId>(frame)));
}

void LiveControlPropertiesWidget::saveSplitterPosition(QWidget* widget, int size)
{
    VersionedSettings* const settings = VersionedSettings::get();
    // The signal names the widget it measured. Only the channel table's size is stored, because
    // restoreGuiState() applies the stored number to that table.
    if (settings && widget == m_channelTable)
        settings->setValue(livePanelSplitterKey, size);
}

void LiveControlPropertiesWidget::restoreGuiState()
{
    VersionedSettings* const settings = VersionedSettings::get();
    int const extent =
        settings ? settings->value(livePanelSplitterKey, defaultSplitterExtent, true).toInt() : defaultSplitterExtent;
    m_channelTable->setFixedHeight(extent);
}

// Rebuilds the list from a bit mask in which bit n offers protocol n. A mask of 0xC gives "None",
// "Art-Net" and "sACN"; a mask of 0 leaves "None" alone. Clearing also loses the selection, so the
// protocol value has to be applied afterwards, as refreshView() does.
void LiveControlPropertiesWidget::refreshProtocols(unsigned int mask)
{
    QSignalBlocker const blocker(protocolEdit);
    protocolEdit->clear();
    protocolEdit->addItem(livePanelText("None"), 0);
    struct Offered {
        unsigned int bit;
        char const* text;
        int protocol;
    };
    Offered const offered[] = {{0x2, "DMX", 1}, {0x4, "Art-Net", 2}, {0x8, "sACN", 3}};
    for (Offered const& entry : offered)
        if (mask & entry.bit)
            protocolEdit->addItem(livePanelText(entry.text), entry.protocol);
}

void LiveControlPropertiesWidget::updateStackGroupState(QVariant const& value)
{
    // The text goes in first because the label's size hint below depends on it.
    stackingMemberWidget->setText(value.toString());
    int const fourLines = 4 * QFontMetrics(stackingMemberWidget->font()).lineSpacing();
    int const least = std::max(fourLines, stackingMemberScrollArea->minimumSizeHint().height());
    // The area is as high as its text up to a limit, then it scrolls. With a line spacing of 16
    // and a minimum hint of 50 the limit is 64: a text 32 high gives an area of 32, a text 160
    // high one of 64.
    stackingMemberScrollArea->setFixedHeight(std::min(least, stackingMemberWidget->sizeHint().height()));
}

void LiveControlPropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    switch (property) {
    case LivePanelSupportedProtocols:
        refreshProtocols(value.toUInt());
        break;
    case LivePanelProtocol: {
        unsigned int const protocol = value.toUInt();
        bool const networked = protocol == livePanelArtNet || protocol == livePanelSacn;
        universeLabel->setText(networked ? livePanelText("Universe") : livePanelText("Channel"));
        updatePropertyControl(protocolEdit, int(protocol), Qt::UserRole);
        // A new range can move the current value. Going from Art-Net to sACN with universe 0 in
        // the field clamps it to 1, and without the blocker setUniverse() would send that 1 as an
        // edit. Other protocols leave the range as it was.
        QSignalBlocker const blocker(universeEdit);
        if (protocol == livePanelArtNet)
            universeEdit->setRange(0, 65535);
        else if (protocol == livePanelSacn)
            universeEdit->setRange(1, 63999);
        protocolContainer->setVisible(protocol != 0);
        break;
    }
    case LivePanelUniverse: {
        QSignalBlocker const blocker(universeEdit);
        universeEdit->setValue(int(value.toUInt()));
        break;
    }
    case LivePanelProfileName: {
        QSignalBlocker const blocker(profileEdit);
        LiveControlLibrary* const library = LiveControlLibrary::get();
        // An invalid value or a missing library gives -1, which leaves the combo box without a
        // selection.
        profileEdit->setCurrentIndex(value.isValid() && library ? library->nameToIndex(value.toString()).row() : -1);
        break;
    }
    case LivePanelFootprint: {
        QSignalBlocker const blocker(startAddressEdit);
        startAddressEdit->setRange(1, livePanelChannelCount - int(value.toUInt()));
        break;
    }
    case LivePanelStartAddress: {
        QSignalBlocker const blocker(startAddressEdit);
        startAddressEdit->setValue(int(value.toUInt()) + 1);
        break;
    }
    case LivePanelLiveEnabled: {
        QSignalBlocker const blocker(liveEnableEdit);
        liveEnableEdit->setChecked(value.toBool());
        break;
    }
    case LivePanelIpEnabled: {
        QSignalBlocker const blocker(ipEnableEdit);
        ipEnableEdit->setChecked(value.toBool());
        break;
    }
    case LivePanelRawTcpAddress:
        telnetAddressDisplay->setText(value.toString());
        break;
    case LivePanelRawTcpPort:
        telnetPortDisplay->setText(value.toString());
        break;
    case LivePanelHttpAddress:
        webAddressDisplay->setText(value.toString());
        break;
    case LivePanelHttpPort:
        webPortDisplay->setText(value.toString());
        break;
    case LivePanelStackingMode: {
        QSignalBlocker const blocker(modeEdit);
        modeEdit->setCurrentIndex(modeEdit->findData(value));
        break;
    }
    case LivePanelStackId: {
        QSignalBlocker const blocker(stackIdEdit);
        stackIdEdit->setValue(value.toInt());
        break;
    }
    case LivePanelStackName: {
        QSignalBlocker const blocker(stackingNameEdit);
        stackingNameEdit->setText(value.toString());
        break;
    }
    case LivePanelStackMembers:
        updateStackGroupState(value);
        break;
    case LivePanelStackErrors:
        // Only the text is set here; whether the errors are shown is decided by the property's
        // flags.
        errorWidget->setText(stackingErrorPanelLines(livePanelEnumValue<StackingErrors>(value)));
        break;
    case LivePanelButtonsEnabled:
        updatePropertyControl(enableButtonsEdit, value);
        frameButton->setFrameEnabled(value.toBool());
        break;
    case LivePanelFreezeBehaviour: {
        // The behaviour is handled as an int, the form in which onFreezeButtonBehaviourChange()
        // reads the item data. An invalid value stays invalid, so the frame label and button are
        // hidden just as they are for Freeze.
        QVariant const shown = value.isValid() ? QVariant(int(livePanelEnumValue<FreezeBehaviour>(value))) : QVariant();
        updatePropertyControl(freezeButtonBehaviourEdit, shown, Qt::UserRole);
        bool const frame = shown.isValid() && shown.toInt() == int(FreezeBehaviour::Frame);
        frameSelectLabel->setVisible(frame);
        frameButton->setVisible(frame);
        break;
    }
    case LivePanelFreezeFrame:
        frameButton->setFrame(qvariant_cast<std::optional<FrameId>>(value));
        break;
    default:
        break;
    }
}

// Applies only the bits that matter for a property, and an id without a case changes nothing. Some
// properties control more than one widget, such as the profile name, which also covers the import
// button and the row's container.
void LiveControlPropertiesWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    bool const enabled = livePanelHas(flags, livePanelEnabledFlag);
    bool const visible = livePanelHas(flags, livePanelVisibleFlag);
    switch (property) {
    case LivePanelProtocol:
        protocolEdit->setEnabled(enabled);
        break;
    case LivePanelUniverse:
        universeEdit->setEnabled(enabled);
        universeContainer->setVisible(visible);
        break;
    case LivePanelProfileName:
        profileEdit->setEnabled(enabled);
        importButton->setEnabled(enabled);
        profileContainer->setVisible(visible);
        break;
    case LivePanelStartAddress:
        startAddressEdit->setEnabled(enabled);
        break;
    case LivePanelChannelTable:
        m_channelTable->setEnabled(enabled);
        m_channelTable->setVisible(visible);
        break;
    case LivePanelLiveEnabled:
        liveEnableEdit->setEnabled(enabled);
        break;
    case LivePanelStackName:
        stackingNameLabel->setVisible(visible);
        stackingNameEdit->setVisible(visible);
        // Read-only instead of disabled, so the name can still be selected and copied.
        stackingNameEdit->setReadOnly(livePanelHas(flags, livePanelReadOnlyFlag));
        break;
    case LivePanelStackMembers:
        stackingMemberLabel->setVisible(visible);
        stackingMemberScrollArea->setVisible(visible);
        break;
    case LivePanelStackErrors:
        errorWidget->setVisible(visible);
        break;
    case LivePanelButtonsEnabled:
        buttonsSeparator->setVisible(visible);
        buttonsContainer->setVisible(visible);
        break;
    default:
        break;
    }
}

void LiveControlPropertiesWidget::refreshView()
{
    AbstractPropertyModel* const model = propertyModel();
    if (!model)
        return;
    // The order counts. The supported protocols fill the list before one is selected, and the
    // protocol sets the universe range before the universe is written: coming from sACN, an
    // Art-Net universe of 0 written first would be clamped to 1. The footprint likewise sets the
    // range for the start address.
    for (int property : {LivePanelSupportedProtocols, LivePanelProtocol, LivePanelUniverse, LivePanelProfileName,
                         LivePanelFootprint, LivePanelStartAddress, LivePanelIpEnabled, LivePanelRawTcpAddress,
                         LivePanelRawTcpPort, LivePanelHttpAddress, LivePanelHttpPort, LivePanelLiveEnabled,
                         LivePanelStackingMode, LivePanelStackId, LivePanelStackMembers, LivePanelStackErrors,
                         LivePanelButtonsEnabled, LivePanelFreezeBehaviour, LivePanelFreezeFrame, LivePanelStackName})
        updatePropertyValue(property, model->value(property));
    for (int property : {LivePanelProtocol, LivePanelUniverse, LivePanelProfileName, LivePanelFootprint,
                         LivePanelStartAddress, LivePanelIpEnabled, LivePanelLiveEnabled, LivePanelStackMembers,
                         LivePanelStackErrors, LivePanelButtonsEnabled, LivePanelStackName})
        updatePropertyFlags(property, model->flags(property));
}

void LiveControlPropertiesWidget::retranslate()
{
    PropertiesWidgetContainer::retranslate();
    // The segments were given their texts as finished strings, so each is looked up by its mode
    // and set again.
    for (StackingMode mode : {StackingMode::Disabled, StackingMode::Leader, StackingMode::Member})
        modeEdit->setText(modeEdit->findData(QVariant::fromValue(mode)), toString(mode));
    AbstractPropertyModel* const model = propertyModel();
    // The error lines are composed from translated pieces and cannot be translated in place, so
    // they are built anew from the model's value. With no model an empty variant is used.
    updatePropertyValue(LivePanelStackErrors, model ? model->value(LivePanelStackErrors) : QVariant());
}
