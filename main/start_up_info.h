#pragma once

#include <QtGlobal>

class QMessageLogContext;
class QString;
class QVariant;

// What start-up writes for a crash reporter in another process, and the Qt
// message handler that sends Qt's own critical and fatal messages to the
// log.
namespace StartUpInfo {

// Fills the fields of a crash-information block (1920 bytes) that start-up
// owns: the filled mark, the run mode, the software version and revision,
// the user-visible application name, the program's path and the crash-dump
// folder; the project area is cleared. The processor status area stays zero
// until a status record is kept there.
void fillCrashBlock(void* block, unsigned char runMode, QString const& applicationUserName,
                    QString const& executablePath, QString const& crashDumpFolder);

// Copies the crash preferences into the block: id 7 (crash restart
// time-out) as uint32 at 1912, id 8 (show the crash dialog) as bool at 1916;
// other ids change nothing. True when the id was one of them.
bool applyCrashPreference(void* block, unsigned int id, QVariant const& value);

// "message(file:line,function)" from a Qt message and its context.
QString formatQtMessage(QMessageLogContext const& context, QString const& message);
// Critical and fatal messages are logged at 130 (fatal ones then abort);
// debug, warning and information messages are dropped. Any thread.
void qtMessageHandler(QtMsgType type, QMessageLogContext const& context, QString const& message);

} // namespace StartUpInfo
