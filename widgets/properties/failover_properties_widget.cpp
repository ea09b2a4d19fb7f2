/*
 * Carries values both ways between the failover model and the controls of the panel. A user's edit
 * fires a control's signal, which runs a setter slot that writes one numbered property to the
 * model. In the other direction updatePropertyValue() takes a property number and a value and
 * hands them to the helper that draws them, with the input controls' signals blocked so that
 * showing a value is not taken for an edit. refreshView() pushes the current values through that
 * same path. The palettes, halo icons and keyboard picture are prepared once in the constructor
 * and shared by the drawing helpers.
 */
#include "failover_properties_widget.h"

#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/halcyte_style.h>

#include <models/failover/failover_processor_status.h>

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <halcyte_objects/failover/failover_role.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/common/range.h>
#include <gorvik_widgets/display/elided_label.h>
#include <gorvik_widgets/input/drag_val_widget.h>
#include <gorvik_widgets/input/segmented_control.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// These numbers go to the model unchanged in value(), setValue() and flags(), and
// updatePropertyValue() switches on them, so they have to agree with the model's own numbering.
// Hence each value is written out: inserting an entry must not shift the others.
enum FailoverPanelProperty {
    FailoverPanelEnabled = 1,
    FailoverPanelRole = 2,
    FailoverPanelPartnerFail = 3,
    FailoverPanelPartnerVideoFail = 4,
    FailoverPanelButtonPress = 5,
    FailoverPanelPreferPrimary = 6,
    FailoverPanelPartnerTimeout = 7,
    FailoverPanelPartnerVideoTimeout = 8,
    FailoverPanelPartnerIdentity = 9,
    FailoverPanelPrimaryStatus = 10,
    FailoverPanelPrimaryLostFor = 11,
    FailoverPanelPrimaryVideo = 12,
    FailoverPanelPrimaryVideoLostFor = 13,
    FailoverPanelBackupStatus = 14,
    FailoverPanelBackupLostFor = 15,
    FailoverPanelBackupVideo = 16,
    FailoverPanelBackupVideoLostFor = 17,
};

// Indexes for the model's action(): the request action drives the failover button, the reset
// action joins the widget's own action list.
constexpr int failoverPanelRequestAction = 0;
constexpr int failoverPanelResetAction = 1;
// Both limits are in seconds, the unit of the field's suffix; 3600 is one hour.
constexpr int failoverPanelShortestTimeout = 1;
constexpr int failoverPanelLongestTimeout = 3600;

// Accepts either the enum itself or a plain number. Anything else, such as the invalid value
// modelValue() gives without a model, reads as Primary, and so does a number other than Backup's.
// The comparison comes before any cast, so a stray number cannot become a role that does not
// exist.
FailoverRole failoverPanelRole(QVariant const& value)
{
    if (value.userType() == qMetaTypeId<FailoverRole>())
        return value.value<FailoverRole>();
    bool converted = false;
    unsigned int const raw = value.toUInt(&converted);
    return converted && raw == unsigned(FailoverRole::Backup) ? FailoverRole::Backup : FailoverRole::Primary;
}

// Takes the enum or a number, as failoverPanelRole() does. A value that does not convert to a
// number reads as None, which the status labels show as a dash.
FailoverProcessorStatus failoverPanelStatus(QVariant const& value)
{
    if (value.userType() == qMetaTypeId<FailoverProcessorStatus>())
        return value.value<FailoverProcessorStatus>();
    bool converted = false;
    unsigned int const raw = value.toUInt(&converted);
    return converted ? FailoverProcessorStatus(raw) : FailoverProcessorStatus::None;
}

// The texts of one count of seconds, minutes and hours.
struct FailoverPanelTimeTexts {
    // Untranslated source texts with a %n placeholder; they are looked up when shown, so a table
    // can stay static across a change of language.
    char const* seconds;
    char const* minutes;
    char const* hours;
};

