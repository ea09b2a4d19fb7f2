/*
 * Builds the IPv4 form and keeps its controls in step with the stored mode, address, mask and
 * gateway. A user's change arrives from a child widget at modeChanged(), addressChanged(),
 * gatewayChanged() or prefixChosen(), which store the new value before emitting this widget's own
 * signal. The value setters run the other way: they return early on an equal value, otherwise
 * store it and update the children with signals blocked, so a change made by the program is not
 * reported as the user's. The prefix and mask boxes share one key, the prefix length under
 * Qt::UserRole, from which refreshMaskDisplay() sets both.
 */
#include "gorvik_widgets/input/ip_configuration_widget.h"

#include "gorvik_widgets/input/ip_address_edit.h"
#include "gorvik_widgets/input/show_more_combo_box.h"

#include <os/network.h>

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardItemModel>

namespace {

// Greater than 32, the longest IPv4 prefix, so it cannot be mistaken for a real one.
unsigned int const kNoPrefix = 255;

// The short lists offer the class-sized networks.
bool isCommonPrefix(QModelIndex const& index)
{
    // The constructor stores the prefix length under this role; an index without it reads as 0 and
    // is left out.
    unsigned int const prefix = index.data(Qt::UserRole).toUInt();
    return prefix == 8 || prefix == 16 || prefix == 24;
}

// Returns the pointer with its own type, so that an object can be created, named and stored within
// one member initialiser.
template <class T>
T* named(T* object, char const* name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

} // namespace

// Members are initialised in the order of their declaration, so m_subnetStackedWidget must stay
// declared ahead of m_subnetMaskEdit and m_subnetMaskDisplay, which take it as their parent.
IpConfigurationWidget::IpConfigurationWidget(QWidget* parent)
    : QWidget(parent), m_grid(named(new QGridLayout(this), "gridLayout")),
      m_dhcpEdit(named(new QRadioButton(this), "dhcpEdit")),
      m_staticEdit(named(new QRadioButton(this), "staticEdit")),
      m_ipAddressLabel(named(new QLabel(this), "ipAddressLabel")),
      m_ipAddressEdit(named(new IPAddressEdit(this), "ipAddressEdit")),
      m_slashLabel(named(new QLabel(this), "slashLabel")),
      m_cidrPrefixEdit(named(new ShowMoreComboBox(this), "cidrPrefixEdit")),
      m_subnetMaskLabel(named(new QLabel(this), "subnetMaskLabel")),
      m_subnetStackedWidget(named(new QStackedWidget(this), "subnetStackedWidget")),
      m_subnetMaskEdit(named(new ShowMoreComboBox(m_subnetStackedWidget), "subnetMaskEdit")),
      m_subnetMaskDisplay(named(new QLabel(m_subnetStackedWidget), "subnetMaskDisplay")),
      m_defaultGatewayLabel(named(new QLabel(this), "defaultGatewayLabel")),
      m_defaultGatewayEdit(named(new IPAddressEdit(this), "defaultGatewayEdit")),
      m_prefixModel(new QStandardItemModel(this)), m_maskModel(new QStandardItemModel(this))
{
    qRegisterMetaType<QHostAddress>();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("IpConfigurationWidget"));
    resize(331, 140);
    m_grid->setContentsMargins(0, 0, 0, 0);

    m_dhcpEdit->setChecked(true);
    m_grid->addWidget(m_dhcpEdit, 0, 0, 1, 4);
    m_grid->addWidget(m_staticEdit, 1, 0, 1, 4);

