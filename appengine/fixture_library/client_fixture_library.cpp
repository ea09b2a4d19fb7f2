/*
 * Mirrors the processor's fixture library and turns each edit into a request that holds the caller
 * in a nested event loop until it is settled. beginServerOp sends the request and waits; queued
 * replies set complete, arriving library data sets synced, and checkOperationCompleteAndSynced
 * ends the wait once both are set and no update is pending. A refusal, a timeout, a cancel or a
 * received export end it through endServerOp. These paths share one m_serverOp, so an outcome must
 * be read before the next operation begins. Edits change no packs locally; applyLibraryData does,
 * when it loads the processor's data.
 */
#include "client_fixture_library.h"

#include <halcyte_session_data/database_wrapper/archive_read_accessor.h>
#include <halcyte_session_data/database_wrapper/session_arrays.h>
#include <halcyte_session_data/session_fixture_library_data.h>

#include <processor_comms/fixture_lib_add_pack_reply_packet.h>
#include <processor_comms/fixture_lib_delete_packs_packet.h>
#include <processor_comms/fixture_lib_export_pack_packet.h>
#include <processor_comms/fixture_lib_op_info_packet.h>
#include <processor_comms/fixture_lib_op_progress_packet.h>
#include <processor_comms/fixture_lib_operation.h>
#include <processor_comms/fixture_lib_pack_order_packet.h>
#include <processor_comms/fixture_lib_reorder_packs_packet.h>
#include <processor_comms/fixture_lib_restore_defs_packet.h>
#include <processor_comms/fixture_lib_set_pref_packet.h>
#include <processor_comms/processor_comms.h>
#include <processor_comms/socket_id.h>

#include <archive/array_change.h>
#include <gorvik_core/bitvector.h>
#include <gorvik_core/progress_handler.h>
#include <os/debug.h>
#include <os/happens_before.h>
#include <os/logging.h>
#include <os/message_handler.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <chrono>

namespace ClientFixtureLibraryDetail {

constexpr unsigned int sendTimeoutMs = 50;
constexpr quint32 progressScale = 10000;
// Traces of the library's traffic with the processor; off in builds.
constexpr int traceFixtureLibraryComms = 0;

void trace(char const* text, int value = 0)
{
    if (traceFixtureLibraryComms != 0)
        _gDebugTrace(traceFixtureLibraryComms, text, value);
}

quint32 opCode(FixtureLibOperation operation)
{
    return quint32(operation);
}

} // namespace ClientFixtureLibraryDetail

ClientFixtureLibrary::ClientFixtureLibrary(ScopeType scope)
    : FixtureLibrary(scope)
{
    qRegisterMetaType<std::set<FixturePack::Id>>("FixturePackIdSet");
    qRegisterMetaType<std::vector<FixturePack::Id>>("FixturePackIdVec");
    qRegisterMetaType<std::map<FixTemplateKey, FixturePack::Id>>("FixturePackPrefs");
    connect(&m_serverOp.serverOpTimer, &QTimer::timeout, this, &ClientFixtureLibrary::handleServerOpTimer);
}

ClientFixtureLibrary::~ClientFixtureLibrary()
{
    m_serverOp.serverOpTimer.stop();
    // The reader's change callback captures this, so it goes before the members it would touch.
    m_databaseInterface.reset();
}

void ClientFixtureLibrary::setTimings(int serverOpTimeoutMs, int pendingUpdatesLimitMs)
{
    m_serverOpTimeoutMs = serverOpTimeoutMs;
    m_pendingUpdatesLimitMs = pendingUpdatesLimitMs;
}

// m_serverOp and m_export must not be cleared here: applyLibraryData clears the runtime data while
// an operation may still be waiting on them.
void ClientFixtureLibrary::internalClearRuntimeData() {}

// Runs one edit from request to settled result and reads success from the flags, not from
// beginServerOp's return value. beginServerOp resets both flags first, so an unsent request, a
// refusal or a timeout before the reply gives false.
bool ClientFixtureLibrary::runEdit(ServerOpInitialiser const& initialiser, ProgressHandler& handler,
                                   bool forceRefreshes)
{
    handler.start(2);
    {
        // The guard spans the whole wait, so it is still open while applyLibraryData loads the new
        // data. It closes before handler.finish() because it was given the handler.
        ChangeGuard const guard(*this, handler, forceRefreshes);
        beginServerOp(initialiser, handler);
        handler.increment(1);
    }
    handler.finish();
    return m_serverOp.complete && m_serverOp.synced;
}

