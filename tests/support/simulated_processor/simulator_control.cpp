/*
 * Reads commands from standard input, runs them against the simulated processor and its object
 * databases, and prints the replies. Bytes gather in m_pending; answerLines() cuts off one line at
 * a time, strips the tag and passes the rest to execute(), which picks the branch or helper for
 * the command. An await is the exception: it is kept in m_await and blocks the loop until an edit
 * signal or the timer ends it, after which the loop resumes. Everything runs from Qt's event loop,
 * and start() must come before any await because it creates the timer.
 */
#include "simulator_control.h"

#include "object_hex.h"
#include "simulated_processor.h"

#include <processor_comms/alert_message_packet.h>
#include <processor_comms/colour_profile_packets.h>
#include <processor_comms/file_header_packet.h>
#include <processor_comms/notification_packet.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/project_imported_packet.h>
#include <processor_comms/project_saved_packet.h>
#include <processor_comms/prompt_message_packet.h>
#include <processor_comms/system_packets.h>

#include <halcyte_objects/vocabulary/file_type.h>

#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_base.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <QUuid>

#include <cstdio>
#include <exception>

#include <unistd.h>

namespace {

// The text sits on a single line because a reply ends at its newline. Commands are not parsed from
// it, so a new command needs its own branch as well as an entry here.
QString const helpText = QStringLiteral(
    "commands: status | put <session|project> <array> <id> <hex> | get <session|project> <array> <id> | "
    "await <session|project> <array> <id> <hex> <ms> | "
    "remove <session|project> <array> <id> | heartbeat <on|off> | hold <type|save-as> | release <type|save-as> | "
    "hold-file | release-file | "
    "delay <type> <ms> | new-project <name> | close-project | populate <fixtures> <groups> | "
    "touch <count> <salt> | connect-result <result> [text or hardware status] | "
    "send <prompt <title> <text> | notification <kind> <text> | alert <title> <text> | take-control <reason> | "
    "cancel-take-control | disconnect | file <type> <size> [metadata] | file-header <type> <size> [metadata] | pending | sync-status | "
    "saved <result> <name> | imported <result> <name> | profile-added <0|1>> | "
    "flood <count> <prompt|alert|saved|imported|profile-added|sync-status> <arguments of send> | reboot-answer <result|none> | received <type> | drop | "
    "restart <ms> | sha256 <file name> | log <level> <text> | file-mode <whole | stall <bytes> | stop <bytes>> | "
    "resume | status-name <text> | sent-sha256 | prompt-answers | "
    "library <normal|completion-first|silent|slow <steps>> [interval ms] | library-seed <bundle path> | "
    "maintenance-result <n> | firmware-restart <ms> | reboot-time <ms> | ivra-data <text> | panels | panels-clear | "
    "adjacency-timing <steps> <ms|manual> | adjacency-step | adjacency | ivra-records | ivra-records-clear | "
    "firmware-version <file> | going-down | quit");

// Reads an unsigned number no larger than `limit`. On failure `value` keeps what it held, so
// callers can preset a default. The limit also protects the narrowing casts that callers make
// afterwards: 255 fits a quint8, 0xFFFF a quint16 and 600000 an int.
bool toNumber(QString const& text, quint32 limit, quint32& value)
{
    bool ok = false;
    // Base 0 goes by the prefix: "16" and "0x10" both give 16, while a leading zero means octal,
    // so "010" gives 8. Reading 64 bits first lets a value above 32 bits be refused by the limit
    // rather than wrap.
    qulonglong const read = text.toULongLong(&ok, 0);
    if (!ok || read > limit)
        return false;
    value = quint32(read);
    return true;
}

QString error(QString const& text)
{
    return QStringLiteral("error ") + text;
}

} // namespace

// Keeps a reference to the processor, which must therefore outlive this object. No input is read
// before start().
SimulatorControl::SimulatorControl(SimulatedProcessor& processor, QObject* parent)
    : QObject(parent)
    , m_processor(processor)
{
}

// Creates the notifier and the timer as children of this object, so Qt deletes them with it. The
// timer runs only while an await is kept, and clientEdited is what makes a kept await look at its
// object again.
void SimulatorControl::start()
{
    m_notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SimulatorControl::readInput);
    m_awaitLimit = new QTimer(this);
    m_awaitLimit->setSingleShot(true);
    connect(m_awaitLimit, &QTimer::timeout, this, [this] { endAwait(false); });
    connect(&m_processor, &SimulatedProcessor::clientEdited, this, &SimulatorControl::checkAwait);
}

