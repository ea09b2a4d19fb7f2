/*
 * Tests the table that shows notification conditions as rows and, as columns, the condition, its
 * delay, the notice on clearing and one check box for each recipient. The model works on a shared
 * settings object whose commits go to an array in memory, either after a delay or when the model
 * is destroyed. A proxy on top hides the rows that the platform's capability flags rule out.
 * Import and export go through files in a temporary folder, and an import takes over either the
 * whole file or nothing.
 */
#include "fake_session_settings.h"

#include <appengine/notifications/notification_settings_model.h>
#include <appengine/notifications/notification_settings_proxy_model.h>

#include "../../platform_configurations/test_platform_configuration.h"

#include <platform_configurations/w6_platform_definition.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace NotificationSettingsModelTestCases {
namespace {

// A platform whose capability bits the test chooses.
class FlagsDefinition : public W6PlatformDefinition
{
public:
    explicit FlagsDefinition(quint64 flags) { setCapabilityFlags(flags); }
};

class FlagsConfiguration : public PlatformConfiguration
{
public:
    explicit FlagsConfiguration(quint64 flags)
        : PlatformConfiguration(true, false, testConfigurationEngine(), std::make_shared<FlagsDefinition>(flags),
                                nullptr)
    {
    }
    // The tile groups stay empty; the tests vary nothing but the capability flags.
    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }
};

class NotificationSettingsModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Object 0 has to exist before anything is committed, because a transaction only modifies
        // objects it finds.
        m_array.objects[0];
        m_settings.initialiseFromSessionArchive(std::make_unique<FakeSettingsReader>(m_array));
        m_settings.setDatabaseWriteInterface(std::make_unique<FakeSettingsWriter>(m_array));
        // Fills in the ten conditions that become the rows. The recipient added below is there
        // before the model is made, so the model starts with four columns, the last one for that
        // recipient.
        m_settings.resetToDefaults();
        EmailSettings first;
        first.smtpServer = QStringLiteral("smtp");
        first.emailAddress = QStringLiteral("a@b.c");
        m_settings.insertEmailSetting(std::move(first));
        m_model = std::make_unique<NotificationSettingsModel>(m_settings, nullptr);
        m_model->setCommitDelay(20);
        m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // Destruction runs from the last member to the first, so the model can still commit through
    // the settings into the array when a test ends with an edit pending.
    FakeSettingsArray m_array;
    NotificationsSettings m_settings;
    std::unique_ptr<NotificationSettingsModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(NotificationSettingsModelTest, RowsAreConditionsWithTheirCellsAndFlags)
{
    ASSERT_EQ(m_model->rowCount(), 10);
    ASSERT_EQ(m_model->columnCount(), 4);
    EXPECT_EQ(m_model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("a@b.c"));
    EXPECT_EQ(m_model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Notify After (seconds)"));
    Qt::ItemFlags const defaults = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    struct Case {
        int row;
        QVariant delay;
        Qt::ItemFlags delayFlags;
        Qt::ItemFlags clearedFlags;
    };
    // One row for each combination of cells. Row 1 has a delay, 5 seconds by default, and can be
    // edited; the other rows have an invalid value there. Rows 0 and 9 have no notice on clearing,
    // so that cell has no flags at all, not even enabled.
    Case const cases[] = {
        {0, QVariant(), defaults, Qt::NoItemFlags},
        {1, qlonglong(5), defaults | Qt::ItemIsEditable, defaults | Qt::ItemIsUserCheckable},
        {5, QVariant(), defaults, defaults | Qt::ItemIsUserCheckable},
        {9, QVariant(), defaults, Qt::NoItemFlags},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.row);
        // The cast relies on the rows following the numeric values of the conditions without a
        // gap.
        EXPECT_EQ(m_model->index(c.row, 0).data().toString(),
                  notificationConditionTranslatedString(Condition(c.row)));
        EXPECT_EQ(m_model->index(c.row, 1).data(), c.delay);
        EXPECT_EQ(m_model->flags(m_model->index(c.row, 1)), c.delayFlags);
        EXPECT_EQ(m_model->flags(m_model->index(c.row, 2)), c.clearedFlags);
        EXPECT_EQ(m_model->flags(m_model->index(c.row, 3)), defaults | Qt::ItemIsUserCheckable);
        // The cell reads as unchecked on each of these rows, also where it is disabled.
        EXPECT_EQ(m_model->index(c.row, 2).data(Qt::CheckStateRole), QVariant(0));
    }
}

