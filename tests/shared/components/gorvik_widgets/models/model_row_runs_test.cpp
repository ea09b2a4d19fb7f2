/*
 * Checks how a set of marked rows is split into runs of adjacent rows, as index ranges and as row
 * removals. Bit n of a bitvector stands for row n. The table-driven test feeds one bitvector to
 * forModelIndexes, emitBatchedDataChanged and removeModelRows and compares the joined texts; the
 * other test applies the removals to a real model, whose rows move up as it goes.
 */
#include <gorvik_widgets/models/model_helper.h>
#include <gorvik_widgets/models/model_row_runs.h>

#include <gorvik_core/bitvector.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QStandardItemModel>
#include <QStringList>

#include <initializer_list>

namespace {

bitvector rowSet(std::initializer_list<unsigned int> rows, std::size_t size = 12)
{
    bitvector out(size);
    for (unsigned int row : rows)
        out.set(row);
    return out;
}

QString indexText(QModelIndex const& index)
{
    return QStringLiteral("(%1,%2)").arg(index.row()).arg(index.column());
}

// A three-column model of 12 rows that records its batched dataChanged calls.
class RecordingModel : public QStandardItemModel, public ModelHelper
{
public:
    RecordingModel()
        : QStandardItemModel(12, 3)
    {
    }

    void emitDataChanged(QModelIndex const& topLeft, QModelIndex const& bottomRight) override
    {
        calls << indexText(topLeft) + indexText(bottomRight);
        emit dataChanged(topLeft, bottomRight);
    }

    QStringList calls;
};

// The ranges text is expected twice, from the callback and from the recorded signals. The removals
// text counts rows as they stand after the earlier removals: with 1-3, 7 and 9-10 marked, three
// rows are gone before 7, giving 4-4, and four before 9, giving 5-6.
struct RunCase {
    char const* name;
    bitvector rows;
    int firstColumn;
    int lastColumn;
    char const* ranges;
    char const* removals;
};

// Passing -1 for both columns covers the model's full width, here columns 0 to 2.
RunCase const runCases[] = {
    {"three runs", rowSet({1, 2, 3, 7, 9, 10}), 0, 0, "(1,0)(3,0) (7,0)(7,0) (9,0)(10,0)", "1-3 4-4 5-6"},
    {"whole model width", rowSet({0, 11}), -1, -1, "(0,0)(0,2) (11,0)(11,2)", "0-0 10-10"},
    {"given columns", rowSet({4, 5}), 1, 2, "(4,1)(5,2)", "4-5"},
    {"no set bit", rowSet({}), -1, -1, "", ""},
    {"size 0", bitvector(), -1, -1, "", ""},
};

TEST(ModelRowRuns, OneCallPerRunOfAdjacentRows)
{
    for (RunCase const& c : runCases) {
        SCOPED_TRACE(c.name);
        RecordingModel model;
        QStringList ranges;
        Gorvik::forModelIndexes(&model, c.rows, c.firstColumn, c.lastColumn,
                                [&](QModelIndex const& topLeft, QModelIndex const& bottomRight) {
                                    ranges << indexText(topLeft) + indexText(bottomRight);
                                });
        EXPECT_EQ(ranges.join(QLatin1Char(' ')), QString::fromLatin1(c.ranges));

        model.emitBatchedDataChanged(&model, c.rows, c.firstColumn, c.lastColumn);
        EXPECT_EQ(model.calls.join(QLatin1Char(' ')), QString::fromLatin1(c.ranges));

        QStringList removals;
        Gorvik::removeModelRows(c.rows, [&](unsigned int first, unsigned int last) {
            removals << QStringLiteral("%1-%2").arg(first).arg(last);
        });
        EXPECT_EQ(removals.join(QLatin1Char(' ')), QString::fromLatin1(c.removals));
    }
}

TEST(ModelRowRuns, ShiftedRunsRemoveExactlyTheMarkedRows)
{
    QStandardItemModel model;
    for (int row = 0; row < 12; ++row)
        model.appendRow(new QStandardItem(QString::number(row)));
    // The runs 0-1, 3, 7-9 and 11 arrive as 0-1, 1-1, 4-6 and 5-5, ready to be applied in that
    // order.
    Gorvik::removeModelRows(rowSet({0, 1, 3, 7, 8, 9, 11}), [&](unsigned int first, unsigned int last) {
        // The last row is inclusive while removeRows takes a count, hence the + 1.
        model.removeRows(int(first), int(last - first + 1));
    });
    QStringList left;
    for (int row = 0; row < model.rowCount(); ++row)
        left << model.index(row, 0).data().toString();
    EXPECT_EQ(left, (QStringList{"2", "4", "5", "6", "10"}));
}

} // namespace
