/*
 * Drives fixture library edits, pack exports and notification settings from the remote client
 * against a simulated processor. Most tests start with connectToSimulator, which seeds one pack
 * before connecting, and then wait until that pack shows up in the client's mirror. Library calls
 * return once the operation has ended, by an answer or by a timer, so results are checked straight
 * after the call. Edits are judged on both sides: through the client library's own view and
 * through session objects read back from the simulator. The timings set on the library decide
 * whether an answer or a timer ends an operation.
 */
#include "remote_client_fixture.h"

#include <appengine/fixture_library/client_fixture_library.h>
#include <appengine/notifications/email_settings_model.h>
#include <appengine/parts/notifications_settings.h>
#include <halcyte_session_data/session_fixture_library_data.h>
#include <halcyte_session_data/session_notifications_settings.h>
#include <gorvik_core/progress_handler.h>
#include <os/message_handler.h>

#include <object_hex.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QUuid>

#include <algorithm>

namespace RemoteFixtureLibraryTestCases {

using State = RemoteManagementApp::State;

// Compared as the whole content of the application's message list, so a changed word or a second
// message fails the silence test.
QString const failureMessage = QStringLiteral(
    "Remote Operation Failure: The operation on the remote library did not succeed. Library contents may no longer "
    "be synchronised.");

// What an operation reported through its progress handler.
struct ProgressRecord {
    // Counts reports without a total too, so it can be larger than the number of shares.
    int progressCalls = 0;
    // The shares of bounded reports, in parts of the total.
    std::vector<double> shares;
    QStringList texts;
    // Static because the handler takes plain function pointers; the record travels as the untyped
    // pointer and must outlive the handler's use of it.
    static void onProgress(unsigned long done, unsigned long total, void* record)
    {
        ++static_cast<ProgressRecord*>(record)->progressCalls;
        // A total of zero has no share and would divide by zero. A report of 3 out of 12 is kept
        // as 0.25.
        if (total != 0)
            static_cast<ProgressRecord*>(record)->shares.push_back(double(done) / double(total));
    }
    static void onInfo(QString const& text, QString const& subtext, void* record)
    {
        // Joined into one entry so that a test can look for a text together with the start of its
        // subtext, as in "Simulated library/Operation".
        static_cast<ProgressRecord*>(record)->texts << text + QLatin1Char('/') + subtext;
    }
};

class RemoteFixtureLibraryTest : public RemoteClientFixture
{
protected:
    // A pack bundle of its own in the test's folder.
    QString makeBundle(FixturePack::Id const& id, QString const& name)
    {
        // The pack is written as a folder first, src_added for example, and then zipped to
        // added.qfpz beside it. The bundle carries the id given here, which a caller may
        // deliberately contradict when adding it. The checks are not fatal: the path is returned
        // even when a step failed.
        FixturePack pack;
        pack.id = id;
        pack.formatVersion = 3;
        pack.name = name;
        pack.type = FixturePack::Golden;
        QString const source = m_dir.filePath(QStringLiteral("src_") + name);
        EXPECT_TRUE(QDir().mkpath(source));
        pack.folder = QDir(source);
        EXPECT_TRUE(pack.save(nullptr));
        QString const path = m_dir.filePath(name + QStringLiteral(".qfpz"));
        EXPECT_TRUE(FixturePack::zip(pack, path, nullptr, nullptr));
        return path;
    }

    bool connectToSimulator()
    {
        launch();
        if (!startSimulator(m_simulator))
            return false;
        // Seeded before the connection is made, so the simulator already holds a pack when the
        // client first connects. The path is kept because the export test compares its result with
        // this file.
        m_seedPath = makeBundle(m_seed, QStringLiteral("seed"));
        if (m_simulator.command(QStringLiteral("library-seed ") + m_seedPath) != QLatin1String("ok"))
            return false;
        if (!connectStarted(m_simulator))
            return false;
        // Waits that only a lost answer reaches, however loaded the machine;
        // the cases of the time-outs set short ones.
        library()->setTimings(20000, 20000);
        return true;
    }

    // Gives null when the engine's library is of another class.
    ClientFixtureLibrary* library() const { return dynamic_cast<ClientFixtureLibrary*>(m_app->engine().fixtureLibrary); }