// Picks the largest unit that fits and drops the remainder: 59 gives 59 seconds, 60 gives 1
// minute, 3599 gives 59 minutes, 3600 and 7199 both give 1 hour.
QString failoverPanelTimeText(FailoverPanelTimeTexts const& texts, unsigned int seconds)
{
    char const* text = texts.minutes;
    int count = int(seconds / 60);
    if (seconds < 60) {
        text = texts.seconds;
        count = int(seconds);
    } else if (seconds >= 3600) {
        text = texts.hours;
        count = int(seconds / 3600);
    }
    // The count fills in %n and selects the plural form. The lookup uses this class's translation
    // context, the one under which the marked texts in its methods are collected.
    return FailoverPropertiesWidget::tr(text, nullptr, count);
}

// Works on its own copy of the palette and changes the text colour alone. All three colour groups
// are set, so the label keeps its colour when the window loses focus or the label is disabled.
QPalette failoverPanelTextPalette(QPalette palette, QColor const& colour)
{
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, colour);
    return palette;
}

void failoverPanelCheck(QCheckBox* box, QVariant const& value)
{
    // Without the blocker, toggled would run the setter slot and write the value just received
    // back to the model as if the user had edited it.
    QSignalBlocker const blocker(box);
    box->setChecked(value.toBool());
}

void failoverPanelTimeout(DragValWidget* field, QVariant const& value)
{
    // Keeps valueChanged from sending the model's own time-out back to it.
    QSignalBlocker const blocker(field);
    field->setValue(value.toInt());
}

} // namespace

