// The simulated processor's fixture library: the library requests of the
// connected client, the packs it sends and the exports it asks for.

#include "simulated_processor.h"
#include "simulated_fixture_library.h"

#include <halcyte_session_data/session_archive_detail.h>
#include <halcyte_session_data/session_fixture_library_data.h>
#include <halcyte_objects/vocabulary/file_type.h>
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

#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

void SimulatedProcessor::openFixtureLibrary()
{
    // Beside the projects, not among the working folders: opening a project
    // clears every working folder it does not know.
    m_library = std::make_unique<SimulatedFixtureLibrary>(
        QDir(m_options.projectsFolder).filePath(QStringLiteral(".fixture_packs")));
}

bool SimulatedProcessor::seedFixturePack(QString const& bundlePath, QString& error)
{
    FixturePack::Id const id = FixturePack::getIdFromArchive(bundlePath);
    QByteArray header;
    id.toBytes(header);
    if (!m_library->addBundle(bundlePath, header, error))
        return false;
    SessionFixtureLibraryData seeded = m_library->data();
    seeded.packs[id].builtIn = true;
    m_library->setDefaults(seeded);
    publishFixtureLibrary();
    return true;
}

bool SimulatedProcessor::seedBuiltinPacks(QString& error)
{
    if (m_options.builtinPacksFolder.isEmpty())
        return true;
    QDir const folder(m_options.builtinPacksFolder);
    QStringList const bundles = folder.entryList({QStringLiteral("*.qfp"), QStringLiteral("*.qfpz")},
                                                 QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (QString const& name : bundles) {
        QString reason;
        if (!seedFixturePack(folder.filePath(name), reason)) {
            error = QStringLiteral("Cannot take the built-in pack %1: %2").arg(folder.filePath(name), reason);
            return false;
        }
        log(132, QStringLiteral("Built-in fixture pack %1 taken").arg(name));
    }
    return true;
}

FixtureTemplate const* SimulatedProcessor::panelType() const
{
    for (auto const& [key, entry] : m_library->data().templateCache) {
        if (entry.fixtureTemplate && entry.fixtureTemplate->fixtureClass() == FixtureClass::Fixture)
            return entry.fixtureTemplate.get();
    }
    return nullptr;
}

void SimulatedProcessor::setLibraryBehaviour(LibraryBehaviour behaviour, int progressSteps, int intervalMs)
{
    m_libraryBehaviour = behaviour;
    m_libraryProgressSteps = progressSteps;
    m_libraryIntervalMs = intervalMs;
}

void SimulatedProcessor::publishFixtureLibrary()
{
    SessionFixtureLibraryData const& data = m_library->data();
    Archive::EditContext context(false, m_sessionDb);
    Archive::ObjectPtr<Archive::ObjectBase> object
        = Archive::getMod(SessionArchive::Detail::fixtureLibraryArray, 0, m_sessionDb);
    auto* const library = dynamic_cast<SessionFixtureLibraryData*>(object.get());
    if (!library)
        return;
    library->packs = data.packs;
    library->preferredPacks = data.preferredPacks;
    library->packOrder = data.packOrder;
    library->fixtureEntries = data.fixtureEntries;
    library->templateCache = data.templateCache;
    library->manufacturers = data.manufacturers;
    context.commit();
}

bool SimulatedProcessor::handleLibraryPacket(unsigned int socketId, ProcessorCommsPacket const& packet)
{
    FixtureLibOperation operation = FixtureLibOperation::None;
    switch (packet.packetType()) {
    case FixtureLibDeletePacksPacket::TypeCode:
        m_library->deletePacks(static_cast<FixtureLibDeletePacksPacket const&>(packet));
        operation = FixtureLibOperation::DeletePacks;
        break;
    case FixtureLibReorderPacksPacket::TypeCode:
        m_library->reorderPacks(static_cast<FixtureLibReorderPacksPacket const&>(packet));
        operation = FixtureLibOperation::ReorderPacks;
        break;
    case FixtureLibRestoreDefsPacket::TypeCode:
        m_library->restoreDefaults();
        operation = FixtureLibOperation::RestoreDefaults;
        break;
    case FixtureLibSetPrefPacket::TypeCode:
        m_library->setPreference(static_cast<FixtureLibSetPrefPacket const&>(packet));
        operation = FixtureLibOperation::SetPackPreference;
        break;
    case FixtureLibPackOrderPacket::TypeCode:
        m_library->setPackOrder(static_cast<FixtureLibPackOrderPacket const&>(packet).order);
        operation = FixtureLibOperation::SetPackOrder;
        break;
    case FixtureLibExportPackPacket::TypeCode: {
        FixturePack::Id const id = static_cast<FixtureLibExportPackPacket const&>(packet).pack;
        QString const path = m_library->bundlePath(id);
        QFile file(path);
        if (m_libraryBehaviour == LibraryBehaviour::Silent || path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            log(131, QStringLiteral("No bundle to export for %1").arg(id.toMachineString()));
            return true;
        }
        QByteArray metadata;
        id.toBytes(metadata);
        sendFileBytes(socketId, FixturePack::getFileTypeFromFileInfo(QFileInfo(path)), QFileInfo(path).fileName(),
                      file.readAll(), metadata);
        return true;
    }
    default:
        return false;
    }
    finishLibraryOperation(socketId, operation);
    return true;
}

void SimulatedProcessor::finishLibraryOperation(unsigned int socketId, FixtureLibOperation operation)
{
    log(133, QStringLiteral("Fixture library operation %1").arg(int(operation)));
    if (m_libraryBehaviour == LibraryBehaviour::Silent)
        return;
    FixtureLibOpInfoPacket info;
    info.text = QStringLiteral("Simulated library");
    info.subtext = QStringLiteral("Operation %1").arg(int(operation));
    reply(socketId, &info);

    auto complete = [this, socketId, operation] {
        if (operation == FixtureLibOperation::AddPack) {
            FixtureLibAddPackReplyPacket answer;
            answer.message = QStringLiteral("Pack added");
            answer.result = 0;
            reply(socketId, &answer);
            return;
        }
        FixtureLibOpProgressPacket done;
        done.operation = quint8(operation);
        done.complete = 1;
        done.done = 1;
        done.total = 1;
        reply(socketId, &done);
    };
    if (m_libraryBehaviour == LibraryBehaviour::CompletionFirst) {
        // The data follows the report a moment later, as from a busy processor.
        complete();
        QTimer::singleShot(m_libraryIntervalMs, this, [this] { publishFixtureLibrary(); });
        return;
    }
    int const steps = m_libraryBehaviour == LibraryBehaviour::Slow ? m_libraryProgressSteps : 0;
    for (int step = 1; step <= steps; ++step) {
        QTimer::singleShot(step * m_libraryIntervalMs, this, [this, socketId, operation, step, steps] {
            FixtureLibOpProgressPacket progress;
            progress.operation = quint8(operation);
            progress.complete = 0;
            // Large counts, as a processor reporting bytes gives them.
            progress.done = quint32(step) * 1000000u;
            progress.total = quint32(steps + 1) * 1000000u;
            reply(socketId, &progress);
        });
    }
    QTimer::singleShot((steps + (steps ? 1 : 0)) * m_libraryIntervalMs, this, [this, complete] {
        publishFixtureLibrary();
        complete();
    });
}

bool SimulatedProcessor::startLibraryBundle(QString const& name, QByteArray const& extra)
{
    QString const folder = workingFolderParent();
    if (!QDir().mkpath(folder))
        return false;
    m_incoming = std::make_unique<QFile>(QDir(folder).filePath(QStringLiteral(".incoming_pack.") + QFileInfo(name).suffix()));
    if (!m_incoming->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_incoming.reset();
        return false;
    }
    // Only a file that is really coming in is a pack: a refused one must not
    // make the next project or firmware file count as one.
    m_incomingType = FixturePack::getFileTypeFromFileInfo(QFileInfo(name));
    m_incomingName = name;
    m_incomingHeader = extra;
    m_incomingPack = true;
    m_keepIncoming = true;
    m_incomingHash.reset();
    return true;
}

void SimulatedProcessor::finishLibraryBundle(QFile& file, bool success)
{
    QString error;
    bool const added = success && m_library->addBundle(file.fileName(), m_incomingHeader, error);
    if (added)
        log(132, QStringLiteral("Fixture pack %1 added").arg(m_incomingName));
    else
        log(131, QStringLiteral("Fixture pack %1 not added: %2").arg(m_incomingName, error));
    file.remove();
    m_incomingHeader.clear();
    if (m_peer == -1)
        return;
    if (added) {
        finishLibraryOperation(unsigned(m_peer), FixtureLibOperation::AddPack);
        return;
    }
    if (m_libraryBehaviour == LibraryBehaviour::Silent)
        return;
    FixtureLibAddPackReplyPacket answer;
    answer.message = error.isEmpty() ? QStringLiteral("The pack was not received") : error;
    answer.result = 1;
    reply(unsigned(m_peer), &answer);
}