    template <class T>
    std::unique_ptr<T> sessionObject(int array)
    {
        // Reads object 0 of the given session array as the simulator holds it now, independent of
        // what the client believes. A reply other than "ok" gives null.
        QString const reply = m_simulator.command(QStringLiteral("get session %1 0").arg(array));
        if (!reply.startsWith(QLatin1String("ok ")))
            return nullptr;
        // The three characters skipped are "ok " and the rest is the object in hex.
        QString error;
        std::unique_ptr<Archive::ObjectBase> object = ObjectHex::fromHex(reply.mid(3).toLatin1(), error);
        return std::unique_ptr<T>(dynamic_cast<T*>(object.release()));
    }

    std::vector<FixturePack::Id> simulatorOrder()
    {
        auto const data = sessionObject<SessionFixtureLibraryData>(1);
        // An empty order means either that the simulator has no packs or that its library data
        // could not be read.
        return data ? data->packOrder : std::vector<FixturePack::Id>();
    }

    std::vector<FixturePack::Id> mirrorOrder() const
    {
        std::vector<FixturePack::Id> order;
        // Positions are asked for from 0 upwards until one has no pack, which relies on the mirror
        // numbering its packs without gaps.
        for (unsigned int position = 0;; ++position) {
            std::optional<FixturePack::Id> const id = library()->getPackId(position);
            if (!id)
                return order;
            order.push_back(*id);
        }
    }

    // The simulator holds m_seed from the start, while m_added is unknown to it until a test adds
    // it. New UUIDs keep them apart from packs of other runs.
    FixturePack::Id const m_seed{QUuid::createUuid(), 0x01020000, 0};
    FixturePack::Id const m_added{QUuid::createUuid(), 0x01020000, 1};
    QString m_seedPath;
    SimulatedProcessorProcess m_simulator;
};

TEST_F(RemoteFixtureLibraryTest, TheMirrorFollowsEachEditEndToEnd)
{
    ASSERT_TRUE(connectToSimulator());
    ClientFixtureLibrary* const client = library();
    ASSERT_NE(client, nullptr);
    // Being connected does not yet mean that the library data has arrived, so the edits wait for
    // the seed to appear.
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return client->isPackPresent(m_seed); }));
    EXPECT_TRUE(client->isPackBuiltin(m_seed));

    QString const addedPath = makeBundle(m_added, QStringLiteral("added"));
    struct Step {
        char const* name;
        std::function<bool(ProgressHandler&)> edit;
        std::vector<FixturePack::Id> order;
    };
    // The steps build on one another and cannot be reordered freely. Starting from the seed alone,
    // the add puts the new pack in front, the reorder swaps the two and the whole order swaps them
    // back. After "delete one" the seed remains, the built-in delete empties the list, the restore
    // brings the seed back and the last step removes it.
    std::vector<Step> const steps = {
        {"add", [&](ProgressHandler& h) { return client->addPack(addedPath, m_added, false, h, nullptr); },
         {m_added, m_seed}},
        {"reorder", [&](ProgressHandler& h) { return client->reorderPacks(0, 1, 1, h, nullptr); }, {m_seed, m_added}},
        {"whole order", [&](ProgressHandler& h) { return client->reorderAllPacks({m_added, m_seed}, h, nullptr); },
         {m_added, m_seed}},
        {"preference", [&](ProgressHandler& h) {
             // The results of these two calls are not looked at, so this step is judged by the
             // unchanged order and the progress reports.
             client->setPreferredPack({FixTemplateKey(0x123, 4, 5)}, m_added, h);
             client->unsetPreferredPack({FixTemplateKey(0x123, 4, 5)}, h);
             return true;
         }, {m_added, m_seed}},
        {"delete one", [&](ProgressHandler& h) { return client->deletePack(m_added, h, nullptr); }, {m_seed}},
        {"delete built-ins", [&](ProgressHandler& h) { return client->deleteBuiltins(h, nullptr); }, {}},
        {"restore", [&](ProgressHandler& h) { return client->resetPacksToDefault(true, h, nullptr); }, {m_seed}},
        {"delete listed", [&](ProgressHandler& h) { return client->deletePacks({m_seed}, h, nullptr); }, {}},
    };
    for (Step const& step : steps) {
        SCOPED_TRACE(step.name);
        // A new record for each step, so that texts from an earlier step cannot satisfy the checks
        // of this one.
        ProgressRecord record;
        ProgressHandler handler(&ProgressRecord::onProgress, &ProgressRecord::onInfo, &record);
        EXPECT_TRUE(step.edit(handler));
        // Checked without processing further events: the operation has to be finished by the time
        // the edit returns.
        EXPECT_FALSE(client->serverOpRunning());
        EXPECT_EQ(mirrorOrder(), step.order);
        EXPECT_EQ(simulatorOrder(), step.order);
        EXPECT_TRUE(record.texts.contains(QStringLiteral("Fixture library/")));
        EXPECT_TRUE(record.texts.filter(QStringLiteral("Simulated library/Operation")).size() >= 1);
        EXPECT_GT(record.progressCalls, 0);
    }
    EXPECT_EQ(m_app->messages, QStringList());
}

