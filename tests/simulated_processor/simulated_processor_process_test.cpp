/*
 * Runs the simulated processor as a separate program and tests it from outside: how it starts,
 * refuses options, stops or is killed, and how it answers commands. A command is a line of text
 * whose reply starts with ok or error; objects travel in replies as hexadecimal, which fetched
 * turns back into typed objects. Each test runs instances of its own, so no simulator state passes
 * from one test to the next. Within a test the order of commands matters: a project has to be made
 * before it is populated and read.
 */
#include <simulated_processor_process.h>
#include <object_hex.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_session_data/session_fixture_library_data.h>

#include <os/net_address.h>
#include <os/socket.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/types.h>

namespace {

// The object a "get" command answers with; null when it answers otherwise.
template <class T>
std::unique_ptr<T> fetched(SimulatedProcessorProcess& simulator, QString const& line)
{
    QString const reply = simulator.command(line);
    if (!reply.startsWith(QLatin1String("ok ")))
        return nullptr;
    QString error;
    // The 3 characters skipped are the "ok " checked above; what follows is the object in
    // hexadecimal.
    std::unique_ptr<Archive::ObjectBase> object = ObjectHex::fromHex(reply.mid(3).toLatin1(), error);
    return std::unique_ptr<T>(dynamic_cast<T*>(object.release()));
}

// The packs the build lays beside the programs.
QString builtinPacksFolder()
{
    // The path starts from the program's own folder, so it does not depend on the directory the
    // test is run from.
    return QFileInfo(SimulatedProcessorProcess::program()).absolutePath()
           + QStringLiteral("/../Resources/builtin_fixture_packs");
}

bool canConnect(quint16 port)
{
    Socket socket;
    socket.create(1, Socket::NoOptions);
    bool const connected = socket.connect(NetAddress(0x7F000001u, port)) == 1;
    socket.close();
    return connected;
}

TEST(SimulatedProcessorProcessTest, StartsOnAFreePortAnswersCommandsAndStops)
{
    SimulatedProcessorProcess simulator;
    ASSERT_TRUE(simulator.start()) << simulator.errorText().toStdString();
    EXPECT_NE(simulator.port(), 0);
    EXPECT_NE(simulator.heartbeatPort(), simulator.port());
    EXPECT_TRUE(canConnect(simulator.port()));
    EXPECT_TRUE(canConnect(simulator.heartbeatPort()));
    // Two connections were opened and dropped just before, yet peer is 0: connecting alone does
    // not make a client.
    EXPECT_EQ(simulator.command(QStringLiteral("status")), QStringLiteral("ok peer=0 soft=0 waiting=0 project=- synced=0"));
    simulator.stop();
    EXPECT_FALSE(simulator.isRunning());
}

TEST(SimulatedProcessorProcessTest, HandsHeartbeatsOverOnTheMainPortWhenAsked)
{
    SimulatedProcessorProcess simulator;
    ASSERT_TRUE(simulator.start({QStringLiteral("--heartbeat-port"), QStringLiteral("main")}));
    // Without the option the two ports differ, as the first test checks; with main, one port
    // serves both.
    EXPECT_EQ(simulator.heartbeatPort(), simulator.port());
}

TEST(SimulatedProcessorProcessTest, TwoRunSideBySide)
{
    SimulatedProcessorProcess first;
    SimulatedProcessorProcess second;
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(second.start());
    EXPECT_NE(first.port(), second.port());
    EXPECT_NE(first.projectsFolder(), second.projectsFolder());
    EXPECT_TRUE(first.command(QStringLiteral("status")).startsWith(QStringLiteral("ok ")));
    EXPECT_TRUE(second.command(QStringLiteral("status")).startsWith(QStringLiteral("ok ")));
}

TEST(SimulatedProcessorProcessTest, AKilledOneLeavesNothingBehind)
{
    // Folder and port are kept outside the block, since the folder is checked after the simulator
    // object is gone.
    QString folder;
    quint16 port = 0;
    {
        SimulatedProcessorProcess simulator;
        ASSERT_TRUE(simulator.start());
        folder = simulator.projectsFolder();
        port = simulator.port();
        // Shown to exist first, or the last check would also pass for a folder that was never
        // made.
        ASSERT_TRUE(QDir(folder).exists());
        simulator.kill();
        EXPECT_FALSE(simulator.isRunning());
        EXPECT_FALSE(canConnect(port));
        EXPECT_TRUE(simulator.command(QStringLiteral("status")).isEmpty());
    }
    // The killed program had no chance to tidy up, so the folder has to be gone once the simulator
    // object is destroyed.
    EXPECT_FALSE(QDir(folder).exists());
}

// A command whose reply did not come in time leaves that reply to be read
// later: it is not taken for the next command's. The program is stopped
// while the first command waits, so its reply is certainly late.
TEST(SimulatedProcessorProcessTest, AReplyThatComesTooLateIsNotTakenForTheNextCommands)
{
    SimulatedProcessorProcess simulator;
    ASSERT_TRUE(simulator.start());
    // SIGSTOP cannot be caught or ignored, so the program stays silent until SIGCONT. The result
    // is asserted because without the signal the reply might not be late.
    ASSERT_EQ(::kill(pid_t(simulator.processId()), SIGSTOP), 0);
    EXPECT_TRUE(simulator.command(QStringLiteral("help"), 0).isEmpty());
    ASSERT_EQ(::kill(pid_t(simulator.processId()), SIGCONT), 0);
    // The late reply to help would start with "ok commands:", so the text tells which command was
    // answered.
    EXPECT_EQ(simulator.command(QStringLiteral("status")), QStringLiteral("ok peer=0 soft=0 waiting=0 project=- synced=0"));
    // One more command shows that the replies have not slipped one behind.
    EXPECT_EQ(simulator.command(QStringLiteral("heartbeat on")), QStringLiteral("ok"));
}

TEST(SimulatedProcessorProcessTest, RefusesBadOptions)
{
    struct Case {
        char const* name;
        QStringList options;
    };
    Case const cases[] = {
        {"port out of range", {QStringLiteral("--port"), QStringLiteral("70000")}},
        {"heartbeat port not a number", {QStringLiteral("--heartbeat-port"), QStringLiteral("x")}},
        {"heartbeat interval negative", {QStringLiteral("--heartbeat-interval"), QStringLiteral("-5")}},
        {"heartbeat interval not a number", {QStringLiteral("--heartbeat-interval"), QStringLiteral("1s")}},
        {"platform not a number", {QStringLiteral("--platform"), QStringLiteral("w6")}},
        {"unknown option", {QStringLiteral("--colour"), QStringLiteral("red")}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedProcessorProcess simulator;
        // A simulator that fell back to a default value would start and so fail both checks.
        EXPECT_FALSE(simulator.start(c.options));
        EXPECT_FALSE(simulator.isRunning());
    }
}

TEST(SimulatedProcessorProcessTest, AnswersEveryCommandLineWithOneReply)
{
    SimulatedProcessorProcess simulator;
    // One simulator serves all the rows, so what a row sets is still there for the next; some rows
    // undo the one before, as release 212 does for hold 212. No client connects and no project is
    // opened, which the rows expecting those errors rely on.
    ASSERT_TRUE(simulator.start());
    struct Case {
        char const* line;
        char const* reply; // the start of the reply
    };
    // Some neighbours sit on either side of a limit: 4294967295, the largest 32-bit size, gets as
    // far as the missing client, while 4294967296 is refused as a number. The size is thus checked
    // before the client is looked for. Likewise abc fails for its odd number of digits, and zz,
    // with an even number, for not being hexadecimal.
    Case const cases[] = {
        {"frobnicate", "error unknown command frobnicate"},
        {"get session 3 0 \"unclosed", "error unclosed quote"},
        {"get session 3", "error usage: get"},
        {"get session 3 77", "error no object 77 in array 3"},
        {"get project 0 0", "error no project database is open"},
        {"get cellar 3 0", "error the database is session or project"},
        {"put session 3 0 abc", "error the object must be an even number of hexadecimal digits"},
        {"put session 3 0 zz", "error the object must be hexadecimal digits"},
        {"put session 3 0 00", "error the "},
        {"put session 3 0 03f80006000000000008000000", "error the object does not read"},
        {"get session 99 0", "error Archive error 8"},
        {"remove session 2 5", "error no object 5 in array 2"},
        {"heartbeat maybe", "error usage: heartbeat"},
        {"heartbeat off", "ok"},
        {"heartbeat on", "ok"},
        {"hold 70000", "error usage: hold"},
        {"hold 212", "ok"},
        {"release 212", "ok"},
        {"hold save-as", "ok"},
        {"release save-as", "ok"},
        {"hold save-as now", "error usage: hold"},
        {"release saved", "error usage: release"},
        {"delay 212 50", "ok"},
        {"delay 212 0", "ok"},
        {"connect-result 300", "error usage: connect-result"},
        {"connect-result 4 many", "error the hardware status must be a number"},
        {"connect-result 6", "ok"},
        {"send prompt \"A title\" \"A question\"", "error no client is connected"},
        {"send fireworks", "error usage: send"},
        {"sha256 nothing.fw", "error no file nothing.fw was received"},
        {"log 132 \"A line for the log\"", "ok"},
        {"send file 13 100 name.zip", "error no client is connected"},
        {"send file 13 lots", "error the size must be a number"},
        {"send pending", "error no client is connected"},
        {"send file-header 13 4294967295 huge.zip", "error no client is connected"},
        {"send file-header 13 4294967296", "error the size must be a number"},
        {"flood 3 prompt Title Text", "error no client is connected"},
        {"flood 3 notification 1 Text", "error usage: flood"},
        {"flood many alert Title Text", "error usage: flood"},
        {"file-mode stall", "error usage: file-mode"},
        {"file-mode stop 1024", "ok"},
        {"file-mode whole", "ok"},
        {"resume", "error no file stalls"},
        {"status-name", "error usage: status-name"},
        {"status-name report.zip", "ok"},
        {"sent-sha256", "error no file was sent whole"},
        {"prompt-answers", "ok"},
        {"reboot-answer 300", "error usage: reboot-answer"},
        {"reboot-answer 3", "ok"},
        {"reboot-answer none", "ok"},
        {"restart 0", "ok"},
        {"help", "ok commands:"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.line);
        QString const reply = simulator.command(QString::fromUtf8(c.line));
        // The table gives just the start of a reply, as help and the usage texts may go on; a
        // failure prints the whole reply.
        EXPECT_TRUE(reply.startsWith(QString::fromUtf8(c.reply))) << reply.toStdString();
    }
}

TEST(SimulatedProcessorProcessTest, HelpPrintsTheOptionsAndEndsWell)
{
    QProcess process;
    // Run directly, since with this option the program prints and ends instead of staying to take
    // commands.
    process.start(SimulatedProcessorProcess::program(), {QStringLiteral("--help")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    QString const out = QString::fromLocal8Bit(process.readAllStandardOutput());
    for (char const* option : {"--projects", "--port", "--slp-address", "--builtin-packs", "--help"})
        EXPECT_TRUE(out.contains(QLatin1String(option))) << option << "\n" << out.toStdString();
    EXPECT_TRUE(process.readAllStandardError().isEmpty());
}

TEST(SimulatedProcessorProcessTest, ShipsTheBuiltInPackAndFillsProjectsWithItsPanels)
{
    SimulatedProcessorProcess simulator;
    ASSERT_TRUE(simulator.start({QStringLiteral("--builtin-packs"), builtinPacksFolder()}))
        << simulator.errorText().toStdString();
    auto const library = fetched<SessionFixtureLibraryData>(simulator, QStringLiteral("get session 1 0"));
    ASSERT_NE(library, nullptr);
    // Asserted, as the first pack is dereferenced next and an empty map has none.
    ASSERT_EQ(library->packs.size(), 1u);
    FixturePackInfo const& pack = library->packs.begin()->second;
    EXPECT_TRUE(pack.builtIn);
    EXPECT_EQ(pack.name, QStringLiteral("Generic LED Panels"));
    // Every type is published with its template, so that clients draw it.
    ASSERT_EQ(library->templateCache.size(), 6u);
    for (auto const& [key, entry] : library->templateCache) {
        ASSERT_NE(entry.fixtureTemplate, nullptr);
        // The map's key has to be the template's own, so that a type can be looked up by its key,
        // as the count() further down does.
        EXPECT_EQ(entry.fixtureTemplate->key(), key);
        EXPECT_EQ(entry.winningPackId, library->packs.begin()->first);
    }

    // Comes before populate, whose panels are stored in the project.
    ASSERT_EQ(simulator.command(QStringLiteral("new-project Shipped")), QStringLiteral("ok"));
    ASSERT_EQ(simulator.command(QStringLiteral("populate 3 1")), QStringLiteral("ok"));
    // Ids count from 0, so 1 is the second of the three panels, one panel width from the left.
    auto const fixture = fetched<Fixture>(simulator, QStringLiteral("get project %1 1").arg(Halcyte::FIXTURE_ARRAY_ID));
    ASSERT_NE(fixture, nullptr);
    auto const type = fetched<FixtureTemplate>(
        simulator, QStringLiteral("get project %1 %2").arg(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID).arg(fixture->templateId()));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->fixtureClass(), FixtureClass::Fixture);
    // The type stored in the project has to be one that the library publishes.
    EXPECT_EQ(library->templateCache.count(type->key()), 1u);
    // Side by side, one panel apart.
    EXPECT_EQ(fixture->position(), QPointF(type->horizontalPixels(), 0));
    // The group is placed by the edit preset, as a client's would be, so that
    // it can be moved: where its fixtures are, turning about their middle.
    auto const preset = fetched<Preset>(simulator, QStringLiteral("get project %1 %2")
                                                       .arg(Halcyte::editPresetTag.getArrayId())
                                                       .arg(Halcyte::editPresetTag.getObjId()));
    ASSERT_NE(preset, nullptr);
    ASSERT_NE(preset->positionPreset(), nullptr);
    PositionPreset::Transformation const placed = preset->positionPreset()->transformation(fixture->groupId());
    EXPECT_EQ(placed.offset, QPointF());
    // The middle of three panels side by side: for panels of 100 by 50 pixels, 1.5 widths and 0.5
    // heights give (150, 25).
    EXPECT_EQ(placed.anchor, QPointF(1.5 * type->horizontalPixels(), 0.5 * type->verticalPixels()));
    EXPECT_EQ(placed.rotation, 0.0);

    // A second run adds to the project: ids, grid cells and group numbers
    // go on, and the panel type is stored once.
    ASSERT_EQ(simulator.command(QStringLiteral("populate 2 1")), QStringLiteral("ok"));
    // The first run used ids 0 to 2, so this one adds 3 and 4. Id 4 stands in grid cell 4, four
    // panel widths along: 400 pixels for a width of 100.
    auto const added = fetched<Fixture>(simulator, QStringLiteral("get project %1 4").arg(Halcyte::FIXTURE_ARRAY_ID));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->templateId(), fixture->templateId());
    EXPECT_EQ(added->position(), QPointF(4 * type->horizontalPixels(), 0));
    EXPECT_NE(added->groupId(), fixture->groupId());
    auto const group = fetched<Group>(simulator, QStringLiteral("get project %1 %2").arg(Halcyte::GROUP_ARRAY_ID).arg(added->groupId()));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->name(), QStringLiteral("Group 2"));
    EXPECT_EQ(group->fixtures().size(), 2u);
    // Both runs use the same type, and nothing is stored under the id after it: the error reply
    // makes fetched give null. A second copy of the type would show up here.
    EXPECT_EQ(fetched<FixtureTemplate>(simulator, QStringLiteral("get project %1 %2")
                                                      .arg(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID)
                                                      .arg(fixture->templateId() + 1)),
              nullptr);
}

TEST(SimulatedProcessorProcessTest, RefusesABuiltInPackThatIsNoBundle)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile broken(folder.filePath(QStringLiteral("broken.qfp")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no pack");
    // Closed so that the text is in the file before the program reads the folder.
    broken.close();
    SimulatedProcessorProcess simulator;
    // A pack that does not read has to stop the start; the program must not run on without it.
    EXPECT_FALSE(simulator.start({QStringLiteral("--builtin-packs"), folder.path()}));
    EXPECT_FALSE(simulator.isRunning());
}

} // namespace
