#include "simulated_processor.h"
#include "simulator_control.h"
#include "simulator_options.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

// A processor of our own on 127.0.0.1: prints "port <n>" and
// "heartbeat-port <n>" (and "slp-port <n>" when it answers SLP), then takes commands on standard input (see README.md).
int main(int argc, char* argv[])
{
    // A client that vanishes mid-send must not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    SimulatorOptions options;
    QString error;
    if (!parseSimulatorOptions(app.arguments(), options, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    if (!options.helpText.isEmpty()) {
        std::fprintf(stdout, "%s", qPrintable(options.helpText));
        return 0;
    }
    SimulatedProcessor processor(options);
    if (!processor.start(error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::fprintf(stdout, "port %u\nheartbeat-port %u\n", unsigned(processor.port()), unsigned(processor.heartbeatPort()));
    if (processor.slpPort() != 0)
        std::fprintf(stdout, "slp-port %u\n", unsigned(processor.slpPort()));
    std::fflush(stdout);
    SimulatorControl control(processor);
    control.start();
    return app.exec();
}
