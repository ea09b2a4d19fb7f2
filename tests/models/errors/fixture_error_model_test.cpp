/*
 * Checks how recorded fixture errors become table rows and which signals the table sends as they
 * change. The tests write an error map to the database, reach the model by a change signal or by
 * opening the project, and compare its rows and signal log with literal strings. Taking from the
 * log empties it, so a check covers only what happened since the last take.
 */
#include "error_model_database.h"

#include <model_signal_log.h>

#include <models/errors/error_meta_types.h>
#include <models/errors/fixture_error_model.h>

#include <qt_printers.h>

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace FixtureErrorModelTestCases {

FixtureError fixtureError(unsigned int fixtureId, int type)
{
    // The cast takes type 0 as well, which the model lists as an unknown error with severity None.
    return FixtureError{fixtureId, FixtureErrorType(type)};
}

class FixtureErrorModelTest : public ErrorModelDatabaseTest
{
protected:
    void store(FixtureErrors::ErrorMap const& errors) { model.onFixtureErrorsChange(storeFixtureErrors(errors)); }

    FixtureErrorModel model;
    // Declared after the model, so it attaches to a finished model and goes before it. Fatal mode
    // aborts the run at the first inconsistent signal or index.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    ModelSignalLog changes{&model};
};

TEST_F(FixtureErrorModelTest, RowsFollowTheKeyOrderWithTextsValuesAndSeverities)
{
    model.onProjectOpened();
    EXPECT_TRUE(changes.take().empty()) << "no recorded errors: nothing to reset";

    store({{fixtureError(7, 2), QStringLiteral("b")}, {fixtureError(7, 1), QStringLiteral("a")},
           {fixtureError(8, 0), QStringLiteral("c")}});
    EXPECT_EQ(changes.take(), (std::vector<std::string>{"reset"})) << "the first error resets the empty table";
    EXPECT_EQ(modelRows(model), (std::vector<std::string>{"Nonuniform Solvenor correction caused by unsupported panel|a",
                                                          "Incorrect redundancy cabling|b",
                                                          "An unknown fixture error has occurred|c"}));
    QModelIndex const first = model.index(0, 1);
    EXPECT_EQ(first.data(AbstractErrorModel::ObjectIdRole), QVariant(7u));
    EXPECT_EQ(first.data(AbstractErrorModel::KeyRole).value<FixtureErrorType>(), FixtureErrorType(1));
    // The type name pins that the role carries the enum itself and not a plain number.
    EXPECT_EQ(QByteArray(first.data(AbstractErrorModel::KeyRole).typeName()), QByteArray("FixtureErrorType"));
    EXPECT_EQ(first.data(AbstractErrorModel::SeverityRole).value<SeverityLevel>(), SeverityLevel::Error);
    EXPECT_EQ(model.index(2, 0).data(AbstractErrorModel::SeverityRole).value<SeverityLevel>(), SeverityLevel::None);
    EXPECT_FALSE(model.index(0, 0).data(Qt::ToolTipRole).isValid());
}

TEST_F(FixtureErrorModelTest, ChangesAreOneRemovalAndOneInsertionPerRunAndOneDataChangedPerChangedRun)
{
    store({{fixtureError(1, 0), 1}, {fixtureError(1, 1), 2}, {fixtureError(1, 2), 3}, {fixtureError(5, 1), 4},
           {fixtureError(6, 1), 5}, {fixtureError(6, 2), 6}});
    changes.take();

    // Three adjacent errors go, two others come, two adjacent values change.
    store({{fixtureError(2, 0), 7}, {fixtureError(2, 1), 8}, {fixtureError(5, 1), 4}, {fixtureError(6, 1), 9},
           {fixtureError(6, 2), 10}, {fixtureError(9, 0), 11}});
    // Removals come first, so later numbers count the rows left: rows 0 to 2 go, 2/0 and 2/1 enter
    // at 0 and 1, 9/0 lands at 5, and the changed 6/1 and 6/2 are by then rows 3 and 4.
    EXPECT_EQ(changes.take(),
              (std::vector<std::string>{"remove 0,2", "insert 0,1", "insert 5,5", "data 3,0-4,1 259 0"}));
    EXPECT_EQ(modelRows(model)[3], "Nonuniform Solvenor correction caused by unsupported panel|9");

    store({{fixtureError(2, 0), 7}});
    EXPECT_EQ(changes.take(), (std::vector<std::string>{"remove 1,5"}));

    store({});
    EXPECT_EQ(changes.take(), (std::vector<std::string>{"reset"})) << "the last error going resets the table";
    EXPECT_EQ(model.rowCount(), 0);
    store({});
    EXPECT_TRUE(changes.take().empty());
}

TEST_F(FixtureErrorModelTest, ClosingAndARemovedObjectEmptyTheTable)
{
    // The returned change is dropped, so only opening can bring this error in. An invalid value
    // still makes a row.
    storeFixtureErrors({{fixtureError(4, 2), QVariant()}});
    model.onProjectOpened();
    EXPECT_EQ(changes.take(), (std::vector<std::string>{"reset"}));
    EXPECT_EQ(model.rowCount(), 1);

    // Both pointers are null, which stands for an object that is gone. The model empties its table
    // on this signal alone.
    model.onFixtureErrorsChange(Archive::ObjectChangeSignal(m_dbId, Halcyte::fixtureErrorsTag.getArrayId(),
                                                            Halcyte::fixtureErrorsTag.getObjId(),
                                                            Archive::PointerBase(), Archive::PointerBase()));
    EXPECT_EQ(changes.take(), (std::vector<std::string>{"reset"}));
    model.onProjectClosed();
    EXPECT_TRUE(changes.take().empty());
}

} // namespace FixtureErrorModelTestCases