bool ClientFixtureLibrary::addPack(QString const& filePath, FixturePack::Id const& id, bool replaceIssues,
                                   ProgressHandler& handler, MessageHandler* messages)
{
    ServerOpInitialiser initialiser;
    initialiser.opCode = ClientFixtureLibraryDetail::opCode(FixtureLibOperation::AddPack);
    initialiser.filePath = filePath;
    // The file's header is the id's bytes followed by one flag byte, 1 or 0. With no packet set,
    // beginServerOp sends the file itself.
    id.toBytes(initialiser.header);
    initialiser.header.append(char(replaceIssues ? 1 : 0));
    bool const added = runEdit(initialiser, handler, false);
    if (!added && messages && !m_serverOp.refusal.isEmpty())
        messages->handleStringMessage(tr("The processor refused the pack: %1").arg(m_serverOp.refusal));
    return added;
}

bool ClientFixtureLibrary::deletePack(FixturePack::Id const& id, ProgressHandler& handler, MessageHandler*)
{
    FixtureLibDeletePacksPacket packet;
    packet.mode = FixtureLibDeletePacksPacket::DeleteOne;
    packet.packs = {id};
    // The initialiser holds just the address of this local packet, which stays valid because
    // runEdit does not return while the packet is being sent.
    return runEdit({ClientFixtureLibraryDetail::opCode(FixtureLibOperation::DeletePacks), {}, {}, &packet}, handler,
                   false);
}

bool ClientFixtureLibrary::deletePacks(std::vector<FixturePack::Id> const& ids, ProgressHandler& handler,
                                       MessageHandler*)
{
    FixtureLibDeletePacksPacket packet;
    packet.mode = FixtureLibDeletePacksPacket::DeleteListed;
    packet.packs = ids;
    return runEdit({ClientFixtureLibraryDetail::opCode(FixtureLibOperation::DeletePacks), {}, {}, &packet}, handler,
                   false);
}

bool ClientFixtureLibrary::deleteBuiltins(ProgressHandler& handler, MessageHandler*)
{
    FixtureLibDeletePacksPacket packet;
    packet.mode = FixtureLibDeletePacksPacket::DeleteBuiltIns;
    return runEdit({ClientFixtureLibraryDetail::opCode(FixtureLibOperation::DeletePacks), {}, {}, &packet}, handler,
                   false);
}

bool ClientFixtureLibrary::reorderPacks(unsigned int from, unsigned int to, unsigned int count,
                                        ProgressHandler& handler, MessageHandler*)
{
    FixtureLibReorderPacksPacket packet;
    packet.from = from;
    packet.to = to;
    packet.count = count;
    return runEdit({ClientFixtureLibraryDetail::opCode(FixtureLibOperation::ReorderPacks), {}, {}, &packet}, handler,
                   false);
}

bool ClientFixtureLibrary::reorderAllPacks(std::vector<FixturePack::Id> const& order, ProgressHandler& handler,
                                           MessageHandler*)
{
    FixtureLibPackOrderPacket packet;
    packet.order = order;
    return runEdit({ClientFixtureLibraryDetail::opCode(FixtureLibOperation::SetPackOrder), {}, {}, &packet}, handler,
                   false);
}

bool ClientFixtureLibrary::resetPacksToDefault(bool, ProgressHandler& handler, MessageHandler*)
{
    FixtureLibRestoreDefsPacket packet;
    return runEdit({ClientFixtureLibraryDetail::opCode(FixtureLibOperation::RestoreDefaults), {}, {}, &packet},
                   handler, true);
}

void ClientFixtureLibrary::setPreferredPack(std::set<FixTemplateKey> const& keys, FixturePack::Id const& id,
                                            ProgressHandler& handler)
{
    FixtureLibSetPrefPacket packet;
    packet.pack = id;
    packet.types = keys;
    runEdit({ClientFixtureLibraryDetail::opCode(FixtureLibOperation::SetPackPreference), {}, {}, &packet}, handler,
            false);
}

void ClientFixtureLibrary::unsetPreferredPack(std::set<FixTemplateKey> const& keys, ProgressHandler& handler)
{
    // Clearing a preference is the same request with the null id as the pack.
    setPreferredPack(keys, nullPackId(), handler);
}

