#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QSocketNotifier;
class QTimer;
class SimulatedProcessor;

// The simulator's control channel: one command per line on standard input,
// one reply line on standard output for each ("ok", "ok <value>" or
// "error <reason>"). Arguments are separated by spaces; an argument with
// spaces is written in double quotes, with \" and \\ inside. A command may
// start with a tag "#<number> ", which its reply starts with too, so that a
// driver that gave up waiting for one reply can tell it from the next
// command's. "await" answers once an object holds the given value, or at
// its limit; the lines after it wait for that answer, so that every reply
// still comes in the order of the commands. Main thread.
class SimulatorControl : public QObject
{
    Q_OBJECT
public:
    SimulatorControl(SimulatedProcessor& processor, QObject* parent = nullptr);

    // Starts reading standard input; its end ends the program.
    void start();
    // The reply to one command line, without its newline.
    QString execute(QString const& line);

    // Splits a command line; false when a quote is not closed.
    static bool split(QString const& line, QStringList& words);
    // Takes a leading "#<number>" tag off the line and returns it; an empty
    // text, the line unchanged, when it has none.
    static QString takeTag(QString& line);

private slots:
    void readInput();

private:
    // An await not met yet: its tag, the "get" that reads the object, and
    // the reply that get gives once the object holds the awaited value.
    struct Await {
        QString tag;
        QStringList get;
        QString expected;
        int limitMs = 0;
    };

    // Answers the complete lines received so far, in order, until one
    // awaits what has not happened yet.
    void answerLines();
    void reply(QString const& tag, QString const& answer);
    // Starts the await of `words` (after the command): answered at once when
    // malformed or met, else kept with its limit running.
    void startAwait(QString const& tag, QStringList const& words);
    // The kept await, answered when `met` or at its limit; then the lines that waited.
    void checkAwait();
    void endAwait(bool met);

    QString objectCommand(QStringList const& words);
    QString sendCommand(QStringList const& words);
    // Sends the same prompt or alert the given number of times.
    QString floodCommand(QStringList const& words);
    // populate and touch (simulator_bulk_commands.cpp).
    QString bulkCommand(QString const& command, QStringList const& words);
    // Adds the fixtures and groups of "populate" to the open project, inside
    // the caller's edit context; throws what the database throws.
    void populate(unsigned int fixtures, unsigned int groups, unsigned int db);
    // The system operations' commands (simulator_system_commands.cpp); an
    // empty text for any other command.
    QString systemCommand(QString const& command, QStringList const& words);

    SimulatedProcessor& m_processor;
    QSocketNotifier* m_notifier = nullptr;
    QByteArray m_pending;
    std::optional<Await> m_await;
    QTimer* m_awaitLimit = nullptr;
};