TEST_F(NotificationSettingsModelTest, EditsChangeTheSettingsAndAreCommittedAfterTheDelay)
{
    int heard = 0;
    m_settings.addChangeListener([&heard] { ++heard; });
    // The check state is given once as an int and once as the enum; both have to be understood.
    EXPECT_TRUE(m_model->setData(m_model->index(3, 2), int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_TRUE(m_model->setData(m_model->index(3, 3), Qt::Checked, Qt::CheckStateRole));
    // The delay ends up as an unsigned 32-bit number, so -1 is read back below as 4294967295
    // seconds.
    EXPECT_TRUE(m_model->setData(m_model->index(1, 1), -1));
    // Row 0 takes no delay: the call answers true, but the settings still hold none afterwards.
    // The next call does the same with the wrong role on row 1, whose delay stays as the call
    // before left it.
    EXPECT_TRUE(m_model->setData(m_model->index(0, 1), 12));
    EXPECT_TRUE(m_model->setData(m_model->index(1, 1), 3, Qt::CheckStateRole));
    EXPECT_FALSE(m_model->setData(m_model->index(1, 0), 3));
    EXPECT_TRUE(m_settings.getNotifyOnErrorCleared(Condition::PanelConnectivity));
    EXPECT_TRUE(m_settings.data().emailSettings[0].isEnabledForCondition(Condition::PanelConnectivity));
    EXPECT_EQ(m_model->index(3, 3).data(Qt::CheckStateRole), QVariant(2));
    EXPECT_EQ(m_settings.getNotifyAfter(Condition::ActiveVideoSource), std::chrono::seconds(4294967295LL));
    EXPECT_FALSE(m_settings.getNotifyAfter(Condition::ProcessorBoot));
    EXPECT_EQ(m_array.commits, 0);
    // How often the listener was called during the edits is left open; the commit must add exactly
    // one call.
    int const heardBeforeCommit = heard;
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_array.commits == 1; }, 5000));
    EXPECT_EQ(m_array.objects[0].data, m_settings.data());
    // The edits changed the value in place: the listener hears them by the commit.
    EXPECT_EQ(heard, heardBeforeCommit + 1);
}

TEST_F(NotificationSettingsModelTest, RecipientColumnsAreOnlyAnnounced)
{
    EXPECT_FALSE(m_model->insertColumns(4, 2));
    EmailSettings second;
    second.smtpServer = QStringLiteral("smtp");
    second.emailAddress = QStringLiteral("d@e.f");
    // The recipient is put into the settings first, and only then is the model told of its column.
    // The removal below keeps the same order.
    m_settings.insertEmailSetting(std::move(second));
    EXPECT_TRUE(m_model->insertColumns(4, 1));
    m_settings.removeEmailSettings(0, 1);
    // With the same settings behind all three calls, a count of 2 and a count of 0 are refused and
    // a count of 1 is taken.
    EXPECT_FALSE(m_model->removeColumns(3, 2));
    EXPECT_FALSE(m_model->removeColumns(3, 0));
    EXPECT_TRUE(m_model->removeColumns(3, 1));
}