TEST_F(RemoteFixtureLibraryTest, TheOperationEndsOnlyOnceTheDataFollowingTheCompletionIsApplied)
{
    ASSERT_TRUE(connectToSimulator());
    ClientFixtureLibrary* const client = library();
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return client->isPackPresent(m_seed); }));
    ASSERT_EQ(m_simulator.command(QStringLiteral("library completion-first 400")), QStringLiteral("ok"));
    ProgressHandler handler;
    EXPECT_TRUE(client->deletePack(m_seed, handler, nullptr));
    // There is no wait between the return and this check. Had the delete returned on the
    // completion alone, with its data still on the way, the mirror would still list the pack.
    EXPECT_FALSE(client->isPackPresent(m_seed));
    EXPECT_EQ(m_app->messages, QStringList());
}

TEST_F(RemoteFixtureLibraryTest, SilenceEndsTheOperationByItsTimerAndProgressKeepsItAlive)
{
    ASSERT_TRUE(connectToSimulator());
    ClientFixtureLibrary* const client = library();
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return client->isPackPresent(m_seed); }));
    // Replaces the 20000 set while connecting, so that the unanswered delete runs into its timer
    // quickly.
    client->setTimings(400, 3000);

    ASSERT_EQ(m_simulator.command(QStringLiteral("library silent")), QStringLiteral("ok"));
    ProgressHandler silent;
    EXPECT_FALSE(client->deletePack(m_seed, silent, nullptr));
    EXPECT_EQ(m_app->messages, QStringList{failureMessage});
    // An unconfirmed delete leaves the mirror as it was, and the second half needs the pack still
    // there to delete it again.
    EXPECT_TRUE(client->isPackPresent(m_seed));

    // What keeps an operation alive is seen in the restarts of its silence,
    // not waited out: the silence is one only a lost answer reaches, and
    // each of the twelve reports starts it again.
    client->setTimings(60000, 3000);
    // The failure just checked would otherwise still be in the list when it is expected to be
    // empty below.
    m_app->messages.clear();
    ASSERT_EQ(m_simulator.command(QStringLiteral("library slow 12 20")), QStringLiteral("ok"));
    ProgressRecord record;
    ProgressHandler handler(&ProgressRecord::onProgress, &ProgressRecord::onInfo, &record);
    // Created after the silent delete so that the timer start of that operation is not counted.
    QSignalSpy starts(client, &ClientFixtureLibrary::serverOpTimerStarted);
    EXPECT_TRUE(client->deletePack(m_seed, handler, nullptr));
    EXPECT_EQ(starts.count(), 1 + 12) << "the request starts the silence, and each report starts it again";
    EXPECT_EQ(m_app->messages, QStringList());
    EXPECT_FALSE(client->isPackPresent(m_seed));
    EXPECT_GE(record.progressCalls, 12);
    // Counts of millions times the scale pass 32 bits: the shares still only grow.
    EXPECT_TRUE(std::is_sorted(record.shares.begin(), record.shares.end()));
}

