/*
 * Checks the mode tool bar against global actions made by the fixture and an application link that
 * records what it is asked. The buttons carry the global actions, so state passes both ways
 * between button and action. The video button is different: it asks the link to switch the mode
 * and gets its checked state back through the link's signal. The actions and the link must
 * therefore be in place before the bar is built, and the bar must be gone before they are taken
 * away.
 */
#include <widgets/ivra/ivra_mode_tool_bar_widget.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_ivra_actions.h>
#include <appengine/parts/ivra_application_link.h>

#include <halcyte_objects/ivra/ivra_adjustment_data.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace IvraModeToolBarTestCases {

// The application object's side: records the mode switches and reports
// each back as the video button's state, as the application does.
class RecordingIvraLink : public IvraApplicationLink
{
public:
    void sendIvraRedrawEvent(IvraRedrawData const&) override {}
    void sendIvraResetEvent(IvraResetData const&) override {}
    // The button shows the opposite of the mode: setIvraMode(false) is recorded as false and
    // answered with a pressed button, setIvraMode(true) with a released one.
    void setIvraMode(bool on) override
    {
        switches.push_back(on);
        emit pressIvraVideoButton(!on);
    }
    std::vector<bool> switches;
};

class IvraModeToolBarWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The link is installed as a process-wide pointer to a member of this fixture, so
        // TearDown() has to take it out again.
        IvraApplicationLink::install(&link);
        // An action group is exclusive by default: checking one mode unchecks the one checked
        // before. The click case at the end depends on that.
        modes = new QActionGroup(&owner);
        // The table holds the addresses of the global pointers, so that the loop can fill the
        // globals themselves and not copies of them.
        for (QAction** global : {&HalcyteActions::selectAllSeams, &HalcyteActions::selectHorizontalSeams,
                                 &HalcyteActions::selectVerticalSeams, &HalcyteActions::selectAllEdgeSeams,
                                 &HalcyteActions::selectHorizontalEdgeSeams, &HalcyteActions::selectVerticalEdgeSeams,
                                 &HalcyteActions::selectIvraModules, &HalcyteActions::selectPanelMode}) {
            *global = new QAction(QStringLiteral("mode"), &owner);
            (*global)->setCheckable(true);
            modes->addAction(*global);
        }
        // The colour actions are checkable but join no group, so here checking one of them leaves
        // the others as they are.
        for (QAction** global : {&HalcyteActions::selectIvraWhite, &HalcyteActions::selectIvraRed,
                                 &HalcyteActions::selectIvraGreen, &HalcyteActions::selectIvraBlue,
                                 &HalcyteActions::selectIvraCyan, &HalcyteActions::selectIvraMagenta,
                                 &HalcyteActions::selectIvraYellow}) {
            *global = new QAction(QStringLiteral("colour"), &owner);
            (*global)->setCheckable(true);
        }
        bar = std::make_unique<IvraModeToolBarWidget>();
        bar->show();
    }

    void TearDown() override
    {
        // The bar goes first, while the link is installed and the actions its buttons use still
        // exist.
        bar.reset();
        IvraApplicationLink::install(nullptr);
        // The actions belong to the owner object and die with the fixture. The globals outlive it,
        // so they are cleared to keep them from pointing at deleted actions in the next test.
        for (QAction** global : {&HalcyteActions::selectAllSeams, &HalcyteActions::selectHorizontalSeams,
                                 &HalcyteActions::selectVerticalSeams, &HalcyteActions::selectAllEdgeSeams,
                                 &HalcyteActions::selectHorizontalEdgeSeams, &HalcyteActions::selectVerticalEdgeSeams,
                                 &HalcyteActions::selectIvraModules, &HalcyteActions::selectPanelMode,
                                 &HalcyteActions::selectIvraWhite, &HalcyteActions::selectIvraRed,
                                 &HalcyteActions::selectIvraGreen, &HalcyteActions::selectIvraBlue,
                                 &HalcyteActions::selectIvraCyan, &HalcyteActions::selectIvraMagenta,
                                 &HalcyteActions::selectIvraYellow})
            *global = nullptr;
    }

    // The lookup gives null for a name the bar does not have, and the cases use the result at
    // once, so the names must match the object names in the bar exactly.
    QToolButton* button(char const* name) const { return bar->findChild<QToolButton*>(QString::fromLatin1(name)); }
    QLabel* label(char const* name) const { return bar->findChild<QLabel*>(QString::fromLatin1(name)); }

    // Members are destroyed in reverse order, so the bar, declared last, goes before the actions'
    // owner and the link even if TearDown() has not reset it.
    RecordingIvraLink link;
    QObject owner;
    QActionGroup* modes = nullptr;
    std::unique_ptr<IvraModeToolBarWidget> bar;
};