    Qt::Alignment const labelAlignment = Qt::AlignRight | Qt::AlignVCenter;
    m_ipAddressLabel->setAlignment(labelAlignment);
    m_grid->addWidget(m_ipAddressLabel, 2, 0);
    m_ipAddressEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_grid->addWidget(m_ipAddressEdit, 2, 1);
    auto* prefixRow = named(new QHBoxLayout(), "horizontalLayout_13");
    m_slashLabel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    m_cidrPrefixEdit->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_cidrPrefixEdit->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    prefixRow->addWidget(m_slashLabel);
    prefixRow->addWidget(m_cidrPrefixEdit);
    m_grid->addLayout(prefixRow, 2, 2);
    m_grid->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 3);

    m_subnetMaskLabel->setAlignment(labelAlignment);
    m_grid->addWidget(m_subnetMaskLabel, 3, 0);
    m_subnetStackedWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_subnetMaskDisplay->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    m_subnetStackedWidget->addWidget(m_subnetMaskEdit);
    m_subnetStackedWidget->addWidget(m_subnetMaskDisplay);
    m_subnetStackedWidget->setCurrentIndex(1);
    m_grid->addWidget(m_subnetStackedWidget, 3, 1);

    m_defaultGatewayLabel->setAlignment(labelAlignment);
    m_grid->addWidget(m_defaultGatewayLabel, 4, 0);
    m_grid->addWidget(m_defaultGatewayEdit, 4, 1);
    retranslate();
    m_cidrPrefixEdit->setToolTip(tr("Routing prefix"));

    // Both models get an item for each prefix length from 1 to 31. For n = 24 one gets the text
    // "24", the other the mask built from 24, and both items carry the number 24, by which
    // refreshMaskDisplay() finds the same setting in either box.
    for (unsigned int n = 1; n <= 31; ++n) {
        auto* prefix = new QStandardItem(QString::number(n));
        prefix->setData(n, Qt::UserRole);
        m_prefixModel->appendRow(prefix);
        auto* mask = new QStandardItem(QHostAddress(Network::buildSubnetMask(static_cast<unsigned char>(n))).toString());
        mask->setData(n, Qt::UserRole);
        m_maskModel->appendRow(mask);
    }
    m_cidrPrefixEdit->setModel(m_prefixModel);
    m_subnetMaskEdit->setModel(m_maskModel);
    m_cidrPrefixEdit->setFilter(&isCommonPrefix);
    m_subnetMaskEdit->setFilter(&isCommonPrefix);

    // m_flags is still empty here, so all four flags count as changed and their branches in
    // setFlags() set the starting visibility.
    setFlags(ShowDhcpChoice | ShowRoutingPrefix | EditableSubnetMask | ShowDefaultGateway, true);
    // m_dhcpEnabled starts as false, so this moves the check mark to the static button and leaves
    // the address fields enabled.
    refreshMode();

    // Connected only after the models are filled and the mode is set: an index change during the
    // setup would otherwise run prefixChosen() and store a mask that nobody chose.
    connect(m_dhcpEdit, &QRadioButton::toggled, this, &IpConfigurationWidget::modeChanged);
    connect(m_staticEdit, &QRadioButton::toggled, this, &IpConfigurationWidget::modeChanged);
    connect(m_ipAddressEdit, &IPAddressEdit::addressEdited, this, &IpConfigurationWidget::addressChanged);
    connect(m_cidrPrefixEdit, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { prefixChosen(m_cidrPrefixEdit); });
    connect(m_subnetMaskEdit, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { prefixChosen(m_subnetMaskEdit); });
    connect(m_defaultGatewayEdit, &IPAddressEdit::addressEdited, this, &IpConfigurationWidget::gatewayChanged);

    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(m_dhcpEdit);
    setTabOrder(m_dhcpEdit, m_staticEdit);
    setTabOrder(m_staticEdit, m_ipAddressEdit);
    setTabOrder(m_ipAddressEdit, m_cidrPrefixEdit);
    setTabOrder(m_cidrPrefixEdit, m_subnetMaskEdit);
    setTabOrder(m_subnetMaskEdit, m_defaultGatewayEdit);
}

void IpConfigurationWidget::retranslate()
{
    setWindowTitle(tr("Form"));
    m_dhcpEdit->setText(tr("Use DHCP to obtain IP address"));
    m_staticEdit->setText(tr("Use static IP address"));
    m_ipAddressLabel->setText(tr("IP address"));
    m_slashLabel->setText(tr("/"));
    m_subnetMaskLabel->setText(tr("Subnet mask"));
    m_subnetMaskDisplay->setText(tr("255.255.255.255"));
    m_defaultGatewayLabel->setText(tr("Default gateway"));
}

void IpConfigurationWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Acts only on the bits that differ between the old and the new flags, so setting a flag that is
// already on touches no widget.
void IpConfigurationWidget::setFlags(Flags flags, bool on)
{
    Flags const old = m_flags;
    m_flags = on ? (m_flags | flags) : (m_flags & ~flags);
    Flags const changed = old ^ m_flags;
    if (changed & ShowDhcpChoice) {
        bool const show = m_flags & ShowDhcpChoice;
        m_dhcpEdit->setVisible(show);
        m_staticEdit->setVisible(show);
        // Without the buttons the user could not leave DHCP mode, so the form goes to static
        // addressing. This emits no dhcpToggled().
        if (!show)
            setDhcpEnabled(false);
        // A hidden button cannot take the focus, so the address edit stands in for it.
        setFocusProxy(show ? static_cast<QWidget*>(m_dhcpEdit) : m_ipAddressEdit);
    }
    if (changed & ShowRoutingPrefix) {
        bool const show = m_flags & ShowRoutingPrefix;
        m_slashLabel->setVisible(show);
        m_cidrPrefixEdit->setVisible(show);
    }
    if (changed & (ShowRoutingPrefix | EditableSubnetMask)) {
        // One way to choose the mask must remain. With ShowRoutingPrefix alone the mask is a plain
        // label, since the prefix box edits it; with neither flag set the mask box appears,
        // although EditableSubnetMask is off.
        bool const editable = (m_flags & EditableSubnetMask) || !(m_flags & ShowRoutingPrefix);
        m_subnetStackedWidget->setCurrentWidget(editable ? static_cast<QWidget*>(m_subnetMaskEdit)
                                                         : m_subnetMaskDisplay);
    }
    if (changed & ShowDefaultGateway) {
        bool const show = m_flags & ShowDefaultGateway;
        m_defaultGatewayLabel->setVisible(show);
        m_defaultGatewayEdit->setVisible(show);
    }
    if (changed & OptionalDefaultGateway)
        m_defaultGatewayEdit->setFlag(IPAddressEdit::EmptyWhenZero, m_flags & OptionalDefaultGateway);
}

void IpConfigurationWidget::setDhcpEnabled(bool enabled)
{
    if (enabled == m_dhcpEnabled)
        return;
    m_dhcpEnabled = enabled;
    refreshMode();
}

// Brings the buttons and the enabled state of the fields into line with m_dhcpEnabled, which
// callers must set first.
void IpConfigurationWidget::refreshMode()
{
    {
        // Both buttons are blocked because checking one radio button unchecks its sibling, which
        // would emit toggled() as well.
        QSignalBlocker dhcpBlocker(m_dhcpEdit);
        QSignalBlocker staticBlocker(m_staticEdit);
        m_dhcpEdit->setChecked(m_dhcpEnabled);
        m_staticEdit->setChecked(!m_dhcpEnabled);
    }
    for (QWidget* widget : {static_cast<QWidget*>(m_ipAddressEdit), static_cast<QWidget*>(m_cidrPrefixEdit),
                            static_cast<QWidget*>(m_subnetMaskDisplay), static_cast<QWidget*>(m_subnetMaskEdit),
                            static_cast<QWidget*>(m_defaultGatewayEdit)})
        widget->setEnabled(!m_dhcpEnabled);
}

void IpConfigurationWidget::modeChanged()
{
    bool const enabled = m_dhcpEdit->isChecked();
    // One click toggles both buttons and so calls this twice. The first call stores the new mode,
    // the second finds it unchanged and stops here, so dhcpToggled() goes out once.
    if (enabled == m_dhcpEnabled)
        return;
    m_dhcpEnabled = enabled;
    refreshMode();
    emit dhcpToggled(m_dhcpEnabled);
    // Comes after refreshMode(), because a disabled edit would not accept the focus.
    if (!m_dhcpEnabled)
        m_ipAddressEdit->setFocus(Qt::OtherFocusReason);
}

void IpConfigurationWidget::addressChanged()
{
    // Stored before the signal, so a slot that calls ipAddress() already gets the new address.
    m_ipAddress = QHostAddress(m_ipAddressEdit->address());
    emit ipAddressChanged(m_ipAddress);
}