bool ClientFixtureLibrary::exportPack(FixturePack::Id const& id, QIODevice& target, ProgressHandler& handler,
                                      QString* reason) const
{
    // The wait below runs an event loop, from which a second call could arrive; it would overwrite
    // the target the first one is still waiting to fill.
    if (m_export) {
        Logging::_gLog(Logging::UserDebug, QStringLiteral("Fixture Pack Export already in progress"));
        if (reason)
            *reason = tr("Another pack export is still running");
        return false;
    }
    // Set before the request goes out, because handleExportedFixturePack ignores a pack while
    // m_export is empty. It keeps a bare pointer to target, needed just for the length of this
    // call.
    m_export = ExportDetails{id, &target, false, false, QString()};
    FixtureLibExportPackPacket packet;
    packet.pack = id;
    beginServerOp({ClientFixtureLibraryDetail::opCode(FixtureLibOperation::ExportPack), {}, {}, &packet}, handler);
    bool const result = m_export->written;
    // The reasons go from the most specific down: a refusal, then a pack that came but could not
    // be written, then no pack at all, which also covers an unsent request and a timeout.
    if (!result && reason) {
        *reason = !m_serverOp.refusal.isEmpty() ? m_serverOp.refusal
                  : m_export->received          ? tr("The pack from the processor could not be written: %1")
                                                     .arg(m_export->writeError)
                                                : tr("The processor did not send the pack");
    }
    m_export.reset();
    return result;
}

int ClientFixtureLibrary::beginServerOp(ServerOpInitialiser const& initialiser, ProgressHandler& handler) const
{
    ClientFixtureLibraryDetail::trace("ClientFixtureLibrary::beginServerOp\n");
    // Reset before the first early return, so that an earlier operation's outcome is not taken for
    // this one's.
    m_serverOp.complete = false;
    m_serverOp.synced = false;
    m_serverOp.pendingUpdates = 0;
    m_serverOp.refusal.clear();
    // Nothing would answer a request that was not sent: fail without waiting.
    ProcessorComms* const comms = ProcessorComms::instance();
    if (!comms || !comms->isConnectedToPeer()) {
        Logging::_gLog(Logging::UserError, QStringLiteral("The fixture library operation needs a connected processor"));
        return serverOpNotSent;
    }
    // Set before sending: a reply may be handled while a file is still going out.
    m_serverOp.operation = initialiser.opCode;
    m_serverOp.progressHandler = &handler;
    handler.start(ClientFixtureLibraryDetail::progressScale);
    handler.setText(tr("Fixture library"));
    handler.setSubtext(QString());
    bool sent = false;
    if (initialiser.packet) {
        sent = comms->sendPacket(unsigned(SocketIds::ConnectedPeer), initialiser.packet,
                                 ClientFixtureLibraryDetail::sendTimeoutMs);
    } else {
        if (initialiser.opCode != ClientFixtureLibraryDetail::opCode(FixtureLibOperation::AddPack))
            G_FATAL_ERROR("Assert: 'initialiser.opCode == FixtureLibOpProgressPacket::ADD_PACK' is FALSE");
        sent = comms->sendFile(unsigned(SocketIds::ConnectedPeer),
                               FixturePack::getFileTypeFromFileInfo(QFileInfo(initialiser.filePath)),
                               initialiser.filePath, initialiser.header, nullptr);
    }
    if (!sent) {
        Logging::_gLog(Logging::UserError, QStringLiteral("The fixture library request could not be sent"));
        // Undone so that a stray reply finds no operation to match and no handler to report to.
        m_serverOp.operation = noOperation;
        m_serverOp.progressHandler = nullptr;
        handler.finish();
        return serverOpNotSent;
    }
    if (m_serverOp.serverOpTimer.isActive())
        G_LOGIC_ERROR("Logic error: 'serverOpDetails.serverOpTimer.isActive()' is TRUE");
    // Started after sending, so the time a long upload takes is not counted against the reply.
    startServerOpTimer();
    // User input is held back so that no new edit can be started from the window during the wait;
    // timers, sockets and queued calls still run and are what end it.
    return m_serverOp.waitLoop.exec(QEventLoop::ExcludeUserInputEvents);
}

void ClientFixtureLibrary::startServerOpTimer() const
{
    // Restarting pushes the deadline back, so the limit is on silence and not on the whole
    // operation: with 5000 ms, progress after 4000 ms moves the timeout to 9000 ms.
    m_serverOp.serverOpTimer.start(m_serverOpTimeoutMs);
    emit serverOpTimerStarted();
}

