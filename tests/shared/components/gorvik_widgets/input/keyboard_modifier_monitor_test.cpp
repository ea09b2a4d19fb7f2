#include <gorvik_widgets/input/keyboard_modifier_monitor.h>

#include <gtest/gtest.h>

#include <QEvent>
#include <QKeyEvent>
#include <QSignalSpy>

#include <vector>

namespace {

// The offscreen platform reports no modifiers, so tests set the
// application's state here.
class TestMonitor : public KeyboardModifierMonitor
{
public:
    Qt::KeyboardModifiers application = Qt::NoModifier;

protected:
    Qt::KeyboardModifiers applicationModifiers() const override { return application; }
};

std::vector<int> emitted(QSignalSpy& spy)
{
    std::vector<int> out;
    for (QList<QVariant> const& args : spy)
        out.push_back(int(args.at(0).value<Qt::KeyboardModifiers>()));
    spy.clear();
    return out;
}

TEST(KeyboardModifierMonitorTest, PointerEventsTakeTheApplicationState)
{
    struct Case {
        QEvent::Type type;
        bool taken;
    };
    Case const cases[] = {
        {QEvent::MouseButtonPress, true}, {QEvent::MouseButtonRelease, true}, {QEvent::MouseButtonDblClick, true},
        {QEvent::MouseMove, true},        {QEvent::Wheel, true},              {QEvent::TabletMove, true},
        {QEvent::TabletPress, true},      {QEvent::TabletRelease, true},      {QEvent::TouchBegin, true},
        {QEvent::TouchUpdate, true},      {QEvent::TouchEnd, true},           {QEvent::Enter, false},
        {QEvent::FocusIn, false},         {QEvent::Paint, false},             {QEvent::ShortcutOverride, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.type);
        TestMonitor monitor;
        QSignalSpy spy(&monitor, &KeyboardModifierMonitor::modifiersChanged);
        monitor.application = Qt::ControlModifier | Qt::AltModifier;
        QEvent event(c.type);
        monitor.cacheModifiers(&event);
        EXPECT_EQ(emitted(spy), c.taken ? std::vector<int>{int(Qt::ControlModifier | Qt::AltModifier)} : std::vector<int>{});
        monitor.cacheModifiers(&event); // unchanged: quiet
        EXPECT_EQ(spy.count(), 0);
    }
}

TEST(KeyboardModifierMonitorTest, RepeatedKeysAreIgnored)
{
    TestMonitor monitor;
    QSignalSpy spy(&monitor, &KeyboardModifierMonitor::modifiersChanged);

    QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    monitor.cacheModifiers(&press);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, QString(), true);
        monitor.cacheModifiers(&repeat);
    }
    // A stale repeat after the release must not bring Shift back either.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    monitor.cacheModifiers(&release);
    QKeyEvent lateRepeat(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, QString(), true);
    monitor.cacheModifiers(&lateRepeat);
    QEvent move(QEvent::MouseMove);
    monitor.cacheModifiers(&move);

    EXPECT_EQ(emitted(spy), (std::vector<int>{int(Qt::ShiftModifier), int(Qt::NoModifier)}));
    EXPECT_EQ(monitor.modifiers(), Qt::NoModifier);

    monitor.setModifiers(Qt::MetaModifier);
    monitor.setModifiers(Qt::MetaModifier);
    EXPECT_EQ(emitted(spy), std::vector<int>{int(Qt::MetaModifier)});
}

} // namespace