// Takes at most one buffer per activation. If more is waiting, the descriptor stays readable and
// the notifier fires again, so no inner loop is needed and the event loop is not held up.
void SimulatorControl::readInput()
{
    char buffer[4096];
    ssize_t const count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count <= 0) {
        // A descriptor at its end stays readable, so the notifier would keep firing until the
        // event loop has stopped.
        m_notifier->setEnabled(false);
        QCoreApplication::quit();
        return;
    }
    // Input is kept as bytes, not text: a read may end in the middle of a UTF-8 character, and
    // decoding waits until the whole line is there.
    m_pending.append(buffer, int(count));
    answerLines();
}

// Runs after new input and again after an await ends. An incomplete last line stays in m_pending
// until its newline arrives.
void SimulatorControl::answerLines()
{
    int end = 0;
    // A kept await stops the loop, leaving later lines untouched in m_pending. A command on this
    // channel therefore cannot meet an await that came before it; only a client's edit can.
    while (!m_await && (end = m_pending.indexOf('\n')) >= 0) {
        QString line = QString::fromUtf8(m_pending.left(end)).trimmed();
        m_pending.remove(0, end + 1);
        // The tag comes off before the line is tested, so a line holding nothing but a tag counts
        // as empty and gets no reply.
        QString const tag = takeTag(line);
        if (line.isEmpty())
            continue;
        QStringList words;
        // An await is caught here because execute() has to return its reply at once. A line with
        // an unclosed quote fails this split and goes on to execute(), which splits it again and
        // reports the error.
        if (split(line, words) && words.value(0) == QLatin1String("await")) {
            startAwait(tag, words.mid(1));
            continue;
        }
        reply(tag, execute(line));
        // The reply is already flushed when the program is told to quit. Returning leaves any
        // lines after "quit" unanswered.
        if (line == QLatin1String("quit")) {
            QCoreApplication::quit();
            return;
        }
    }
}

// With the tag "#7" the answer "ok" becomes "#7 ok"; without a tag it is printed as it is.
void SimulatorControl::reply(QString const& tag, QString const& answer)
{
    QString const line = tag.isEmpty() ? answer : tag + QLatin1Char(' ') + answer;
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    // Standard output to a pipe is buffered in blocks, so without the flush a driver would wait
    // for a reply still held in this process.
    std::fflush(stdout);
}

void SimulatorControl::startAwait(QString const& tag, QStringList const& words)
{
    quint32 limit = 0;
    // The words exclude "await" itself: "session 3 12 0aff 5000" makes five. The limit may be at
    // most 600000 ms, ten minutes.
    if (words.size() != 5 || !toNumber(words[4], 600000, limit)) {
        reply(tag, error(QStringLiteral("usage: await <session|project> <array> <id> <hex> <ms>")));
        return;
    }
    Await await;
    await.tag = tag;
    // For the words above this builds "get session 3 12", so an await reads its object through the
    // same path as a get command.
    await.get = QStringList{QStringLiteral("get")} + words.mid(0, 3);
    // The comparison is made on reply text, here "ok 0aff". The hex must be spelled exactly as get
    // prints it, letter case included, or the await runs to its limit.
    await.expected = QStringLiteral("ok ") + words[3];
    await.limitMs = int(limit);
    QString const now = objectCommand(await.get);
    // A missing object may still be added, so "no object ..." is worth waiting for. Other errors,
    // such as a bad number or a database that is not open, are answered at once.
    if (now.startsWith(QLatin1String("error ")) && !now.startsWith(QLatin1String("error no object"))) {
        reply(tag, now);
        return;
    }
    if (now == await.expected) {
        reply(tag, QStringLiteral("ok"));
        return;
    }
    // Stored only when the wait really begins, so a set m_await means that the timer has been
    // started and that one reply is still owed.
    m_await = await;
    m_awaitLimit->start(await.limitMs);
}

// Runs on every clientEdited signal and does nothing without a kept await. An error reply merely
// differs from the expected text, so if the database closes during the wait, the await goes on
// until its limit.
void SimulatorControl::checkAwait()
{
    if (m_await && objectCommand(m_await->get) == m_await->expected)
        endAwait(true);
}

