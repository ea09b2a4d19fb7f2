/*
 * Checks the item model that presents a RecentFiles list to views: its rows and roles, the signals
 * it sends and the removal of rows. Tests change the list or the model and compare the rows with
 * signal spies, and in the last test also with the stored keys. An empty list still gives one row,
 * which offers browsing and cannot be removed. In three of the tests QAbstractItemModelTester
 * watches the model while it changes.
 */
#include "../settings_sandbox.h"

#include <gorvik_widgets/recent_files/persistent_recent_files.h>
#include <gorvik_widgets/recent_files/recent_files_model.h>
#include <gorvik_widgets/settings/versioned_settings.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QSignalSpy>

namespace {

// The roles are written out as numbers instead of being taken from RecentFilesModel, so a test
// fails if a role's value moves.
constexpr int kPathRole = Qt::UserRole + 1;
constexpr int kCountdownRole = Qt::UserRole + 2;

QStringList rows(QAbstractItemModel const& model, int role)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.index(row, 0).data(role).toString();
    return out;
}

// Lists the row ranges of a rows signal as "first,last", joined by semicolons. Argument 0 is the
// parent index and is left out.
QString spied(QSignalSpy const& spy)
{
    QStringList out;
    for (QList<QVariant> const& args : spy)
        out << QStringLiteral("%1,%2").arg(args.at(1).toInt()).arg(args.at(2).toInt());
    return out.join(QLatin1Char(';'));
}

TEST(RecentFilesModelTest, AnEmptyListShowsTheBrowseRow)
{
    RecentFiles files(4);
    RecentFilesModel model(&files);
    // Fatal mode ends the run as soon as the model breaks one of Qt's rules for item models.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    ASSERT_EQ(model.rowCount(), 1);
    QModelIndex const row = model.index(0, 0);
    EXPECT_EQ(row.data(Qt::DisplayRole).toString(), QStringLiteral("Browse for an existing file..."));
    EXPECT_TRUE(row.data(Qt::DecorationRole).canConvert<QIcon>());
    QVariant const path = row.data(kPathRole);
    // The path is a valid but empty string, unlike the countdown and the tooltip, which have no
    // value at all.
    EXPECT_EQ(path.type(), QVariant::String);
    EXPECT_TRUE(path.toString().isEmpty());
    EXPECT_FALSE(row.data(kCountdownRole).isValid());
    EXPECT_FALSE(row.data(Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model.removeRows(0, 1));
}

TEST(RecentFilesModelTest, ShowsFileNamesAndPathsAndFollowsTheList)
{
    RecentFiles files(4);
    RecentFilesModel model(&files);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    files.prependPath(QStringLiteral("/p/a.qvp"));
    files.prependPath(QStringLiteral("/p/q/b.qvp"));
    // Every prepend resets the model, as it may move, add and drop rows in one go.
    EXPECT_EQ(reset.count(), 2);
    EXPECT_EQ(rows(model, Qt::DisplayRole), (QStringList{"b.qvp", "a.qvp"}));
    EXPECT_EQ(rows(model, kPathRole), (QStringList{"/p/q/b.qvp", "/p/a.qvp"}));
    // Rows for files carry no icon of their own; the delegate draws the generic file icon in such
    // a case.
    EXPECT_FALSE(model.index(0, 0).data(Qt::DecorationRole).isValid());
}

TEST(RecentFilesModelTest, CountdownIsKeptForTheFirstRowOnly)
{
    RecentFiles files(4);
    files.addFile(QStringLiteral("/p/a.qvp"), false);
    files.addFile(QStringLiteral("/p/b.qvp"), false);
    RecentFilesModel model(&files);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Refused for the second row without a signal, so the single dataChanged counted below comes
    // from the first row.
    EXPECT_FALSE(model.setData(model.index(1, 0), 5, kCountdownRole));
    EXPECT_TRUE(model.setData(model.index(0, 0), 5, kCountdownRole));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.index(0, 0).data(kCountdownRole), QVariant(5u));
    EXPECT_FALSE(model.index(1, 0).data(kCountdownRole).isValid());

    // Zero is accepted but removes the countdown: the role then has no value instead of the number
    // 0.
    EXPECT_TRUE(model.setData(model.index(0, 0), 0, kCountdownRole));
    EXPECT_FALSE(model.index(0, 0).data(kCountdownRole).isValid());
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("x"), Qt::EditRole));
}

TEST(RecentFilesModelTest, RemovingRowsRemovesExactlyThosePathsFromTheStore)
{
    // Declared before the settings, so the sandbox is in place when they open and outlives them.
    SettingsSandbox sandbox;
    VersionedSettings settings(SettingsSandbox::organisation(), SettingsSandbox::application(),
                               SoftwareVersion(2, 1, 0, 0));
    PersistentRecentFiles files(&settings, QStringLiteral("Recent"), 5);
    // Prepending from e to a leaves the rows as a, b, c, d, e.
    for (char const* name : {"/p/e", "/p/d", "/p/c", "/p/b", "/p/a"})
        files.prependPath(QString::fromLatin1(name));
    RecentFilesModel model(&files);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    struct Case {
        char const* name;
        int row;
        int count;
    };
    // The rows run from 0 to 4. Removing 2 from row 4 would need row 5, and the call must be
    // refused as a whole, not cut down to the one row that exists.
    Case const rejected[] = {{"negative row", -1, 1}, {"past the end", 5, 1}, {"running past the end", 4, 2},
                             {"no rows", 1, 0}};
    for (Case const& c : rejected) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(model.removeRows(c.row, c.count));
    }
    // The list is flat, so nothing can be removed beneath a row.
    EXPECT_FALSE(model.removeRows(0, 1, model.index(0, 0)));

    // Rows 1 and 2 are b and c. What stays is a, d, e, so /p/d moves from position 4 to 2 in the
    // store and keys 4 and 5 disappear.
    EXPECT_TRUE(model.removeRows(1, 2));
    EXPECT_EQ(spied(removed), QStringLiteral("1,2"));
    // The removal is announced as a row range only; a reset on top of it would make views drop
    // their selection and scroll position.
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(rows(model, kPathRole), (QStringList{"/p/a", "/p/d", "/p/e"}));
    EXPECT_EQ(sandbox.allKeys(), (QStringList{"2.1.0/Recent1", "2.1.0/Recent2", "2.1.0/Recent3"}));
    EXPECT_EQ(sandbox.raw("2.1.0/Recent2").toString(), QStringLiteral("/p/d"));
}

} // namespace
