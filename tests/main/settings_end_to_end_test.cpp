#include "remote_client_fixture.h"

#include <widgets/connection/authentication_dialog.h>
#include <widgets/settings/date_time_edit_widget.h>
#include <widgets/settings/password_edit_widget.h>
#include <widgets/settings/processor_properties_widget.h>

#include <modal_answer.h>

#include <processor_comms/processor_properties.h>
#include <processor_comms/single_value_packet.h>

#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace SettingsEndToEndTestCases {

using State = RemoteManagementApp::State;

// The processor's settings pages against a simulated processor the client
// is connected to.
class SettingsEndToEndTest : public RemoteClientFixture
{
protected:
    bool connectSimulator(QStringList const& options = {})
    {
        launch();
        if (!startSimulator(m_simulator, options))
            return false;
        unsigned int const key = discovered(QStringLiteral("SIM0001"));
        if (key == DiscoveredProcessorsModel::NoKey)
            return false;
        m_app->connectToProcessor(key);
        return reaches(State::Connected);
    }
    int simulatorReceived(int type)
    {
        return m_simulator.command(QStringLiteral("received %1").arg(type)).mid(3).toInt();
    }
    bool simulatorReceives(int type, int count)
    {
        return QvTest::processEventsUntil([&] { return simulatorReceived(type) >= count; }, remoteStepLimit);
    }
    static void typeInto(PasswordEditWidget& page, QString const& text)
    {
        page.lineEdit()->setFocus();
        QTest::keyClicks(page.lineEdit(), text);
    }

    SimulatedProcessorProcess m_simulator;
};

TEST_F(SettingsEndToEndTest, RenamingTheProcessorReachesItAndRefreshesThePage)
{
    ASSERT_TRUE(connectSimulator());
    ProcessorPropertiesWidget page;
    page.show();
    QApplication::processEvents();
    page.form().userNameEdit->setFocus();
    page.form().userNameEdit->selectAll();
    QTest::keyClicks(page.form().userNameEdit, QStringLiteral("Renamed"));
    EXPECT_TRUE(page.hasUncommittedChanges());
    QTest::mouseClick(page.form().commitButton, Qt::LeftButton);
    EXPECT_FALSE(page.hasUncommittedChanges());
    EXPECT_EQ(ProcessorProperties::get()->data().userName, QStringLiteral("Renamed"));
    EXPECT_EQ(page.form().userNameEdit->text(), QStringLiteral("Renamed"));
    // The processor holds the name: its attributes tell the client.
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return comms()->connectedUserName() == QStringLiteral("Renamed"); },
                                           remoteStepLimit))
        << comms()->connectedUserName().toStdString();
}

TEST_F(SettingsEndToEndTest, ASetPasswordIsAskedForAtTheNextConnection)
{
    ASSERT_TRUE(connectSimulator());
    PasswordEditWidget page;
    page.show();
    QApplication::setActiveWindow(&page);
    ASSERT_FALSE(ProcessorProperties::get()->data().hasPassword);
    page.next();
    typeInto(page, QStringLiteral("secret"));
    page.next();
    typeInto(page, QStringLiteral("secret"));
    page.next();
    EXPECT_EQ(page.state(), PasswordEditWidget::NewPasswordSet);
    EXPECT_TRUE(ProcessorProperties::get()->data().hasPassword);
    EXPECT_TRUE(simulatorReceives(SetProcessorAuthPacket::TypeCode, 1));

    m_app->disconnectFromProcessorInternal();
    QvTest::processEventsUntil([&] { return m_removals > m_removalsAtDiscovery; }, remoteStepLimit);
    unsigned int const again = discovered(QStringLiteral("SIM0001"));
    ASSERT_NE(again, DiscoveredProcessorsModel::NoKey);
    bool asked = false;
    ModalAnswer::next<AuthenticationDialog>([&asked](AuthenticationDialog* dialog) {
        asked = true;
        QTest::keyClicks(dialog->form().passwordEdit, QStringLiteral("secret"));
        ModalAnswer::click(dialog, dialog->form().buttonBox->button(QDialogButtonBox::Ok));
    });
    EXPECT_TRUE(m_app->connectToProcessor(again));
    EXPECT_TRUE(asked);
    EXPECT_EQ(m_app->state(), State::Connected);
}

TEST_F(SettingsEndToEndTest, TheClockIsSetAndACommitAfterTheProcessorWentStaysPending)
{
    ASSERT_TRUE(connectSimulator());
    DateTimeEditWidget clock;
    clock.show();
    QDateTime const wanted(QDate(2031, 3, 4), QTime(5, 6, 7));
    clock.editor()->setDateTime(wanted);
    QTest::mouseClick(clock.commitButton(), Qt::LeftButton);
    EXPECT_FALSE(clock.hasUncommittedChanges());
    EXPECT_TRUE(simulatorReceives(DateTimePacket::TypeCode, 1));
    EXPECT_LT(qAbs(comms()->currentDateTime().secsTo(wanted)), 5);

    ProcessorPropertiesWidget page;
    page.show();
    QApplication::processEvents();
    clock.editor()->setDateTime(wanted.addDays(1));
    ASSERT_EQ(m_simulator.command(QStringLiteral("drop")), QStringLiteral("ok"));
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return !comms()->isConnectedToPeer(); }, remoteStepLimit));
    // Losing the processor resets its cached properties, which the shown
    // page follows; the edit made now is the one the commit must keep.
    page.setUserName(QStringLiteral("Lost"));
    int warnings = 0;
    for (int i = 0; i < 2; ++i)
        ModalAnswer::next<QMessageBox>([&warnings](QMessageBox* box) {
            ++warnings;
            EXPECT_TRUE(box->text().contains(QStringLiteral("still pending")));
            box->accept();
        });
    page.commit();
    clock.commit();
    EXPECT_EQ(warnings, 2);
    EXPECT_TRUE(page.hasUncommittedChanges());
    EXPECT_EQ(page.editedData().userName, QStringLiteral("Lost"));
    EXPECT_TRUE(clock.hasUncommittedChanges());
    EXPECT_NE(ProcessorProperties::get()->data().userName, QStringLiteral("Lost"));
}

} // namespace SettingsEndToEndTestCases
