#include "online_panels_fixture.h"

namespace OnlinePanelsTests {

// Without a stored layout the defaults show, sorted by the hidden Address
// column; a moved column survives a restart; Reset Columns restores and,
// once the user changes the layout, stores.
TEST_F(OnlinePanelsTest, HeaderStateAcrossRestartAndWhenUnusable)
{
    for (int column = 0; column < OnlinePanelsWidget::columnCount; ++column) {
        EXPECT_EQ(header()->isSectionHidden(column), !OnlinePanelsWidget::defaultColumnShown(column)) << column;
        if (OnlinePanelsWidget::defaultColumnShown(column)) {
            EXPECT_EQ(header()->sectionSize(column), OnlinePanelsWidget::defaultColumnWidth(column)) << column;
        }
    }
    EXPECT_EQ(header()->sortIndicatorSection(), 1);
    EXPECT_EQ(header()->sortIndicatorOrder(), Qt::AscendingOrder);

    header()->moveSection(header()->visualIndex(3), 0);
    page = std::make_unique<OnlinePanelsWidget>();
    page->setPlatformConfiguration(shared());
    EXPECT_EQ(header()->visualIndex(3), 0) << "the moved column is restored";

    page->resetColumnsAction()->trigger();
    EXPECT_EQ(header()->visualIndex(3), 3);
    header()->resizeSection(0, 99);
    page = std::make_unique<OnlinePanelsWidget>();
    page->setPlatformConfiguration(shared());
    EXPECT_EQ(header()->visualIndex(3), 3);
    EXPECT_EQ(header()->sectionSize(0), 99);

    // An unusable stored state gives the defaults.
    VersionedSettings::get()->setValue(QString::fromLatin1(OnlinePanelsWidget::geometryKey),
                                       QByteArray("not a header"));
    page = std::make_unique<OnlinePanelsWidget>();
    page->setPlatformConfiguration(shared());
    EXPECT_EQ(header()->sectionSize(0), OnlinePanelsWidget::defaultColumnWidth(0));
}

// The default export: twelve fields, Port first and Authentication last,
// every device listed, the comma name quoted and read back whole.
TEST_F(OnlinePanelsTest, ExportReadBackByRfc4180)
{
    std::vector<QStringList> records = exported();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].size(), 12);
    EXPECT_EQ(records[0].front(), QStringLiteral("Port"));
    EXPECT_EQ(records[0].back(), QStringLiteral("Authentication"));
    for (QStringList const& record : records)
        EXPECT_EQ(record.size(), 12);

    header()->setSectionHidden(4, false);
    records = exported();
    ASSERT_EQ(records[0].size(), 13);
    EXPECT_EQ(records[0][3], QStringLiteral("Name")) << "model order, the hidden Address left out";
    QStringList names;
    for (std::size_t row = 1; row < records.size(); ++row)
        names << records[row][3];
    EXPECT_TRUE(names.contains(QStringLiteral("Rack, \"left\""))) << names.join(QLatin1Char('|')).toStdString();
}

// The filter actions narrow the table and the export.
TEST_F(OnlinePanelsTest, FiltersNarrowTableAndExport)
{
    ASSERT_NE(HalcyteActions::showUsedPanels, nullptr);
    EXPECT_EQ(page->model()->rowCount(), 3);
    HalcyteActions::showUsedPanels->trigger();
    EXPECT_EQ(page->model()->rowCount(), 1);
    EXPECT_EQ(exported().size(), 2u);
    HalcyteActions::showUnusedPanels->trigger();
    EXPECT_EQ(page->model()->rowCount(), 2);
    HalcyteActions::showAllPanels->trigger();
    EXPECT_EQ(page->model()->rowCount(), 3);
    EXPECT_TRUE(HalcyteActions::showAllPanels->isChecked());

    page->setPlatformConfiguration(nullptr);
    EXPECT_FALSE(HalcyteActions::exportPanels->isVisible());
    HalcyteActions::showUsedPanels->trigger();
    EXPECT_EQ(configuration().panelFilterModel()->filter(), PanelFilterModel::AllPanels)
        << "no model, no change";
}