void ClientFixtureLibrary::endServerOp() const
{
    ClientFixtureLibraryDetail::trace("ClientFixtureLibrary::endServerOp\n");
    // Stopped first, or the timeout could fire inside the event processing on the next line.
    m_serverOp.serverOpTimer.stop();
    processRemainingEvents();
    // Read again here because the events just processed may have finished the operation through a
    // nested endServerOp, leaving the handler null.
    if (m_serverOp.progressHandler)
        m_serverOp.progressHandler->finish();
    m_serverOp.progressHandler = nullptr;
    m_serverOp.operation = noOperation;
    // The waiting beginServerOp resumes once this returns, so the shared state is idle by then.
    // refusal, complete and synced are kept for the caller to read.
    m_serverOp.waitLoop.exit(0);
}

void ClientFixtureLibrary::cancelServerOps()
{
    if (serverOpRunning())
        endServerOp();
}

void ClientFixtureLibrary::checkOperationCompleteAndSynced() const
{
    // The reply and the new data may come in either order, so both sides call this and the later
    // one ends the wait.
    if (m_serverOp.complete && m_serverOp.pendingUpdates == 0 && m_serverOp.synced)
        endServerOp();
}

void ClientFixtureLibrary::processServerOpComplete(uint op)
{
    // A reply is taken only while an operation with the same code is running; others, such as one
    // after a timeout, are dropped.
    if (!serverOpRunning() || op != m_serverOp.operation) {
        ClientFixtureLibraryDetail::trace("ClientFixtureLibrary received unexpected server op %d reply\n", int(op));
        return;
    }
    ClientFixtureLibraryDetail::trace("ClientFixtureLibrary finishing remote op %d\n", int(op));
    m_serverOp.complete = true;
    checkOperationCompleteAndSynced();
}

void ClientFixtureLibrary::processServerOpRefused(uint op, QString const& message)
{
    if (!serverOpRunning() || op != m_serverOp.operation)
        return;
    Logging::_gLog(Logging::UserError,
                   QStringLiteral("The processor refused the fixture library operation: %1").arg(message));
    // Must not be empty, because addPack and exportPack take a non-empty refusal as the sign that
    // the processor said no.
    m_serverOp.refusal = message.isEmpty() ? tr("no reason given") : message;
    // The processor changed nothing, so no data is awaited.
    endServerOp();
    emit serverOpFailed(op);
}

void ClientFixtureLibrary::processServerOpProgress(uint progress, uint total)
{
    ClientFixtureLibraryDetail::trace("ClientFixtureLibrary remote op progress\n");
    if (!m_serverOp.progressHandler)
        return;
    startServerOpTimer();
    // In 64 bits: a count of bytes times the scale passes 32 bits early.
    quint64 const scaled = total == 0 ? 0 : quint64(progress) * ClientFixtureLibraryDetail::progressScale / total;
    // 3 of 4 gives 7500; 5 of 4 would give 12500 and is held at 10000; a total of 0 gives 0.
    m_serverOp.progressHandler->progress(
        static_cast<unsigned long>(std::min<quint64>(scaled, ClientFixtureLibraryDetail::progressScale)));
}

void ClientFixtureLibrary::handleServerOpTimer()
{
    // Copied because endServerOp resets it, and the export test below needs it.
    quint32 const op = m_serverOp.operation;
    endServerOp();
    if (op == ClientFixtureLibraryDetail::opCode(FixtureLibOperation::ExportPack) || !m_messageHandler)
        return;
    m_messageHandler->handleCaptionedMessage(
        tr("Remote Operation Failure"),
        tr("The operation on the remote library did not succeed. Library contents may no longer be synchronised."));
}

