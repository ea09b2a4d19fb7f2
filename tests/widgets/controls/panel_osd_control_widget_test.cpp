/*
 * Checks the on-screen display control in two layers. The static geometry functions are tested on
 * bare points and angles, without a window. The widget tests then show the control in a parent
 * that records keys, send mouse and key input, and compare the last write to the device with the
 * expected property and value. Each widget test calls open() first, which sets the initial display
 * state and empties the list of writes, so an empty list means that the control itself wrote
 * nothing.
 */
#include "device_controls_database.h"

#include <widgets/controls/panel_osd_control_widget.h>
#include <widgets/controls/panel_osd_shortcuts_widget.h>

#include <gorvik_widgets/popovers/popover.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>

namespace {

using W = PanelOsdControlWidget;

constexpr quint16 osdActive = ToskelProtocol::PID_OSD_ACTIVE;
constexpr quint16 osdPage = ToskelProtocol::PID_OSD_PAGE_CONTROL;
constexpr quint16 osdFonts = ToskelProtocol::PID_OSD_LARGE_FONTS;

struct HitCase {
    QPoint point;
    int region;
};

// A parent that records the keys its child passes on.
class KeyRecorder : public QWidget
{
public:
    std::vector<int> keys;

protected:
    // Ends the event here by not calling the base handler; a key that the control has used must
    // not show up in the list.
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

} // namespace

// Both radii belong to the area they bound: (34, 18) is 16 from the centre and still in it, (34,
// 17) is 17 away and in the ring, (34, 66) is 32 away and the last ring point. The two rectangles
// leave out their border, so x = 66 and x = 86 miss while 67 and 85 hit.
TEST(PanelOsdControlHitTest, FollowsTheGeometryAtBothImageSizes)
{
    // 87 x 69: centre (34, 34), R 32, r 16, font (66, 2)-(86, 17), shortcuts (66, 51)-(86, 66).
    HitCase const normal[] = {
        {{34, 34}, W::CentreRegion}, {{34, 18}, W::CentreRegion}, {{34, 17}, W::UpRegion},
        {{54, 34}, W::RightRegion},  {{34, 60}, W::DownRegion},   {{34, 66}, W::DownRegion},
        {{10, 34}, W::LeftRegion},   {{34, 67}, W::NoRegion},     {{76, 10}, W::FontRegion},
        {{67, 3}, W::FontRegion},    {{85, 16}, W::FontRegion},   {{66, 10}, W::NoRegion},
        {{86, 10}, W::NoRegion},     {{76, 2}, W::NoRegion},      {{76, 17}, W::NoRegion},
        {{76, 60}, W::ShortcutsRegion}, {{76, 51}, W::NoRegion},  {{76, 66}, W::NoRegion},
        {{86, 60}, W::NoRegion},     {{76, 34}, W::NoRegion},     {{0, 0}, W::NoRegion},
    };
    // The point is printed on failure, as the loop's line number alone would not tell which case
    // it was.
    for (HitCase const& c : normal)
        EXPECT_EQ(W::hitTest(c.point, 69, 69, QSize(87, 69), QSize(87, 69)), c.region)
            << c.point.x() << "," << c.point.y();

    // 174 x 138: centre (69, 69), R 65, r 32, font (131, 4) and shortcuts (131, 103), 43 x 32.
    HitCase const doubled[] = {
        {{69, 69}, W::CentreRegion}, {{69, 101}, W::CentreRegion}, {{69, 102}, W::DownRegion},
        {{69, 134}, W::DownRegion},  {{69, 135}, W::NoRegion},     {{20, 69}, W::LeftRegion},
        {{150, 20}, W::FontRegion},  {{131, 20}, W::NoRegion},     {{132, 5}, W::FontRegion},
        {{173, 20}, W::NoRegion},    {{150, 35}, W::NoRegion},     {{150, 120}, W::ShortcutsRegion},
        {{150, 103}, W::NoRegion},   {{150, 134}, W::NoRegion},    {{150, 104}, W::ShortcutsRegion},
    };
    // The larger geometry is not an exact doubling, as the outer radius is 65 and not 64. Right
    // and bottom borders follow from left + width - 1: 131 + 43 - 1 = 173 is the border and
    // misses.
    for (HitCase const& c : doubled)
        EXPECT_EQ(W::hitTest(c.point, 138, 138, QSize(174, 138), QSize(174, 138)), c.region)
            << c.point.x() << "," << c.point.y();
}

// Angles run clockwise from the top, in degrees. Each quarter includes its lower bound and
// excludes its upper one: -45 is still up and 45 is already right. The lower quarter spans the
// jump from 180 to -180, so it is tested from both sides; 179.99998f is the largest float below
// 180.
TEST(PanelOsdControlHitTest, BoundaryAnglesOfTheRing)
{
    std::pair<float, int> const cases[] = {
        {0.0f, W::UpRegion},      {44.99f, W::UpRegion},      {45.0f, W::RightRegion},  {-45.0f, W::UpRegion},
        {-45.01f, W::LeftRegion}, {134.99f, W::RightRegion},  {135.0f, W::DownRegion},  {179.99998f, W::DownRegion},
        {-180.0f, W::DownRegion}, {-135.01f, W::DownRegion},  {-135.0f, W::LeftRegion}, {-90.0f, W::LeftRegion},
    };
    for (auto const& c : cases)
        EXPECT_EQ(W::ringRegion(c.first), c.second) << c.first;
}

class PanelOsdControlWidgetTest : public DeviceControlsTest
{
protected:
    // The two devices start with opposite display states, so selecting the other one is enough to
    // flip the state. The writes are cleared last, after everything that belongs to the setup.
    void open(bool displayOn)
    {
        openWith({{1, makeOsdDevice(NodeAddress(1) << 16, displayOn)},
                  {2, makeOsdDevice(NodeAddress(2) << 16, !displayOn)}});
        selectPanels({1});
        window = std::make_unique<KeyRecorder>();
        auto* const layout = new QVBoxLayout(window.get());
        control = new PanelOsdControlWidget(window.get());
        layout->addWidget(control);
        control->setPropertyModel(&device());
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        m_operations.deviceWrites.clear();
    }

