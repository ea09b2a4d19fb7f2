/*
 * Drives a curve panel and the property model behind it from both ends and checks that they agree:
 * key presses must reach the model, and model changes must reach the combo box and the curve view.
 * A test builds the panel first and attaches its QSignalSpy afterwards, so announcements made
 * during construction are not counted. curveAnnouncements() reduces the spy's calls to the
 * sequence of current-curve values, in which an echo from the panel would show up as an extra
 * entry. Property 4 holds the current curve: 0 to 3 for white, red, green and blue, and 0xFFFFFFFF
 * for none.
 */
#include "colour_stage_panels_database.h"

#include <widgets/colour_properties/colour_curves_properties_widget.h>

#include <gorvik_widgets/views/curve_view.h>

#include <marking_translator.h>
#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace ColourCurvesPanelTestCases {

class ColourCurvesPropertiesWidgetTest : public ColourStagePanelsDatabaseTest
{
protected:
    void TearDown() override
    {
        // The panel was built on the configuration of the base fixture, so it has to go before the
        // base TearDown() runs. Left to the destructor, it would be destroyed only afterwards.
        m_panel.reset();
        ColourStagePanelsDatabaseTest::TearDown();
    }

    void makePanel()
    {
        m_panel = std::make_unique<ColourCurvesPropertiesWidget>(configuration);
        // A fatal failure inside a helper only returns from that helper, which is why callers wrap
        // makePanel() in the same macro again.
        ASSERT_NO_FATAL_FAILURE(showPanel(*m_panel, QSize(400, 360)));
    }

    // The current-curve values the model announced.
    static QList<uint> curveAnnouncements(QSignalSpy const& spy)
    {
        QList<uint> values;
        // Argument 0 of valueChanged is the property and argument 1 its new value. Other
        // properties are skipped, so their announcements cannot disturb the expected sequence.
        for (QList<QVariant> const& call : spy) {
            if (call.at(0).toInt() == ColourCurvesPropertyModel::CurrentCurveProperty)
                values << call.at(1).toUInt();
        }
        return values;
    }

    std::unique_ptr<ColourCurvesPropertiesWidget> m_panel;
};

TEST_F(ColourCurvesPropertiesWidgetTest, ChoosingACurveMakesItTheOneEdited)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    EXPECT_EQ(m_panel->curveEdit->currentText(), QStringLiteral("White"));
    EXPECT_EQ(m_panel->curveView->getCurrentCurveIndex(), 0u);
    EXPECT_EQ(m_panel->curveView->getModel(), configuration->curveModel);
    EXPECT_EQ(m_panel->resetCurrentButton->defaultAction(), configuration->curves->action(2));
    EXPECT_EQ(m_panel->resetCurrentButton->toolTip(), QStringLiteral("Reset the current colour curve to default"));
    EXPECT_EQ(m_panel->headerLabel()->text(), QStringLiteral("Colour Curves"));

    QSignalSpy announced(configuration->curves, &AbstractPropertyModel::valueChanged);
    m_panel->curveEdit->setFocus();
    // Two presses go from 0 through 1 to 2 and must give one announcement each.
    QTest::keyClick(m_panel->curveEdit, Qt::Key_Down);
    QTest::keyClick(m_panel->curveEdit, Qt::Key_Down);
    EXPECT_EQ(curveAnnouncements(announced), (QList<uint>{1u, 2u}));
    EXPECT_EQ(configuration->curves->value(4).toUInt(), 2u);
    EXPECT_EQ(m_panel->curveEdit->currentText(), QStringLiteral("Green"));
    EXPECT_EQ(m_panel->curveView->getCurrentCurveIndex(), 2u);
    // The choice is view state: nothing is stored.
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(ColourCurvesPropertiesWidgetTest, NoCurveLeavesNoItemAndSendsNothingBack)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    QSignalSpy announced(configuration->curves, &AbstractPropertyModel::valueChanged);
    // This value belongs to no item, so the combo box drops to index -1. If that index change were
    // written back to the model, the spy would hold a second entry.
    configuration->curves->setValue(4, QVariant(0xFFFFFFFFu));
    EXPECT_EQ(m_panel->curveEdit->currentIndex(), -1);
    EXPECT_EQ(m_panel->curveView->getCurrentCurveIndex(), 0xFFFFFFFFu);
    EXPECT_EQ(curveAnnouncements(announced), (QList<uint>{0xFFFFFFFFu}));

    configuration->curves->setValue(4, QVariant(3u));
    EXPECT_EQ(m_panel->curveEdit->currentText(), QStringLiteral("Blue"));
    EXPECT_EQ(curveAnnouncements(announced), (QList<uint>{0xFFFFFFFFu, 3u}));
}

TEST_F(ColourCurvesPropertiesWidgetTest, StackingClearsTheCurveOnceAndWhiteIsCurrentAfterwards)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    // Starting at green makes the end of the test telling: white is then a real reset and not the
    // earlier choice coming back.
    configuration->curves->setValue(4, QVariant(2u));
    QSignalSpy announced(configuration->curves, &AbstractPropertyModel::valueChanged);

    followStackLeader(StackGroup::Curves, true);
    QApplication::processEvents();
    EXPECT_FALSE(m_panel->payload()->isEnabled());
    EXPECT_EQ(m_panel->stackingOverlays().size(), 1u);
    // Disabling again changes nothing.
    m_panel->enableStackedProperties(false);
    EXPECT_EQ(curveAnnouncements(announced), (QList<uint>{0xFFFFFFFFu}));
    EXPECT_EQ(m_panel->curveEdit->currentIndex(), -1);

    followStackLeader(StackGroup::Curves, false);
    QApplication::processEvents();
    EXPECT_TRUE(m_panel->payload()->isEnabled());
    // The spy still holds the entry from the stacking, so only the 0 is new.
    EXPECT_EQ(curveAnnouncements(announced), (QList<uint>{0xFFFFFFFFu, 0u}));
    EXPECT_EQ(m_panel->curveEdit->currentText(), QStringLiteral("White"));
    EXPECT_EQ(m_panel->curveView->getCurrentCurveIndex(), 0u);
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(ColourCurvesPropertiesWidgetTest, ALanguageChangeRelabelsTheItemsAndKeepsTheCurrentOne)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    configuration->curves->setValue(4, QVariant(1u));
    QSignalSpy announced(configuration->curves, &AbstractPropertyModel::valueChanged);
    {
        // The block bounds the translator's life: marked texts are expected inside it, plain ones
        // after it. Widgets learn of a language change through the event loop, hence
        // processEvents() after each switch.
        MarkingTranslator translator;
        QApplication::processEvents();
        QStringList texts;
        for (int i = 0; i < m_panel->curveEdit->count(); ++i)
            texts << m_panel->curveEdit->itemText(i);
        char const* const context = "ColourCurvesPropertiesWidget";
        EXPECT_EQ(texts, (QStringList{MarkingTranslator::marked(context, QStringLiteral("White")),
                                      MarkingTranslator::marked(context, QStringLiteral("Red")),
                                      MarkingTranslator::marked(context, QStringLiteral("Green")),
                                      MarkingTranslator::marked(context, QStringLiteral("Blue"))}));
        // Index 1 differs from the default 0, so a relabelling that lost the selection would be
        // noticed.
        EXPECT_EQ(m_panel->curveEdit->currentIndex(), 1);
    }
    QApplication::processEvents();
    EXPECT_EQ(m_panel->curveEdit->currentText(), QStringLiteral("Red"));
    EXPECT_TRUE(curveAnnouncements(announced).isEmpty());
}

} // namespace ColourCurvesPanelTestCases
