#pragma once

#include <QFuture>
#include <QUuid>

#include <chrono>
#include <memory>
#include <optional>

class SessionArchiveInternals;

// The mirror of a connected processor's session database, as the
// application engine owns it for the length of one processor session: made
// when the processor announces its session data, attached to replication,
// pulled once and dropped when the connection ends. GUI thread only, except
// the pull's future. The operations are virtual so that the engine's tests
// can stand in for it.
class HalcyteSessionDatabase
{
public:
    // Throws the object database's error when a session database exists already.
    explicit HalcyteSessionDatabase(std::optional<QUuid> uuid = std::nullopt);
    virtual ~HalcyteSessionDatabase();
    HalcyteSessionDatabase(HalcyteSessionDatabase const&) = delete;
    HalcyteSessionDatabase& operator=(HalcyteSessionDatabase const&) = delete;

    virtual void enableRemoteSync();
    virtual void disableRemoteSync();
    // 0 once the mirror is in step with the processor; any other value is a
    // failed synchronisation. Read the result through pullResult.
    virtual QFuture<int> pullRemoteData();
    // Waits for a pull's future and returns its result; rethrows what the
    // pull threw. Any thread. The pull's thread hands its result over inside
    // Qt's future, where ThreadSanitizer cannot see it: reading it here marks
    // that hand-over, which reading the future directly would not.
    static int pullResult(QFuture<int> const& pull);
    // How long the pull's synchronisation step may wait for the processor
    // (10000 ms unless set).
    void setSyncTimeout(std::chrono::milliseconds timeout);
    QUuid getUniqueIdentifier() const;
    // The id under which the object database holds it in this process.
    unsigned int databaseId() const;

private:
    std::unique_ptr<SessionArchiveInternals> m_internals;
};