// Order matters here: the reply needs the tag and limit held in m_await, so it is sent before the
// reset, and the reset must precede answerLines(), whose loop does not run while m_await is set.
void SimulatorControl::endAwait(bool met)
{
    if (!m_await)
        return;
    m_awaitLimit->stop();
    reply(m_await->tag,
          met ? QStringLiteral("ok") : error(QStringLiteral("not reached within %1 ms").arg(m_await->limitMs)));
    m_await.reset();
    answerLines();
}

// For "#12 get session 3 1" it returns "#12", with the hash sign, and leaves "get session 3 1" in
// the line. "#abc" is not a number, so it stays in the line and is treated as a command.
QString SimulatorControl::takeTag(QString& line)
{
    if (!line.startsWith(QLatin1Char('#')))
        return QString();
    int const space = line.indexOf(QLatin1Char(' '));
    QString const tag = space < 0 ? line : line.left(space);
    bool number = false;
    tag.mid(1).toULongLong(&number);
    if (!number)
        return QString();
    line = space < 0 ? QString() : line.mid(space + 1).trimmed();
    return tag;
}

// One pass with two flags: `quoted` is true between quotes, `inWord` once a word has begun. Quotes
// may open within a word, so ab"c d"e becomes the single word "abc de". When false is returned,
// `words` may already hold the words finished before the open quote.
bool SimulatorControl::split(QString const& line, QStringList& words)
{
    words.clear();
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        QChar const c = line[i];
        if (quoted) {
            // Inside quotes a backslash takes the next character literally, whichever it is, so \n
            // gives the letter n. Outside quotes a backslash is an ordinary character.
            if (c == QLatin1Char('\\') && i + 1 < line.size()) {
                word += line[++i];
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            // Set here so that "" counts as a word: the line log 1 "" gives three words, the last
            // one empty. Testing `word` for emptiness instead would lose that argument.
            inWord = true;
        } else if (c.isSpace()) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted)
        return false;
    if (inWord)
        words << word;
    return true;
}

