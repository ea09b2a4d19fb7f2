/*
 * Turns the argument list into a filled SimulatorOptions, or into an error text. One function
 * declares the options, parses the list and then checks the values one after another, stopping at
 * the first bad one. Results are written into the caller's struct as the checks go, so after a
 * false return it may be partly filled. Some defaults are read from that same struct before
 * parsing, and port texts go through one shared range check.
 */
#include "simulator_options.h"

#include <appengine/files/file_management.h>

#include <gorvik_core/software_version.h>

#include <QCommandLineParser>
#include <QHostAddress>
#include <QDir>

namespace {

// Accepts a decimal number from 0 to 65535 and leaves port untouched on failure. Empty or negative
// text fails in toUInt.
bool readPort(QString const& text, quint16& port)
{
    bool ok = false;
    uint const value = text.toUInt(&ok);
    // Checked before the narrowing below: 65536 would otherwise wrap to 0, which the callers take
    // as a request for a free port.
    if (!ok || value > 65535)
        return false;
    port = quint16(value);
    return true;
}

} // namespace

bool parseSimulatorOptions(QStringList const& arguments, SimulatorOptions& options, QString& error)
{
    QCommandLineParser parser;
    QCommandLineOption const port(QStringLiteral("port"), QStringLiteral("Main TCP port on 127.0.0.1 (0: a free one)"),
                                  QStringLiteral("port"), QStringLiteral("0"));
    QCommandLineOption const heartbeat(QStringLiteral("heartbeat-port"),
                                       QStringLiteral("Heartbeat port (0: a free one; 'main': hand-over on the main port)"),
                                       QStringLiteral("port"), QStringLiteral("0"));
    QCommandLineOption const heartbeatInterval(
        QStringLiteral("heartbeat-interval"),
        QStringLiteral("Milliseconds between heartbeat requests to a client (0: the product's period)"),
        QStringLiteral("ms"), QStringLiteral("0"));
    // The default is whatever the caller's struct holds now, so an option that is not given writes
    // the same value back further down. The user name and the platform work the same way.
    QCommandLineOption const serial(QStringLiteral("serial"), QStringLiteral("Serial number"), QStringLiteral("text"),
                                    options.serial);
    QCommandLineOption const user(QStringLiteral("user-name"), QStringLiteral("Name the user gave the processor"),
                                  QStringLiteral("text"), options.userName);
    QCommandLineOption const platform(QStringLiteral("platform"), QStringLiteral("Platform code"),
                                      QStringLiteral("code"), QString::number(options.platform));
    // Declared without a default, because an absent version is told from a given one with isSet
    // below.
    QCommandLineOption const version(QStringLiteral("version"), QStringLiteral("Software version"),
                                     QStringLiteral("text"));
    QCommandLineOption const password(QStringLiteral("password"), QStringLiteral("Processor password"),
                                      QStringLiteral("text"));
    QCommandLineOption const projects(QStringLiteral("projects"), QStringLiteral("Projects folder (must exist)"),
                                      QStringLiteral("folder"));
    QCommandLineOption const slpAddress(QStringLiteral("slp-address"),
                                        QStringLiteral("Answer SLP requests on this loopback address"),
                                        QStringLiteral("address"));
    QCommandLineOption const slpPort(QStringLiteral("slp-port"), QStringLiteral("UDP port of the SLP answers (0: a free one)"),
                                     QStringLiteral("port"), QStringLiteral("0"));
    QCommandLineOption const slpRegister(QStringLiteral("slp-register"),
                                         QStringLiteral("Register with the SLP agent at address:port"),
                                         QStringLiteral("address:port"));
    // The default folder is asked for on each call; giving the option an empty value overrides it
    // and leaves the folder empty.
    QCommandLineOption const builtinPacks(
        QStringLiteral("builtin-packs"),
        QStringLiteral("Folder of the fixture pack bundles the library starts with (empty: none)"),
        QStringLiteral("folder"), FileManagement::_builtinPacksPath());
    parser.addOptions({port, heartbeat, heartbeatInterval, serial, user, platform, version, password, projects, slpAddress, slpPort,
                       slpRegister, builtinPacks});
    parser.setApplicationDescription(
        QStringLiteral("A processor of our own on 127.0.0.1: prints \"port <n>\" and \"heartbeat-port <n>\", then takes "
                       "commands on standard input (\"help\" lists them)."));
    QCommandLineOption const help = parser.addHelpOption();
    // parse() only reports a failure, where process() would print and exit by itself; the caller
    // thus decides what to do with the error. The first argument is skipped as the program name.
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    // Comes before the value checks so that help works without the required projects folder. An
    // unknown option beside it still fails in the parse above.
    if (parser.isSet(help)) {
        options.helpText = parser.helpText();
        return true;
    }
    if (!parser.positionalArguments().isEmpty()) {
        error = QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first());
        return false;
    }
    if (!readPort(parser.value(port), options.port)) {
        error = QStringLiteral("Bad port: %1").arg(parser.value(port));
        return false;
    }
    QString const heartbeatText = parser.value(heartbeat);
    // The word is matched exactly, in lower case; any other text has to be a port number. With
    // "main", readPort is not called and heartbeatPort keeps its earlier value.
    options.heartbeatOnMainPort = heartbeatText == QLatin1String("main");
    if (!options.heartbeatOnMainPort && !readPort(heartbeatText, options.heartbeatPort)) {
        error = QStringLiteral("Bad heartbeat port: %1").arg(heartbeatText);
        return false;
    }
    bool intervalOk = false;
    options.heartbeatIntervalMs = parser.value(heartbeatInterval).toInt(&intervalOk);
    // toInt gives 0 for unreadable text, and 0 is a valid interval, so the flag has to be tested
    // as well as the range. The upper bound of 3600000 ms is one hour.
    if (!intervalOk || options.heartbeatIntervalMs < 0 || options.heartbeatIntervalMs > 3600000) {
        error = QStringLiteral("Bad heartbeat interval: %1").arg(parser.value(heartbeatInterval));
        return false;
    }
    options.serial = parser.value(serial);
    options.userName = parser.value(user);
    // The caller's platform has been through text and back here, so a preset outside 0 to 255 is
    // refused even when the option is not given.
    bool ok = false;
    options.platform = parser.value(platform).toInt(&ok);
    if (!ok || options.platform < 0 || options.platform > 255) {
        error = QStringLiteral("Bad platform: %1").arg(parser.value(platform));
        return false;
    }
    // An explicitly empty version stays empty; only a missing option takes the current version.
    options.version = parser.isSet(version) ? parser.value(version)
                                            : SoftwareVersion::currentVersion.toString(false);
    // There is no declared default here, so without the option a password preset by the caller is
    // replaced by an empty one.
    options.password = parser.value(password);
    options.slpAddress = parser.value(slpAddress);
    if (!options.slpAddress.isEmpty() && !QHostAddress(options.slpAddress).isLoopback()) {
        error = QStringLiteral("The SLP address must be a loopback address: %1").arg(options.slpAddress);
        return false;
    }
    if (!readPort(parser.value(slpPort), options.slpPort)) {
        error = QStringLiteral("Bad SLP port: %1").arg(parser.value(slpPort));
        return false;
    }
    options.slpRegister = parser.value(slpRegister);
    if (!options.slpRegister.isEmpty()) {
        int const colon = options.slpRegister.lastIndexOf(QLatin1Char(':'));
        quint16 agentPort = 0;
        // The missing colon is tested first, since the two cuts depend on its position. Port 0 is
        // refused here, unlike for the other ports, because an agent to be contacted needs a real
        // one. agentPort serves only this check; the option keeps the whole text.
        if (colon < 0 || QHostAddress(options.slpRegister.left(colon)).protocol() != QAbstractSocket::IPv4Protocol
            || !readPort(options.slpRegister.mid(colon + 1), agentPort) || agentPort == 0) {
            error = QStringLiteral("Bad SLP agent: %1").arg(options.slpRegister);
            return false;
        }
    }
    options.builtinPacksFolder = parser.value(builtinPacks);
    options.projectsFolder = parser.value(projects);
    // The empty test is needed by itself: QDir takes an empty path as the current folder, which
    // would pass as existing.
    if (options.projectsFolder.isEmpty() || !QDir(options.projectsFolder).exists()) {
        error = QStringLiteral("The projects folder must be given and exist: '%1'").arg(options.projectsFolder);
        return false;
    }
    return true;
}
