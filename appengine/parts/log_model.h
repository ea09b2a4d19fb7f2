#pragma once

class QDateTime;
class QString;

// The user-visible log; it installs itself as the logging callback. The engine holds it through this interface, with only the
// operations the engine and the remote client call; the subsystem that owns it implements it.
class LogModel
{
public:
    virtual ~LogModel() = default;

    // Writes the log as comma-separated text (a row of the column titles,
    // then one row per entry; fields quoted as RFC 4180 asks) to path; false
    // when the file cannot be written.
    virtual bool saveLog(QString const& path) const = 0;

    // Inserts an entry at the top; local is false for a connected processor's messages.
    virtual void prependMessage(unsigned int level, QDateTime const& time, QString const& text, bool local) = 0;

    // Removes every entry that came from a processor.
    virtual void removeRemoteMessages() = 0;
};