void ClientFixtureLibrary::processRemainingEvents() const
{
    if (m_serverOp.pendingUpdates == 0)
        return;
    // Kept in a local, since a nested endServerOp can null the shared pointer while events run.
    // The handler itself belongs to the caller, who is still waiting.
    ProgressHandler* const handler = m_serverOp.progressHandler;
    if (handler) {
        handler->startUnbounded();
        handler->setText(QStringLiteral("Fixture Library"));
        handler->setSubtext(QStringLiteral("Processing pending operations"));
    }
    auto const started = std::chrono::steady_clock::now();
    while (m_serverOp.pendingUpdates != 0) {
        // Bounds the wait, so an update that is never applied cannot hold the program here.
        if (std::chrono::steady_clock::now() - started >= std::chrono::milliseconds(m_pendingUpdatesLimitMs)) {
            Logging::_gLog(Logging::UserError, QStringLiteral("Fixture Library operations not fully processed"));
            break;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::usleep(10);
        if (handler)
            handler->increment(1);
    }
    if (handler)
        handler->finish();
}

void ClientFixtureLibrary::handleServerMessage(ProcessorCommsPacket const& packet)
{
    switch (packet.packetType()) {
    case FixtureLibOpInfoPacket::TypeCode: {
        auto const& info = static_cast<FixtureLibOpInfoPacket const&>(packet);
        if (m_serverOp.progressHandler) {
            m_serverOp.progressHandler->setText(info.text);
            m_serverOp.progressHandler->setSubtext(info.subtext);
        }
        break;
    }
    case FixtureLibAddPackReplyPacket::TypeCode: {
        auto const& answer = static_cast<FixtureLibAddPackReplyPacket const&>(packet);
        if (answer.result != 0) {
            // Copied out, because the queued call runs after this function has returned and the
            // packet may be gone.
            QString const message = answer.message;
            quint32 const op = ClientFixtureLibraryDetail::opCode(FixtureLibOperation::AddPack);
            // Queued, so that the operation is ended from the event loop and not from within the
            // delivery of the packet.
            QMetaObject::invokeMethod(
                this, [this, op, message] { processServerOpRefused(op, message); }, Qt::QueuedConnection);
            break;
        }
        QMetaObject::invokeMethod(
            this, [this] { processServerOpComplete(ClientFixtureLibraryDetail::opCode(FixtureLibOperation::AddPack)); },
            Qt::QueuedConnection);
        break;
    }
    case FixtureLibOpProgressPacket::TypeCode: {
        auto const& progress = static_cast<FixtureLibOpProgressPacket const&>(packet);
        if (progress.complete) {
            uint const op = progress.operation;
            QMetaObject::invokeMethod(this, [this, op] { processServerOpComplete(op); }, Qt::QueuedConnection);
        } else {
            uint const done = progress.done;
            uint const total = progress.total;
            QMetaObject::invokeMethod(
                this, [this, done, total] { processServerOpProgress(done, total); }, Qt::QueuedConnection);
        }
        break;
    }
    default:
        break;
    }
}

void ClientFixtureLibrary::handlePackExportProgress()
{
    if (!m_export || !m_serverOp.progressHandler)
        return;
    startServerOpTimer();
    m_serverOp.progressHandler->progress(0);
}

void ClientFixtureLibrary::handleExportedFixturePack(QString const& filePath, QByteArray const& header)
{
    // Just the first matching pack is taken, and nothing is written once the export has ended,
    // when target may be gone.
    if (!m_export || m_export->received)
        return;
    // A pack with another id, such as one left from an earlier export, must not go into this
    // target.
    if (FixturePack::Id::fromBytes(header) != m_export->packId)
        return;
    // Set apart from written, so exportPack can tell a failed write from a pack that never came.
    m_export->received = true;
    m_export->written = copyBundleInto(filePath, *m_export->target, &m_export->writeError);
    if (!m_export->written)
        Logging::_gLog(Logging::UserError,
                       QStringLiteral("Could not write the exported fixture pack: %1").arg(m_export->writeError));
    // Ended directly, since an export waits for the file and not for the complete and synced pair.
    endServerOp();
}

void ClientFixtureLibrary::setSessionDatabase(unsigned int databaseId)
{
    if (databaseId == 0xFFFFFFFFu) {
        setDatabaseInterface(nullptr);
        return;
    }
    setDatabaseInterface(
        std::make_unique<DatabaseWrapper::ArchiveInterface::ReadAccessor<SessionFixtureLibraryData>>(databaseId));
}

void ClientFixtureLibrary::setDatabaseInterface(std::unique_ptr<Reader> reader)
{
    m_databaseInterface = std::move(reader);
    if (!m_databaseInterface)
        return;
    // Subscribed before the first read, so a change arriving between the two is not missed.
    m_databaseInterface->addChangeCallback(
        [this](Archive::ArrayChange<SessionFixtureLibraryData> const& changes) { updateLibraryFromSesssionData(changes); });
    bitvector const indexes = m_databaseInterface->getIndexes();
    if (indexes.count() != 1) {
        Logging::_gLog(Logging::UserError,
                       QStringLiteral("The processor's fixture library data holds %1 objects instead of one; the "
                                      "library is left as it was")
                           .arg(indexes.count()));
        return;
    }
    Archive::ConstObjectPtr<SessionFixtureLibraryData> const data
        = m_databaseInterface->get(DatabaseWrapper::SessionObjectId<SessionFixtureLibraryData>(unsigned(indexes.find_first())));
    if (data)
        initialiseLibraryData(*data);
}

void ClientFixtureLibrary::initialiseLibraryData(SessionFixtureLibraryData const& data)
{
    applyLibraryData(data);
}

void ClientFixtureLibrary::applyLibraryData(SessionFixtureLibraryData const& data)
{
    ProgressHandler silent;
    {
        // Groups the reload into one change. Without a running operation the progress goes to the
        // silent handler.
        ChangeGuard const guard(*this, m_serverOp.progressHandler ? *m_serverOp.progressHandler : silent, false);
        // The data is a full snapshot, so the old contents go first instead of being merged. Packs
        // and their entries are in place before initialiseRuntimeData applies the pack order and
        // preferences.
        clearRuntimeData();
        for (auto const& [id, info] : data.packs)
            internalAddPackToLib(id, info);
        for (FixtureLibraryDetail::FlatFixtureMiEntry const& entry : data.fixtureEntries)
            internalAddFixtureEntry(entry);
        initialiseRuntimeData(data.packOrder, data.preferredPacks);
        for (auto const& [key, entry] : data.templateCache)
            internalAddTemplateEntryToCache(key, entry);
        mutableManufacturersCache() = data.manufacturers;
    }
}

void ClientFixtureLibrary::updateLibraryData(SessionFixtureLibraryData const& data)
{
    // The caller's object need not outlive this call, so the queued work gets its own clone.
    queueLibraryData(std::shared_ptr<SessionFixtureLibraryData const>(data.clone()));
}

void ClientFixtureLibrary::queueLibraryData(std::shared_ptr<SessionFixtureLibraryData const> data)
{
    // Counted on arrival, not when applied: synced tells that data came, pendingUpdates that some
    // of it is still to be loaded.
    ++m_serverOp.pendingUpdates;
    m_serverOp.synced = true;
    QMetaObject::invokeMethod(
        this,
        [this, data] {
            applyLibraryData(*data);
            // Only the updates counted here are awaited. Checked once the
            // change is closed, so that an operation ending here finds the
            // library's views already told.
            if (m_serverOp.pendingUpdates == 0)
                return;
            // With two updates queued the first brings the count from 2 to 1 and ends nothing; the
            // second reaches 0 and lets the operation finish if its reply is in.
            --m_serverOp.pendingUpdates;
            if (m_serverOp.progressHandler && m_serverOp.pendingUpdates == 0)
                checkOperationCompleteAndSynced();
        },
        Qt::QueuedConnection);
}

void ClientFixtureLibrary::updateLibraryFromSesssionData(Archive::ArrayChange<SessionFixtureLibraryData> const& changes)
{
    if (QThread::currentThread() != thread()) {
        // The change's objects are shared and stay alive in the copy; the
        // queued call is dropped when this object goes first. Qt hands the
        // call over inside its library: marked for ThreadSanitizer.
        auto const copy = std::make_shared<Archive::ArrayChange<SessionFixtureLibraryData> const>(changes);
        QMetaObject::invokeMethod(this, HappensBefore::handedOver([this, copy] { updateLibraryFromSesssionData(*copy); }),
                                  Qt::QueuedConnection);
        return;
    }
    // The whole library is one object, so just a lone addition or a lone change can be applied.
    bool const oneAdded = changes.added.size() == 1 && changes.changed.empty() && changes.removed.empty();
    bool const oneChanged = changes.changed.size() == 1 && changes.added.empty() && changes.removed.empty();
    if (oneAdded) {
        // Loaded at once and not counted, so an added object does not mark a running edit as
        // synced.
        if (changes.added.front())
            initialiseLibraryData(*changes.added.front());
        return;
    }
    if (oneChanged) {
        // Goes through the queue, which sets synced and lets a waiting edit finish.
        if (changes.changed.front().second)
            updateLibraryData(*changes.changed.front().second);
        return;
    }
    if (changes.added.empty() && changes.changed.empty() && changes.removed.empty())
        return;
    Logging::_gLog(Logging::UserError,
                   QStringLiteral("A change of the processor's fixture library data was ignored: %1 added, %2 changed, "
                                  "%3 removed objects")
                       .arg(changes.added.size())
                       .arg(changes.changed.size())
                       .arg(changes.removed.size()));
}
