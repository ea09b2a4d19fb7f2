#pragma once

#include <QFlags>
#include <QHostAddress>
#include <QWidget>

class IPAddressEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QStackedWidget;
class QStandardItemModel;
class ShowMoreComboBox;

// A form for the IPv4 settings of a network interface: DHCP or a static
// address, the routing prefix and the subnet mask (two views of one setting,
// kept in step) and the default gateway. The setters emit nothing; the
// signals report the user's changes.
class IpConfigurationWidget : public QWidget
{
    Q_OBJECT

public:
    enum Flag {
        ShowDhcpChoice = 1,
        ShowRoutingPrefix = 2,
        EditableSubnetMask = 4,
        ShowDefaultGateway = 8,
        OptionalDefaultGateway = 16,
    };
    Q_DECLARE_FLAGS(Flags, Flag)

    explicit IpConfigurationWidget(QWidget* parent = nullptr);

    void setFlags(Flags flags, bool on);
    Flags flags() const { return m_flags; }
    void setDhcpEnabled(bool enabled);
    bool isDhcpEnabled() const { return m_dhcpEnabled; }
    void setIpAddress(QHostAddress const& address);
    void setSubnetMask(QHostAddress const& mask);
    void setDefaultGateway(QHostAddress const& gateway);
    QHostAddress ipAddress() const { return m_ipAddress; }
    QHostAddress subnetMask() const { return m_subnetMask; }
    QHostAddress defaultGateway() const { return m_defaultGateway; }

    // Pages align the labels of several forms with this pair.
    int getLabelColumnWidth() const;
    void setLabelColumnWidth(int width);

signals:
    void dhcpToggled(bool dhcpEnabled);
    void ipAddressChanged(QHostAddress address);
    void subnetChanged(QHostAddress mask);
    void defaultGatewayChanged(QHostAddress gateway);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void refreshMode();
    void modeChanged();
    void addressChanged();
    void gatewayChanged();
    void prefixChosen(ShowMoreComboBox* box);
    void refreshMaskDisplay(unsigned int prefix);
    void setAddressEdit(IPAddressEdit* edit, QHostAddress const& address);

    Flags m_flags;
    bool m_dhcpEnabled = false;
    QHostAddress m_ipAddress;
    QHostAddress m_subnetMask;
    QHostAddress m_defaultGateway;

    QGridLayout* m_grid;
    QRadioButton* m_dhcpEdit;
    QRadioButton* m_staticEdit;
    QLabel* m_ipAddressLabel;
    IPAddressEdit* m_ipAddressEdit;
    QLabel* m_slashLabel;
    ShowMoreComboBox* m_cidrPrefixEdit;
    QLabel* m_subnetMaskLabel;
    QStackedWidget* m_subnetStackedWidget;
    ShowMoreComboBox* m_subnetMaskEdit;
    QLabel* m_subnetMaskDisplay;
    QLabel* m_defaultGatewayLabel;
    IPAddressEdit* m_defaultGatewayEdit;
    QStandardItemModel* m_prefixModel;
    QStandardItemModel* m_maskModel;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(IpConfigurationWidget::Flags)

// The signals carry addresses, also across queued connections.
Q_DECLARE_METATYPE(QHostAddress)
