/*
 * Drives the table model of the email recipients on top of a real settings object whose storage is
 * an array in memory. Columns 0 and 1 hold the server and the address of a recipient, and setting
 * column 2 asks for a test mail. Edits change the shared settings at once but reach the array only
 * through a commit, which comes after a delay or when the model is destroyed. Qt's model tester is
 * attached throughout and aborts the run when the model breaks the rules of its interface.
 */
#include "fake_session_settings.h"

#include <appengine/notifications/email_settings_model.h>

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace EmailSettingsModelTestCases {
namespace {

using E = NotificationsSettings::ErrorType;

class EmailSettingsModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The subscript creates object 0. Without it the reader would hand out an empty pointer
        // and a transaction would find nothing to modify.
        m_array.objects[0];
        m_settings.initialiseFromSessionArchive(std::make_unique<FakeSettingsReader>(m_array));
        m_settings.setDatabaseWriteInterface(std::make_unique<FakeSettingsWriter>(m_array));
        m_model = std::make_unique<EmailSettingsModel>(m_settings, nullptr);
        // A short delay, so that the test which waits for the commit is soon done.
        m_model->setCommitDelay(20);
        m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    void addRecipient(QString const& server, QString const& address)
    {
        int const row = m_model->rowCount();
        // An ASSERT in a helper only leaves the helper; the calling test goes on after a failure
        // here.
        ASSERT_TRUE(m_model->insertRows(row, 1));
        EXPECT_TRUE(m_model->setData(m_model->index(row, 0), server));
        EXPECT_TRUE(m_model->setData(m_model->index(row, 1), address));
    }

    QStringList rows() const
    {
        QStringList list;
        for (int row = 0; row < m_model->rowCount(); ++row)
            list << m_model->index(row, 0).data().toString() + QLatin1Char('|') + m_model->index(row, 1).data().toString();
        return list;
    }

    // Members are destroyed from the last to the first: the tester before the model it watches,
    // the model before the settings it may still commit, and the array after all that refer to it.
    FakeSettingsArray m_array;
    NotificationsSettings m_settings;
    std::unique_ptr<EmailSettingsModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(EmailSettingsModelTest, EditsAreValidatedAndRefusalsSignalled)
{
    addRecipient("smtp", "a@b.c");
    addRecipient("smtp", "d@e.f");
    QSignalSpy invalid(m_model.get(), &EmailSettingsModel::invalidDataEntered);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    struct Case {
        char const* name;
        int row;
        int column;
        QString text;
        bool result;
        std::optional<E> error;
    };
    // The cases share one model and run in order. Only the last one alters a row.
    Case const cases[] = {
        {"same text after trimming", 0, 1, "  a@b.c ", true, std::nullopt},
        {"server to spaces", 0, 0, "   ", false, E::Empty},
        {"address of the other row", 1, 1, "a@b.c", false, E::AlreadyExists},
        {"domain with two dots", 1, 1, "d@e.f.g", false, E::FormatInvalid},
        {"a new server", 1, 0, " mail ", true, std::nullopt},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        invalid.clear();
        EXPECT_EQ(m_model->setData(m_model->index(c.row, c.column), c.text), c.result);
        if (c.error) {
            // This must be an ASSERT, as the next line indexes the first recorded signal.
            ASSERT_EQ(invalid.count(), 1);
            EXPECT_EQ(invalid[0][0].value<E>(), *c.error);
        } else {
            EXPECT_EQ(invalid.count(), 0);
        }
    }
    EXPECT_EQ(rows(), (QStringList{"smtp|a@b.c", "mail|d@e.f"}));
    // The edit that equals the old text once trimmed is accepted, yet it is not announced as a
    // change; the new server is.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(m_model->setData(m_model->index(0, 0), "x", Qt::DisplayRole));
    EXPECT_FALSE(m_model->flags(m_model->index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m_model->flags(m_model->index(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(EmailSettingsModelTest, BlankRowsAreMarkedAndEmptyEditsRefused)
{
    // An insert into the empty table makes a blank recipient, since there is no row to copy.
    ASSERT_TRUE(m_model->insertRows(0, 1));
    EXPECT_EQ(m_model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::darkRed));
    EXPECT_EQ(m_model->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::darkRed));
    EXPECT_FALSE(m_model->index(0, 2).data(Qt::BackgroundRole).isValid());
    QSignalSpy invalid(m_model.get(), &EmailSettingsModel::invalidDataEntered);
    EXPECT_FALSE(m_model->setData(m_model->index(0, 0), " "));
    ASSERT_EQ(invalid.count(), 1);
    EXPECT_EQ(invalid[0][0].value<E>(), E::Empty);
    // A second blank row is told apart from the first.
    ASSERT_TRUE(m_model->insertRows(1, 1));
    // The suffix goes to the address, as no two rows may share both server and address.
    EXPECT_EQ(rows(), (QStringList{"|", "|_1"}));
    EXPECT_FALSE(m_model->insertRows(0, 1)); // an invalid recipient is not copied
}

TEST_F(EmailSettingsModelTest, ACopyIsAnnouncedWhereItLands)
{
    addRecipient("smtp", "a@b.c");
    addRecipient("smtp", "z@b.c");
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    // Inserting before an existing row copies that row, and the copy lands behind its source: the
    // copy of row 0 becomes row 1, with a_1 in place of a.
    ASSERT_TRUE(m_model->insertRows(0, 1));
    ASSERT_EQ(inserted.count(), 1);
    // The arguments of rowsInserted are the parent, the first row and the last row, so index 1 is
    // the first row.
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    EXPECT_EQ(rows(), (QStringList{"smtp|a@b.c", "smtp|a_1@b.c", "smtp|z@b.c"}));
    // The table has three rows now. Refused are two rows at once, a position beyond the end, and a
    // removal of rows 2 and 3, of which only the former exists.
    EXPECT_FALSE(m_model->insertRows(0, 2));
    EXPECT_FALSE(m_model->insertRows(4, 1));
    EXPECT_FALSE(m_model->removeRows(2, 2));
    EXPECT_TRUE(m_model->removeRows(0, 3));
    EXPECT_EQ(m_model->rowCount(), 0);
}

TEST_F(EmailSettingsModelTest, TheTestColumnAsksForATestMailOnlyForValidRows)
{
    addRecipient("smtp", "a@b.c");
    ASSERT_TRUE(m_model->insertRows(1, 1));
    QSignalSpy requested(m_model.get(), &EmailSettingsModel::testNotificationEventRequested);
    // The blank row answers true as well, but sends no request; the count below comes from row 0
    // alone.
    EXPECT_TRUE(m_model->setData(m_model->index(1, 2), QVariant()));
    EXPECT_TRUE(m_model->setData(m_model->index(0, 2), QVariant()));
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested[0][0].toString(), QStringLiteral("smtp"));
    EXPECT_EQ(requested[0][1].toString(), QStringLiteral("a@b.c"));
    EXPECT_EQ(m_model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Test"));
    EXPECT_FALSE(m_model->headerData(0, Qt::Vertical).isValid());
}

TEST_F(EmailSettingsModelTest, EditsAreCommittedAfterTheDelayOrWhenTheModelGoes)
{
    addRecipient("smtp", "a@b.c");
    EXPECT_EQ(m_array.commits, 0);
    // The insert and the two edits of addRecipient() are gathered into a single commit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_array.commits == 1; }, 5000));
    EXPECT_EQ(m_array.objects[0].data, m_settings.data());

    EXPECT_TRUE(m_model->setData(m_model->index(0, 1), "b@b.c"));
    // The tester goes before the model it watches. Destroying the model then commits the pending
    // edit at once, with no event loop running.
    m_tester.reset();
    m_model.reset();
    EXPECT_EQ(m_array.commits, 2);
    EXPECT_EQ(m_array.objects[0].data.emailSettings.at(0).emailAddress, QStringLiteral("b@b.c"));
}

} // namespace
} // namespace EmailSettingsModelTestCases
