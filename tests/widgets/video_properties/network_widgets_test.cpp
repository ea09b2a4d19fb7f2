// The network load and redundancy widgets and the network panel over a
// family configuration's real output model; the loads come from a load
// calculator the test sets.

#include "output_sections_database.h"

#include <widgets/controls/network_load_widget.h>
#include <widgets/controls/network_redundancy_widget.h>
#include <widgets/properties/network_properties_widget.h>
#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/video_properties/frm_properties_widget.h>
#include <widgets/video_properties/genlock_properties_widget.h>

#include <halcyte_objects/project/project_properties.h>
#include <models/platform/property_id.h>

#include <load_calculator_double.h>
#include <modal_answer.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QToolTip>

#include <memory>

namespace NetworkWidgetsTestCases {

// Fixture for three widgets that share one output model. Each make function opens the
// configuration first, then builds and shows its widget and waits until the window is exposed,
// because the tests click on it, grab its pixels and ask isVisible().
class NetworkWidgetsTest : public OutputSectionsDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OutputSectionsDatabaseTest::SetUp());
        auto made = std::make_unique<LoadCalculatorDouble>();
        // The raw pointer is taken before the move: the engine owns the calculator from then on,
        // while report() still has to reach it. It stays valid until TearDown resets the engine's
        // pointer.
        loads = made.get();
        m_engine.networkLoadCalculator = std::move(made);
        // storedLoops() dereferences the stored object without a check, so one has to exist before
        // any test runs.
        if (!stored<ProjectProperties>(Halcyte::projectPropertiesTag))
            edit([] { put(Halcyte::projectPropertiesTag, new ProjectProperties); });
        // Project properties can change before open() has made a configuration, hence the check.
        // Afterwards this forwarding is how a written loop mask gets back to the configuration.
        watch(Halcyte::projectPropertiesTag, [this](Archive::ObjectChangeSignal const& s) {
            if (m_configuration)
                m_configuration->onProjectPropertiesChange(s);
        });
    }

    void TearDown() override
    {
        // The widgets go first because they were given the configuration and its model. The
        // calculator goes last, so it outlives everything the base fixture takes down.
        panel.reset();
        redundancy.reset();
        loadWidget.reset();
        OutputSectionsDatabaseTest::TearDown();
        m_engine.networkLoadCalculator.reset();
    }

    void makeLoadWidget(Platform platform, bool offline = false)
    {
        open(platform, offline);
        loadWidget = std::make_unique<NetworkLoadWidget>();
        loadWidget->setPropertyModel(outputModel());
        loadWidget->setPlatformDefinition(m_configuration->platformDefinition());
        // The minimum height depends on the rows, and these come from the platform definition, so
        // the resize has to follow setPlatformDefinition.
        loadWidget->resize(360, loadWidget->minimumSizeHint().height());
        loadWidget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(loadWidget.get()));
    }

    void makeRedundancy(Platform platform, bool offline)
    {
        open(platform, offline);
        m_stack.clear();
        redundancy = std::make_unique<NetworkRedundancyWidget>();
        redundancy->setPlatformConfiguration(m_configuration);
        redundancy->setPropertyModel(outputModel());
        redundancy->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(redundancy.get()));
    }

    void makePanel(Platform platform, bool offline)
    {
        open(platform, offline);
        // Whatever opening the project pushed is dropped, so a test can expect an exact number of
        // commands.
        m_stack.clear();
        panel = std::make_unique<NetworkPropertiesWidget>(m_configuration);
        panel->resize(420, 900);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }

    void report(unsigned int output, double load, bool overloaded = false)
    {
        // The double's state is updated before the signal goes out, since a listener may read the
        // load as soon as it hears of the change.
        loads->loads[output] = load;
        if (overloaded)
            loads->overloaded.insert(output);
        else
            loads->overloaded.erase(output);
        // The bit tells listeners which output changed. The set holds 32 bits, so output has to be
        // below 32.
        bitvector changed(32);
        changed.set(output);
        emit loads->loadsChanged(changed);
    }

    QString tipAt(QPointF const& point)
    {
        QToolTip::hideText();
        // The help event is sent directly and handled before sendEvent returns, so there is no
        // hover delay to wait for. The point is in the load widget's own coordinates, as
        // barRects() gives them.
        QHelpEvent help(QEvent::ToolTip, point.toPoint(), loadWidget->mapToGlobal(point.toPoint()));
        QCoreApplication::sendEvent(loadWidget.get(), &help);
        return QToolTip::text();
    }

    static unsigned int storedLoops()
    {
        // A bit mask in which bit n belongs to checkBox(n): the second box alone gives 2, no loop
        // gives 0.
        return stored<ProjectProperties>(Halcyte::projectPropertiesTag)->redundantNetworkLoops;
    }

    LoadCalculatorDouble* loads = nullptr;
    std::unique_ptr<NetworkLoadWidget> loadWidget;
    std::unique_ptr<NetworkRedundancyWidget> redundancy;
    std::unique_ptr<NetworkPropertiesWidget> panel;
};