TEST_F(IvraModeToolBarWidgetTest, ColourLineReadsShiftSpaceAfterALanguageChange)
{
    // The text is read before and after the event, because a language change sets the texts anew
    // and could replace this one with another.
    EXPECT_EQ(label("colourBackLabel")->text(), QStringLiteral("Shift+Space"));
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(bar.get(), &change);
    EXPECT_EQ(label("colourBackLabel")->text(), QStringLiteral("Shift+Space"));
    EXPECT_EQ(label("colourNextLabel")->text(), QStringLiteral("Space"));
    EXPECT_EQ(label("label_14")->text(), QStringLiteral("Seams"));
    EXPECT_EQ(label("videoLabel")->text(), QStringLiteral("Tab"));
    EXPECT_EQ(button("videoButton")->text(), QStringLiteral("Display Video"));
    EXPECT_EQ(label("allSeamsLabel")->palette().color(QPalette::Active, QPalette::WindowText), QColor(224, 224, 224));
}

// Held, the button switches the mode off and shows checked; released, the
// mode is back on and the button unchecked.
TEST_F(IvraModeToolBarWidgetTest, VideoButtonIsMomentary)
{
    QToolButton* const video = button("videoButton");
    // Press and release are sent apart, since a whole click would hide the state in between, which
    // is the point of the case.
    QTest::mousePress(video, Qt::LeftButton);
    EXPECT_EQ(link.switches, std::vector<bool>{false});
    // The check mark comes by way of the link: the press sends false, and the link answers with a
    // pressed button.
    EXPECT_TRUE(video->isChecked());
    QTest::mouseRelease(video, Qt::LeftButton);
    // The extra parentheses are needed because the preprocessor would take the comma inside the
    // braces as the start of another macro argument.
    EXPECT_EQ(link.switches, (std::vector<bool>{false, true}));
    EXPECT_FALSE(video->isChecked());
    // A switch made elsewhere reaches the button too.
    link.setIvraMode(false);
    EXPECT_TRUE(video->isChecked());
}

TEST_F(IvraModeToolBarWidgetTest, ButtonsFollowTheToolsActions)
{
    EXPECT_EQ(button("allSeamsButton")->defaultAction(), HalcyteActions::selectAllSeams);
    EXPECT_EQ(button("largeModulesButton")->defaultAction(), HalcyteActions::selectPanelMode);
    EXPECT_EQ(button("yellowButton")->defaultAction(), HalcyteActions::selectIvraYellow);
    // The change is made on the action alone, so a disabled button shows that it follows its
    // action.
    HalcyteActions::selectIvraRed->setEnabled(false);
    EXPECT_FALSE(button("redButton")->isEnabled());
    HalcyteActions::selectAllSeams->setChecked(true);
    EXPECT_TRUE(button("allSeamsButton")->isChecked());
    // The click goes the other way, from button to action. The group then unchecks the seam
    // action, and its button has to follow without being touched.
    QTest::mouseClick(button("smallModulesButton"), Qt::LeftButton);
    EXPECT_TRUE(HalcyteActions::selectIvraModules->isChecked());
    EXPECT_FALSE(button("allSeamsButton")->isChecked());
}

} // namespace IvraModeToolBarTestCases
