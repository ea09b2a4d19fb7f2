#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;
class SimulatedProcessor;

// The simulator's control channel: one command per line on standard input,
// one reply line on standard output for each ("ok", "ok <value>" or
// "error <reason>"). Arguments are separated by spaces; an argument with
// spaces is written in double quotes, with \" and \\ inside. A command may
// start with a tag "#<number> ", which its reply starts with too, so that a
// driver that gave up waiting for one reply can tell it from the next
// command's. Main thread.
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
    QString objectCommand(QStringList const& words);
    QString sendCommand(QStringList const& words);
    // populate and touch (simulator_bulk_commands.cpp).
    QString bulkCommand(QString const& command, QStringList const& words);
    // The system operations' commands (simulator_system_commands.cpp); an
    // empty text for any other command.
    QString systemCommand(QString const& command, QStringList const& words);

    SimulatedProcessor& m_processor;
    QSocketNotifier* m_notifier = nullptr;
    QByteArray m_pending;
};