TEST_F(NetworkWidgetsTest, ALoadBarFillsAtLeastOnePixelAndTipsItsShare)
{
    ASSERT_NO_FATAL_FAILURE(makeLoadWidget(Platform::W6));
    // On a bar of at most 360 pixels this share is 0.18 pixel or less, so without a minimum fill
    // nothing would be drawn.
    report(0, 0.0005);
    // 99.9 percent has to show as 99%: the tip cuts the fraction off, so a link that is not quite
    // full never reads 100%.
    report(1, 0.999);
    // The overload flag takes precedence over the share: at 0.4 the tip reads Overloaded instead
    // of 40%, and the fill is red.
    report(2, 0.4, true);
    QImage const picture = loadWidget->grab().toImage();
    ASSERT_EQ(loadWidget->barRects().count(0), 1u);
    QRectF const bar = loadWidget->barRects().at(0);
    int const y = int(bar.center().y());
    // The samples lie 2.5 and 4.5 pixels from the bar's left edge: the first has to be filled, the
    // second has to be background already.
    EXPECT_EQ(picture.pixelColor(int(bar.x() + 2.5), y), HalcyteColours::dullGreen);
    EXPECT_EQ(picture.pixelColor(int(bar.x() + 4.5), y), HalcyteColours::nearBlack);
    // Output 3 was never reported, which shows that the minimum fill does not apply to a load of
    // zero.
    QRectF const empty = loadWidget->barRects().at(3);
    EXPECT_EQ(picture.pixelColor(int(empty.x() + 2.5), int(empty.center().y())), HalcyteColours::nearBlack)
        << "no load, no fill";

    EXPECT_EQ(tipAt(loadWidget->barRects().at(1).center()), QStringLiteral("99%"));
    EXPECT_EQ(tipAt(loadWidget->barRects().at(2).center()), QStringLiteral("Overloaded"));
    QRectF const overloaded = loadWidget->barRects().at(2);
    EXPECT_EQ(picture.pixelColor(int(overloaded.x() + 2.5), int(overloaded.center().y())), HalcyteColours::red);
}

TEST_F(NetworkWidgetsTest, AnEnabledLoopMergesTwoRowsAndTheProcessorRowHasItsHeight)
{
    // Offline the model writes the loops without asking.
    ASSERT_NO_FATAL_FAILURE(makeLoadWidget(Platform::W6, true));
    unsigned int const rows = loadWidget->groupCount();
    // Merging takes a row away, so there have to be two to begin with.
    ASSERT_GE(rows, 2u);
    AbstractPropertyModel* const model = outputModel();
    // Whether the processor row counts depends on the platform, so the test reads bit 0x2 of
    // property 51's flags instead of assuming it.
    bool const processorShown = unsigned(model->flags(51)) & 0x2;
    int const extra = processorShown ? 38 : 0;
    // Each row is 34 high with 4 between rows, and a processor row adds 38. Three rows give 3 * 34
    // + 2 * 4 = 110, or 148 with the processor row.
    EXPECT_EQ(loadWidget->minimumSizeHint().height(), int(rows * 34 + extra + (rows - 1) * 4));

    // Mask 1 enables the first loop. Its two rows become one, so the height drops by a row and a
    // gap: 110 becomes 72.
    ASSERT_TRUE(model->setValue(47, 1u));
    EXPECT_EQ(loadWidget->groupCount(), rows - 1);
    EXPECT_EQ(loadWidget->minimumSizeHint().height(), int((rows - 1) * 34 + extra + (rows - 2) * 4));
}