// The configuration may be null: the panel then has no model, hides the status area and leaves the
// failover button without an action.
FailoverPropertiesWidget::FailoverPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                                   QWidget* parent)
    : PropertiesWidgetContainer(parent)
{
    // Everything below works on the form's widgets, so they have to exist first.
    setupUiPayload<Ui::FailoverPropertiesWidget>(*this);

    primaryLabel->setProperty(HalcyteStyle::LabelStyleProperty, 1);
    backupLabel->setProperty(HalcyteStyle::LabelStyleProperty, 1);

    // The look that labels return to when they have nothing special to show; the coloured palettes
    // are copies of it with another text colour.
    m_plain = palette();
    m_whiteText = failoverPanelTextPalette(m_plain, Qt::white);
    m_lightBlueText = failoverPanelTextPalette(m_plain, HalcyteColours::lightBlue);
    m_redText = failoverPanelTextPalette(m_plain, HalcyteColours::red);

    // Each segment carries its role as data. setRole(), showRole() and retranslate() go by that
    // data, so they do not depend on the order of the segments.
    roleEdit->addSegment(tr("Primary"), QVariant::fromValue(FailoverRole::Primary));
    roleEdit->addSegment(tr("Backup"), QVariant::fromValue(FailoverRole::Backup));

    for (DragValWidget* field : {partnerFailTimeoutEdit, partnerVideoFailTimeoutEdit})
        field->setRange(Range<int>(failoverPanelShortestTimeout, failoverPanelLongestTimeout),
                        Range<double>(failoverPanelShortestTimeout, failoverPanelLongestTimeout));

    std::shared_ptr<PlatformDefinition const> const definition =
        configuration ? configuration->platformDefinition() : nullptr;
    // On other platforms, or without a definition, the icons stay null and showHalo() leaves the
    // pictures alone.
    if (definition && definition->getPlatform() == Platform::KV70) {
        m_halos[BlueHalo] = Gorvik::getDpiScaledIcon({QStringLiteral(":/renders/KV70_halo_blue.png")});
        m_halos[WhiteHalo] = Gorvik::getDpiScaledIcon({QStringLiteral(":/renders/KV70_halo_white.png")});
        m_halos[RedHalo] = Gorvik::getDpiScaledIcon({QStringLiteral(":/renders/KV70_halo_red.png")});
        m_halos[NoHalo] = Gorvik::getDpiScaledIcon({QStringLiteral(":/renders/KV70_halo_none.png")});
        // Both sides start without a halo until a status is shown for them.
        showHalo(primaryImageLabel, NoHalo);
        showHalo(backupImageLabel, NoHalo);
    }

    m_keyboard = Gorvik::getDpiScaledPixmap(QStringLiteral(":/renders/keyboard.png"), int(Gorvik::dpiScaled(188)),
                                            int(Gorvik::dpiScaled(24)));
    for (QLabel* keyboard : {primaryKeyboardImageLabel, backupKeyboardImageLabel}) {
        keyboard->setPixmap(m_keyboard);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // showRole() hides the keyboard of one side. Keeping its space reserved stops the labels
        // below from moving when the role changes.
        policy.setRetainSizeWhenHidden(true);
        keyboard->setSizePolicy(policy);
    }

    // Decided once: the pair's state means something only while a
    // processor is connected.
    statusWidget->setVisible(configuration && !configuration->isOffline());

    failoverButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    // Connected after the segments and ranges are set up, so that filling the controls does not
    // run these slots.
    connect(enableEdit, &QCheckBox::toggled, this, &FailoverPropertiesWidget::setRedundancyEnabled);
    connect(roleEdit, &SegmentedControl::currentIndexChanged, this, &FailoverPropertiesWidget::setRole);
    connect(partnerFailEdit, &QCheckBox::toggled, this, &FailoverPropertiesWidget::setAutoFailoverOnPartnerFail);
    connect(partnerVideoFailEdit, &QCheckBox::toggled, this,
            &FailoverPropertiesWidget::setAutoFailoverOnPartnerVideoFail);
    connect(failoverOnButtonPressEdit, &QCheckBox::toggled, this,
            &FailoverPropertiesWidget::setAutoFailoverOnButtonPress);
    connect(preferPrimaryEdit, &QCheckBox::toggled, this, &FailoverPropertiesWidget::setAutoFailoverToPrimary);
    connect(partnerFailTimeoutEdit, &DragValWidget::valueChanged, this,
            &FailoverPropertiesWidget::setPartnerFailTimeout);
    connect(partnerVideoFailTimeoutEdit, &DragValWidget::valueChanged, this,
            &FailoverPropertiesWidget::setPartnerVideoFailTimeout);

    // Null both without a configuration and when the configuration has no such model, so each use
    // below checks the model itself.
    AbstractPropertyModel* const model = configuration ? configuration->getPropertyModel(PropertyId::Failover) : nullptr;
    setPropertyModel(model);
    // Adding an action to a widget does not hand over its ownership.
    if (model)
        if (QAction* const reset = model->action(failoverPanelResetAction))
            addAction(reset);
    // The default action supplies the button's text, icon and enabled state and is triggered by a
    // click; the form gives the button no text of its own.
    failoverButton->setDefaultAction(model ? model->action(failoverPanelRequestAction) : nullptr);

    retranslate();
}

FailoverPropertiesWidget::~FailoverPropertiesWidget() = default;

// Takes a Halo value, 0 to 3, not a processor status. Others, such as -1 or 4, give a shared empty
// icon; it is static so that the returned reference stays valid.
QIcon const& FailoverPropertiesWidget::haloIcon(int state) const
{
    static QIcon const none;
    return state >= BlueHalo && state <= NoHalo ? m_halos[state] : none;
}

// Without a model the result is an invalid value, which the readers above turn into Primary or
// None and toUInt() into 0.
QVariant FailoverPropertiesWidget::modelValue(int property) const
{
    AbstractPropertyModel* const model = propertyModel();
    return model ? model->value(property) : QVariant();
}

// Drops the edit when there is no model and does not look at the model's answer;
// setRedundancyEnabled() handles a refusal itself.
void FailoverPropertiesWidget::sendValue(int property, QVariant const& value)
{
    if (AbstractPropertyModel* const model = propertyModel())
        model->setValue(property, value);
}

