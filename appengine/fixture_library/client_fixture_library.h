#pragma once

#include <appengine/parts/client_fixture_library_link.h>

#include <fixture_library/fixture_library.h>

#include <QEventLoop>
#include <QTimer>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class MessageHandler;
class ProcessorCommsPacket;
class SessionFixtureLibraryData;

namespace Archive {
template <typename T>
struct ArrayChange;
} // namespace Archive

namespace DatabaseWrapper {
template <typename T>
class ReadAccessorInterface;
} // namespace DatabaseWrapper

// The remote client's fixture library: a mirror of the connected processor's
// library, copied whole from the session database's one library data object
// whenever the processor changes it. It holds no pack and no file. Every
// edit is a request to the processor, after which the caller waits in a
// nested event loop (user input excluded) until the processor reports the
// operation complete and the changed data has arrived and been applied, or
// until the processor has been silent for the operation time-out. One
// operation runs at a time. Installed by the remote application object;
// GUI thread only.
class ClientFixtureLibrary : public FixtureLibrary, public ClientFixtureLibraryLink
{
    Q_OBJECT

public:
    using Reader = DatabaseWrapper::ReadAccessorInterface<SessionFixtureLibraryData>;

    static constexpr quint32 noOperation = 0xFFFFFFFFu;
    static constexpr int defaultServerOpTimeoutMs = 10000;
    static constexpr int defaultPendingUpdatesLimitMs = 5000;

    // One request to the processor: a packet, or for an add the pack file
    // with its header.
    struct ServerOpInitialiser {
        quint32 opCode = noOperation;
        QString filePath;
        QByteArray header;
        ProcessorCommsPacket* packet = nullptr;
    };

    explicit ClientFixtureLibrary(ScopeType scope);
    ~ClientFixtureLibrary() override;

    // Where a processor that stays silent is reported; usually the
    // application object. May be null.
    void setMessageHandler(MessageHandler* handler) { m_messageHandler = handler; }
    // For tests: the silence that ends an operation, and how long pending
    // library updates are awaited when an operation ends.
    void setTimings(int serverOpTimeoutMs, int pendingUpdatesLimitMs);

    // The edits; each is true once the processor reported the operation
    // complete and its changed data was applied. False at once when no
    // processor is connected or the request could not be sent; false when
    // the processor refused it or stayed silent. A pack the processor refuses
    // is reported to `messages` with the processor's reason.
    bool addPack(QString const& filePath, FixturePack::Id const& id, bool replaceIssues, ProgressHandler& handler,
                 MessageHandler* messages) override;
    bool deletePack(FixturePack::Id const& id, ProgressHandler& handler, MessageHandler* messages) override;
    bool deletePacks(std::vector<FixturePack::Id> const& ids, ProgressHandler& handler,
                     MessageHandler* messages) override;
    bool deleteBuiltins(ProgressHandler& handler, MessageHandler* messages) override;
    bool reorderPacks(unsigned int from, unsigned int to, unsigned int count, ProgressHandler& handler,
                      MessageHandler* messages) override;
    bool reorderAllPacks(std::vector<FixturePack::Id> const& order, ProgressHandler& handler,
                         MessageHandler* messages) override;
    // The processor decides whether its library is reloaded.
    bool resetPacksToDefault(bool reload, ProgressHandler& handler, MessageHandler* messages) override;
    void setPreferredPack(std::set<FixTemplateKey> const& keys, FixturePack::Id const& id,
                          ProgressHandler& handler) override;
    void unsetPreferredPack(std::set<FixTemplateKey> const& keys, ProgressHandler& handler) override;
    // Asks the processor for the pack's bundle and writes it into the
    // target once it has come. False when another export runs, the bundle
    // never came or it could not be written.
    bool exportPack(FixturePack::Id const& id, QIODevice& target, ProgressHandler& handler,
                    QString* reason = nullptr) const override;

    // Starts an operation and waits for its end; the wait loop's exit code,
    // or serverOpNotSent without waiting when the request was not sent.
    static constexpr int serverOpNotSent = -1;
    int beginServerOp(ServerOpInitialiser const& initialiser, ProgressHandler& handler) const;
    bool serverOpRunning() const { return m_serverOp.operation != noOperation; }
    bool exportRunning() const { return m_export.has_value(); }

    // ClientFixtureLibraryLink
    void cancelServerOps() override;
    void setSessionDatabase(unsigned int databaseId) override;
    void handleServerMessage(ProcessorCommsPacket const& packet) override;
    bool awaitsExportedPack() const override { return m_export && !m_export->received; }
    void handlePackExportProgress() override;
    void handleExportedFixturePack(QString const& filePath, QByteArray const& header) override;

    // The mirror. An empty reader takes the reader away and keeps the data.
    void setDatabaseInterface(std::unique_ptr<Reader> reader);
    void initialiseLibraryData(SessionFixtureLibraryData const& data);
    void updateLibraryFromSesssionData(Archive::ArrayChange<SessionFixtureLibraryData> const& changes);
    void updateLibraryData(SessionFixtureLibraryData const& data);

public slots:
    void processServerOpProgress(uint progress, uint total);
    void processServerOpComplete(uint op);
    // The processor answered that it did not carry the operation out.
    void processServerOpRefused(uint op, QString const& message);
    void handleServerOpTimer();

signals:
    void serverOpFailed(uint code);
    // The silence that ends the running operation was started: by the
    // request, and again by each sign that the processor works on it.
    void serverOpTimerStarted() const;

protected:
    void internalClearRuntimeData() override;

private:
    struct ServerOpDetails {
        quint32 operation = noOperation;
        ProgressHandler* progressHandler = nullptr;
        QTimer serverOpTimer;
        bool complete = false;
        bool synced = false;
        quint32 pendingUpdates = 0;
        // Why the processor refused the last operation; empty when it did not.
        QString refusal;
        QEventLoop waitLoop;
    };
    // The export waiting for its bundle; target is the caller's, alive
    // while exportPack waits.
    struct ExportDetails {
        FixturePack::Id packId;
        QIODevice* target = nullptr;
        bool received = false;
        bool written = false;
        QString writeError;
    };

    // The edits' common course: one change around one operation.
    bool runEdit(ServerOpInitialiser const& initialiser, ProgressHandler& handler, bool forceRefreshes);
    void startServerOpTimer() const;
    void endServerOp() const;
    void checkOperationCompleteAndSynced() const;
    void processRemainingEvents() const;
    // Queues an applied copy of the data, counted as pending.
    void queueLibraryData(std::shared_ptr<SessionFixtureLibraryData const> data);
    void applyLibraryData(SessionFixtureLibraryData const& data);

    // The operation and export belong to the const export as well.
    mutable ServerOpDetails m_serverOp;
    mutable std::optional<ExportDetails> m_export;
    std::unique_ptr<Reader> m_databaseInterface;
    MessageHandler* m_messageHandler = nullptr;
    int m_serverOpTimeoutMs = defaultServerOpTimeoutMs;
    int m_pendingUpdatesLimitMs = defaultPendingUpdatesLimitMs;
};
