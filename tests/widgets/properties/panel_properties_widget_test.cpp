/*
 * Drives a device properties panel against a database of six devices and checks what it shows,
 * hides, writes and remembers. SetUp opens the devices and forgets stored splitter heights; each
 * fixture test then calls build() before touching the panel. From there the tests either change
 * the selection and let the models feed the panel, or call its update functions directly with a
 * property number and a value or flags. Edits are judged by the writes recorded in m_operations,
 * and layout by the process-wide settings store. The last test needs none of this and builds a
 * panel without a configuration.
 */
#include "device_models_database.h"
#include "settings_sandbox.h"

#include <widgets/properties/panel_properties_widget.h>
#include <widgets/properties/quib_properties_widget.h>

#include <widgets/controls/panel_osd_control_widget.h>

#include <models/errors/combined_panel_error_filter_model.h>

#include <gorvik_widgets/layout/gorvik_splitter.h>
#include <gorvik_widgets/settings/versioned_settings.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The number sits above the low 16 bits, which stay zero. panelAddress(4) is 0x40000, and the
// panel is expected to print it as 00:00:00:00:00:04, so those low bits do not appear in the text.
constexpr NodeAddress panelAddress(unsigned int n)
{
    return NodeAddress(n) << 16;
}
constexpr NodeAddress rootAddress = NodeAddress(0x40) << 16;

QByteArray rootName(char const* text)
{
    // Makes exactly 8 bytes: "Main" gets four zero bytes appended, and the final true cuts a
    // longer text instead of letting it run over.
    return QByteArray(text).leftJustified(8, '\0', true);
}

} // namespace

class PanelPropertiesWidgetTest : public DeviceModelsTest
{
protected:
    static void SetUpTestSuite()
    {
        // Before the process's settings store is first made.
        static SettingsSandbox sandbox;
        // The sandbox is a static local, so it is made once and lives until the process ends, not
        // just until this suite is done.
        Q_UNUSED(sandbox)
    }

    void SetUp() override
    {
        // A fatal failure in the base only leaves the base's own function. The wrapper stops this
        // SetUp too, so nothing is opened on a half-made database.
        ASSERT_NO_FATAL_FAILURE(DeviceModelsTest::SetUp());
        // The splitter test stores 150 and 120 under these keys. Removing them gives each test the
        // default heights of 200, whatever ran before.
        VersionedSettings::get()->remove(QStringLiteral("Geometry/ParameterSplitter"), true);
        VersionedSettings::get()->remove(QStringLiteral("Geometry/PanelErrorSplitter"), true);
        // Device 2 runs firmware both older and newer than others expect
        // (as the flags may say) and a newer configuration.
        openWith({{1, makeDevice(Device(panelAddress(1), panelKey))},
                  {2, makeDevice(Device(panelAddress(2), panelKey, {0, 0}, 0x3 | 0x200))},
                  {3, makeDevice(Device(panelAddress(3), FixTemplateKey::quibKey, {0, 1}))},
                  {4, makeParamPanel(panelAddress(4), {{PID(102, 0), 500}})},
                  {6, testRoot(rootAddress)},
                  {9, testRoot(panelAddress(9))}});
        // Fixture 20 has no device behind it; selecting it is how the identity test reaches the
        // "Not associated" state.
        addFixtures({{20, 0}});
    }

    void TearDown() override
    {
        // The panel holds a pointer to the configuration that does not keep it alive, so it has to
        // go before the base takes the database down.
        panel.reset();
        DeviceModelsTest::TearDown();
    }

    static Panel* testRoot(NodeAddress address)
    {
        Device made(address, rootKey);
        // Both root nodes get the same name, so selecting them together has one common name to
        // show.
        made.parameters = {{PID(1050, 0), rootName("Main")}};
        return makeDevice(made);
    }

    std::shared_ptr<PlatformConfiguration> configuration()
    {
        // The empty deleter makes this a non-owning handle: m_family keeps ownership, and a normal
        // shared_ptr here would delete the object a second time.
        return std::shared_ptr<PlatformConfiguration>(m_family.get(), [](PlatformConfiguration*) {});
    }