void FailoverPropertiesWidget::setRedundancyEnabled(bool enabled)
{
    AbstractPropertyModel* const model = propertyModel();
    // Suppose the user clears the box and the model answers false while still holding true: the
    // stored true is read back and the box is ticked again. That goes through
    // updatePropertyValue(), whose blocked signals keep this slot from being entered a second
    // time.
    if (!model || model->setValue(FailoverPanelEnabled, enabled))
        return;
    // Refused, or the user kept redundancy on: show what is stored.
    updatePropertyValue(FailoverPanelEnabled, model->value(FailoverPanelEnabled));
}

void FailoverPropertiesWidget::setRole(int index)
{
    // Sends the role stored with the segment, not its index.
    sendValue(FailoverPanelRole, roleEdit->data(index));
}

// This slot and the five after it each forward one control's new value, unchanged, to one
// property.
void FailoverPropertiesWidget::setAutoFailoverOnPartnerFail(bool enabled)
{
    sendValue(FailoverPanelPartnerFail, enabled);
}

void FailoverPropertiesWidget::setAutoFailoverOnPartnerVideoFail(bool enabled)
{
    sendValue(FailoverPanelPartnerVideoFail, enabled);
}

void FailoverPropertiesWidget::setAutoFailoverOnButtonPress(bool enabled)
{
    sendValue(FailoverPanelButtonPress, enabled);
}

void FailoverPropertiesWidget::setAutoFailoverToPrimary(bool enabled)
{
    sendValue(FailoverPanelPreferPrimary, enabled);
}

// Whole seconds, as the field shows them.
void FailoverPropertiesWidget::setPartnerFailTimeout(int seconds)
{
    sendValue(FailoverPanelPartnerTimeout, seconds);
}

void FailoverPropertiesWidget::setPartnerVideoFailTimeout(int seconds)
{
    sendValue(FailoverPanelPartnerVideoTimeout, seconds);
}

// A null icon means no halo artwork was loaded for this platform, so the picture keeps what it
// has. The pixmap is requested at 175 by 53, scaled for the screen's DPI.
void FailoverPropertiesWidget::showHalo(QLabel* picture, Halo halo)
{
    QIcon const& icon = m_halos[halo];
    if (icon.isNull())
        return;
    picture->setPixmap(icon.pixmap(int(Gorvik::dpiScaled(175)), int(Gorvik::dpiScaled(53))));
}

// Selects the matching segment, words the two time-out rules after the partner, and marks which
// side is this processor.
void FailoverPropertiesWidget::showRole(QVariant const& value)
{
    FailoverRole const role = failoverPanelRole(value);
    {
        // Keeps setCurrentIndex() from calling setRole(). The inner braces end the blocking as
        // soon as the segment is set.
        QSignalBlocker const blocker(roleEdit);
        // Stays -1 if no segment carries the role; otherwise the first match ends the loop.
        int found = -1;
        for (int i = 0; i < roleEdit->count() && found < 0; ++i)
            if (failoverPanelRole(roleEdit->data(i)) == role)
                found = i;
        roleEdit->setCurrentIndex(found);
    }
    bool const backup = role == FailoverRole::Backup;
    // The partner is the opposite role: on the backup processor the rule reads "If primary
    // processor fails for", and the time-out field beside it completes the sentence.
    QString const partner = backup ? tr("primary") : tr("backup");
    partnerFailEdit->setText(tr("If %1 processor fails for").arg(partner));
    partnerVideoFailEdit->setText(tr("If %1 video source lost for").arg(partner));

    primaryLabel->setText(tr("Primary"));
    backupLabel->setText(tr("Backup"));
    struct Side {
        QLabel* name;
        ElidedLabel* serial;
        QLabel* keyboard;
        bool own;
    };
    // The two flags are opposites, so exactly one side gets the white text and the visible
    // keyboard.
    Side const sides[] = {{primaryLabel, primarySerialLabel, primaryKeyboardImageLabel, !backup},
                          {backupLabel, backupSerialLabel, backupKeyboardImageLabel, backup}};
    for (Side const& side : sides) {
        QPalette const& look = side.own ? m_whiteText : m_plain;
        side.name->setPalette(look);
        side.serial->setPalette(look);
        side.keyboard->setVisible(side.own);
    }
}