TEST_F(RemoteFixtureLibraryTest, APackTheProcessorRefusesIsAFailureAndTheNextAddStillWorks)
{
    ASSERT_TRUE(connectToSimulator());
    ClientFixtureLibrary* const client = library();
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return client->isPackPresent(m_seed); }));
    // A silence no answer comes near: only a missing answer reaches it.
    client->setTimings(60000, 3000);
    QString const broken = m_dir.filePath(QStringLiteral("broken.qfpz"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a pack bundle");
    // Closed before the add so that the bytes are in the file when the library reads it.
    file.close();

    QSignalSpy failed(client, &ClientFixtureLibrary::serverOpFailed);
    ProgressHandler handler;
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_FALSE(client->addPack(broken, m_added, false, handler, nullptr));
    // Ended by the answer, not by the silence.
    EXPECT_LT(elapsed.elapsed(), 60000);
    EXPECT_FALSE(client->serverOpRunning());
    // One refusal has to raise one failure signal, not a second one from the timer.
    EXPECT_EQ(failed.count(), 1);
    EXPECT_FALSE(client->isPackPresent(m_added));
    EXPECT_EQ(simulatorOrder(), std::vector<FixturePack::Id>{m_seed});

    // Uses the same pack id as the refused attempt, which shows that the refusal left nothing
    // behind that blocks it.
    QString const good = makeBundle(m_added, QStringLiteral("added"));
    EXPECT_TRUE(client->addPack(good, m_added, false, handler, nullptr));
    EXPECT_TRUE(client->isPackPresent(m_added));
    // A refusal leaves the application's message list empty, in contrast to an operation ended by
    // silence.
    EXPECT_EQ(m_app->messages, QStringList());
}

// What an edit told its message handler.
class RecordedLibraryMessages : public MessageHandler
{
public:
    void handleStringMessage(QString const& text) override { lines << text; }
    void handleCaptionedMessage(QString const& caption, QString const& text) override
    {
        // One entry per message, with or without a caption, so the size of the list is the number
        // of messages.
        lines << caption + QStringLiteral(": ") + text;
    }
    QStringList lines;
};

// Opening a project on the processor clears its working folders; the packs it
// keeps are not among them, so a pack still goes in afterwards, and a pack it
// refuses is reported with the processor's reason.
TEST_F(RemoteFixtureLibraryTest, APackGoesInAfterAProjectWasOpenedAndARefusalTellsItsReason)
{
    ASSERT_TRUE(connectToSimulator());
    ClientFixtureLibrary* const client = library();
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return client->isPackPresent(m_seed); }));
    // Has to precede the adds: the test is about the state of the processor after a project was
    // opened.
    ASSERT_TRUE(openNewProcessorProject(QStringLiteral("Opened first")));
    client->setTimings(10000, 3000);
    ProgressHandler handler;

    // Each add gets its own recorder, so a count of one refers to that add alone.
    RecordedLibraryMessages added;
    EXPECT_TRUE(client->addPack(makeBundle(m_added, QStringLiteral("added")), m_added, false, handler, &added));
    EXPECT_TRUE(client->isPackPresent(m_added));
    EXPECT_EQ(added.lines, QStringList());

    // A bundle whose header names another pack than the one it holds.
    FixturePack::Id const other{QUuid::createUuid(), 0x01020000, 0};
    RecordedLibraryMessages refused;
    // The bundle holds the pack "other" but is announced as m_seed, and this contradiction is what
    // gets refused.
    EXPECT_FALSE(client->addPack(makeBundle(other, QStringLiteral("other")), m_seed, false, handler, &refused));
    ASSERT_EQ(refused.lines.size(), 1);
    EXPECT_TRUE(refused.lines.front().startsWith(
        QStringLiteral("The processor refused the pack: The bundle is not the pack its header names")))
        << refused.lines.front().toStdString();

    // A file that is no bundle at all.
    QString const broken = m_dir.filePath(QStringLiteral("broken.qfpz"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a pack bundle");
    file.close();
    RecordedLibraryMessages unreadable;
    EXPECT_FALSE(client->addPack(broken, m_added, false, handler, &unreadable));
    ASSERT_EQ(unreadable.lines.size(), 1);
    // Only the beginning is compared, because the detail after the colon is not fixed by this
    // test.
    EXPECT_TRUE(unreadable.lines.front().startsWith(
        QStringLiteral("The processor refused the pack: The bundle cannot be expanded: ")))
        << unreadable.lines.front().toStdString();
    EXPECT_FALSE(client->isPackPresent(other));
}

TEST_F(RemoteFixtureLibraryTest, WithoutAProcessorAnEditFailsWithoutWaiting)
{
    launch();
    // A library of the test's own with no connection made, instead of the engine's.
    ClientFixtureLibrary client(ScopeType::Processor);
    // Long on purpose: a call that waited for its timer would push the elapsed time past the limit
    // checked below.
    client.setTimings(60000, 3000);
    ProgressHandler handler;
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_FALSE(client.deletePack(m_seed, handler, nullptr));
    EXPECT_FALSE(client.reorderPacks(0, 1, 1, handler, nullptr));
    EXPECT_FALSE(client.addPack(m_dir.filePath(QStringLiteral("any.qfpz")), m_added, false, handler, nullptr));
    QBuffer out;
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    EXPECT_FALSE(client.exportPack(m_seed, out, handler));
    EXPECT_TRUE(out.data().isEmpty());
    // Below the operation time-out: nothing was awaited.
    EXPECT_LT(elapsed.elapsed(), 60000);
    EXPECT_FALSE(client.serverOpRunning());
    EXPECT_FALSE(client.exportRunning());
}

TEST_F(RemoteFixtureLibraryTest, AnExportWritesTheSimulatorsFileIntoTheGivenOne)
{
    ASSERT_TRUE(connectToSimulator());
    ClientFixtureLibrary* const client = library();
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return client->isPackPresent(m_seed); }));
    QFile seed(m_seedPath);
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    // The exported file has to match the seeded bundle byte for byte, not merely hold the same
    // pack.
    QByteArray const bytes = seed.readAll();

    ProgressHandler handler;
    QString const target = m_dir.filePath(QStringLiteral("exported.qfpz"));
    {
        // The inner scope closes the file, which flushes it, before it is read back.
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(client->exportPack(m_seed, file, handler));
    }
    QFile exported(target);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(exported.readAll(), bytes);
    EXPECT_FALSE(client->exportRunning());

    // A file that takes no writes: the export fails and says why.
    QBuffer closed;
    QString reason;
    // The buffer was not opened, so writing to it fails. The last argument receives the reason;
    // the other exports here leave it out.
    EXPECT_FALSE(client->exportPack(m_seed, closed, handler, &reason));
    EXPECT_TRUE(reason.startsWith(QStringLiteral("The pack from the processor could not be written: Cannot copy ")))
        << reason.toStdString();
    EXPECT_FALSE(client->exportRunning());

    // A pack the processor does not have: the export ends by its timer, silently.
    client->setTimings(300, 3000);
    QBuffer none;
    ASSERT_TRUE(none.open(QIODevice::WriteOnly));
    EXPECT_FALSE(client->exportPack(m_added, none, handler));
    EXPECT_TRUE(none.data().isEmpty());
    // Unlike a delete that gets no answer, an export that runs out of time adds no message for the
    // user.
    EXPECT_EQ(m_app->messages, QStringList());
}

