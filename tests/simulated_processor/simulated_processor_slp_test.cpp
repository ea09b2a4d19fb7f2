#include <simulated_processor_process.h>

#include <processor_comms/slp/found_services_event.h>
#include <processor_comms/slp/slp_responder.h>
#include <processor_comms/slp/slp_user_agent.h>

#include "process_events_until.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

namespace {

// Takes the discovery passes posted to it.
class PassReceiver : public QObject
{
public:
    std::vector<std::list<SLPService>> passes;

    bool event(QEvent* e) override
    {
        if (e->type() != FoundServicesEvent::eventType())
            return QObject::event(e);
        passes.push_back(static_cast<FoundServicesEvent*>(e)->services());
        return true;
    }
};

QString writeConf(QTemporaryDir const& dir, quint16 port, QString const& target)
{
    QString const path = dir.filePath(QStringLiteral("slp.conf"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QStringLiteral("net.slp.port = %1\nnet.slp.targets = %2\nnet.slp.multicastTimeouts = 300,300\n")
                   .arg(port)
                   .arg(target)
                   .toUtf8());
    return path;
}

TEST(SimulatedProcessorSlpTest, AnswersServiceAndAttributeRequests)
{
    SimulatedProcessorProcess simulator;
    ASSERT_TRUE(simulator.start({QStringLiteral("--slp-address"), QStringLiteral("127.0.0.4"),
                                 QStringLiteral("--serial"), QStringLiteral("SLP42"), QStringLiteral("--version"),
                                 QStringLiteral("3.4.1")}))
        << simulator.errorText().toStdString();
    ASSERT_NE(simulator.slpPort(), 0);

    QTemporaryDir dir;
    PassReceiver receiver;
    SLPUserAgent agent(QStringLiteral("processor.quorvel"), writeConf(dir, simulator.slpPort(), QStringLiteral("127.0.0.4")),
                       &receiver);
    agent.findServices();
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return !receiver.passes.empty(); }));
    std::list<SLPService> const& services = receiver.passes.front();
    ASSERT_EQ(services.size(), 1u);
    SLPService const& found = services.front();
    EXPECT_EQ(found.url, QStringLiteral("service:processor.quorvel://127.0.0.1"));
    EXPECT_EQ(found.expiry, -1);
    EXPECT_EQ(found.attributes.getValue(QStringLiteral("serial")).toString(), QStringLiteral("SLP42"));
    EXPECT_EQ(found.attributes.getValue(QStringLiteral("tcpport")).toInt(), int(simulator.port()));
    EXPECT_EQ(found.attributes.getValue(QStringLiteral("heartbeat.tcpport")).toInt(), int(simulator.heartbeatPort()));
    EXPECT_EQ(found.attributes.getValue(QStringLiteral("version")).toString(), QStringLiteral("3.4.1"));
}

TEST(SimulatedProcessorSlpTest, RegistersWithAnAgentWhenAsked)
{
    SlpResponder agent;
    ASSERT_TRUE(agent.listen(QHostAddress(QStringLiteral("127.0.0.5")), 0));
    SimulatedProcessorProcess simulator;
    // The program registers before it prints its ports, so the agent must
    // answer while start() waits.
    auto started = std::async(std::launch::async, [&] {
        return simulator.start({QStringLiteral("--slp-register"), QStringLiteral("127.0.0.5:%1").arg(agent.port())});
    });
    ASSERT_TRUE(QvTest::processEventsUntil(
        [&] { return started.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        std::chrono::seconds(30)));
    ASSERT_TRUE(started.get()) << simulator.errorText().toStdString();
    EXPECT_EQ(agent.serviceCount(), 1);

    // Nobody acknowledging is an error at start-up, not a silent success.
    agent.close();
    SimulatedProcessorProcess unheard;
    EXPECT_FALSE(unheard.start({QStringLiteral("--slp-register"), QStringLiteral("127.0.0.5:%1").arg(agent.port())}));
}

} // namespace