TEST_F(NotificationSettingsModelTest, TheProxyHidesTheTestConditionAndWhatThePlatformCannotRaise)
{
    // An eleventh condition goes straight into the settings, so the model has to be told. Empty
    // data passed as the old state differs from the present one, which makes the model reset.
    m_settings.addNotificationSetting(Condition::TestNotification, {});
    m_model->resetIfDataChanged({}, m_settings.data());
    NotificationSettingsProxyModel proxy(m_settings, nullptr);
    proxy.setSourceModel(m_model.get());
    QAbstractItemModelTester const tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Gives the source rows that come through the filter, in the order the proxy shows them.
    auto shown = [&] {
        QList<int> rows;
        for (int row = 0; row < proxy.rowCount(); ++row)
            rows << proxy.mapToSource(proxy.index(row, 0)).row();
        return rows;
    };
    // Until a platform configuration is set, the test condition is the only one hidden.
    EXPECT_EQ(shown(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    struct Case {
        char const* name;
        quint64 flags;
        QList<int> rows;
    };
    // Six rows need no flag. 0x100000 adds row 2, 0x200000 adds row 7, and 0x800000 adds rows 8
    // and 9; 0xB00000 is the sum of the three and shows all ten.
    Case const cases[] = {
        {"no flags", 0, {0, 1, 3, 4, 5, 6}},
        {"timing sources", 0x100000, {0, 1, 2, 3, 4, 5, 6}},
        {"cable redundancy", 0x200000, {0, 1, 3, 4, 5, 6, 7}},
        {"redundant partner", 0x800000, {0, 1, 3, 4, 5, 6, 8, 9}},
        {"all", 0xB00000, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the configuration must refresh the filter by itself, as shown() is called right
        // after it.
        proxy.setPlatformConfiguration(std::make_shared<FlagsConfiguration>(c.flags));
        EXPECT_EQ(shown(), c.rows);
    }
}

TEST_F(NotificationSettingsModelTest, ImportTakesOnlyAFileWithoutMessages)
{
    QTemporaryDir dir;
    QString const same = dir.filePath(QStringLiteral("same.xml"));
    ASSERT_TRUE(m_model->exportNotificationsSettings(same));
    QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);
    // The file holds what the settings already hold, so the import succeeds without a reset or a
    // commit.
    EXPECT_TRUE(m_model->importNotificationsSettings(same));
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(m_array.commits, 0);

    NotificationsSettings other;
    other.resetToDefaults();
    other.setNotifyAfter(std::chrono::seconds(9), Condition::DeviceError);
    QString const changed = dir.filePath(QStringLiteral("changed.xml"));
    ASSERT_TRUE(other.saveToFile(changed));
    EXPECT_TRUE(m_model->importNotificationsSettings(changed));
    EXPECT_EQ(reset.count(), 1);
    // No event loop has run since the import, so this commit did not wait for the delay.
    EXPECT_EQ(m_array.commits, 1);
    EXPECT_EQ(m_settings.getNotifyAfter(Condition::DeviceError), std::chrono::seconds(9));

    QFile file(changed);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.close();
    QString const duplicate = dir.filePath(QStringLiteral("duplicate.xml"));
    QFile dup(duplicate);
    ASSERT_TRUE(dup.open(QIODevice::WriteOnly));
    // Loading this file would drop the repeated recipient and report a message. One message is
    // enough for the model to refuse the import, and the 9 seconds from the import before stay.
    dup.write("<NotificationsSettings><EmailAddresses>"
              "<EmailAddress><SmtpServer>s</SmtpServer><Address>x@y.z</Address></EmailAddress>"
              "<EmailAddress><SmtpServer>s</SmtpServer><Address>x@y.z</Address></EmailAddress>"
              "</EmailAddresses></NotificationsSettings>");
    dup.close();
    EXPECT_FALSE(m_model->importNotificationsSettings(duplicate));
    EXPECT_EQ(m_settings.getNotifyAfter(Condition::DeviceError), std::chrono::seconds(9));

    // The mended export says when it could not write.
    EXPECT_FALSE(m_model->exportNotificationsSettings(dir.filePath(QStringLiteral("missing/folder/x.xml"))));
}

TEST_F(NotificationSettingsModelTest, GoingAwayCommitsAPendingEdit)
{
    EXPECT_TRUE(m_model->setData(m_model->index(2, 1), 30));
    // The tester is taken away before the model it watches.
    m_tester.reset();
    m_model.reset();
    EXPECT_EQ(m_array.commits, 1);
    EXPECT_EQ(m_array.objects[0].data, m_settings.data());
}

TEST_F(NotificationSettingsModelTest, GoingAwayCommitsNothingWhenNoConditionIsLeft)
{
    EXPECT_TRUE(m_model->setData(m_model->index(2, 1), 30));
    // The edit is still pending, but the settings now have no condition left. Writing them would
    // replace the stored object with an empty one, so the model's destructor leaves the array
    // alone.
    m_settings.setData(NotificationsSettingsData());
    m_tester.reset();
    m_model.reset();
    EXPECT_EQ(m_array.commits, 0);
}

// Does without the fixture, which holds its settings by value and so cannot destroy them before
// the model.
TEST(NotificationSettingsModelAlone, GoingAwayAfterTheSettingsTouchesNothing)
{
    FakeSettingsArray array;
    array.objects[0];
    auto settings = std::make_unique<NotificationsSettings>();
    settings->setDatabaseWriteInterface(std::make_unique<FakeSettingsWriter>(array));
    settings->resetToDefaults();
    auto model = std::make_unique<NotificationSettingsModel>(*settings, nullptr);
    EXPECT_TRUE(model->setData(model->index(2, 1), 30));
    // The model keeps a pending edit while its settings go away. Its destructor has to notice that
    // and must not reach for them.
    settings.reset();
    model.reset();
    EXPECT_EQ(array.commits, 0);
}

} // namespace
} // namespace NotificationSettingsModelTestCases
