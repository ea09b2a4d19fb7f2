#include <gorvik_widgets/input/ip_address_edit.h>
#include <gorvik_widgets/input/ip_configuration_widget.h>
#include <gorvik_widgets/input/show_more_combo_box.h>
#include <gorvik_widgets/input/show_more_combo_box_popup.h>
#include <gorvik_widgets/views/shrink_wrapped_list_view.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

class IpConfigurationWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_form.show();
        m_form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_form));
    }

    template <class T>
    T* child(char const* name) const
    {
        T* found = m_form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }

    QString maskText() const { return child<ShowMoreComboBox>("subnetMaskEdit")->currentText(); }
    QString prefixText() const { return child<ShowMoreComboBox>("cidrPrefixEdit")->currentText(); }

    IpConfigurationWidget m_form;
};

TEST_F(IpConfigurationWidgetTest, MaskAndPrefixShowTheSameSetting)
{
    QSignalSpy changed(&m_form, &IpConfigurationWidget::subnetChanged);
    auto* prefixBox = child<ShowMoreComboBox>("cidrPrefixEdit");
    struct Case {
        const char* mask;
        const char* prefix;
        const char* maskItem;
        const char* display;
        bool enabled;
    };
    Case const cases[] = {
        {"255.255.0.0", "16", "255.255.0.0", "255.255.0.0", true},
        {"255.255.240.0", "20", "255.255.240.0", "255.255.240.0", true},
        {"255.0.255.0", "", "", "-", false}, // not contiguous
        {"255.255.255.255", "", "", "255.255.255.255", true}, // no /32 item
        {"255.255.255.252", "30", "255.255.255.252", "255.255.255.252", true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.mask);
        m_form.setSubnetMask(QHostAddress(QString::fromLatin1(c.mask)));
        EXPECT_EQ(prefixText(), QLatin1String(c.prefix));
        EXPECT_EQ(maskText(), QLatin1String(c.maskItem));
        EXPECT_EQ(child<QLabel>("subnetMaskDisplay")->text(), QLatin1String(c.display));
        EXPECT_EQ(prefixBox->isEnabled(), c.enabled);
    }
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(IpConfigurationWidgetTest, ChoosingAPrefixFromTheFullListSetsTheMask)
{
    QSignalSpy changed(&m_form, &IpConfigurationWidget::subnetChanged);
    auto* prefixBox = child<ShowMoreComboBox>("cidrPrefixEdit");
    QTest::mouseClick(prefixBox, Qt::LeftButton, Qt::NoModifier, prefixBox->rect().center());
    ShowMoreComboBoxPopup* popup = prefixBox->popup();
    ASSERT_TRUE(popup && popup->isVisible());
    QAbstractItemModel* listed = popup->view()->model();
    ASSERT_EQ(listed->rowCount(), 3);
    EXPECT_EQ(listed->index(0, 0).data().toString(), QLatin1String("8"));
    EXPECT_EQ(listed->index(2, 0).data().toString(), QLatin1String("24"));
    QTest::mouseClick(popup->moreButton(), Qt::LeftButton, Qt::NoModifier, popup->moreButton()->rect().center());
    ASSERT_EQ(listed->rowCount(), 31);
    QWidget* viewport = popup->view()->viewport();
    QPoint const row20 = popup->view()->visualRect(listed->index(19, 0)).center();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, row20);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(maskText(), QLatin1String("255.255.240.0"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QHostAddress>(), QHostAddress(QStringLiteral("255.255.240.0")));
    EXPECT_EQ(m_form.subnetMask(), QHostAddress(QStringLiteral("255.255.240.0")));
}

TEST_F(IpConfigurationWidgetTest, SwitchingToAStaticAddressMovesTheFocusToIt)
{
    m_form.setDhcpEnabled(true);
    auto* address = child<IPAddressEdit>("ipAddressEdit");
    EXPECT_FALSE(address->isEnabled());
    EXPECT_TRUE(child<QRadioButton>("dhcpEdit")->isChecked());
    QSignalSpy toggled(&m_form, &IpConfigurationWidget::dhcpToggled);
    auto* staticButton = child<QRadioButton>("staticEdit");
    QTest::mouseClick(staticButton, Qt::LeftButton, Qt::NoModifier, QPoint(5, staticButton->height() / 2));
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_FALSE(toggled.at(0).at(0).toBool());
    EXPECT_TRUE(address->isEnabled());
    EXPECT_TRUE(address->hasFocus());

    QSignalSpy addressChanged(&m_form, &IpConfigurationWidget::ipAddressChanged);
    QTest::keyClicks(address, QStringLiteral("10"));
    ASSERT_EQ(addressChanged.count(), 2);
    EXPECT_EQ(m_form.ipAddress(), QHostAddress(QStringLiteral("10.0.0.0")));
}

TEST_F(IpConfigurationWidgetTest, SettersFillTheEditsSilently)
{
    QSignalSpy addressChanged(&m_form, &IpConfigurationWidget::ipAddressChanged);
    auto* address = child<IPAddressEdit>("ipAddressEdit");
    m_form.setIpAddress(QHostAddress(QStringLiteral("192.168.1.20")));
    EXPECT_EQ(address->text(), QLatin1String("192.168.1.20"));
    EXPECT_TRUE(address->isEnabled());
    m_form.setIpAddress(QHostAddress());
    EXPECT_EQ(address->address(), 0u);
    EXPECT_FALSE(address->isEnabled());
    EXPECT_EQ(addressChanged.count(), 0);

    m_form.setFlags(IpConfigurationWidget::OptionalDefaultGateway, true);
    auto* gateway = child<IPAddressEdit>("defaultGatewayEdit");
    EXPECT_TRUE(gateway->flags() & IPAddressEdit::EmptyWhenZero);
    m_form.setFlags(IpConfigurationWidget::ShowDhcpChoice | IpConfigurationWidget::ShowDefaultGateway, false);
    EXPECT_FALSE(child<QRadioButton>("dhcpEdit")->isVisible());
    EXPECT_FALSE(gateway->isVisible());
    EXPECT_EQ(m_form.focusProxy(), address);
    m_form.setFlags(IpConfigurationWidget::EditableSubnetMask, false);
    EXPECT_TRUE(child<QLabel>("subnetMaskDisplay")->isVisible());
}

} // namespace
