/*
 * Drives an ArriCameraManager against a fake camera on a local TCP port, with a project database
 * holding the settings it reads and the camera state it writes. The fixture walks the log-in step
 * by step: welcome, challenge, password verdict, subscription. From any of these points a test can
 * send refusals, stray replies, events or broken messages. Time is under the test's control: the
 * clock returns a member variable and tick() is called by hand, so the timeouts are exact to the
 * millisecond. Socket traffic still needs the event loop, which is why most checks first wait for
 * a state, a message or a log entry.
 */
#include <processor_comms/camera/arri_camera_manager.h>
#include <processor_comms/camera/arri_cap_packet.h>
#include <processor_comms/camera/arri_cap_packet_builder.h>
#include <processor_comms/camera/arri_cap_packet_extractor.h>
#include <processor_comms/camera/arri_cap_packet_reader.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/platform/borealix_platform_definition.h>
#include <halcyte_objects/video/camera_state.h>
#include <halcyte_objects/video/video_properties.h>

#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/object_transponder.h>

#include <debug_capture.h>
#include <process_events_until.h>
#include <qt_printers.h>
#include <test_database.h>

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <memory>
#include <vector>

// Inside the camera namespace, so that its names win over the processor
// packets' names of other files built in the same batch.
namespace ArriCap {
namespace {

// The IPv4 loopback address as a host-order number, which is where the fake camera listens.
constexpr quint32 loopback = 0x7F000001;
// Never dialled: only stored while the mode is not the camera-controlled one.
constexpr quint32 elsewhere = 0x0A000001;
// Long enough that the tick timer never fires during a test: the tests tick.
constexpr int noTick = 3600 * 1000;

// Fixes the platform so that the name sent during the log-in is known: the log-in test expects the
// two bytes "X9".
class X9Definition : public BorealixPlatformDefinition
{
public:
    Platform getPlatform() const override { return Platform::X9; }
};

// Runs the event loop until the log holds an entry that the predicate accepts.
bool waitForLog(LogCapture const& log, std::function<bool(LogCapture::Entry const&)> const& accepts)
{
    return QvTest::processEventsUntil([&] {
        for (LogCapture::Entry const& e : log.taken()) {
            if (accepts(e))
                return true;
        }
        return false;
    });
}

// A message of the given type from the camera: the id, the code and the variables.
QByteArray cameraMessage(MessageType type, CommandCode code, std::function<void(PacketBuilder&)> const& variables)
{
    PacketBuilder builder(0, code);
    if (variables)
        variables(builder);
    QByteArray bytes = builder.getPacket().bytes();
    // Byte 4 follows the four-byte payload length and holds the message type. The builder is the
    // one the client uses, so its type is replaced to make the message look like the camera's.
    bytes[4] = char(type);
    return bytes;
}

QByteArray reply(CommandCode code, quint16 result, std::function<void(PacketBuilder&)> const& more = {})
{
    // The result code has to be the first variable; whatever a particular reply carries beyond it
    // is added behind.
    return cameraMessage(MessageType::Reply, code, [&](PacketBuilder& b) {
        b.addVariable(result);
        if (more)
            more(b);
    });
}

// The camera end on 127.0.0.1: accepts every connection, keeps each one's
// messages, and answers as the test says on the latest one.
class FakeCamera
{
public:
    FakeCamera()
    {
        // Port 0 lets the system pick a free one, so test runs side by side do not collide. The
        // fixture passes the choice on to the manager.
        EXPECT_TRUE(m_server.listen(QHostAddress(QHostAddress::LocalHost), 0));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                // The handler captures the index and not a reference, because the vectors may
                // reallocate when another connection arrives. All three grow together before the
                // handler is connected, so the index is valid in each of them.
                std::size_t const index = m_connections.size();
                m_connections.push_back(socket);
                m_readers.emplace_back();
                m_received.emplace_back();
                QObject::connect(socket, &QTcpSocket::readyRead, [this, index] { read(index); });
            }
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    std::size_t connectionCount() const { return m_connections.size(); }
    QTcpSocket* connection(std::size_t index) const { return m_connections.at(index); }
    // Needs at least one accepted connection, as back() on an empty vector is undefined. The same
    // holds for received() and send().
    QTcpSocket* current() const { return m_connections.back(); }
    // The messages that came on the latest connection.
    std::vector<QByteArray> const& received() const { return m_received.back(); }

