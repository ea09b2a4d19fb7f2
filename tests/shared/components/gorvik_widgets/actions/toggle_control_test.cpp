/*
 * Checks an on/off switch made of an action and the widgets it creates, one for each place that
 * shows it. The action holds the checked and enabled state and the control type; a widget takes
 * its type when it is made and picks its picture from the action's state. Expected pictures are
 * loaded from the style resources and compared as images. Some tests request a widget directly and
 * own it, others let a tool bar create it.
 */
#include <gorvik_widgets/actions/toggle_control_action.h>
#include <gorvik_widgets/actions/toggle_control_widget.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QMouseEvent>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include <memory>

namespace ToggleControlTestCases {

// A name that is not in the resources gives a null image, as QPixmap does not throw.
QImage picture(char const* name)
{
    return QPixmap(QStringLiteral(":/images/style/") + QLatin1String(name)).toImage();
}

// The widget the action makes for a tool bar, shown so that it takes events.
class ToggleControlTest : public ::testing::Test
{
protected:
    ToggleControlWidget* show(ToggleControlAction& action)
    {
        m_bar.addAction(&action);
        m_bar.show();
        auto* widget = qobject_cast<ToggleControlWidget*>(m_bar.widgetForAction(&action));
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which this function
        // cannot do. A caller gets null if the cast fails.
        EXPECT_NE(widget, nullptr);
        return widget;
    }

    QToolBar m_bar;
};

TEST_F(ToggleControlTest, TheTypeDecidesCheckabilityAndPictures)
{
    struct Case {
        ToggleControlType type;
        bool checkable;
        char const* off;
        char const* offDisabled;
        char const* on;
    };
    // A null name means that no picture is expected. Button shows the same picture when off and
    // disabled, while Slide has one of its own. The value 7 shows that just None is uncheckable,
    // and that a type without pictures still gives a checkable action.
    Case const cases[] = {
        {ToggleControlType::None, false, nullptr, nullptr, nullptr},
        {ToggleControlType::Button, true, "tile_button_off.png", "tile_button_off.png", "tile_button_on.png"},
        {ToggleControlType::Slide, true, "tile_slide_off.png", "tile_slide_off_disabled.png", "tile_slide_on.png"},
        {ToggleControlType(7), true, nullptr, nullptr, nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.type));
        ToggleControlAction action(c.type, nullptr);
        action.setObjectName(QStringLiteral("blackoutToggle"));
        EXPECT_EQ(action.isCheckable(), c.checkable);
        // Requested without a parent, the widget belongs to the test. It is declared after the
        // action and therefore destroyed before it.
        std::unique_ptr<QWidget> const made(action.requestWidget(nullptr));
        auto* widget = qobject_cast<ToggleControlWidget*>(made.get());
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->objectName(), QStringLiteral("blackoutToggle"));
        EXPECT_EQ(widget->sizeHint(), QSize(40, 20));
        EXPECT_EQ(widget->minimumSizeHint(), QSize(40, 20));
        EXPECT_EQ(widget->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        EXPECT_EQ(widget->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

        // Reads the widget's current picture at each call, so the same check serves after every
        // change of the action.
        auto expectPicture = [&](char const* name) {
            if (name)
                EXPECT_EQ(widget->currentPixmap().toImage(), picture(name));
            else
                EXPECT_TRUE(widget->currentPixmap().isNull());
        };
        expectPicture(c.off);
        action.setEnabled(false);
        expectPicture(c.offDisabled);
        if (c.checkable) {
            action.setChecked(true);
            expectPicture(c.on); // a disabled checked switch still shows on
        }
    }
}

TEST_F(ToggleControlTest, ANewTypeChangesCheckabilityButNotMadeWidgets)
{
    // Without a type argument the action starts as None.
    ToggleControlAction action(nullptr);
    EXPECT_FALSE(action.isCheckable());
    // Made before the type changes, this widget keeps None, while one requested afterwards gets
    // Slide. Checkability belongs to the action and changes at once in both directions.
    std::unique_ptr<QWidget> const before(action.requestWidget(nullptr));
    action.setControlType(ToggleControlType::Slide);
    EXPECT_TRUE(action.isCheckable());
    std::unique_ptr<QWidget> const after(action.requestWidget(nullptr));
    EXPECT_EQ(qobject_cast<ToggleControlWidget*>(before.get())->controlType(), ToggleControlType::None);
    EXPECT_EQ(qobject_cast<ToggleControlWidget*>(after.get())->controlType(), ToggleControlType::Slide);
    action.setControlType(ToggleControlType::None);
    EXPECT_FALSE(action.isCheckable());
}

TEST_F(ToggleControlTest, CheckingTheActionChangesEveryWidgetShowingIt)
{
    ToggleControlAction action(ToggleControlType::Slide, nullptr);
    // Two tool bars showing one action get two separate widgets, and both must follow it.
    QToolBar second;
    ToggleControlWidget* first = show(action);
    second.addAction(&action);
    auto* other = qobject_cast<ToggleControlWidget*>(second.widgetForAction(&action));
    ASSERT_NE(other, nullptr);
    action.setChecked(true);
    EXPECT_EQ(first->currentPixmap().toImage(), picture("tile_slide_on.png"));
    EXPECT_EQ(other->currentPixmap().toImage(), picture("tile_slide_on.png"));
    action.setChecked(false);
    EXPECT_EQ(first->currentPixmap().toImage(), picture("tile_slide_off.png"));
    EXPECT_EQ(other->currentPixmap().toImage(), picture("tile_slide_off.png"));
}

TEST_F(ToggleControlTest, ADoubleClickTogglesOnce)
{
    ToggleControlAction action(ToggleControlType::Slide, nullptr);
    QSignalSpy toggled(&action, &QAction::toggled);
    ToggleControlWidget* widget = show(action);
    QPoint const centre = widget->rect().center();
    // What the window system delivers for a double click: press, release,
    // double click, release.
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, centre);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &doubleClick);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, centre);
    // The first press and release toggle the switch on. The double click and its release must not
    // toggle it back, which would give a count of 2 and leave it unchecked.
    EXPECT_EQ(toggled.count(), 1);
    EXPECT_TRUE(action.isChecked());
}