TEST_F(NetworkWidgetsTest, WithoutRowsTheSizeHintStaysSmall)
{
    ASSERT_NO_FATAL_FAILURE(makeLoadWidget(Platform::W6));
    loadWidget->setPlatformDefinition(nullptr);
    EXPECT_EQ(loadWidget->groupCount(), 0u);
    QSize const hint = loadWidget->minimumSizeHint();
    // With no rows, a gap count of rows - 1 would be negative, or huge in unsigned arithmetic. The
    // bounds on height and width catch either result.
    EXPECT_LE(hint.height(), 38);
    EXPECT_GE(hint.height(), 0);
    EXPECT_LT(hint.width(), 1000);
}

TEST_F(NetworkWidgetsTest, OfflineATickedLoopIsWrittenAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(makeRedundancy(Platform::W6, true));
    ASSERT_GE(redundancy->loopCount(), 2u);
    EXPECT_EQ(redundancy->checkBox(0)->text(), QStringLiteral("Port 1 loops back to port 2"));
    // The second box is bit 1, so the stored mask becomes 2. The click alone writes it, which is
    // why no apply action appears.
    QTest::mouseClick(redundancy->checkBox(1), Qt::LeftButton);
    EXPECT_EQ(storedLoops(), 2u);
    EXPECT_FALSE(redundancy->applyAction()->isVisible());
    EXPECT_TRUE(redundancy->statusLabel(1)->text().isEmpty()) << "offline shows no status";
}

TEST_F(NetworkWidgetsTest, ConnectedEditsWaitForApplyAndARefusalRestoresTheBoxes)
{
    ASSERT_NO_FATAL_FAILURE(makeRedundancy(Platform::W6, false));
    QTest::mouseClick(redundancy->checkBox(0), Qt::LeftButton);
    EXPECT_TRUE(redundancy->applyAction()->isVisible());
    EXPECT_TRUE(redundancy->cancelAction()->isVisible());
    // The tick is only pending: the actions are visible while the stored mask is still 0.
    EXPECT_EQ(storedLoops(), 0u);
    EXPECT_EQ(redundancy->statusLabel(0)->text(), QString()) << "not yet enabled: no loop is good";
    // Pending means different from the model's mask, not merely touched, so a second click that
    // restores mask 0 hides the action again.
    QTest::mouseClick(redundancy->checkBox(0), Qt::LeftButton);
    EXPECT_FALSE(redundancy->applyAction()->isVisible()) << "back to the model's mask";

    // Cancel drops the edit.
    QTest::mouseClick(redundancy->checkBox(1), Qt::LeftButton);
    redundancy->cancelAction()->trigger();
    EXPECT_FALSE(redundancy->checkBox(1)->isChecked());
    EXPECT_FALSE(redundancy->cancelAction()->isVisible());

    // The user refuses the change the model asks about: the boxes go back.
    QTest::mouseClick(redundancy->checkBox(1), Qt::LeftButton);
    // The answer has to be registered before the trigger, because the message box blocks inside
    // trigger() until something clicks it.
    ModalAnswer::next<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); });
    redundancy->applyAction()->trigger();
    EXPECT_EQ(storedLoops(), 0u);
    EXPECT_FALSE(redundancy->checkBox(1)->isChecked());
    EXPECT_FALSE(redundancy->applyAction()->isVisible());

    // Applied, the boxes follow the stored mask and the status the loop
    // state the processor reports (no loop seen yet).
    QTest::mouseClick(redundancy->checkBox(1), Qt::LeftButton);
    ModalAnswer::next<QMessageBox>([](QMessageBox* box) {
        for (QAbstractButton* const button : box->buttons()) {
            // The accepting button is found by its role, so the test does not depend on its label.
            // Should there be none, Cancel still closes the box, and the test fails on the stored
            // mask instead of hanging.
            if (box->buttonRole(button) == QMessageBox::AcceptRole) {
                button->click();
                return;
            }
        }
        box->button(QMessageBox::Cancel)->click();
    });
    redundancy->applyAction()->trigger();
    EXPECT_EQ(storedLoops(), 2u);
    EXPECT_TRUE(redundancy->checkBox(1)->isChecked());
    EXPECT_FALSE(redundancy->applyAction()->isVisible());
    // The status stayed empty while the loop was merely ticked; it appears once the loop is
    // enabled in the model.
    EXPECT_EQ(redundancy->statusLabel(1)->text(), QStringLiteral("Loop not detected"));
    EXPECT_EQ(redundancy->statusLabel(1)->palette().color(QPalette::WindowText), HalcyteColours::red);
}