// The export through the dialog: a good target is written whole; a target
// that cannot be written is reported and leaves nothing half-written.
TEST_F(OnlinePanelsTest, ExportThroughDialogReportsFailure)
{
    QString const good = m_home.filePath(QStringLiteral("devices.csv"));
    QString const bad = m_home.filePath(QStringLiteral("missing/devices.csv"));
    struct Case {
        QString path;
        QString message;
    } const cases[] = {{good, QStringLiteral("Device data has been saved")},
                       {bad, QStringLiteral("Failed to save device data\nCannot write %1: No such file or directory")
                                 .arg(bad)}};
    for (Case const& c : cases) {
        QString shown;
        ModalAnswer::next<QFileDialog>([&](QFileDialog* dialog) {
            ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
                shown = box->text();
                ModalAnswer::click(box, box->button(QMessageBox::Ok));
            });
            ModalAnswer::enter(dialog, c.path);
        });
        HalcyteActions::exportPanels->trigger();
        EXPECT_EQ(shown, c.message);
    }
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QvTest::readRfc4180(QString::fromUtf8(file.readAll())).size(), 4u);
    EXPECT_FALSE(QFileInfo::exists(bad));
}

// Receive-error resets write zeros to both counters: of the selected devices,
// or of every device a fixture is associated with.
TEST_F(OnlinePanelsTest, ReceiveErrorResetsWriteBothCounters)
{
    PanelParameterWriter::ParameterWrites const zeros{{PID(0xA500, 0), QByteArray(4, '\0')},
                                                      {PID(0xA501, 0), QByteArray(4, '\0')}};
    page->resetAllAction()->trigger();
    ASSERT_EQ(m_operations.deviceWrites.size(), 1u);
    EXPECT_EQ(m_operations.deviceWrites[0], (PanelParameterWriter::ParameterWritesByPanel{{0x10000ull, zeros}}));

    m_db->createContext();
    m_db->removeObject(Halcyte::FIXTURE_ARRAY_ID, Archive::get(Halcyte::FIXTURE_ARRAY_ID, 70, Archive::CurrentDatabase));
    m_db->commitContext();
    page->resetAllAction()->trigger();
    ASSERT_EQ(m_operations.deviceWrites.size(), 2u);
    EXPECT_TRUE(m_operations.deviceWrites[1].empty()) << "no associated fixture, an empty map";
    EXPECT_TRUE(m_operations.lastPersistent);

    selectPanels({1, 2});
    page->resetSelectedAction()->trigger();
    ASSERT_EQ(m_operations.deviceWrites.size(), 3u);
    EXPECT_EQ(m_operations.deviceWrites[2],
              (PanelParameterWriter::ParameterWritesByPanel{{0x10000ull, zeros}, {0x20000ull, zeros}}));
}

// The page creates the process-wide device actions with their texts, and
// lets them go with it.
TEST_F(OnlinePanelsTest, DeviceActionsAreCreatedAndReleased)
{
    ASSERT_NE(HalcyteActions::configureRootNode, nullptr);
    EXPECT_EQ(HalcyteActions::configureRootNode->text(), QStringLiteral("Configure"));
    EXPECT_EQ(HalcyteActions::getPanelProvenance->toolTip(),
              QStringLiteral("Get Provenance Information for Selected Panels"));
    EXPECT_TRUE(HalcyteActions::exportPanels->isVisible());
    EXPECT_TRUE(HalcyteActions::exportPanels->isEnabled());
    page->onProjectClosed();
    EXPECT_FALSE(HalcyteActions::exportPanels->isEnabled());
    EXPECT_EQ(page->view()->actions().size(), 3);
    page.reset();
    EXPECT_EQ(HalcyteActions::configureRootNode, nullptr);
    EXPECT_EQ(HalcyteActions::exportPanels, nullptr);
}

} // namespace OnlinePanelsTests
