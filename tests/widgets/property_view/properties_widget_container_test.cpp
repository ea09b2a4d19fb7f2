/*
 * Checks a property panel's header, payload, pin and flash against a W6 configuration, and the
 * ruled header label on its own. The fixture opens the database and configuration first; tests
 * then hand a panel the canvas or layer model, so toggles and names come from live models.
 * TestPanel answers the panel's virtual calls and counts refreshes, which is how a test sees that
 * a model change or a retranslation got through. Deferred deletions and the flash animation are
 * driven by hand, so no test has to wait for a timer.
 */
#include "panel_database_test.h"

#include <widgets/property_view/properties_widget_container.h>
#include <widgets/property_view/settings_header_label.h>

#include <models/project/layer_property_model.h>

#include <models/platform/property_id.h>

#include <gorvik_widgets/style/halcyte_colours.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QToolBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <climits>

namespace PropertiesWidgetContainerTestCases {

// A panel whose header shows the model's action 0 as its toggle, or a fixed
// title, and counts its refreshes.
class TestPanel : public PropertiesWidgetContainer
{
public:
    // The default header is a null string, which makes the panel fall back to the name of its
    // model.
    explicit TestPanel(int toggleId = INT_MAX, QString header = QString())
        : m_toggleId(toggleId)
        , m_header(std::move(header))
    {
    }

    QString getHeaderText() const override { return m_header; }
    int toggleActionId() const override { return m_toggleId; }
    void refreshView() override { ++refreshes; }

    int refreshes = 0;

private:
    int m_toggleId;
    QString m_header;
};

class PropertiesWidgetContainerTest : public PanelDatabaseTest
{
protected:
    void SetUp() override
    {
        // A failed ASSERT leaves just the function it stands in, so the wrapper is needed to stop
        // here before a configuration is opened without its database.
        ASSERT_NO_FATAL_FAILURE(PanelDatabaseTest::SetUp());
        openConfiguration(Platform::W6);
    }

    // Both accessors go through m_configuration, so they can be used from the end of SetUp on.
    AbstractPropertyModel* canvasModel() const { return m_configuration->getPropertyModel(PropertyId::Canvas); }
    AbstractPropertyModel* layerModel() const { return m_configuration->layerPropertyModel(); }

    // The header's actions that are shown, left to right by position.
    static QList<QAction*> shownHeader(PropertiesWidgetContainer& panel)
    {
        QList<QAction*> shown;
        for (QAction* action : panel.headerToolBar()->actions()) {
            QWidget* const widget = panel.headerToolBar()->widgetForAction(action);
            // When a tool bar is too narrow, an action can be visible while its button is hidden
            // behind the extension menu, hence both checks.
            if (action->isVisible() && widget && widget->isVisible())
                shown.push_back(action);
        }
        // actions() gives the order of the action list, which need not be the order on screen, so
        // the laid-out x decides.
        std::sort(shown.begin(), shown.end(), [&](QAction* a, QAction* b) {
            return panel.headerToolBar()->widgetForAction(a)->x() < panel.headerToolBar()->widgetForAction(b)->x();
        });
        return shown;
    }

