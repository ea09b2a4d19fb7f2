#pragma once

#include <QtGlobal>

class QMessageLogContext;
class QString;

namespace Logging {

// Routes Qt's own messages into the log: critical ones at level 130, fatal
// ones at level 130 followed by an abort; debug, info and warnings are dropped.
void qtMessageHandler(QtMsgType type, QMessageLogContext const& context, QString const& message);

void installQtMessageHandler();

} // namespace Logging