// Expects the line without its tag. Each branch checks its argument count before it reads words[0]
// or words[1], and a usage error leaves the processor untouched. `number` is scratch space shared
// by the branches.
QString SimulatorControl::execute(QString const& line)
{
    QStringList words;
    if (!split(line, words))
        return error(QStringLiteral("unclosed quote"));
    if (words.isEmpty())
        return error(QStringLiteral("empty command"));
    QString const command = words.takeFirst();
    quint32 number = 0;
    // Only the answer is given here; answerLines() ends the program once the reply is out.
    if (command == QLatin1String("quit"))
        return QStringLiteral("ok");
    if (command == QLatin1String("help"))
        return QStringLiteral("ok ") + helpText;
    if (command == QLatin1String("status"))
        return QStringLiteral("ok ") + m_processor.describe();
    if (command == QLatin1String("profile-uploads"))
        return QStringLiteral("ok ") + m_processor.profileUploads().join(QLatin1Char(' '));
    // The command goes back to the front because objectCommand() expects it as its first word.
    if (command == QLatin1String("put") || command == QLatin1String("get") || command == QLatin1String("remove"))
        return objectCommand(QStringList{command} + words);
    if (command == QLatin1String("send"))
        return sendCommand(words);
    if (command == QLatin1String("flood"))
        return floodCommand(words);
    if (command == QLatin1String("populate") || command == QLatin1String("touch"))
        return bulkCommand(command, words);
    if (command == QLatin1String("new-project") || command == QLatin1String("close-project")) {
        bool const create = command == QLatin1String("new-project");
        if (words.size() != (create ? 1 : 0))
            return error(create ? QStringLiteral("usage: new-project <name>") : QStringLiteral("usage: close-project"));
        QString reason;
        bool const done = create ? m_processor.createProjectHere(words[0], reason) : m_processor.closeProjectHere(reason);
        return done ? QStringLiteral("ok") : error(reason);
    }
    if (command == QLatin1String("heartbeat")) {
        if (words.size() != 1 || (words[0] != QLatin1String("on") && words[0] != QLatin1String("off")))
            return error(QStringLiteral("usage: heartbeat <on|off>"));
        // The setter takes silence, not the heartbeat, so "off" passes true.
        m_processor.setHeartbeatSilent(words[0] == QLatin1String("off"));
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("hold-file") || command == QLatin1String("release-file")) {
        if (!words.isEmpty())
            return error(QStringLiteral("usage: %1").arg(command));
        if (command == QLatin1String("hold-file")) {
            m_processor.holdNextFile();
            return QStringLiteral("ok");
        }
        return m_processor.releaseFile() ? QStringLiteral("ok") : error(QStringLiteral("no file is held"));
    }
    if (command == QLatin1String("hold") || command == QLatin1String("release")) {
        // "save-as" names the answer to a save as (PROJECT_SAVED): the
        // processor saves at once, its answer waits.
        if (words.size() == 1 && words[0] == QLatin1String("save-as"))
            number = ProjectSavedPacket::TypeCode;
        else if (words.size() != 1 || !toNumber(words[0], 0xFFFF, number))
            return error(QStringLiteral("usage: %1 <packet type|save-as>").arg(command));
        if (command == QLatin1String("hold"))
            m_processor.holdReplies(quint16(number));
        else
            m_processor.releaseReplies(quint16(number));
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("delay")) {
        quint32 ms = 0;
        if (words.size() != 2 || !toNumber(words[0], 0xFFFF, number) || !toNumber(words[1], 600000, ms))
            return error(QStringLiteral("usage: delay <packet type> <milliseconds>"));
        m_processor.delayReplies(quint16(number), int(ms));
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("connect-result")) {
        if (words.isEmpty() || words.size() > 2 || !toNumber(words[0], 255, number))
            return error(QStringLiteral("usage: connect-result <result> [text or hardware status]"));
        quint32 status = 0;
        QString const extra = words.value(1);
        // Result 4 takes its extra argument as a number and other results take it as text.
        // "connect-result 4 0x10" passes an empty text and status 16; "connect-result 2 busy"
        // passes the text "busy" and status 0.
        if (number == 4 && !extra.isEmpty() && !toNumber(extra, 0xFFFFFFFFu, status))
            return error(QStringLiteral("the hardware status must be a number"));
        m_processor.setNextConnectResult(quint8(number), number == 4 ? QString() : extra, status);
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("received")) {
        if (words.size() != 1 || !toNumber(words[0], 0xFFFF, number))
            return error(QStringLiteral("usage: received <type>"));
        return QStringLiteral("ok %1").arg(m_processor.receivedCount(quint16(number)));
    }
    if (command == QLatin1String("drop")) {
        m_processor.dropConnections();
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("restart")) {
        if (words.size() != 1 || !toNumber(words[0], 600000, number))
            return error(QStringLiteral("usage: restart <milliseconds>"));
        m_processor.restart(int(number));
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("sha256")) {
        if (words.size() != 1)
            return error(QStringLiteral("usage: sha256 <file name>"));
        QByteArray const hash = m_processor.receivedFileHash(words[0]);
        if (hash.isEmpty())
            return error(QStringLiteral("no file %1 was received").arg(words[0]));
        return QStringLiteral("ok ") + QString::fromLatin1(hash.toHex());
    }
    if (command == QLatin1String("file-mode")) {
        bool const whole = words.size() == 1 && words[0] == QLatin1String("whole");
        bool const stall = words.size() == 2 && words[0] == QLatin1String("stall");
        bool const stop = words.size() == 2 && words[0] == QLatin1String("stop");
        // The number is read only for stall and stop, whose size test guarantees that words[1]
        // exists. "file-mode stall 4096" passes 4096, and "whole" passes 0.
        if (!(whole || ((stall || stop) && toNumber(words[1], 0xFFFFFFFFu, number))))
            return error(QStringLiteral("usage: file-mode <whole | stall <bytes> | stop <bytes>>"));
        m_processor.setNextFileMode(whole   ? SimulatedProcessor::FileSendMode::Whole
                                    : stall ? SimulatedProcessor::FileSendMode::Stall
                                            : SimulatedProcessor::FileSendMode::Stop,
                                    whole ? 0 : number);
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("reboot-answer")) {
        if (words.size() == 1 && words[0] == QLatin1String("none")) {
            // An empty optional keeps "none" apart from the numbers 0 to 255, so 0 remains a
            // result that can be set.
            m_processor.setRebootAnswer(std::nullopt);
            return QStringLiteral("ok");
        }
        if (words.size() != 1 || !toNumber(words[0], 255, number))
            return error(QStringLiteral("usage: reboot-answer <result|none>"));
        m_processor.setRebootAnswer(quint8(number));
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("library")) {
        using Behaviour = SimulatedProcessor::LibraryBehaviour;
        quint32 steps = 0;
        quint32 interval = 50;
        // Holds what follows the kind; "slow" takes its step count off the front, so that only the
        // interval may remain. "library slow 5 100" gives 5 steps and 100 ms, and "library slow 5"
        // keeps the default of 50 ms.
        QStringList rest = words.mid(1);
        Behaviour behaviour = Behaviour::Normal;
        QString const kind = words.value(0);
        if (kind == QLatin1String("completion-first"))
            behaviour = Behaviour::CompletionFirst;
        else if (kind == QLatin1String("silent"))
            behaviour = Behaviour::Silent;
        else if (kind == QLatin1String("slow") && !rest.isEmpty() && toNumber(rest.takeFirst(), 1000, steps))
            behaviour = Behaviour::Slow;
        else if (kind != QLatin1String("normal"))
            return error(QStringLiteral("usage: library <normal|completion-first|silent|slow <steps>> [interval ms]"));
        if (rest.size() > 1 || (rest.size() == 1 && !toNumber(rest[0], 600000, interval)))
            return error(QStringLiteral("usage: library <normal|completion-first|silent|slow <steps>> [interval ms]"));
        m_processor.setLibraryBehaviour(behaviour, int(steps), int(interval));
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("library-seed")) {
        if (words.size() != 1)
            return error(QStringLiteral("usage: library-seed <bundle path>"));
        QString reason;
        if (!m_processor.seedFixturePack(words[0], reason))
            return error(reason);
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("resume")) {
        if (!m_processor.resumeFile())
            return error(QStringLiteral("no file stalls"));
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("status-name")) {
        if (words.size() != 1)
            return error(QStringLiteral("usage: status-name <text>"));
        m_processor.setStatusArchiveName(words[0].toUtf8());
        return QStringLiteral("ok");
    }
    if (command == QLatin1String("sent-sha256")) {
        if (m_processor.sentFileHash().isEmpty())
            return error(QStringLiteral("no file was sent whole"));
        return QStringLiteral("ok ") + QString::fromLatin1(m_processor.sentFileHash().toHex());
    }
    if (command == QLatin1String("prompt-answers")) {
        QStringList answers;
        for (quint32 const answer : m_processor.promptAnswers())
            answers << QString::number(answer);
        return answers.isEmpty() ? QStringLiteral("ok") : QStringLiteral("ok ") + answers.join(QLatin1Char(' '));
    }
    if (command == QLatin1String("log")) {
        if (words.size() != 2 || !toNumber(words[0], 0xFFFFFFFFu, number))
            return error(QStringLiteral("usage: log <level> <text>"));
        m_processor.log(number, words[1]);
        return QStringLiteral("ok");
    }
    // Asked last, so a name handled above never gets there. An empty text means that the command
    // is not one of its own either.
    QString const system = systemCommand(command, words);
    if (!system.isEmpty())
        return system;
    return error(QStringLiteral("unknown command %1 (try help)").arg(command));
}