TEST_F(ToggleControlTest, ThePictureIsDrawnCentredAndNothingElse)
{
    ToggleControlAction action(ToggleControlType::Slide, nullptr);
    action.setChecked(true);
    std::unique_ptr<QWidget> const made(action.requestWidget(nullptr));
    made->resize(40, 20);
    // Both images are brought to one format, so that the pixel colours are compared on equal
    // terms.
    QImage const drawn = made->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QImage const on = picture("tile_slide_on.png").convertToFormat(QImage::Format_ARGB32);
    // The offsets below depend on this size: (40 - 32) / 2 = 4 across and (20 - 16) / 2 = 2 down.
    ASSERT_EQ(on.size(), QSize(32, 16));
    // The knob's centre of the on picture lands 4 right and 2 down.
    EXPECT_EQ(drawn.pixelColor(4 + 24, 2 + 8), on.pixelColor(24, 8));
    // A second point near the left end, so that a picture shifted or mirrored around the knob is
    // noticed as well.
    EXPECT_EQ(drawn.pixelColor(4 + 6, 2 + 8), on.pixelColor(6, 8));

    ToggleControlAction none(ToggleControlType::None, nullptr);
    std::unique_ptr<QWidget> const empty(none.requestWidget(nullptr));
    empty->resize(40, 20);
    QImage const blank = empty->grab().toImage();
    // A plain widget of the same size gives the reference, as the background depends on the style
    // and palette in use.
    QImage const background = [&] {
        QWidget plain;
        plain.resize(40, 20);
        return plain.grab().toImage();
    }();
    EXPECT_EQ(blank, background);
}

} // namespace ToggleControlTestCases
