/*
 * Shows the shortcuts widget with one selected panel and checks its texts and icons, then what its
 * buttons write to the device. The last write is compared after each click, as a property with its
 * value. The list of writes is emptied at the end of the device setup, so nothing from the setup
 * can pass for the effect of a button.
 */
#include "device_controls_database.h"

#include <widgets/controls/panel_osd_shortcuts_widget.h>

#include <gtest/gtest.h>

#include <QIcon>
#include <QLabel>
#include <QTest>
#include <QToolButton>

class PanelOsdShortcutsWidgetTest : public DeviceControlsTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DeviceControlsTest::SetUp());
        openWith({{1, makeOsdDevice(NodeAddress(1) << 16, true)}});
        selectPanels({1});
        m_operations.deviceWrites.clear();
        // The widget's own show() opens a popover; this is the plain one.
        widget.QWidget::show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }

    // Built with the fixture, before SetUp opens a device, so the widget has to work with a
    // selection made after its construction.
    PanelOsdShortcutsWidget widget;
};

TEST_F(PanelOsdShortcutsWidgetTest, NamesEachShortcutWithTheCommandKey)
{
    EXPECT_EQ(widget.windowTitle(), "On-Screen Display Shortcuts");
    EXPECT_EQ(widget.disableOsdLabel->text(), " Ctrl+Alt+0");
    EXPECT_EQ(widget.netErrPlotsLabel->text(), " Ctrl+Alt+8");
    EXPECT_EQ(widget.sFontsLabel->text(), " Ctrl+Alt+-");
    EXPECT_EQ(widget.lFontsLabel->text(), " Ctrl+Alt+=");
    EXPECT_EQ(widget.calStatusButton->text(), "Calibration Information");
    EXPECT_EQ(widget.calStatusButton->toolTip(), "Calibration Information Page");
    EXPECT_EQ(widget.ioStatusButton->text(), "I/O Status");
    EXPECT_EQ(widget.disableOsdButton->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_TRUE(widget.disableOsdButton->autoRaise());

    // The spacer icon only offsets the text: nothing of it is visible.
    QIcon const icon = widget.panelInfoButton->icon();
    ASSERT_FALSE(icon.availableSizes().isEmpty());
    QSize const size = icon.availableSizes().first();
    EXPECT_EQ(size.width(), 1);
    QImage const spacer = icon.pixmap(size).toImage();
    ASSERT_FALSE(spacer.isNull());
    // One column is enough, as the icon was found to be a single pixel wide.
    for (int y = 0; y < spacer.height(); ++y)
        EXPECT_EQ(qAlpha(spacer.pixel(0, y)), 0);
}

TEST_F(PanelOsdShortcutsWidgetTest, EachButtonSetsItsPageOrFontSize)
{
    // This button selects page 0 through the page property; it does not write the property that
    // turns the display on and off.
    QTest::mouseClick(widget.disableOsdButton, Qt::LeftButton);
    EXPECT_EQ(lastOsdWrite(), std::make_pair(quint16(ToskelProtocol::PID_OSD_PAGE_CONTROL), 0));
    QTest::mouseClick(widget.tempPlotsButton, Qt::LeftButton);
    EXPECT_EQ(lastOsdWrite(), std::make_pair(quint16(ToskelProtocol::PID_OSD_PAGE_CONTROL), 7));

    // Large fonts twice: set, never toggled.
    for (int i = 0; i < 2; ++i) {
        // A toggle would write 1 and then 0, so the second round is the one that tells setting
        // from toggling.
        QTest::mouseClick(widget.lFontsButton, Qt::LeftButton);
        EXPECT_EQ(lastOsdWrite(), std::make_pair(quint16(ToskelProtocol::PID_OSD_LARGE_FONTS), 1));
        EXPECT_TRUE(m_controller->isLargeFont());
    }
    QTest::mouseClick(widget.sFontsButton, Qt::LeftButton);
    EXPECT_EQ(lastOsdWrite(), std::make_pair(quint16(ToskelProtocol::PID_OSD_LARGE_FONTS), 0));

    // Codes of no entry do nothing.
    std::size_t const writes = m_operations.deviceWrites.size();
    // Called directly with a character code, since no button could send this one.
    widget.handleButtonClicked('9');
    EXPECT_EQ(m_operations.deviceWrites.size(), writes);
}
