/*
 * Checks the shutdown screen from outside: one test feeds model numbers to a single widget and
 * compares the picture shown, the other finds the label and button by type and checks what the
 * operator reads.
 */
#include <widgets/main_window/shutdown_widget.h>

#include <gorvik_gui/dpi.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QToolButton>

namespace {

TEST(ShutdownWidgetTest, PicturesByModelNumber)
{
    ShutdownWidget screen;
    struct Case {
        unsigned int model;
        char const* picture; // null: none
    } const cases[] = {
        {0, ":/renders/W6_640x180.png"}, {1, ":/renders/W6_640x180.png"}, {2, nullptr},
        {3, ":/renders/Q7_640x180.png"}, {4, ":/renders/J4_640x180.png"}, {6, nullptr},
        {7, ":/renders/KV70_640x180.png"}, {9, ":/renders/X9_640x180.png"}, {42, nullptr},
    };
    // One widget serves all the rows, so a row without a picture also proves that the previous one
    // is cleared, as with model 2 after model 1.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.model);
        screen.setPlatform(c.model);
        QPixmap const shown = screen.renderLabel()->pixmap(Qt::ReturnByValue);
        if (!c.picture) {
            EXPECT_TRUE(shown.isNull());
            continue;
        }
        EXPECT_EQ(shown.toImage(), Gorvik::getDpiScaledPixmap(QString::fromLatin1(c.picture)).toImage());
        // Two null images compare equal, so a missing resource would pass the line above; the size
        // rules that out.
        EXPECT_EQ(shown.size(), QSize(640, 180));
    }
}

TEST(ShutdownWidgetTest, TellsTheOperatorAndOffersReboot)
{
    ShutdownWidget screen;
    bool told = false;
    for (QLabel* label : screen.findChildren<QLabel*>())
        told = told || label->text() == QStringLiteral("It is now safe to switch off the processor");
    EXPECT_TRUE(told);
    auto* reboot = screen.findChild<QToolButton*>();
    ASSERT_NE(reboot, nullptr);
    EXPECT_EQ(reboot->text(), QStringLiteral("Reboot"));
    EXPECT_EQ(reboot->toolTip(), QStringLiteral("Reboot the processor"));
    EXPECT_EQ(reboot->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(reboot->iconSize(), QSize(32, 32));
    EXPECT_FALSE(reboot->icon().isNull());
}

} // namespace