void FailoverPropertiesWidget::showPartnerIdentity(QVariant const& value)
{
    QString text = value.toString();
    if (text.isEmpty())
        text = QStringLiteral("-");
    // The role comes from the model rather than from the role control. On a backup the partner's
    // identity goes to the primary side and "This processor" to the backup side; on a primary it
    // is the reverse.
    bool const backup = failoverPanelRole(modelValue(FailoverPanelRole)) == FailoverRole::Backup;
    primarySerialLabel->setText(backup ? text : tr("This processor"));
    backupSerialLabel->setText(backup ? tr("This processor") : text);
}

// Sets text, colour and halo together so that they agree. The property number names this side's
// count of seconds, which is read from the model in the Lost case alone.
void FailoverPropertiesWidget::showConnectionState(QLabel* status, QLabel* picture, QVariant const& state,
                                                   int secondsProperty)
{
    // Marked here for translation but left untranslated until failoverPanelTimeText() uses them.
    static FailoverPanelTimeTexts const offlineFor{QT_TR_NOOP("Offline for %n second(s)"),
                                                   QT_TR_NOOP("Offline for %n minute(s)"),
                                                   QT_TR_NOOP("Offline for %n hour(s)")};
    switch (failoverPanelStatus(state)) {
    case FailoverProcessorStatus::None:
        status->setText(QStringLiteral("-"));
        status->setPalette(m_plain);
        showHalo(picture, NoHalo);
        break;
    case FailoverProcessorStatus::Offline:
        status->setText(tr("Offline"));
        status->setPalette(m_redText);
        showHalo(picture, RedHalo);
        break;
    case FailoverProcessorStatus::Standby:
        status->setText(tr("Standby"));
        status->setPalette(m_lightBlueText);
        showHalo(picture, BlueHalo);
        break;
    case FailoverProcessorStatus::Active:
        status->setText(tr("Active"));
        status->setPalette(m_whiteText);
        showHalo(picture, WhiteHalo);
        break;
    case FailoverProcessorStatus::Lost:
        // A lost partner looks like an offline one but says for how long: 150 seconds gives the
        // minutes text with a count of 2.
        status->setText(failoverPanelTimeText(offlineFor, modelValue(secondsProperty).toUInt()));
        status->setPalette(m_redText);
        showHalo(picture, RedHalo);
        break;
    }
}

// State and seconds are separate properties that can change one at a time, so the caller pairs the
// new one with the other's stored value. The seconds matter in the Lost case alone.
void FailoverPropertiesWidget::showVideoState(QLabel* label, QVariant const& state, QVariant const& seconds)
{
    static FailoverPanelTimeTexts const lostFor{QT_TR_NOOP("Video lost for %n second(s)"),
                                                QT_TR_NOOP("Video lost for %n minute(s)"),
                                                QT_TR_NOOP("Video lost for %n hour(s)")};
    switch (failoverPanelStatus(state)) {
    case FailoverProcessorStatus::Lost:
        label->setText(failoverPanelTimeText(lostFor, seconds.toUInt()));
        label->setPalette(m_redText);
        break;
    case FailoverProcessorStatus::Active:
        label->setText(tr("Video source OK"));
        label->setPalette(m_whiteText);
        break;
    // None, Offline and Standby say nothing about the video source, so they share the dash.
    default:
        label->setText(QStringLiteral("-"));
        label->setPalette(m_plain);
        break;
    }
}

