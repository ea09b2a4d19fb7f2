#include <unexpected_modal_guard.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A guard with no patience, so that the box below is one nobody answers.
class UnexpectedModalGuardTest : public ::testing::Test
{
protected:
    void SetUp() override { m_guard = std::make_unique<UnexpectedModalGuard>(qApp, 0); }

    std::unique_ptr<UnexpectedModalGuard> m_guard;
};

// A box that nobody answers fails the test, named with its text, and its
// exec() returns instead of waiting for a click forever.
TEST_F(UnexpectedModalGuardTest, AnUnansweredBoxFailsTheTestByNameAndIsClosed)
{
    EXPECT_NONFATAL_FAILURE(
        {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("Connect"),
                            QStringLiteral("Failed to connect to the processor"), QMessageBox::Ok);
            EXPECT_EQ(box.exec(), int(QDialog::Rejected));
        },
        "QMessageBox \"Connect\": Failed to connect to the processor");
}

// A box answered at once, as the tests answer theirs, is no failure.
TEST_F(UnexpectedModalGuardTest, AnAnsweredBoxPasses)
{
    m_guard = std::make_unique<UnexpectedModalGuard>(qApp, 60000);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Question"), QStringLiteral("Go on?"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    QMetaObject::invokeMethod(&box, [&box] { box.done(QMessageBox::Ok); }, Qt::QueuedConnection);
    EXPECT_EQ(box.exec(), int(QMessageBox::Ok));
}

} // namespace
