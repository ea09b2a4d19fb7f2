#pragma once

#include "failover_properties_widget_form.h"

#include <widgets/property_view/properties_widget_container.h>

#include <QIcon>
#include <QPalette>
#include <QPixmap>

#include <memory>

class PlatformConfiguration;
class QLabel;

// The side panel of processor redundancy: two processors drive one wall as
// primary and backup. It switches redundancy on and off, sets this
// processor's role and the rules and time-outs of automatic failover, and,
// while a processor is connected, shows both processors side by side (a
// haloed picture on the KV70, which of the two is this one, the partner's
// identity, the connection and video states) with a button that asks for a
// failover. Bound to the configuration's failover model; every accepted
// edit is one undoable command, and a cancelled switch-off shows the stored
// state again. Made and owned by the property editors side panel; GUI
// thread only.
class FailoverPropertiesWidget : public PropertiesWidgetContainer, public Ui::FailoverPropertiesWidget
{
    Q_OBJECT

public:
    FailoverPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration, QWidget* parent = nullptr);
    ~FailoverPropertiesWidget() override;

    void retranslate() override;
    void refreshView() override;

    // Null off the KV70.
    QIcon const& haloIcon(int state) const;
    QPixmap const& keyboardPixmap() const { return m_keyboard; }
    QPalette const& whiteTextPalette() const { return m_whiteText; }
    QPalette const& lightBlueTextPalette() const { return m_lightBlueText; }
    QPalette const& redTextPalette() const { return m_redText; }
    QPalette const& plainPalette() const { return m_plain; }

public slots:
    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void setRedundancyEnabled(bool enabled);
    void setRole(int index);
    void setAutoFailoverOnPartnerFail(bool enabled);
    void setAutoFailoverOnPartnerVideoFail(bool enabled);
    void setAutoFailoverOnButtonPress(bool enabled);
    void setAutoFailoverToPrimary(bool enabled);
    void setPartnerFailTimeout(int seconds);
    void setPartnerVideoFailTimeout(int seconds);

private:
    enum Halo {
        BlueHalo = 0,
        WhiteHalo = 1,
        RedHalo = 2,
        NoHalo = 3,
    };

    void sendValue(int property, QVariant const& value);
    void showRole(QVariant const& value);
    void showPartnerIdentity(QVariant const& value);
    void showConnectionState(QLabel* status, QLabel* picture, QVariant const& state, int secondsProperty);
    void showVideoState(QLabel* label, QVariant const& state, QVariant const& seconds);
    void showHalo(QLabel* picture, Halo halo);
    QVariant modelValue(int property) const;

    QPalette m_plain;
    QPalette m_whiteText;
    QPalette m_lightBlueText;
    QPalette m_redText;
    QIcon m_halos[4];
    QPixmap m_keyboard;
};