    void send(QByteArray const& bytes)
    {
        current()->write(bytes);
        current()->flush();
    }
    bool waitForMessages(std::size_t count)
    {
        // The emptiness check must come first, because received() takes the last element. Only the
        // latest connection counts, so the number starts from zero again after a redial.
        return QvTest::processEventsUntil([&] { return !m_received.empty() && received().size() >= count; });
    }
    bool waitForConnections(std::size_t count)
    {
        return QvTest::processEventsUntil([&] { return m_connections.size() >= count; });
    }

private:
    void read(std::size_t index)
    {
        // TCP keeps no message borders: one read may bring half a message or several. The reader
        // holds the incomplete rest until the next call, and the loop takes out all that are
        // complete.
        m_readers[index].append(m_connections[index]->readAll());
        Packet packet;
        while (m_readers[index].next(packet) == PacketReader::Status::Message)
            m_received[index].push_back(packet.bytes());
    }

    QTcpServer m_server;
    // The sockets are children of the server, which deletes them, so plain pointers suffice here.
    std::vector<QTcpSocket*> m_connections;
    std::vector<PacketReader> m_readers;
    std::vector<std::vector<QByteArray>> m_received;
};

struct Settings {
    quint32 mode;
    quint32 address;
    char const* password;
    double angle = 180.0;
};

class ArriCameraManagerTest : public TestDatabaseFixture
{
protected:
    void SetUp() override
    {
        // The helper's fatal failures only end the helper, so they are checked for here; otherwise
        // the set-up would go on without a database.
        ASSERT_NO_FATAL_FAILURE(
            openDatabase(testDatabaseDescription(QStringLiteral("project"), 502), Halcyte::projectArrayTable()));
        auto* video = new VideoProperties;
        auto* camera = new CameraState;
        m_db->createContext();
        unsigned int id = Halcyte::videoPropertiesTag.getObjId();
        m_db->addObject(Halcyte::videoPropertiesTag.getArrayId(), id, Archive::ObjectPtr<Archive::ObjectBase>(video));
        id = Halcyte::cameraStateTag.getObjId();
        m_db->addObject(Halcyte::cameraStateTag.getArrayId(), id, Archive::ObjectPtr<Archive::ObjectBase>(camera));
        m_db->commitContext();
        // Committed before the manager exists, so a test that changes nothing starts in the
        // camera-controlled mode with the fake camera's address.
        setSettings({ArriCameraManager::cameraControlledMode, loopback, "secret"});

        m_manager = std::make_unique<ArriCameraManager>();
        m_manager->setPort(m_camera.port());
        m_manager->setTickInterval(noTick);
        // Reads m_now at the time of each call, so assigning to that member is enough to move the
        // manager's time.
        m_manager->setClock([this] { return m_now; });
        m_manager->setPlatformDefinition(std::make_shared<X9Definition>());
    }

    void TearDown() override
    {
        // The watch and the manager both work on the database, so they go before the base class
        // tears it down.
        m_cameraWatch.reset();
        m_manager.reset();
        TestDatabaseFixture::TearDown();
    }

    void setSettings(Settings const& settings)
    {
        Archive::EditContext context(false, 0);
        Archive::ObjectPtr<VideoProperties> const video = Archive::getMod(Halcyte::videoPropertiesTag);
        // The settings are read as a whole, changed in a copy and set as a whole, so the fields
        // not named here keep their values. The change takes effect with the commit.
        CameraSettings camera = video->cameraSettings();
        // The mode is a plain number in Settings, so the cases can also name modes other than the
        // camera-controlled one.
        camera.blinkwardSettings.mode = BlinkwardSettings::BlinkwardMode(settings.mode);
        camera.blinkwardSettings.cameraAddress = settings.address;
        camera.blinkwardSettings.cameraPassword = QString::fromLatin1(settings.password);
        camera.blinkwardSettings.angle = settings.angle;
        video->setCameraSettings(camera);
        context.commit();
    }

    static CameraState cameraState()
    {
        // Returned by value, so callers compare a snapshot and need no object pointer of their
        // own. Calling it inside a wait reads the database afresh each time.
        Archive::ConstObjectPtr<CameraState> const state = Archive::get(Halcyte::cameraStateTag);
        return *state;
    }

    // Counts the commits that change the camera state.
    void watchCameraState()
    {
        m_cameraWatch = std::make_unique<Archive::ObjectTransponder>(Halcyte::cameraStateTag.getArrayId(),
                                                                     Halcyte::cameraStateTag.getObjId(), 0);
        // The callback captures nothing and reaches the counter through this pointer, so the
        // counter must live as long as the watch.
        m_cameraWatch->userData = &m_cameraCommits;
        m_cameraWatch->callback = [](void* commits, Archive::ObjectChangeSignal const&) { ++*static_cast<int*>(commits); };
    }

