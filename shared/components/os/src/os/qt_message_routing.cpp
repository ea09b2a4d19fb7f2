/*
 * Formats Qt's critical and fatal messages with their source position and passes them to _gLog,
 * ending the process after a fatal one; Qt calls the handler only once installQtMessageHandler()
 * has run.
 */
#include "qt_message_routing.h"
#include "logging.h"

#include <QMessageLogContext>
#include <QString>

#include <cstdlib>

namespace Logging {

namespace {
constexpr unsigned int kQtMessageLevel = 130;
}

void qtMessageHandler(QtMsgType type, QMessageLogContext const& context, QString const& message)
{
    if (type != QtCriticalMsg && type != QtFatalMsg)
        return;
    // Gives for example "boom(a.cpp:12,f)"; when Qt supplies no context, the null file and
    // function become empty strings.
    QString const text = message + QLatin1Char('(') + QLatin1String(context.file) + QLatin1Char(':')
        + QString::number(context.line) + QLatin1Char(',') + QLatin1String(context.function)
        + QLatin1Char(')');
    if (type == QtCriticalMsg) {
        _gLog(kQtMessageLevel, QLatin1String("QMessage Critical: ") + text);
        return;
    }
    _gLog(kQtMessageLevel, QLatin1String("QMessage Fatal: ") + text);
    std::abort();
}

void installQtMessageHandler()
{
    qInstallMessageHandler(&qtMessageHandler);
}

} // namespace Logging
