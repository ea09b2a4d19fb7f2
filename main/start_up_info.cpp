/*
 * Writes start-up facts and crash preferences into a memory block the caller owns, and turns Qt's
 * messages into log lines. The block functions keep nothing between calls: each wraps the raw
 * pointer in a short-lived CrashInfoBlock and writes through that.
 */
#include "start_up_info.h"

#include <gorvik_core/crash_info_block.h>
#include <gorvik_core/software_version.h>
#include <os/logging.h>

#include <QString>
#include <QUuid>
#include <QVariant>

#include <cstdlib>

namespace StartUpInfo {

void fillCrashBlock(void* block, unsigned char runMode, QString const& applicationUserName,
                    QString const& executablePath, QString const& crashDumpFolder)
{
    CrashInfoBlock info(block);
    info.setFilled();
    info.setRunMode(static_cast<CrashInfoBlock::RunMode>(runMode));
    info.setVersion(SoftwareVersion::currentVersion);
    info.setBuildRevision(SoftwareVersion::getBuildRevision());
    info.setApplicationName(applicationUserName);
    info.setExecutablePath(executablePath);
    info.setCrashDumpFolder(crashDumpFolder);
    info.setProject(QString(), QString(), QUuid());
}

bool applyCrashPreference(void* block, unsigned int id, QVariant const& value)
{
    CrashInfoBlock info(block);
    switch (id) {
    case 7:
        // A value that does not convert to a number is stored as 0, and the function still returns
        // true, which speaks for the id alone.
        info.setCrashRestartTimeout(value.toUInt());
        return true;
    case 8:
        info.setShowCrashDialog(value.toBool());
        return true;
    default:
        return false;
    }
}

QString formatQtMessage(QMessageLogContext const& context, QString const& message)
{
    return message + QLatin1Char('(') + QString::fromUtf8(context.file ? context.file : "") + QLatin1Char(':')
           + QString::number(context.line) + QLatin1Char(',')
           + QString::fromUtf8(context.function ? context.function : "") + QLatin1Char(')');
}

void qtMessageHandler(QtMsgType type, QMessageLogContext const& context, QString const& message)
{
    switch (type) {
    case QtCriticalMsg:
        Logging::_gLog(130, QStringLiteral("QMessage Critical: ") + formatQtMessage(context, message));
        break;
    case QtFatalMsg:
        Logging::_gLog(130, QStringLiteral("QMessage Fatal: ") + formatQtMessage(context, message));
        // The log call has to come first, since abort does not return and runs no destructors or
        // exit handlers.
        std::abort();
    default:
        break;
    }
}

} // namespace StartUpInfo