    // The socket is found as a QObject child of the manager. It is looked up on every call, so no
    // test relies on an old pointer to it.
    QTcpSocket* managerSocket() const { return m_manager->findChild<QTcpSocket*>(); }

    bool waitForState(ArriCameraManager::State state)
    {
        return QvTest::processEventsUntil([&] { return m_manager->state() == state; });
    }

    // Opens the project and answers the log-in until the manager is in `target`.
    void driveTo(ArriCameraManager::State target, QByteArray const& challenge = QByteArray(16, 'c'))
    {
        // Counted before opening, because a test may call this several times and must wait for the
        // new connection, not find an earlier one.
        std::size_t const connections = m_camera.connectionCount();
        m_manager->onProjectOpened();
        // A fatal failure returns from this helper only. Callers therefore wrap the call in
        // ASSERT_NO_FATAL_FAILURE, or they would go on in the wrong state.
        ASSERT_TRUE(m_camera.waitForConnections(connections + 1));
        ASSERT_TRUE(waitForState(ArriCameraManager::AwaitingWelcome));
        if (target == ArriCameraManager::AwaitingWelcome)
            return;
        // The version 0x0102 is logged as 1.2, high byte first.
        m_camera.send(reply(CommandCode::Welcome, 0, [](PacketBuilder& b) { b.addVariable(quint16(0x0102)); }));
        ASSERT_TRUE(waitForState(ArriCameraManager::AwaitingChallenge));
        // Each step also waits for what the client sent, so that tests count from there.
        ASSERT_TRUE(m_camera.waitForMessages(1));
        if (target == ArriCameraManager::AwaitingChallenge)
            return;
        m_camera.send(reply(CommandCode::RequestPasswordChallenge, 0, [&](PacketBuilder& b) { b.addBlobVariable(challenge); }));
        ASSERT_TRUE(waitForState(ArriCameraManager::AwaitingPasswordVerdict));
        // The count is a running total on this connection: the challenge request is the first
        // message and the password the second.
        ASSERT_TRUE(m_camera.waitForMessages(2));
        if (target == ArriCameraManager::AwaitingPasswordVerdict)
            return;
        m_camera.send(reply(CommandCode::Password, 0));
        ASSERT_TRUE(waitForState(ArriCameraManager::LoggedIn));
        // The accepted password triggers three messages at once: platform name, query of the
        // camera type and subscription, so 2 + 3 = 5.
        ASSERT_TRUE(m_camera.waitForMessages(5));
        if (target == ArriCameraManager::LoggedIn)
            return;
        // A target that none of the returns above matches ends up in Running. The refused states
        // are not reachable this way; a test sends the refusal itself.
        m_camera.send(reply(CommandCode::RequestVariables, 0));
        ASSERT_TRUE(waitForState(ArriCameraManager::Running));
    }

    static QByteArray passwordMessage(QByteArray const& password, QByteArray const& challenge)
    {
        PacketBuilder builder(0, CommandCode::Password);
        // The order matters: the digest covers the password's bytes followed by the challenge's.
        builder.addBlobVariable(QCryptographicHash::hash(password + challenge, QCryptographicHash::Md5));
        return builder.getPacket().bytes();
    }