void IpConfigurationWidget::gatewayChanged()
{
    m_defaultGateway = QHostAddress(m_defaultGatewayEdit->address());
    emit defaultGatewayChanged(m_defaultGateway);
}

// Serves both boxes: whichever the user changed supplies the prefix, and the other follows.
// Choosing 16 in the prefix box, for example, also selects the mask item that carries 16.
void IpConfigurationWidget::prefixChosen(ShowMoreComboBox* box)
{
    int const row = box->currentIndex();
    unsigned int const prefix = row < 0 ? 31 : box->itemData(row, Qt::UserRole).toUInt();
    m_subnetMask = QHostAddress(Network::buildSubnetMask(static_cast<unsigned char>(prefix)));
    // m_subnetMask must be assigned by now, since the label's text is taken from it.
    refreshMaskDisplay(prefix);
    emit subnetChanged(m_subnetMask);
}

// Shows the prefix in both boxes and m_subnetMask in the label. The blockers keep
// setCurrentIndex() from calling prefixChosen() again, which would emit subnetChanged() for a
// change made here.
void IpConfigurationWidget::refreshMaskDisplay(unsigned int prefix)
{
    QSignalBlocker prefixBlocker(m_cidrPrefixEdit);
    QSignalBlocker maskBlocker(m_subnetMaskEdit);
    if (prefix == kNoPrefix) {
        m_cidrPrefixEdit->setCurrentIndex(-1);
        m_subnetMaskEdit->setCurrentIndex(-1);
        m_subnetMaskDisplay->setText(QStringLiteral("-"));
        return;
    }
    // The models hold 1 to 31 only. For 0 or 32 findData() returns -1 and the boxes go blank,
    // while the label still shows the mask.
    m_cidrPrefixEdit->setCurrentIndex(m_cidrPrefixEdit->findData(prefix, Qt::UserRole));
    m_subnetMaskEdit->setCurrentIndex(m_subnetMaskEdit->findData(prefix, Qt::UserRole));
    m_subnetMaskDisplay->setText(m_subnetMask.toString());
}

void IpConfigurationWidget::setAddressEdit(IPAddressEdit* edit, QHostAddress const& address)
{
    QSignalBlocker blocker(edit);
    if (address.isNull()) {
        edit->setAddress(0);
        edit->setEnabled(false);
    } else {
        edit->setAddress(address.toIPv4Address());
        edit->setEnabled(!m_dhcpEnabled);
    }
}

void IpConfigurationWidget::setIpAddress(QHostAddress const& address)
{
    // Setting the current address again leaves the edit alone, so a partly typed octet is not
    // lost.
    if (address == m_ipAddress)
        return;
    m_ipAddress = address;
    setAddressEdit(m_ipAddressEdit, address);
}

void IpConfigurationWidget::setDefaultGateway(QHostAddress const& gateway)
{
    if (gateway == m_defaultGateway)
        return;
    m_defaultGateway = gateway;
    setAddressEdit(m_defaultGatewayEdit, gateway);
}

// A null mask has no prefix: the boxes go blank, the label shows "-" and both boxes are disabled
// even in static mode.
void IpConfigurationWidget::setSubnetMask(QHostAddress const& mask)
{
    if (mask == m_subnetMask)
        return;
    m_subnetMask = mask;
    unsigned int const prefix = mask.isNull() ? kNoPrefix : Network::getCidrRoutingPrefix(mask.toIPv4Address());
    refreshMaskDisplay(prefix);
    bool const enabled = !m_dhcpEnabled && prefix != kNoPrefix;
    m_cidrPrefixEdit->setEnabled(enabled);
    m_subnetMaskEdit->setEnabled(enabled);
}

// Any row would give the same column width; it comes from the last layout pass, so it means little
// before the form has been laid out.
int IpConfigurationWidget::getLabelColumnWidth() const
{
    return m_grid->cellRect(2, 0).width();
}

// Sets a lower bound, not a fixed width, so a column whose labels need more stays wider. To align
// two forms that report 90 and 120, pass 120 to both.
void IpConfigurationWidget::setLabelColumnWidth(int width)
{
    m_grid->setColumnMinimumWidth(0, width);
}