// Handles put, get and remove, with the command in words[0], which must be present. Also called
// for each check of an await, so a get must change nothing.
QString SimulatorControl::objectCommand(QStringList const& words)
{
    QString const& command = words[0];
    bool const put = command == QLatin1String("put");
    quint32 array = 0;
    quint32 id = 0;
    // The upper limit keeps 0xFFFFFFFF from being used as an array or id. For the database below,
    // that same value means that none is open.
    if (words.size() != (put ? 5 : 4) || !toNumber(words[2], 0xFFFFFFFEu, array)
        || !toNumber(words[3], 0xFFFFFFFEu, id))
        return error(QStringLiteral("usage: %1 <session|project> <array> <id>%2")
                         .arg(command, put ? QStringLiteral(" <hex>") : QString()));
    unsigned int db = 0xFFFFFFFFu;
    if (words[1] == QLatin1String("session"))
        db = m_processor.sessionDatabase();
    else if (words[1] == QLatin1String("project"))
        db = m_processor.projectDatabase();
    else
        return error(QStringLiteral("the database is session or project"));
    if (db == 0xFFFFFFFFu)
        return error(QStringLiteral("no %1 database is open").arg(words[1]));
    try {
        Archive::ConstObjectPtr<Archive::ObjectBase> const existing = Archive::get(array, id, db);
        if (command == QLatin1String("get")) {
            if (!existing)
                return error(QStringLiteral("no object %1 in array %2").arg(id).arg(array));
            return QStringLiteral("ok ") + QString::fromLatin1(ObjectHex::toHex(existing.get()));
        }
        // Stays null for remove. After the checks below there is an existing object, a new one or
        // both, so exactly one of the three edits runs: both replace, existing alone removes, new
        // alone adds. Hex that cannot be read returns before any edit begins.
        std::unique_ptr<Archive::ObjectBase> object;
        if (put) {
            QString reason;
            object = ObjectHex::fromHex(words[4].toLatin1(), reason);
            if (!object)
                return error(reason);
        } else if (!existing) {
            return error(QStringLiteral("no object %1 in array %2").arg(id).arg(array));
        }
        if (existing && object) {
            // A stored object changes in place, as the processor's own live
            // objects do: peers see one change from the old to the new object.
            Archive::EditContext context(false, db);
            // The new object is passed with the sequence number of the one it replaces. release()
            // gives up the unique_ptr's ownership, so the object is not deleted a second time when
            // this function returns.
            Archive::replaceObject(array, id, existing.getSequenceNum(),
                                   Archive::ConstObjectPtr<Archive::ObjectBase>(
                                       Archive::ObjectPtr<Archive::ObjectBase>(object.release())),
                                   db);
            context.commit();
            return QStringLiteral("ok");
        }
        if (existing) {
            Archive::EditContext context(false, db);
            Archive::removeObject(array, existing, db);
            context.commit();
        }
        if (object) {
            Archive::EditContext context(false, db);
            unsigned int newId = id;
            Archive::addObject(array, newId, Archive::ObjectPtr<Archive::ObjectBase>(object.release()), db);
            context.commit();
        }
        return QStringLiteral("ok");
    } catch (std::exception const& e) {
        // An exception from the archive becomes an error reply and the simulator keeps running.
        // simplified() turns line breaks in the message into spaces, which keeps the reply on one
        // line.
        return error(QString::fromLocal8Bit(e.what()).simplified());
    }
}

