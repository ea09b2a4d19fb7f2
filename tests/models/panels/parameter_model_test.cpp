#include "device_models_database.h"

#include "../model_signal_log.h"

#include <models/panels/parameter_edit_values.h>

#include <fake_user_prompts.h>

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QColor>

#include <limits>

namespace {

constexpr NodeAddress parameterAddress(unsigned int n)
{
    return NodeAddress(n) << 16;
}

// Rows of the parameter type, in order.
enum ParameterRow { TextRow = 0, PercentRow, CentiRow, BoolRow, FanOffRow, PatternRow, RowCount };

} // namespace

class ParameterModelTest : public DeviceModelsTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DeviceModelsTest::SetUp());
        m_tester = std::make_unique<QAbstractItemModelTester>(&parameters(),
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void TearDown() override
    {
        m_tester.reset();
        DeviceModelsTest::TearDown();
    }

    QVariant cell(int row, int role = Qt::DisplayRole, int column = 1)
    {
        return parameters().index(row, column).data(role);
    }

    // Three panels of the parameter type that differ in everything but the
    // test pattern, which none of the type's names covers.
    void openThreeDiffering()
    {
        openWith({{1, makeParamPanel(parameterAddress(1), {{PID(100, 0), "a"}, {PID(101, 0), 30}, {PID(102, 0), 500},
                                                            {PID(103, 0), int(Qt::Checked)}, {PID(7, 0), 5}})},
                  {2, makeParamPanel(parameterAddress(2), {{PID(100, 0), "b"}, {PID(101, 0), 10}, {PID(102, 0), 700},
                                                            {PID(103, 0), int(Qt::Unchecked)}, {PID(14, 0), int(Qt::Checked)},
                                                            {PID(7, 0), 5}})},
                  {3, makeParamPanel(parameterAddress(3), {{PID(100, 0), "c"}, {PID(101, 0), 20}, {PID(102, 0), 500},
                                                            {PID(103, 0), int(Qt::Checked)}, {PID(7, 0), 5}})}});
        selectPanels({1, 2, 3});
    }

    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(ParameterModelTest, DifferingPanelsShowSummariesAndMixedEditValues)
{
    openThreeDiffering();
    ASSERT_EQ(parameters().rowCount(), RowCount);
    EXPECT_EQ(parameters().columnCount(), 2);
    EXPECT_EQ(parameters().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Name");
    EXPECT_EQ(parameters().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Value");
    EXPECT_FALSE(parameters().headerData(1, Qt::Vertical, Qt::DisplayRole).isValid());

    EXPECT_EQ(cell(TextRow).toString(), "a, b, c, ...");
    EXPECT_EQ(cell(PercentRow).toString(), "[10, 30] %");
    EXPECT_EQ(cell(CentiRow).toString(), "[5.00, 7.00] %");
    auto const centi = cell(CentiRow, Qt::EditRole).value<CentiPercentEditValue>();
    EXPECT_EQ(centi.value, std::numeric_limits<int>::lowest());
    EXPECT_EQ(centi.maximum, 10000);
    EXPECT_EQ(cell(BoolRow).toString(), "");
    EXPECT_EQ(cell(BoolRow, Qt::EditRole).userType(), qMetaTypeId<Qt::CheckState>());
    EXPECT_EQ(cell(BoolRow, Qt::EditRole).value<Qt::CheckState>(), Qt::PartiallyChecked);
    EXPECT_EQ(cell(PatternRow).toString(), "Unknown");
    auto const pattern = cell(PatternRow, Qt::EditRole).value<NamedIdEditValue>();
    EXPECT_EQ(pattern.value, 5);
    EXPECT_EQ(pattern.names.at(2), "Green");

    EXPECT_EQ(cell(PatternRow, ParameterModel::PidIdRole, 0).toInt(), 7);
    EXPECT_EQ(cell(PatternRow, ParameterModel::PidInstanceRole).toInt(), 0);
    EXPECT_EQ(cell(TextRow, Qt::TextAlignmentRole, 0).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(cell(TextRow, Qt::DecorationRole).isValid());
    // Nothing is configured: only the test pattern can be edited.
    EXPECT_TRUE(parameters().flags(parameters().index(PatternRow, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(parameters().flags(parameters().index(PercentRow, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(parameters().flags(parameters().index(PatternRow, 0)) & Qt::ItemIsSelectable);
}

TEST_F(ParameterModelTest, TwoDifferingTextsShowJustTheTwoAndEqualValuesTheirText)
{
    openWith({{1, makeParamPanel(parameterAddress(1), {{PID(100, 0), "a"}, {PID(101, 0), 40}, {PID(7, 0), 2}})},
              {2, makeParamPanel(parameterAddress(2), {{PID(100, 0), "b"}, {PID(101, 0), 40}, {PID(7, 0), 2}})}});
    selectPanels({1, 2});
    EXPECT_EQ(cell(TextRow).toString(), "a, b");
    EXPECT_EQ(cell(PercentRow).toString(), "40%");
    EXPECT_EQ(cell(PatternRow).toString(), "Green");
}

TEST_F(ParameterModelTest, EditsAreSentToTheSelectedPanelsUnlessEqual)
{
    openThreeDiffering();
    QModelIndex const pattern = parameters().index(PatternRow, 1);
    EXPECT_TRUE(parameters().setData(pattern, 5, Qt::EditRole));
    EXPECT_TRUE(m_operations.writes.empty());
    EXPECT_FALSE(parameters().setData(pattern, 1, Qt::DisplayRole));
    EXPECT_FALSE(parameters().setData(parameters().index(PatternRow, 0), 1, Qt::EditRole));

    EXPECT_TRUE(parameters().setData(pattern, 1, Qt::EditRole));
    ASSERT_EQ(m_operations.writes.size(), 1u);
    RecordingPanelOperations::Write const& write = m_operations.writes[0];
    EXPECT_EQ(write.panels, (std::set<NodeAddress>{parameterAddress(1), parameterAddress(2), parameterAddress(3)}));
    EXPECT_EQ(write.pid, PID(7, 0));
    EXPECT_EQ(write.bytes, QByteArray(1, '\x01'));
    EXPECT_TRUE(write.persistent);
    // The value stays until the processor reports it.
    EXPECT_EQ(cell(PatternRow).toString(), "Unknown");

    // With nothing to send it through, the edit is not made.
    PanelOperations::install(nullptr);
    EXPECT_FALSE(parameters().setData(pattern, 2, Qt::EditRole));
    PanelOperations::install(&m_operations);
}

TEST_F(ParameterModelTest, TurningTheFansOffIsConfirmedByItsButtons)
{
    openThreeDiffering();
    QModelIndex const fanOff = parameters().index(FanOffRow, 1);
    FakeUserPrompts prompts;
    prompts.answers = {UserPrompts::Cancel, UserPrompts::Ok};
    EXPECT_FALSE(parameters().setData(fanOff, int(Qt::Checked), Qt::EditRole));
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_TRUE(prompts.titlesAndTexts()[0].startsWith("Disable Fans|When turning off fans, ensure adequate cooling"));
    EXPECT_TRUE(m_operations.writes.empty());

    EXPECT_TRUE(parameters().setData(fanOff, int(Qt::Checked), Qt::EditRole));
    ASSERT_EQ(m_operations.writes.size(), 1u);
    EXPECT_EQ(m_operations.writes[0].pid, PID(14, 0));

    // Turning them on asks nothing (the panels differ, so it is sent).
    EXPECT_TRUE(parameters().setData(fanOff, int(Qt::Unchecked), Qt::EditRole));
    EXPECT_EQ(m_operations.writes.size(), 2u);
}

TEST_F(ParameterModelTest, TheFansAnswerAppliesToThePanelsItWasAskedFor)
{
    openThreeDiffering();
    QModelIndex const fanOff = parameters().index(FanOffRow, 1);
    // A narrower selection of the same type while the question is open: the
    // answer still goes to the panels it was asked about.
    FakeUserPrompts prompts;
    prompts.answers = {UserPrompts::Ok, UserPrompts::Ok};
    prompts.onAsk = [this](UserPrompts::Prompt const&) { selectPanels({1}); };
    EXPECT_TRUE(parameters().setData(fanOff, int(Qt::Checked), Qt::EditRole));
    ASSERT_EQ(m_operations.writes.size(), 1u);
    EXPECT_EQ(m_operations.writes[0].panels,
              (std::set<NodeAddress>{parameterAddress(1), parameterAddress(2), parameterAddress(3)}));

    // The table emptied while the question was open: nothing is written.
    selectPanels({1, 2, 3});
    prompts.onAsk = [this](UserPrompts::Prompt const&) { selectPanels({}); };
    EXPECT_FALSE(parameters().setData(parameters().index(FanOffRow, 1), int(Qt::Checked), Qt::EditRole));
    EXPECT_EQ(m_operations.writes.size(), 1u);
}

TEST_F(ParameterModelTest, PanelReportsUpdateTheirRowsAndTwoTypesEmptyTheTable)
{
    openThreeDiffering();
    ModelSignalLog log(&parameters());
    forward(modifyPanel(2, [](Panel& panel) {
        panel.setRawParameterData(PID(101, 0), DeviceModelsTest::paramTypeParameters()[1].encode(30));
    }));
    EXPECT_EQ(log.take(), std::vector<std::string>{"data 1,0-1,1"});
    EXPECT_EQ(cell(PercentRow).toString(), "[20, 30] %");

    forward(addDevices({{9, Device{parameterAddress(9), panelKey}}}));
    selectPanels({1, 9});
    EXPECT_EQ(parameters().rowCount(), 0);
    EXPECT_TRUE(parameters().typeKey() == FixTemplateKey());
}