TEST_F(NetworkWidgetsTest, TheStatusTableAndTrunkNames)
{
    ASSERT_NO_FATAL_FAILURE(makeRedundancy(Platform::KV70, false));
    ASSERT_GE(redundancy->loopCount(), 1u);
    EXPECT_EQ(redundancy->checkBox(0)->text(), QStringLiteral("Trunk A loops back to trunk B"));

    NetworkRedundancyWidget lone;
    // Two rows are made directly, without a configuration or model, so the widget has to cope with
    // having nowhere to take port names from.
    lone.refreshWidgets(2);
    EXPECT_EQ(lone.checkBox(1)->text(), QString()) << "no configuration, no names";
}

TEST_F(NetworkWidgetsTest, ThePanelWritesBitDepthAndDelayAndFollowsTheModel)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(Platform::W6, false));
    EXPECT_TRUE(panel->networkContainer->isVisible());
    // The output model has no name: the panel's header names it.
    ASSERT_NE(panel->headerLabel(), nullptr);
    EXPECT_EQ(panel->headerLabel()->text(), QStringLiteral("Network"));
    // The entry is looked up by its value, so the order of the list does not matter.
    int const ten = panel->bitDepthEdit->findData(10);
    panel->bitDepthEdit->setCurrentIndex(ten);
    EXPECT_EQ(stored<VideoProperties>(Halcyte::videoPropertiesTag)->outputBitDepth, 10);
    changeVideo([](VideoProperties& video) { video.outputBitDepth = 12; });
    EXPECT_EQ(panel->bitDepthEdit->currentData().toInt(), 12);
    // The one command is the edit to 10. If showing the model's 12 had been taken for a user edit,
    // the count would be 2.
    EXPECT_EQ(m_stack.count(), 1) << "showing 12 wrote nothing";

    panel->frameDelayEdit->setValue(2);
    EXPECT_EQ(stored<VideoProperties>(Halcyte::videoPropertiesTag)->frameDelay, 2);

    // The capacity warning follows the overload.
    EXPECT_FALSE(panel->capacityWarningLabel->isVisible());
    // The warning is checked with the flag set and then cleared through report(), and it has to
    // change both ways without the panel being rebuilt.
    report(0, 1.0, true);
    EXPECT_TRUE(panel->capacityWarningLabel->isVisible());
    report(0, 0.5, false);
    EXPECT_FALSE(panel->capacityWarningLabel->isVisible());
}

TEST_F(NetworkWidgetsTest, SectionsFollowThePlatformAndTheConnection)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(Platform::W6, true));
    EXPECT_FALSE(panel->networkContainer->isVisible()) << "offline: no load section";
    // The expectation comes from capability 21 of the platform, so the section depends on the
    // platform and not on being offline.
    bool const redundancy = m_configuration->platformDefinition()->hasCapability(21);
    EXPECT_EQ(panel->cableRedundancyContainer->isVisible(), redundancy);

    ASSERT_NO_FATAL_FAILURE(makePanel(Platform::J4, false));
    EXPECT_EQ(panel->cableRedundancyContainer->isVisible(), m_configuration->platformDefinition()->hasCapability(21));
    EXPECT_TRUE(panel->networkContainer->isVisible());

    // With a camera panel the multiplication and phase offset stay hidden.
    ASSERT_NO_FATAL_FAILURE(makePanel(Platform::KV70, false));
    if (m_configuration->supportsProperty(PropertyId::CameraEditor)) {
        EXPECT_FALSE(panel->frameRateMultiplicationContainer->isVisible());
        // Even a flag update for property 23 with bits 0 and 1 set must not bring the container
        // back.
        panel->updatePropertyFlags(23, AbstractPropertyModel::Flags(3));
        EXPECT_FALSE(panel->frameRateMultiplicationContainer->isVisible());
    }
}

TEST_F(NetworkWidgetsTest, AStackMemberCoversTheGenlockSections)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(Platform::KV70, false));
    // Disabling puts a single overlay over the sections and disables the genlock widget; enabling
    // has to undo both, leaving no overlay behind.
    panel->enableStackedProperties(false);
    EXPECT_FALSE(panel->genlockWidget->isEnabled());
    ASSERT_EQ(panel->stackingOverlays().size(), 1u);
    panel->enableStackedProperties(true);
    EXPECT_TRUE(panel->genlockWidget->isEnabled());
    EXPECT_TRUE(panel->stackingOverlays().empty());
}

} // namespace NetworkWidgetsTestCases