    FakeCamera m_camera;
    std::unique_ptr<ArriCameraManager> m_manager;
    // Starts well above zero and moves only when a test assigns to it.
    qint64 m_now = 1000000;
    std::unique_ptr<Archive::ObjectTransponder> m_cameraWatch;
    int m_cameraCommits = 0;
};

TEST_F(ArriCameraManagerTest, LogsInWithTheChallengeDigestAndRunsAfterTheSubscription)
{
    struct Case {
        char const* name;
        char const* password;
    };
    // An empty password digests the challenge alone.
    Case const cases[] = {{"password", "secret"}, {"empty password", ""}};
    // 20 bytes, starting with a zero: a client that assumes 16 bytes or treats the challenge as a
    // C string would compute a different digest.
    QByteArray const challenge = QByteArray::fromHex("00112233445566778899aabbccddeeff") + "tail";
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        setSettings({ArriCameraManager::cameraControlledMode, loopback, c.password});
        std::size_t const first = m_camera.connectionCount();
        LogCapture log;

        ASSERT_NO_FATAL_FAILURE(driveTo(ArriCameraManager::AwaitingChallenge));
        ASSERT_EQ(m_camera.connectionCount(), first + 1);
        ASSERT_TRUE(m_camera.waitForMessages(1));
        // A bare header: payload length 0 in four bytes, type 01, and 81 at the end for the
        // challenge request.
        EXPECT_EQ(m_camera.received().at(0), QByteArray::fromHex("0000000001000081"));
        EXPECT_TRUE(waitForLog(log, [](LogCapture::Entry const& e) {
            return e.level == 132 && e.text == "Discovered Arri camera, protocol version 1.2\n";
        }));

        m_camera.send(reply(CommandCode::RequestPasswordChallenge, 0, [&](PacketBuilder& b) { b.addBlobVariable(challenge); }));
        ASSERT_TRUE(waitForState(ArriCameraManager::AwaitingPasswordVerdict));
        ASSERT_TRUE(m_camera.waitForMessages(2));
        QByteArray const digest = QCryptographicHash::hash(QByteArray(c.password) + challenge, QCryptographicHash::Md5);
        // The payload length 0x16 is 22: two bytes 000a, four bytes of blob length (0x10 = 16) and
        // the 16 bytes of the digest.
        EXPECT_EQ(m_camera.received().at(1), QByteArray::fromHex("0000001601000082000a00000010") + digest);

        m_camera.send(reply(CommandCode::Password, 0));
        ASSERT_TRUE(waitForState(ArriCameraManager::LoggedIn));
        ASSERT_TRUE(m_camera.waitForMessages(5));
        // Length 8 is made of a two-byte tag, the four-byte string length 2 and the two letters.
        EXPECT_EQ(m_camera.received().at(2), QByteArray::fromHex("0000000801000083" "0009" "00000002") + "X9");
        EXPECT_EQ(m_camera.received().at(3), QByteArray::fromHex("0000000401000090" "00040001"));
        // Subscribes to variables 0x61 and 0x63, the 97 and 99 under which the event test sends
        // frame rate and shutter angle. The message before it asks for variable 1, the camera type
        // answered below.
        EXPECT_EQ(m_camera.received().at(4), QByteArray::fromHex("0000000801000084" "00040061" "00040063"));
        // An accepted password is not enough to count as connected; that is written once the
        // subscription is answered.
        EXPECT_EQ(cameraState().state, CameraState::Disconnected);

        // The camera type is logged up to its first zero byte, in any state.
        m_camera.send(reply(CommandCode::GetVariable, 0, [](PacketBuilder& b) {
            b.addVariable(quint16(1));
            // The length is given because the text contains a zero byte, at which a conversion
            // from a C string would stop: 7 letters, the zero and 4 more make 12.
            b.addStringVariable(QByteArray("Model Q\0junk", 12));
        }));
        EXPECT_TRUE(waitForLog(log, [](LogCapture::Entry const& e) {
            return e.level == 132 && e.text == "Discovered Arri camera type \"Model Q\"\n";
        }));
        m_camera.send(reply(CommandCode::RequestVariables, 0));
        ASSERT_TRUE(waitForState(ArriCameraManager::Running));
        EXPECT_EQ(cameraState().state, CameraState::Connected);
        EXPECT_EQ(m_camera.received().size(), 5u) << "nothing more is sent until the tick";

        for (std::string const& text : log.texts()) {
            // An empty password is found at position 0 of any text, so this check makes sense only
            // for a real one.
            if (c.password[0] != '\0') {
                EXPECT_EQ(text.find(c.password), std::string::npos) << text;
            }
            // The digest is searched for both as hex and as raw bytes, since a log entry could
            // carry either form.
            EXPECT_EQ(text.find(digest.toHex().toStdString()), std::string::npos) << text;
            EXPECT_EQ(text.find(digest.toStdString()), std::string::npos) << text;
        }
        m_manager->onProjectClosed();
        EXPECT_FALSE(m_manager->isRunning());
    }
}

TEST_F(ArriCameraManagerTest, WritesRefusalsAndLeavesOtherResultsAndStrayRepliesAlone)
{
    using S = ArriCameraManager::State;
    struct Case {
        char const* name;
        S reached;
        QByteArray message;
        S expected;
        quint8 cameraState;
        unsigned int logLevel; // 0: no entry expected
        char const* logText;
    };
    // Rows with a log level keep the state they reached, while the two silent rows change it. A
    // challenge reply with result 0 but no challenge behind it is reported as result 256, which
    // tells it apart from the code the camera sent.
    Case const cases[] = {
        {"too many clients", S::AwaitingWelcome, reply(CommandCode::Welcome, 8), S::RefusedTooManyClients,
         CameraState::TooManyClients, 0, ""},
        {"wrong password", S::AwaitingPasswordVerdict, reply(CommandCode::Password, 4), S::RefusedWrongPassword,
         CameraState::WrongPassword, 0, ""},
        {"other welcome result", S::AwaitingWelcome, reply(CommandCode::Welcome, 3), S::AwaitingWelcome,
         CameraState::Disconnected, 131, "Got unexpected welcome packet result 3\n"},
        {"other challenge result", S::AwaitingChallenge, reply(CommandCode::RequestPasswordChallenge, 2),
         S::AwaitingChallenge, CameraState::Disconnected, 131, "Got unexpected password challenge packet result 2\n"},
        {"challenge missing", S::AwaitingChallenge, reply(CommandCode::RequestPasswordChallenge, 0),
         S::AwaitingChallenge, CameraState::Disconnected, 131,
         "Got unexpected password challenge packet result 256\n"},
        {"other password result", S::AwaitingPasswordVerdict, reply(CommandCode::Password, 1),
         S::AwaitingPasswordVerdict, CameraState::Disconnected, 131, "Got unexpected password packet result 1\n"},
        {"other subscription result", S::LoggedIn, reply(CommandCode::RequestVariables, 5), S::LoggedIn,
         CameraState::Disconnected, 131, "Got unexpected request variable packet result 5\n"},
        {"welcome out of turn", S::AwaitingChallenge, reply(CommandCode::Welcome, 0), S::AwaitingChallenge,
         CameraState::Disconnected, 134, "Got unexpected welcome packet\n"},
        {"challenge out of turn", S::AwaitingWelcome, reply(CommandCode::RequestPasswordChallenge, 0),
         S::AwaitingWelcome, CameraState::Disconnected, 134, "Got unexpected password challenge reply packet\n"},
        {"verdict out of turn", S::LoggedIn, reply(CommandCode::Password, 4), S::LoggedIn, CameraState::Disconnected,
         134, "Got unexpected password reply packet\n"},
        {"subscription out of turn", S::AwaitingPasswordVerdict, reply(CommandCode::RequestVariables, 0),
         S::AwaitingPasswordVerdict, CameraState::Disconnected, 134,
         "Got unexpected request variable reply packet outside the log-in\n"},
        {"welcome while refused", S::RefusedTooManyClients, reply(CommandCode::Welcome, 0), S::RefusedTooManyClients,
         CameraState::TooManyClients, 134, "Got unexpected welcome packet\n"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // driveTo() cannot stop in a refused state, so the refusal is sent from the step before
        // it.
        if (c.reached == S::RefusedTooManyClients) {
            ASSERT_NO_FATAL_FAILURE(driveTo(S::AwaitingWelcome));
            m_camera.send(reply(CommandCode::Welcome, 8));
            ASSERT_TRUE(waitForState(S::RefusedTooManyClients));
        } else {
            ASSERT_NO_FATAL_FAILURE(driveTo(c.reached));
        }
        // Taken after the log-in has settled, so any further message is an answer to the one under
        // test.
        std::size_t const sent = m_camera.received().size();
        LogCapture log;
        m_camera.send(c.message);
        // Something must show that the message was handled before the state is checked. Where the
        // state stays the same, only the log entry can show it; waiting for the state would
        // succeed at once.
        if (c.logLevel != 0) {
            EXPECT_TRUE(waitForLog(log, [&](LogCapture::Entry const& e) {
                return e.level == c.logLevel && e.text == c.logText;
            }));
        } else {
            EXPECT_TRUE(waitForState(c.expected));
        }
        EXPECT_EQ(m_manager->state(), c.expected);
        EXPECT_EQ(cameraState().state, c.cameraState);
        EXPECT_EQ(m_camera.received().size(), sent) << "nothing is sent in answer";
        // A fresh camera state for the next case.
        m_manager->onProjectClosed();
        // Closing does not promise the database write on return, so the loop runs until the state
        // is reset. Otherwise the next case could see this one's refusal.
        ASSERT_TRUE(QvTest::processEventsUntil([] { return cameraState().state == CameraState::Disconnected; }));
    }
}

TEST_F(ArriCameraManagerTest, AppliesEventsInOneCommitOnlyWhileRunning)
{
    // Three pairs of id and value. Id 7 in the middle is not among the subscribed ones, so the
    // reader has to step over it and still find the shutter angle behind it.
    QByteArray const event = cameraMessage(MessageType::Event, CommandCode::None, [](PacketBuilder& b) {
        b.addVariable(quint16(97));
        b.addVariable(25.0f);
        b.addVariable(quint16(7));
        b.addVariable(1.0f);
        b.addVariable(quint16(99));
        b.addVariable(180.0f);
    });
    ASSERT_NO_FATAL_FAILURE(driveTo(ArriCameraManager::LoggedIn));
    // Started after the log-in, so the count begins with the commits that this test causes.
    watchCameraState();

    // Messages are handled in order: by the time the subscription's answer
    // has made the client run, the event before it has been dealt with.
    m_camera.send(event);
    m_camera.send(reply(CommandCode::RequestVariables, 0));
    ASSERT_TRUE(waitForState(ArriCameraManager::Running));
    EXPECT_EQ(cameraState().frameRate, 0.0);
    EXPECT_EQ(m_cameraCommits, 1) << "only the state";

    // A reply with code 0 is no event.
    m_camera.send(cameraMessage(MessageType::Reply, CommandCode::None, [](PacketBuilder& b) {
        b.addVariable(quint16(97));
        b.addVariable(30.0f);
    }));
    m_camera.send(event);
    ASSERT_TRUE(QvTest::processEventsUntil([] { return cameraState().frameRate != 0.0; }));
    // 25 and not 30: the reply sent just before carried the same variable but was not taken as an
    // event.
    EXPECT_EQ(cameraState().frameRate, 25.0);
    EXPECT_EQ(cameraState().shutterAngle, 180.0);
    EXPECT_EQ(cameraState().state, CameraState::Connected);
    // One commit for becoming Connected and one for the event, although the event changed two
    // values.
    EXPECT_EQ(m_cameraCommits, 2);
}

TEST_F(ArriCameraManagerTest, RunningSendsOneLivePerTickAndNeverRedials)
{
    ASSERT_NO_FATAL_FAILURE(driveTo(ArriCameraManager::Running));
    std::size_t const before = m_camera.received().size();
    // 1000 seconds, far beyond the limits that would cause a redial before Running.
    m_now += 1000 * 1000;
    for (int i = 0; i < 3; ++i)
        m_manager->tick();
    ASSERT_TRUE(m_camera.waitForMessages(before + 3));
    // Goes through all that arrived, so an additional message of another kind would be noticed
    // too.
    for (std::size_t i = before; i < m_camera.received().size(); ++i)
        EXPECT_EQ(m_camera.received().at(i), QByteArray::fromHex("0000000001000080"));
    EXPECT_EQ(m_camera.connectionCount(), 1u);
    EXPECT_EQ(m_manager->state(), ArriCameraManager::Running);
    EXPECT_TRUE(m_manager->isRunning());
}

TEST_F(ArriCameraManagerTest, RedialsAConnectionThatHasNotGotToRunningInTime)
{
    struct Case {
        char const* name;
        ArriCameraManager::State reached;
        QByteArray refusal;
    };
    Case const cases[] = {
        {"no welcome", ArriCameraManager::AwaitingWelcome, QByteArray()},
        {"wrong password", ArriCameraManager::AwaitingPasswordVerdict, reply(CommandCode::Password, 4)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case moved the clock on, and the limit below is counted from this value.
        m_now = 1000000;
        ASSERT_NO_FATAL_FAILURE(driveTo(c.reached));
        if (!c.refusal.isEmpty()) {
            m_camera.send(c.refusal);
            ASSERT_TRUE(waitForState(ArriCameraManager::RefusedWrongPassword));
        }
        std::size_t const connections = m_camera.connectionCount();
        QTcpSocket* const old = m_camera.current();
        // Connected at 1000000: given 20000 ms.
        m_now = 1000000 + 20000;
        // Exactly 20000 ms have passed, which is still within the limit; one more millisecond
        // makes 20001 and drops the connection.
        m_manager->tick();
        EXPECT_EQ(managerSocket()->state(), QAbstractSocket::ConnectedState);
        m_now += 1;
        m_manager->tick();
        // Checked before the event loop runs again: the tick itself has dropped the old
        // connection, and the new one cannot be up yet.
        EXPECT_NE(managerSocket()->state(), QAbstractSocket::ConnectedState);
        EXPECT_TRUE(m_manager->isRunning());
        ASSERT_TRUE(m_camera.waitForConnections(connections + 1));
        ASSERT_TRUE(waitForState(ArriCameraManager::AwaitingWelcome)) << "a new log-in starts from the Welcome";
        // The camera's end must see the old connection close as well, so it is not merely left
        // open beside the new one.
        EXPECT_TRUE(QvTest::processEventsUntil([&] { return old->state() == QAbstractSocket::UnconnectedState; }));
        m_manager->onProjectClosed();
    }
}

TEST_F(ArriCameraManagerTest, RetriesAnAttemptThatFailsAtTheFirstTickTenSecondsLater)
{
    // Listening and closing again yields a port on which nothing listens, so connection attempts
    // to it are refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress(QHostAddress::LocalHost), 0));
    quint16 const port = closed.serverPort();
    closed.close();
    m_manager->setPort(port);
    m_manager->onProjectOpened();
    struct Step {
        qint64 now;
        bool redials;
    };
    // The stamp is 0 at first and then the time of each redial.
    Step const steps[] = {{5000, false}, {10000, false}, {10001, true}, {20001, false}, {20002, true}};
    // The steps share one manager, so each depends on the stamp left by the one before. Redialling
    // needs more than 10000 ms: 10000 - 0 is not enough, 10001 - 0 is. After that 20001 - 10001 is
    // again exactly 10000, and 20002 redials.
    for (Step const& step : steps) {
        SCOPED_TRACE(step.now);
        // The previous attempt has to fail first; a tick during a pending attempt would not show
        // whether it redials.
        ASSERT_TRUE(QvTest::processEventsUntil(
            [&] { return managerSocket()->state() == QAbstractSocket::UnconnectedState; }));
        m_now = step.now;
        m_manager->tick();
        // A redial shows at once, because the socket leaves the unconnected state as soon as it
        // starts dialling, before any event is processed.
        EXPECT_EQ(managerSocket()->state() != QAbstractSocket::UnconnectedState, step.redials);
        EXPECT_TRUE(m_manager->isRunning());
    }
}

TEST_F(ArriCameraManagerTest, FollowsSettingsChanges)
{
    constexpr quint32 follow = ArriCameraManager::cameraControlledMode;
    struct Case {
        char const* name;
        Settings before;
        Settings after;
        bool running;   // the tick runs after the change
        bool dropped;   // the connection that was up is dropped
        bool dialled;   // a new connection is made
    };
    Case const cases[] = {
        {"leaving the camera mode stops", {follow, loopback, "pw"}, {2, loopback, "pw"}, false, true, false},
        {"leaving it for a new address stops", {follow, loopback, "pw"}, {0, elsewhere, "pw"}, false, true, false},
        {"entering the camera mode starts", {0, loopback, "old"}, {follow, loopback, "new"}, true, false, true},
        {"entering it at a new address starts", {0, elsewhere, "pw"}, {follow, loopback, "pw"}, true, false, true},
        {"a new password in the camera mode restarts", {follow, loopback, "old"}, {follow, loopback, "new"}, true,
         true, true},
        {"a new password elsewhere is only stored", {1, loopback, "old"}, {1, loopback, "new"}, false, false, false},
        {"a new address elsewhere is only stored", {0, elsewhere, "pw"}, {2, loopback, "pw"}, false, false, false},
        {"between other modes nothing happens", {1, loopback, "pw"}, {2, loopback, "pw"}, false, false, false},
        {"another field keeps the connection", {follow, loopback, "pw", 180.0}, {follow, loopback, "pw", 90.0}, true,
         false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        setSettings(c.before);
        // Opening the project dials only in the camera-controlled mode. In the other modes there
        // is no connection to wait for, and the manager is just opened so that it follows the
        // settings.
        bool const wasConnected = c.before.mode == follow;
        if (wasConnected) {
            ASSERT_NO_FATAL_FAILURE(driveTo(ArriCameraManager::AwaitingWelcome));
        } else {
            m_manager->onProjectOpened();
        }
        std::size_t const connections = m_camera.connectionCount();
        QTcpSocket* const old = wasConnected ? m_camera.current() : nullptr;

        setSettings(c.after);
        // Checked without running the event loop, so the manager must react to the change during
        // the commit itself.
        EXPECT_EQ(m_manager->isRunning(), c.running);
        if (wasConnected) {
            // Also holds when the connection is replaced: right after the commit the old one is
            // gone and the new one has not been accepted yet.
            EXPECT_EQ(m_manager->state() == ArriCameraManager::NotConnected, c.dropped);
            if (c.dropped) {
                EXPECT_TRUE(QvTest::processEventsUntil(
                    [&] { return old->state() == QAbstractSocket::UnconnectedState; }));
            }
        }
        if (c.dialled) {
            ASSERT_TRUE(m_camera.waitForConnections(connections + 1));
            ASSERT_TRUE(waitForState(ArriCameraManager::AwaitingWelcome));
            // The new connection logs in with the new settings' password.
            QByteArray const challenge("0123456789abcdef");
            m_camera.send(reply(CommandCode::Welcome, 0));
            ASSERT_TRUE(waitForState(ArriCameraManager::AwaitingChallenge));
            m_camera.send(reply(CommandCode::RequestPasswordChallenge, 0,
                                [&](PacketBuilder& b) { b.addBlobVariable(challenge); }));
            // The counts refer to the latest connection, so the password is the second message
            // here even after a restart.
            ASSERT_TRUE(m_camera.waitForMessages(2));
            EXPECT_EQ(m_camera.received().at(1), passwordMessage(c.after.password, challenge));
        } else if (!c.dropped) {
            // Nothing was dropped or dialled, so socket and state must be just as before the
            // change, whether that was connected or idle.
            EXPECT_EQ(managerSocket()->state(), wasConnected ? QAbstractSocket::ConnectedState
                                                             : QAbstractSocket::UnconnectedState);
            EXPECT_EQ(m_manager->state(), wasConnected ? ArriCameraManager::AwaitingWelcome
                                                       : ArriCameraManager::NotConnected);
        }
        // The address is taken over in all cases, even when the manager does not run and the new
        // address is not dialled.
        EXPECT_EQ(m_manager->cameraAddress(), c.after.address);
        m_manager->onProjectClosed();
    }
}

TEST_F(ArriCameraManagerTest, WritesTheDisconnectionAfterTheSocketsNotification)
{
    ASSERT_NO_FATAL_FAILURE(driveTo(ArriCameraManager::Running));
    ASSERT_EQ(cameraState().state, CameraState::Connected);
    // No state has the value -1, so it tells the wait below that the handler has not run yet.
    int stateInNotification = -1;
    int storedInNotification = -1;
    // Connected after the manager's own handler, so it runs after it.
    QObject::connect(managerSocket(), &QTcpSocket::disconnected, [&] {
        stateInNotification = m_manager->state();
        storedInNotification = cameraState().state;
    });
    // The camera closes its end, so the manager learns of the loss only through its socket.
    m_camera.current()->close();
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return stateInNotification != -1; }));
    EXPECT_EQ(stateInNotification, ArriCameraManager::NotConnected);
    // At this moment the manager already knows that it is not connected while the database still
    // says Connected. The write follows later from the event loop, which the next wait checks.
    EXPECT_EQ(storedInNotification, CameraState::Connected) << "not written inside the notification";
    EXPECT_TRUE(QvTest::processEventsUntil([] { return cameraState().state == CameraState::Disconnected; }));
    EXPECT_TRUE(m_manager->isRunning()) << "the tick redials";
}

TEST_F(ArriCameraManagerTest, KeepsAPartialMessageAndDropsAnOversizedOne)
{
    ASSERT_NO_FATAL_FAILURE(driveTo(ArriCameraManager::AwaitingWelcome));
    // The spy stays on one socket object through all the cuts, so the test relies on the manager
    // keeping that object when the project is closed and opened again.
    QSignalSpy reads(managerSocket(), &QTcpSocket::readyRead);
    QByteArray const welcome = reply(CommandCode::Welcome, 0);
    // 3 cuts inside the four-byte length, 6 inside the eight-byte header behind the length, and
    // the last one leaves a single payload byte missing.
    for (int cut : {3, 6, int(welcome.size()) - 1}) {
        SCOPED_TRACE(cut);
        int const before = reads.count();
        m_camera.send(welcome.left(cut));
        // Makes sure that the first part has reached the manager; without it both parts could
        // arrive in one read and the cut would test nothing.
        ASSERT_TRUE(QvTest::processEventsUntil([&] { return reads.count() > before; }));
        EXPECT_EQ(m_manager->state(), ArriCameraManager::AwaitingWelcome);
        m_camera.send(welcome.mid(cut));
        ASSERT_TRUE(waitForState(ArriCameraManager::AwaitingChallenge));
        m_manager->onProjectClosed();
        ASSERT_NO_FATAL_FAILURE(driveTo(ArriCameraManager::AwaitingWelcome));
    }

    LogCapture log;
    QTcpSocket* const connection = m_camera.current();
    // The length 0x00100001 is 1048577. Only 100 payload bytes follow, so the manager must decide
    // from the header and not wait for the rest.
    QByteArray header = QByteArray::fromHex("00100001" "02000087");
    m_camera.send(header + QByteArray(100, 'x'));
    EXPECT_TRUE(waitForLog(log, [](LogCapture::Entry const& e) {
        return e.level == 131 &&
               e.text == "Dropped the camera connection: a message announced 1048577 payload bytes (at most 4096)\n";
    }));
    // The connection is kept in a variable above because a later redial would make current()
    // return another one.
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return connection->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(m_manager->state(), ArriCameraManager::NotConnected);
    EXPECT_TRUE(m_manager->isRunning()) << "the tick's reconnect rule starts over";
}

} // namespace
} // namespace ArriCap