    void build()
    {
        panel = std::make_unique<PanelPropertiesWidget>(configuration());
        panel->resize(420, 800);
        panel->show();
        // isVisible() is true only once the window and the widget's parents are shown, so the
        // visibility checks depend on showing the panel here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }

    std::unique_ptr<PanelPropertiesWidget> panel;
};

TEST_F(PanelPropertiesWidgetTest, ShowsTheIdentityOfTheSelection)
{
    build();
    EXPECT_EQ(panel->headerLabel()->text(), "Device");
    EXPECT_EQ(panel->rootNodeNameEdit->placeholderText(), "Unnamed");
    EXPECT_EQ(panel->configureRootNodeButton->defaultAction(), device().action(3));
    EXPECT_EQ(panel->pasteRootNodeConfigurationButton->defaultAction(), device().action(5));
    EXPECT_TRUE(panel->actions().contains(device().action(1)));
    EXPECT_FALSE(panel->closeAction()->isVisible());

    // Two devices with different addresses.
    selectPanels({1, 3});
    EXPECT_EQ(panel->nodeAddressDisplay->text(), "...");
    EXPECT_FALSE(panel->offlineLabel->isVisible());
    EXPECT_FALSE(panel->errorTable()->isVisible());

    // One device: its address, its errors' table and its parameters.
    selectPanels({4});
    EXPECT_EQ(panel->nodeAddressDisplay->text(), "00:00:00:00:00:04");
    EXPECT_TRUE(panel->errorTable()->isVisible());
    // The error table is narrowed through its filter, which has to follow the selected device and
    // not merely become visible.
    EXPECT_EQ(panel->errorFilter()->panelId(), 4u);
    EXPECT_TRUE(panel->parameterTable()->isVisible());
    EXPECT_FALSE(panel->quibPropertiesWidget->isVisible());
    EXPECT_FALSE(panel->panelOsdControlWidget->isVisible());

    // A fixture without a device: not associated and offline.
    HalcyteSelectionManager::get()->selectFixture(20, SelectionManager::ClearAndSelect);
    EXPECT_EQ(panel->nodeAddressDisplay->text(), "Not associated");
    EXPECT_TRUE(panel->offlineLabel->isVisible());
    EXPECT_EQ(panel->offlineLabel->text(), "(Offline)");
    EXPECT_FALSE(panel->parameterTable()->isVisible());
    EXPECT_EQ(panel->serialNumberDisplay->text(), "-");
    EXPECT_EQ(panel->firmwareDisplay->text(), "-");
    EXPECT_EQ(panel->panelConfigDisplay->text(), "-");
}

TEST_F(PanelPropertiesWidgetTest, BothVersionFlagsShowOlder)
{
    build();
    selectPanels({2});
    EXPECT_TRUE(panel->wrongFirmwareLabel->isVisible());
    EXPECT_EQ(panel->wrongFirmwareLabel->text(), "Older");
    // QPixmap has no equality operator. Equal cache keys mean that both share the same contents,
    // so this proves that the older icon was chosen.
    EXPECT_EQ(panel->wrongFirmwareIconLabel->pixmap(Qt::ReturnByValue).cacheKey(), panel->olderIcon().cacheKey());
    EXPECT_TRUE(panel->wrongPanelConfigLabel->isVisible());
    EXPECT_EQ(panel->wrongPanelConfigLabel->text(), "Newer");

    selectPanels({1});
    EXPECT_FALSE(panel->wrongFirmwareLabel->isVisible());
    EXPECT_FALSE(panel->wrongPanelConfigIconLabel->isVisible());

    // The flags alone, as the model reports them.
    panel->updatePropertyFlags(5, AbstractPropertyModel::Flags(0x1 | 0x1000 | 0x2000));
    EXPECT_FALSE(panel->panelConfigDisplay->isVisible());
    EXPECT_FALSE(panel->wrongPanelConfigLabel->isVisible());
    panel->updatePropertyFlags(4, AbstractPropertyModel::Flags(0x1 | 0x2000));
    EXPECT_TRUE(panel->wrongFirmwareLabel->isVisible());
    EXPECT_EQ(panel->wrongFirmwareLabel->text(), "Newer");
}

TEST_F(PanelPropertiesWidgetTest, TheVersionTexts)
{
    build();
    struct Case {
        int property;
        QVariant value;
        // A pointer to a member that is itself a QLabel pointer: the table names the label without
        // needing a panel, and the loop resolves it against the live one.
        QLabel* PanelPropertiesWidget::*label;
        QString text;
    };
    Case const cases[] = {
        {3, QVariant(), &PanelPropertiesWidget::serialNumberDisplay, "-"},
        {3, QString(), &PanelPropertiesWidget::serialNumberDisplay, "..."},
        {3, QStringLiteral("S123"), &PanelPropertiesWidget::serialNumberDisplay, "S123"},
        {4, QVariant::fromValue(SoftwareVersion(0, 0, 0, 7)), &PanelPropertiesWidget::firmwareDisplay, "..."},
        {4, QVariant::fromValue(SoftwareVersion(2, 1, 3, 0)), &PanelPropertiesWidget::firmwareDisplay,
         SoftwareVersion(2, 1, 3, 0).toString(false)},
        {5, QVariant::fromValue(PanelConfigVersion{SoftwareVersion(1, 2, 0, 0), 0xFFFF}),
         &PanelPropertiesWidget::panelConfigDisplay, "..."},
        {5, QStringLiteral("1.2"), &PanelPropertiesWidget::panelConfigDisplay, "..."},
        {5, QVariant::fromValue(PanelConfigVersion{SoftwareVersion(1, 2, 0, 0), 345}),
         &PanelPropertiesWidget::panelConfigDisplay,
         PanelConfigVersion::toQStringWithBuild(PanelConfigVersion{SoftwareVersion(1, 2, 0, 0), 345})},
        {2, QStringLiteral("nowhere"), &PanelPropertiesWidget::nodeAddressDisplay, "Not associated"},
    };
    for (Case const& c : cases) {
        panel->updatePropertyValue(c.property, c.value);
        EXPECT_EQ((panel.get()->*c.label)->text(), c.text) << c.property;
    }
}

TEST_F(PanelPropertiesWidgetTest, ADistributionUnitShowsItsEditorInsteadOfTheParameters)
{
    build();
    selectPanels({3});
    EXPECT_TRUE(panel->quibPropertiesWidget->isVisible());
    EXPECT_FALSE(panel->parameterTable()->isVisible());
    EXPECT_FALSE(panel->panelConfigDisplay->isVisible());
    // The editor must work on the very model the panel uses, so addresses are compared, not
    // contents.
    EXPECT_EQ(panel->quibPropertiesWidget->propertyModel(), &device());
    EXPECT_EQ(panel->quibPropertiesWidget->screenBrightnessSpinBox->value(), 100);
}

TEST_F(PanelPropertiesWidgetTest, ARefusedRootNodeNameIsShownAsStored)
{
    build();
    selectPanels({6, 9});
    EXPECT_TRUE(panel->rootNodeContainer->isVisible());
    EXPECT_EQ(panel->rootNodeNameEdit->text(), "Main");
    EXPECT_EQ(panel->rootNodeNameDisplay->text(), "Main");
    // Counted after the selection, so that the comparisons below see only what the edits cause.
    std::size_t const writes = m_operations.deviceWrites.size();

    // An empty name for several root nodes is refused.
    panel->rootNodeNameEdit->setFocus();
    panel->rootNodeNameEdit->selectAll();
    QTest::keyClick(panel->rootNodeNameEdit, Qt::Key_Delete);
    // Return commits the emptied field. The panel has to put "Main" back itself, as a refused edit
    // changes nothing in the devices.
    QTest::keyClick(panel->rootNodeNameEdit, Qt::Key_Return);
    EXPECT_EQ(panel->rootNodeNameEdit->text(), "Main");
    EXPECT_EQ(m_operations.deviceWrites.size(), writes);

    // A name is written to both.
    panel->rootNodeNameEdit->selectAll();
    QTest::keyClicks(panel->rootNodeNameEdit, "Left");
    QTest::keyClick(panel->rootNodeNameEdit, Qt::Key_Return);
    // One edit makes one entry, which holds two elements, one for each root node. The assertion
    // also guarantees that back() has an entry to return.
    ASSERT_EQ(m_operations.deviceWrites.size(), writes + 1);
    EXPECT_EQ(m_operations.deviceWrites.back().size(), 2u);

    // Read-only and hidden names.
    panel->updatePropertyFlags(6, AbstractPropertyModel::Flags(0x7));
    EXPECT_FALSE(panel->rootNodeNameEdit->isVisible());
    EXPECT_TRUE(panel->rootNodeNameDisplay->isVisible());
    panel->updatePropertyFlags(6, AbstractPropertyModel::Flags(0x1));
    EXPECT_FALSE(panel->rootNodeContainer->isVisible());
}

TEST_F(PanelPropertiesWidgetTest, SplitterHeightsAreStoredAndRestored)
{
    build();
    EXPECT_EQ(panel->parameterTable()->minimumHeight(), 200);
    EXPECT_EQ(panel->errorTable()->minimumHeight(), 200);
    // The signal is emitted by hand in place of a drag. The third call names a widget that is
    // neither table, so its 90 must not replace the stored 150 or 120.
    emit panel->splitter->splitterMoved(panel->parameterTable(), 150);
    emit panel->splitter->splitterMoved(panel->errorTable(), 120);
    emit panel->splitter->splitterMoved(panel->rootNodeContainer, 90);
    EXPECT_EQ(VersionedSettings::get()->value(QStringLiteral("Geometry/ParameterSplitter"), 0, false).toInt(), 150);
    EXPECT_EQ(VersionedSettings::get()->value(QStringLiteral("Geometry/PanelErrorSplitter"), 0, false).toInt(), 120);

    // The old panel is destroyed first, so the heights of the new one can only come from the
    // settings store.
    panel.reset();
    build();
    EXPECT_EQ(panel->parameterTable()->minimumHeight(), 150);
    EXPECT_EQ(panel->errorTable()->minimumHeight(), 120);
}

TEST_F(PanelPropertiesWidgetTest, EditableParametersGetPersistentEditors)
{
    build();
    selectPanels({4});
    QAbstractItemModel* const model = panel->parameterTable()->model();
    // The table has to show the parameter model itself, with no proxy between. Otherwise the
    // indexes made below would belong to a different model and indexWidget() would find nothing.
    ASSERT_EQ(model, &parameters());
    int editors = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        QModelIndex const index = model->index(row, 1);
        bool const editable = index.flags() & Qt::ItemIsEditable;
        // Checked both ways: an editable cell must have an open editor, and a read-only one must
        // have none.
        EXPECT_EQ(panel->parameterTable()->indexWidget(index) != nullptr, editable) << row;
        editors += editable ? 1 : 0;
    }
    // Without an editable row the loop would pass without having seen an editor. The next check
    // makes sure that opening editors does not write their values back.
    EXPECT_GT(editors, 0);
    EXPECT_TRUE(m_operations.writes.empty());
}

TEST(PanelPropertiesWidgetAlone, BuildsWithoutAModel)
{
    // With no configuration there are no actions or models to attach, and the constructor has to
    // leave those places null.
    PanelPropertiesWidget panel(nullptr);
    EXPECT_EQ(panel.configureRootNodeButton->defaultAction(), nullptr);
    EXPECT_EQ(panel.propertyModel(), nullptr);
    EXPECT_EQ(panel.parameterTable()->model(), nullptr);
}
