#pragma once

#include <QString>
#include <QStringList>

// What a simulated processor is started with: its command line.
struct SimulatorOptions {
    // 0: a free port, chosen by the system.
    quint16 port = 0;
    // Heartbeat connections arrive on the main port and are handed over.
    bool heartbeatOnMainPort = false;
    // 0: a free port. Ignored when heartbeatOnMainPort is set.
    quint16 heartbeatPort = 0;
    // The period of the heartbeat requests to a client, which is dropped at
    // the fourth unanswered one; 0: the product's period.
    int heartbeatIntervalMs = 0;
    QString serial = QStringLiteral("SIM0001");
    QString userName = QStringLiteral("Simulated processor");
    // Processor platform code.
    int platform = 0;
    // Software version text; the client's own by default.
    QString version;
    // Empty: no password.
    QString password;
    // Answers SLP requests itself on this loopback address (empty: off), on
    // slpPort (0: a free one).
    QString slpAddress;
    quint16 slpPort = 0;
    // Registers with an SLP agent at "address:port" (empty: none).
    QString slpRegister;
    // Where the projects live (and "firmware" under it); must exist.
    QString projectsFolder;
    // The pack bundles its library starts with, as a processor ships them;
    // the program's own built-in packs by default, none when empty.
    QString builtinPacksFolder;
    // --help was given: the usage text, printed instead of starting.
    QString helpText;
};

// Reads the options from the program's arguments (the first is the
// program). False with a message when one is unknown or malformed; true with
// helpText set, and nothing else checked, when help was asked for.
bool parseSimulatorOptions(QStringList const& arguments, SimulatorOptions& options, QString& error);