    // The move comes first, so that the control sees the pointer arrive before the button goes
    // down.
    void click(QPoint const& at)
    {
        QTest::mouseMove(control, at);
        QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, at);
    }

    void TearDown() override
    {
        // Popovers are closed while the control that opened them still exists; the window then
        // takes the control with it.
        Popover::closeAll();
        window.reset();
        DeviceControlsTest::TearDown();
    }

    std::unique_ptr<KeyRecorder> window;
    PanelOsdControlWidget* control = nullptr;
};

TEST_F(PanelOsdControlWidgetTest, TakesTheDisplayStateFromTheDeviceModel)
{
    open(true);
    EXPECT_EQ(control->sizeHint(), QSize(87, 69));
    EXPECT_EQ(control->minimumSizeHint(), QSize(87, 69));
    EXPECT_TRUE(m_controller->isOsdActive());
    // Kept as a reference picture: the drawing for the other state need only differ from it,
    // whatever it looks like.
    QImage const on = control->grab().toImage();

    // Another selection with the display off switches the drawing, without
    // a click and without writing to the devices.
    selectPanels({2});
    EXPECT_FALSE(m_controller->isOsdActive());
    EXPECT_NE(control->grab().toImage(), on);
    EXPECT_TRUE(m_operations.deviceWrites.empty());
}

TEST_F(PanelOsdControlWidgetTest, WithTheDisplayOffOnlyTheCentreActs)
{
    open(false);
    QTest::mouseMove(control, QPoint(34, 10));
    QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, QPoint(34, 10));
    // The region under the pointer is tracked even with the display off; what is held back is the
    // press and its command.
    EXPECT_EQ(control->region(), W::UpRegion);
    EXPECT_FALSE(control->isPressed());
    EXPECT_TRUE(m_operations.deviceWrites.empty());
    QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, QPoint(34, 10));

    QTest::mouseMove(control, QPoint(34, 34));
    QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, QPoint(34, 34));
    EXPECT_TRUE(control->isPressed());
    // Checked before the release, so the command has to go out on the press.
    EXPECT_EQ(lastOsdWrite(), std::make_pair(osdActive, 1));
    QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, QPoint(34, 34));
    EXPECT_FALSE(control->isPressed());
    EXPECT_TRUE(m_controller->isOsdActive());
}