// "flood 3 alert Title Text" runs "send alert Title Text" three times, building a new packet for
// each. Only the listed kinds may be repeated.
QString SimulatorControl::floodCommand(QStringList const& words)
{
    quint32 count = 0;
    QString const kind = words.value(1);
    static QStringList const kinds{QStringLiteral("prompt"),   QStringLiteral("alert"),
                                   QStringLiteral("saved"),    QStringLiteral("imported"),
                                   QStringLiteral("profile-added"), QStringLiteral("sync-status")};
    if (words.size() < 2 || !toNumber(words[0], 100000, count) || !kinds.contains(kind))
        return error(QStringLiteral(
            "usage: flood <count> <prompt|alert|saved|imported|profile-added|sync-status> <arguments of send>"));
    // Back to back, as a processor gone wrong would send them.
    for (quint32 i = 0; i < count; ++i) {
        QString const sent = sendCommand(words.mid(1));
        // Stops at the first failure and returns its error; packets sent before it stay sent. With
        // a count of 0 the loop never runs, so the arguments are not checked and the answer is
        // "ok".
        if (sent != QLatin1String("ok"))
            return sent;
    }
    return QStringLiteral("ok");
}

// Most kinds build a packet that is sent at the end; sync-status and file call the processor
// directly and return. Each condition tests the word count before it parses a number, and a known
// kind with wrong arguments falls through to the usage error.
QString SimulatorControl::sendCommand(QStringList const& words)
{
    QString const kind = words.value(0);
    quint32 number = 0;
    std::unique_ptr<ProcessorCommsPacket> packet;
    if (kind == QLatin1String("prompt") && words.size() == 3) {
        auto prompt = std::make_unique<PromptMessagePacket>();
        prompt->title = words[1];
        prompt->text = words[2];
        packet = std::move(prompt);
    } else if (kind == QLatin1String("alert") && words.size() == 3) {
        auto alert = std::make_unique<AlertMessagePacket>();
        alert->title = words[1];
        alert->text = words[2];
        packet = std::move(alert);
    } else if (kind == QLatin1String("notification") && words.size() == 3 && toNumber(words[1], 0x7FFFFFFF, number)) {
        auto notification = std::make_unique<NotificationPacket>();
        // A new id for each packet, so sending the same text twice gives two distinct
        // notifications.
        notification->id = QUuid::createUuid();
        notification->kind = qint32(number);
        notification->text = words[2];
        packet = std::move(notification);
    } else if (kind == QLatin1String("take-control") && words.size() == 2 && toNumber(words[1], 255, number)) {
        packet = std::make_unique<RemoteTakeControlRequestPacket>(quint8(number));
    } else if (kind == QLatin1String("cancel-take-control") && words.size() == 1) {
        packet = std::make_unique<CancelRemoteTakeControlPacket>();
    } else if (kind == QLatin1String("disconnect") && words.size() == 1) {
        packet = std::make_unique<DisconnectPacket>();
    } else if (kind == QLatin1String("pending") && words.size() == 1) {
        packet = std::make_unique<FilePendingPacket>();
    } else if (kind == QLatin1String("saved") && words.size() == 3 && toNumber(words[1], 255, number)) {
        // Answers nobody asked for, as a processor gone wrong would send them.
        auto saved = std::make_unique<ProjectSavedPacket>();
        saved->result = quint8(number);
        saved->name = words[2];
        saved->uniqueId = QUuid::createUuid();
        packet = std::move(saved);
    } else if (kind == QLatin1String("imported") && words.size() == 3 && toNumber(words[1], 255, number)) {
        auto imported = std::make_unique<ProjectImportedPacket>();
        imported->result = quint8(number);
        imported->name = words[2];
        packet = std::move(imported);
    } else if (kind == QLatin1String("profile-added") && words.size() == 2 && toNumber(words[1], 1, number)) {
        // The limit of 1 in the condition admits just 0 and 1, which become false and true.
        packet = std::make_unique<SolvenorProfileAddResponsePacket>(number != 0);
    } else if (kind == QLatin1String("sync-status") && words.size() == 1) {
        if (!m_processor.sendLoneSyncStatusRequest())
            return error(QStringLiteral("no client is connected or no project is open"));
        return QStringLiteral("ok");
    } else if (kind == QLatin1String("file") && (words.size() == 3 || words.size() == 4) && toNumber(words[1], 255, number)) {
        quint32 size = 0;
        // A generated file may have at most 0x7FFFFFFF bytes, while file-header below accepts
        // sizes up to 0xFFFFFFFF.
        if (!toNumber(words[2], 0x7FFFFFFF, size))
            return error(QStringLiteral("the size must be a number"));
        // value(3) is empty when the metadata was left out, so the argument can be optional
        // without a test of its own.
        if (!m_processor.sendGeneratedFile(FileType(number), size, words.value(3).toUtf8()))
            return error(QStringLiteral("no client is connected"));
        return QStringLiteral("ok");
    } else if (kind == QLatin1String("file-header") && (words.size() == 3 || words.size() == 4)
               && toNumber(words[1], 255, number)) {
        // A header whose chunks never come: what a client does with the
        // announced size alone.
        auto header = std::make_unique<FileHeaderPacket>();
        header->fileType = quint8(number);
        header->name = QStringLiteral("announced.%1").arg(Halcyte::fileSuffix(FileType(number)));
        // Parsed straight into the header. If it fails, the half-filled packet is dropped by its
        // unique_ptr and nothing is sent.
        if (!toNumber(words[2], 0xFFFFFFFF, header->size))
            return error(QStringLiteral("the size must be a number"));
        header->metadata = words.value(3).toUtf8();
        packet = std::move(header);
    } else {
        return error(QStringLiteral("usage: send <prompt <title> <text> | notification <kind> <text> | alert "
                                    "<title> <text> | take-control <reason> | cancel-take-control | disconnect | file <type> <size> "
                                    "[metadata] | file-header <type> <size> [metadata] | pending | sync-status | "
                                    "saved <result> <name> | imported <result> <name> | profile-added <0|1>>"));
    }
    // `packet` is set here, since the branches that build none have returned. "ok" means that the
    // processor accepted the packet for its peer, not that the client has acted on it.
    if (!m_processor.sendToPeer(*packet))
        return error(QStringLiteral("no client is connected"));
    return QStringLiteral("ok");
}