TEST_F(RemoteFixtureLibraryTest, NotificationSettingsEditsReachTheSimulatorAndItsChangesTheNextConnection)
{
    ASSERT_TRUE(connectToSimulator());
    NotificationsSettings* const settings = m_app->engine().notificationsSettings.get();
    ASSERT_NE(settings, nullptr);
    // Session array 3 holds the notification settings; after connecting, both sides have to agree
    // before anything is edited.
    EXPECT_EQ(settings->data(), sessionObject<SessionNotificationsSettings>(3)->data);

    {
        // The model lives in this inner scope, so it is gone before the simulator's copy is
        // changed below.
        EmailSettingsModel model(*settings, nullptr);
        // Edits are committed after a delay, here a short one, which is why the simulator's copy
        // is polled below rather than read once.
        model.setCommitDelay(20);
        ASSERT_TRUE(model.insertRows(0, 1));
        ASSERT_TRUE(model.setData(model.index(0, 0), QStringLiteral("smtp.example")));
        ASSERT_TRUE(model.setData(model.index(0, 1), QStringLiteral("client@example.test")));
        EXPECT_TRUE(QvTest::processEventsUntil([&] {
            auto const stored = sessionObject<SessionNotificationsSettings>(3);
            return stored && stored->data == settings->data();
        }));
    }

    SessionNotificationsSettings changed;
    EmailSettings recipient;
    recipient.smtpServer = QStringLiteral("smtp.example");
    recipient.emailAddress = QStringLiteral("simulator@example.test");
    changed.data.emailSettings.push_back(recipient);
    // The reverse of sessionObject: the object is sent in hex and replaces the simulator's copy
    // without the client taking part.
    ASSERT_EQ(m_simulator.command(QStringLiteral("put session 3 0 ") + QString::fromLatin1(ObjectHex::toHex(&changed))),
              QStringLiteral("ok"));
    // No standing reader: the change waits for the next connection.
    EXPECT_EQ(settings->data().emailSettings.at(0).emailAddress, QStringLiteral("client@example.test"));
    m_app->disconnectFromProcessorInternal();
    // The old connection has to be fully ended before a new one is started.
    ASSERT_TRUE(reaches(State::Idle));
    // A closed connection takes the processor off the list until it is found again.
    QvTest::processEventsUntil([&] { return m_removals > m_removalsAtDiscovery; }, remoteStepLimit);
    // The key is looked up anew, since the processor left the list and was found again.
    unsigned int const key = discovered(QStringLiteral("SIM0001"));
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    ASSERT_TRUE(m_app->connectToProcessor(key));
    ASSERT_TRUE(reaches(State::Connected));
    // Compares the whole settings, so the client's earlier address has to be replaced by the
    // simulator's and not kept beside it.
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return settings->data() == changed.data; }));
}

} // namespace RemoteFixtureLibraryTestCases