TEST_F(PanelOsdControlWidgetTest, TheRegionsRunTheirCommandsWhileTheDisplayIsOn)
{
    open(true);
    struct Case {
        QPoint at;
        std::pair<quint16, int> write;
    };
    // The order counts. The font region toggles, so its two clicks write 1 and then 0. The centre
    // comes last because it turns the display off, after which the other regions no longer act.
    Case const cases[] = {
        {{34, 10}, {osdPage, 254}}, {{58, 34}, {osdPage, 251}}, {{34, 58}, {osdPage, 253}},
        {{10, 34}, {osdPage, 252}}, {{76, 10}, {osdFonts, 1}},  {{76, 10}, {osdFonts, 0}},
        {{34, 34}, {osdActive, 0}},
    };
    for (Case const& c : cases) {
        click(c.at);
        EXPECT_EQ(lastOsdWrite(), c.write) << c.at.x() << "," << c.at.y();
    }
    // The right button does nothing.
    std::size_t const writes = m_operations.deviceWrites.size();
    QTest::mouseClick(control, Qt::RightButton, Qt::NoModifier, QPoint(34, 10));
    EXPECT_EQ(m_operations.deviceWrites.size(), writes);
}

TEST_F(PanelOsdControlWidgetTest, ASecondShortcutsClickClosesThePopover)
{
    open(true);
    click(QPoint(76, 60));
    EXPECT_TRUE(control->shortcutsPopover().isVisible());
    EXPECT_TRUE(control->shortcutsWidget()->isVisible());
    EXPECT_TRUE(m_operations.deviceWrites.empty());
    click(QPoint(76, 60));
    // Pending deletions run before the popover and its widget are asked again, so closing must
    // hide them and not destroy them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(control->shortcutsPopover().isVisible());
    EXPECT_FALSE(control->shortcutsWidget()->isVisible());
}

TEST_F(PanelOsdControlWidgetTest, KeysSelectPagesOnceAndPassOnTheRest)
{
    open(true);
    control->setFocus();
    struct Case {
        Qt::Key key;
        std::pair<quint16, int> write;
    };
    // Digits give the page of the same number, and the arrows write the same values as the ring
    // regions on their sides. Minus and equal set a font size, each its own, where the font region
    // toggles.
    Case const cases[] = {
        {Qt::Key_0, {osdPage, 0}},       {Qt::Key_3, {osdPage, 3}},      {Qt::Key_8, {osdPage, 8}},
        {Qt::Key_Minus, {osdFonts, 0}},  {Qt::Key_Equal, {osdFonts, 1}}, {Qt::Key_Left, {osdPage, 252}},
        {Qt::Key_Up, {osdPage, 254}},    {Qt::Key_Right, {osdPage, 251}}, {Qt::Key_Down, {osdPage, 253}},
    };
    for (Case const& c : cases) {
        QTest::keyClick(control, c.key);
        EXPECT_EQ(lastOsdWrite(), c.write) << c.key;
    }
    EXPECT_TRUE(window->keys.empty());

    // Held down: the repeats do nothing.
    std::size_t const writes = m_operations.deviceWrites.size();
    // The last argument marks the event as an auto-repeat, which keyClick does not do. The key is
    // a digit between those tested above, so a missing write comes from the repeat flag and not
    // from the key.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"), true);
    QApplication::sendEvent(control, &repeat);
    EXPECT_EQ(m_operations.deviceWrites.size(), writes);
    EXPECT_TRUE(window->keys.empty());

    // "9" is no page: it reaches the parent.
    QTest::keyClick(control, Qt::Key_9);
    EXPECT_EQ(m_operations.deviceWrites.size(), writes);
    EXPECT_EQ(window->keys, std::vector<int>{Qt::Key_9});
}
