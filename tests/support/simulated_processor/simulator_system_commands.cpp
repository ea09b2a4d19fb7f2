/*
 * Answers one group of the simulator's text commands by comparing the command name with each known
 * one in turn and calling the simulated processor. Arguments are checked before the processor is
 * touched, so a usage error changes nothing. Replies start with "ok" or "error", and readings
 * follow the "ok" on the same line.
 */
#include "simulator_control.h"

#include "simulated_processor.h"

// The system operations' knobs and readings: "maintenance-result <n>" (the
// answer to factory resets and formats), "firmware-restart <ms>", "reboot-time <ms>", "ivra-data
// <text>", "panels" (what the panels were sent), "panels-clear",
// "firmware-version <file>" (the version an image names), "going-down", and the
// on-screen adjustment's "adjacency-timing <steps> <ms|manual>", "adjacency-step",
// "adjacency", "ivra-records" and "ivra-records-clear".
// An empty text for a command that is none of these.
QString SimulatorControl::systemCommand(QString const& command, QStringList const& words)
{
    // Shared by the numeric conversions below; it stays false until one of them succeeds.
    bool ok = false;
    if (command == QLatin1String("maintenance-result")) {
        // The words are the arguments without the command name. value(0) yields an empty string
        // when there is none, so converting before the count is checked is harmless: the
        // conversion just fails.
        uint const result = words.value(0).toUInt(&ok);
        // The limit keeps the cast to quint8 lossless; 256 would otherwise arrive as 0.
        if (words.size() != 1 || !ok || result > 255)
            return QStringLiteral("error usage: maintenance-result <result>");
        m_processor.setMaintenanceResult(quint8(result));
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("firmware-restart")) {
        int const ms = words.value(0).toInt(&ok);
        if (words.size() != 1 || !ok || ms < 0)
            return QStringLiteral("error usage: firmware-restart <ms>");
        m_processor.setFirmwareRestartDelay(ms);
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("reboot-time")) {
        int const ms = words.value(0).toInt(&ok);
        if (words.size() != 1 || !ok || ms < 0)
            return QStringLiteral("error usage: reboot-time <ms>");
        m_processor.setRebootTime(ms);
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("ivra-data")) {
        if (words.size() != 1)
            return QStringLiteral("error usage: ivra-data <text>");
        // Plain indexing is allowed here because the count was checked just above.
        m_processor.setIvraData(words[0].toUtf8());
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("panels"))
        return QStringLiteral("ok ") + m_processor.describePanels();
    if (command == QLatin1String("panels-clear")) {
        m_processor.clearPanels();
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("firmware-version")) {
        if (words.size() != 1)
            return QStringLiteral("error usage: firmware-version <file>");
        // A static query on the named file, which leaves the running processor's state as it is.
        // An empty optional becomes the error reply.
        std::optional<QString> const version = SimulatedProcessor::firmwareVersion(words[0]);
        return version ? QStringLiteral("ok ") + *version : QStringLiteral("error not a firmware image");
    }
    if (command == QLatin1String("adjacency-timing")) {
        // The steps need a flag of their own, since the second conversion reports through ok and
        // would hide a failure of the first.
        bool okSteps = false;
        int const steps = words.value(0).toInt(&okSteps);
        // "manual" becomes -1 without any conversion, so ok is still false then; the check below
        // therefore looks at ok only when ms is not -1. "10 250" gives steps 10 and ms 250, while
        // "10 manual" gives 10 and -1.
        int const ms = words.value(1) == QLatin1String("manual") ? -1 : words.value(1).toInt(&ok);
        if (words.size() != 2 || !okSteps || steps < 1 || steps > 1000 || (ms != -1 && (!ok || ms < 0)))
            return QStringLiteral("error usage: adjacency-timing <steps> <ms|manual>");
        m_processor.setAdjacencyTiming(steps, ms);
        return QStringLiteral("ok");
    }
    // This both acts and reports: the step is attempted, and its result selects the reply.
    if (command == QLatin1String("adjacency-step"))
        return m_processor.stepAdjacency() ? QStringLiteral("ok") : QStringLiteral("error no adjacency calculation runs");
    if (command == QLatin1String("adjacency"))
        return QStringLiteral("ok ") + m_processor.describeAdjacency();
    // With no records the reply is a bare "ok", without the trailing space that joining an empty
    // list would leave.
    if (command == QLatin1String("ivra-records"))
        return m_processor.ivraRecords().isEmpty()
                   ? QStringLiteral("ok")
                   : QStringLiteral("ok ") + m_processor.ivraRecords().join(QLatin1Char(' '));
    if (command == QLatin1String("ivra-records-clear")) {
        m_processor.clearIvraRecords();
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("going-down"))
        return QStringLiteral("ok %1").arg(m_processor.goingDown() ? 1 : 0);
    // Unambiguous as "not handled here", because each branch above returns a text that is not
    // empty.
    return QString();
}