    // The tool bar wraps the title label in an action of its own. Searching by widget recovers
    // that action so its position can be compared with the others; the result is null if the label
    // is not in the tool bar.
    static QAction* labelAction(PropertiesWidgetContainer& panel)
    {
        for (QAction* action : panel.headerToolBar()->actions()) {
            if (panel.headerToolBar()->widgetForAction(action) == panel.headerLabel())
                return action;
        }
        return nullptr;
    }
};

TEST_F(PropertiesWidgetContainerTest, HeaderReadsToggleTitleActionsPinClose)
{
    TestPanel panel(0);
    panel.setPinnable(true);
    panel.setPropertyModel(canvasModel());
    QAction first(QStringLiteral("First"), nullptr);
    QAction second(QStringLiteral("Second"), nullptr);
    panel.addAction(&first);
    panel.addAction(&second);
    // Wide enough to keep the buttons out of the extension menu. Their x positions count once the
    // panel is shown and the pending layout events have run.
    panel.resize(700, 200);
    panel.show();
    QCoreApplication::processEvents();

    QAction* const toggle = canvasModel()->action(0);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(panel.getToggleAction(), toggle);
    QList<QAction*> const shown = shownHeader(panel);
    // Toggle, title, an entry at index 2 that is not compared, the two added actions, pin and
    // close make 7.
    ASSERT_EQ(shown.size(), 7);
    EXPECT_EQ(shown.at(0), toggle);
    EXPECT_EQ(shown.at(1), labelAction(panel));
    EXPECT_EQ(shown.at(3), &first);
    EXPECT_EQ(shown.at(4), &second);
    EXPECT_EQ(shown.at(5), panel.pinAction());
    EXPECT_EQ(shown.at(6), panel.closeAction());
    EXPECT_EQ(panel.pinAction()->objectName(), QStringLiteral("pinButton"));
    EXPECT_EQ(panel.closeAction()->objectName(), QStringLiteral("closeButton"));

    // addAction on the panel puts the action into the header, so removeAction has to take it out
    // there too.
    panel.removeAction(&first);
    EXPECT_FALSE(panel.headerToolBar()->actions().contains(&first));
}

// The panel is not shown here. QAction::isVisible reads the action's own flag and works without a
// window, and the order of the list stands in for positions on screen.
TEST_F(PropertiesWidgetContainerTest, ActionsAddedWhileThePinIsHiddenStillStandBeforeIt)
{
    TestPanel panel;
    QAction extra(QStringLiteral("Extra"), nullptr);
    panel.addAction(&extra);
    QList<QAction*> const actions = panel.headerToolBar()->actions();
    EXPECT_EQ(actions.indexOf(&extra) + 1, actions.indexOf(panel.pinAction()));
    EXPECT_FALSE(panel.pinAction()->isVisible()) << "hidden after construction";
    EXPECT_TRUE(panel.closeAction()->isVisible()) << "shown after construction";
    panel.setCloseable(false);
    EXPECT_FALSE(panel.closeAction()->isVisible());
}

// The refresh count runs 1 for canvas, 2 for layer, still 2 for layer again and 3 for null. A swap
// has to take the old toggle out of the header, or the panel would offer the switch of a model it
// no longer shows.
TEST_F(PropertiesWidgetContainerTest, TogglesAreSwappedWithTheModel)
{
    TestPanel panel(0);
    panel.setPropertyModel(canvasModel());
    QAction* const canvasToggle = canvasModel()->action(0);
    QAction* const layerToggle = layerModel()->action(0);
    ASSERT_NE(canvasToggle, layerToggle);
    EXPECT_TRUE(panel.headerToolBar()->actions().contains(canvasToggle));
    EXPECT_EQ(panel.refreshes, 1);

    panel.setPropertyModel(layerModel());
    // This list is a copy, so it has to be fetched again after the next model change.
    QList<QAction*> actions = panel.headerToolBar()->actions();
    EXPECT_FALSE(actions.contains(canvasToggle));
    ASSERT_TRUE(actions.contains(layerToggle));
    EXPECT_EQ(actions.indexOf(layerToggle) + 1, actions.indexOf(labelAction(panel))) << "left of the title";
    EXPECT_EQ(panel.refreshes, 2);

    panel.setPropertyModel(layerModel());
    EXPECT_EQ(panel.refreshes, 2) << "the same model again changes nothing";

    panel.setPropertyModel(nullptr);
    actions = panel.headerToolBar()->actions();
    EXPECT_FALSE(actions.contains(layerToggle));
    EXPECT_EQ(panel.getToggleAction(), nullptr);
    EXPECT_EQ(panel.refreshes, 3);
}

// The panel's own text comes first, then the name of the bound model, then an empty title.
TEST_F(PropertiesWidgetContainerTest, TheHeaderTextWinsOverTheModelsName)
{
    struct Case {
        char const* name;
        QString header;
        bool bound;
        QString shown;
    };
    Case const cases[] = {
        {"own text", QStringLiteral("Own"), true, QStringLiteral("Own")},
        {"model name", QString(), true, canvasModel()->name()},
        {"neither", QString(), false, QString()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        TestPanel panel(INT_MAX, c.header);
        if (c.bound)
            panel.setPropertyModel(canvasModel());
        // Called directly because the unbound case makes no setPropertyModel call that could set
        // the title.
        panel.updateHeaderText();
        EXPECT_EQ(panel.headerLabel()->text(), c.shown);
    }
    // Guards the table: with an empty model name the second case would expect the same text as the
    // third and show nothing.
    EXPECT_FALSE(canvasModel()->name().isEmpty());
}

TEST_F(PropertiesWidgetContainerTest, RetranslatingSetsTheTextsAndRefreshes)
{
    TestPanel panel;
    panel.setPropertyModel(canvasModel());
    // Taken after binding, since setPropertyModel refreshes once itself.
    int const before = panel.refreshes;
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers at once, so the results can be read without running the event loop.
    QCoreApplication::sendEvent(&panel, &change);
    EXPECT_EQ(panel.pinAction()->text(), QStringLiteral("Pin"));
    EXPECT_EQ(panel.closeAction()->text(), QStringLiteral("Close"));
    EXPECT_EQ(panel.headerLabel()->text(), canvasModel()->name());
    EXPECT_EQ(panel.refreshes, before + 1);
}

TEST_F(PropertiesWidgetContainerTest, AReplacedPayloadIsDeletedLater)
{
    TestPanel panel;
    // A QPointer turns null when its widget is destroyed, which lets the test tell a pending
    // deletion from a finished one.
    QPointer<QWidget> const first = panel.payload();
    ASSERT_FALSE(first.isNull()) << "an empty body after construction";
    auto* const body = new QWidget;
    auto* const bodyLayout = new QVBoxLayout(body);
    panel.setPayload(body);
    EXPECT_EQ(panel.payload(), body);
    EXPECT_EQ(body->parentWidget(), &panel);
    EXPECT_EQ(bodyLayout->contentsMargins(), QMargins(4, 4, 4, 4));
    ASSERT_FALSE(first.isNull()) << "not before the event loop runs";
    EXPECT_EQ(first->parentWidget(), nullptr);
    EXPECT_TRUE(first->isHidden());
    // Delivers the pending deletions by hand. Up to here the old payload is alive, but already
    // hidden and without a parent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    // Setting the current payload again must not schedule it for deletion, or the flush below
    // would destroy the widget in use.
    panel.setPayload(body);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(panel.payload(), body) << "the same payload stays";

    QPointer<QWidget> const second = body;
    // Null is a valid payload: the panel is left without a body and the old one goes the same
    // deferred way.
    panel.setPayload(nullptr);
    EXPECT_EQ(panel.payload(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
}

TEST_F(PropertiesWidgetContainerTest, SetPinnedEmitsOncePerChange)
{
    TestPanel panel;
    QSignalSpy pinned(&panel, &PropertiesWidgetContainer::pinToggled);
    // A new panel is unpinned, so this is no change and stays silent.
    panel.setPinned(false);
    EXPECT_EQ(pinned.count(), 0);
    panel.setPinned(true);
    panel.setPinned(true);
    ASSERT_EQ(pinned.count(), 1);
    // The first index picks the emission, the second its argument, here the new pin state.
    EXPECT_TRUE(pinned.at(0).at(0).toBool());
    EXPECT_TRUE(panel.isPinned());
    panel.setPinned(false);
    ASSERT_EQ(pinned.count(), 2);
    EXPECT_FALSE(pinned.at(1).at(0).toBool());

    QSignalSpy close(&panel, &PropertiesWidgetContainer::closeRequested);
    panel.closeAction()->trigger();
    EXPECT_EQ(close.count(), 1);
}

TEST_F(PropertiesWidgetContainerTest, AFlashRestartsFromTheFullColour)
{
    TestPanel panel;
    panel.resize(200, 120);
    QVariantAnimation* const animation = panel.flashAnimation();
    // Grabs afresh on every call, which paints the panel even though it is not shown. The point
    // (100, 100) lies in the body of the 200 x 120 panel.
    auto bodyColour = [&] { return panel.grab().toImage().pixelColor(100, 100); };
    EXPECT_EQ(bodyColour(), HalcyteColours::nearBlack);

    panel.flash();
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
    EXPECT_EQ(animation->currentValue().toInt(), 20);
    EXPECT_EQ(bodyColour(), HalcyteColours::blue);

    // Moves the animation by hand instead of waiting; at 300 ms the value has dropped below its
    // start of 20.
    animation->setCurrentTime(300);
    int const late = animation->currentValue().toInt();
    EXPECT_LT(late, 20);
    QColor const fading = bodyColour();
    EXPECT_NE(fading, HalcyteColours::blue);

    // A flash during a running one has to rewind to time 0 and not carry on from the faded value.
    panel.flash();
    EXPECT_EQ(animation->currentTime(), 0);
    EXPECT_EQ(animation->currentValue().toInt(), 20);
    EXPECT_EQ(bodyColour(), HalcyteColours::blue) << "restarted from the full flash colour";

    // Reaching the duration stops the animation, and the body must then be back at its resting
    // colour.
    animation->setCurrentTime(animation->duration());
    EXPECT_EQ(animation->state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(bodyColour(), HalcyteColours::nearBlack);
}

TEST(SettingsHeaderLabel, RulesStopShortOfTheTextOnBothSides)
{
    SettingsHeaderLabel label;
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, Qt::black);
    label.setPalette(palette);
    // The filled black background gives the pixels beside the rules a known colour to compare
    // with.
    label.setAutoFillBackground(true);
    label.resize(200, 20);
    EXPECT_EQ(label.property("label_style").toInt(), 1);

    label.setText(QString());
    QImage image = label.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 10), HalcyteColours::midLightGrey);
    EXPECT_EQ(image.pixelColor(199, 10), HalcyteColours::midLightGrey);
    EXPECT_EQ(image.pixelColor(100, 10), QColor(Qt::black)) << "a gap of 2 x 4 at the middle";
    // An empty text is 0 wide, so with the middle at 100 the left rule runs up to 100 - 4 = 96,
    // and column 96 still belongs to it.
    EXPECT_EQ(image.pixelColor(96, 10), HalcyteColours::midLightGrey);

    // Eighty wide letters need more than the 200 pixels of the label, so no length is left for a
    // rule on either side.
    label.setText(QString(80, QLatin1Char('W')));
    image = label.grab().toImage();
    EXPECT_NE(image.pixelColor(0, 10), HalcyteColours::midLightGrey) << "a too-wide text leaves no rules";
}

} // namespace PropertiesWidgetContainerTestCases