void FailoverPropertiesWidget::updatePropertyValue(int property, QVariant const& value)
{
    switch (property) {
    case FailoverPanelEnabled:
        failoverPanelCheck(enableEdit, value);
        break;
    case FailoverPanelPartnerFail:
        failoverPanelCheck(partnerFailEdit, value);
        break;
    case FailoverPanelPartnerVideoFail:
        failoverPanelCheck(partnerVideoFailEdit, value);
        break;
    case FailoverPanelButtonPress:
        failoverPanelCheck(failoverOnButtonPressEdit, value);
        break;
    case FailoverPanelPreferPrimary:
        failoverPanelCheck(preferPrimaryEdit, value);
        break;
    case FailoverPanelPartnerTimeout:
        failoverPanelTimeout(partnerFailTimeoutEdit, value);
        break;
    case FailoverPanelPartnerVideoTimeout:
        failoverPanelTimeout(partnerVideoFailTimeoutEdit, value);
        break;
    case FailoverPanelRole:
        showRole(value);
        break;
    case FailoverPanelPartnerIdentity:
        showPartnerIdentity(value);
        break;
    case FailoverPanelPrimaryStatus:
        // Passes the number of the seconds property, not its value; the helper fetches it if
        // needed.
        showConnectionState(primaryStatusLabel, primaryImageLabel, value, FailoverPanelPrimaryLostFor);
        break;
    case FailoverPanelBackupStatus:
        showConnectionState(backupStatusLabel, backupImageLabel, value, FailoverPanelBackupLostFor);
        break;
    case FailoverPanelPrimaryVideo:
        showVideoState(primaryVideoStatusLabel, value, modelValue(FailoverPanelPrimaryVideoLostFor));
        break;
    case FailoverPanelBackupVideo:
        showVideoState(backupVideoStatusLabel, value, modelValue(FailoverPanelBackupVideoLostFor));
        break;
    // A new count redraws the label with the stored state, so the time shown moves on while the
    // video stays lost. In other states the count has no effect.
    case FailoverPanelPrimaryVideoLostFor:
        showVideoState(primaryVideoStatusLabel, modelValue(FailoverPanelPrimaryVideo), value);
        break;
    case FailoverPanelBackupVideoLostFor:
        showVideoState(backupVideoStatusLabel, modelValue(FailoverPanelBackupVideo), value);
        break;
    default:
        break;
    }
}

void FailoverPropertiesWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    // Bit 0x1 of the flags decides whether the box can be used: 3 enables it, 2 disables it. Flags
    // of other properties are ignored here.
    if (property == FailoverPanelPreferPrimary)
        preferPrimaryEdit->setEnabled((unsigned(flags) & 0x1) != 0);
}

void FailoverPropertiesWidget::refreshView()
{
    AbstractPropertyModel* const model = propertyModel();
    // Without a model the controls keep what they show.
    if (!model)
        return;
    // The four lost-for counts are not listed, because drawing a status or video state already
    // reads the count it needs from the model.
    for (int property :
         {FailoverPanelEnabled, FailoverPanelRole, FailoverPanelPartnerFail, FailoverPanelPartnerVideoFail,
          FailoverPanelButtonPress, FailoverPanelPreferPrimary, FailoverPanelPartnerTimeout,
          FailoverPanelPartnerVideoTimeout, FailoverPanelPartnerIdentity, FailoverPanelPrimaryStatus,
          FailoverPanelPrimaryVideo, FailoverPanelBackupStatus, FailoverPanelBackupVideo})
        updatePropertyValue(property, model->value(property));
    for (int property : {FailoverPanelPreferPrimary, FailoverPanelPrimaryVideo, FailoverPanelBackupVideo})
        updatePropertyFlags(property, model->flags(property));
}

void FailoverPropertiesWidget::retranslate()
{
    PropertiesWidgetContainer::retranslate();
    // The suffix is not among the form's texts, so it is set here, on construction and again on
    // each later call.
    for (DragValWidget* field : {partnerFailTimeoutEdit, partnerVideoFailTimeoutEdit})
        field->setSuffix(tr(" seconds"));
    for (int i = 0; i < roleEdit->count(); ++i)
        roleEdit->setText(i, failoverPanelRole(roleEdit->data(i)) == FailoverRole::Backup ? tr("Backup")
                                                                                           : tr("Primary"));
}
