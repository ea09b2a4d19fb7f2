/*
 * Keeps at most one project open and serves requests about project and firmware files.
 * handleProjectPacket passes a packet to the method that does the work and replies; an upload runs
 * through handleIncomingFile, handleIncomingFileData and handleIncomingFileComplete in that order,
 * sharing the m_incoming members. A project is in replication between attachProject and
 * detachProject, so closing it or saving it under a new name detaches first. When the files
 * change, the folder is compared with the list last sent and the client gets the difference as row
 * edits.
 */
#include "simulated_processor.h"
#include "simulated_project.h"
#include "eye_dropper_picture.h"

#include <processor_comms/comm_message_conduit.h>
#include <processor_comms/file_header_packet.h>
#include <processor_comms/new_project_packet.h>
#include <processor_comms/payloadless_packet.h>
#include <processor_comms/processor_comms.h>
#include <processor_comms/project_imported_packet.h>
#include <processor_comms/project_opened_packet.h>
#include <processor_comms/project_saved_packet.h>
#include <processor_comms/shared_item_model_edit_packet.h>
#include <processor_comms/single_value_packet.h>
#include <processor_comms/string_list_packet.h>
#include <processor_comms/system_packets.h>

#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/vocabulary/file_type.h>

#include <comm/comm.h>
#include <comm/comm_types.h>
#include <comm/message_out.h>

#include <archive/archive_database.h>
#include <archive/database_registry.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <os/happens_before.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/video/video_snapshot_state.h>

#include <QImage>

#include <QDir>
#include <QFileInfo>
#include <QUuid>
#include <QVariant>

namespace {

// These roles, 257 and 258, travel in the packet as plain numbers, so the receiver has to look the
// values up under the same ones.
constexpr int projectNameRole = Qt::UserRole + 1;
constexpr int projectModifiedRole = Qt::UserRole + 2;

// Sorted by name, which sendListEdits relies on to keep common entries in the same order. Only the
// last suffix is cut: with the suffix "hfb", "Tour.v2.hfb" is listed as "Tour.v2". A folder that
// does not exist gives an empty list.
QStringList baseNames(QString const& folder, FileType type)
{
    QStringList names;
    QDir const dir(folder);
    for (QFileInfo const& info : dir.entryInfoList({QStringLiteral("*.") + Halcyte::fileSuffix(type)}, QDir::Files,
                                                   QDir::Name))
        names << info.completeBaseName();
    return names;
}

// A name the client may give: a plain file name, nothing that leaves the folder.
bool isPlainName(QString const& name)
{
    // A leading dot is refused as well: the temporary .incoming file and the .working folder have
    // such names.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QLatin1String(".") && name != QLatin1String("..") && !name.startsWith(QLatin1Char('.'));
}

// The client names a new project as a file ("Stage Two.hfb"); the processor
// lists and stores it by its name alone, the file suffix being its own.
QString projectBaseName(QString const& requested)
{
    // "Stage Two.HFB" has 13 characters and loses the last 4, leaving "Stage Two". A request of
    // the suffix alone leaves an empty name, which isPlainName then refuses.
    QString const suffix = QLatin1Char('.') + Halcyte::fileSuffix(FileType::Project);
    return requested.endsWith(suffix, Qt::CaseInsensitive) ? requested.left(requested.size() - suffix.size())
                                                           : requested;
}

} // namespace

// Joins the parts without checking them, so a name from a client has to pass isPlainName before
// the path is used.
QString SimulatedProcessor::projectPath(QString const& name) const
{
    return QDir(m_options.projectsFolder).filePath(name + QLatin1Char('.') + Halcyte::fileSuffix(FileType::Project));
}

QStringList SimulatedProcessor::projectNames() const
{
    return baseNames(m_options.projectsFolder, FileType::Project);
}

// Unlike project names, these keep their suffix: the client sends them back as they are, and they
// are joined to the firmware folder directly.
QStringList SimulatedProcessor::firmwareNames() const
{
    QStringList names;
    for (QString const& name : baseNames(firmwareFolder(), FileType::ProcessorFirmware))
        names << name + QLatin1Char('.') + Halcyte::fileSuffix(FileType::ProcessorFirmware);
    return names;
}

namespace {

// One cell that carries both values under separate roles, where a firmware row has two cells of
// display text.
SharedItemModelEditPacket::Row projectRow(QString const& name, QString const& path)
{
    return {{{quint32(projectNameRole), name}, {quint32(projectModifiedRole), QFileInfo(path).lastModified()}}};
}

SharedItemModelEditPacket::Row firmwareRow(QString const& name)
{
    // The version is not read from the image: the list shows none.
    return {{{quint32(Qt::DisplayRole), name}}, {{quint32(Qt::DisplayRole), QString()}}};
}

} // namespace

void SimulatedProcessor::sendProjectList(unsigned int target)
{
    SharedItemModelEditPacket edit;
    edit.model = SharedItemModelEditPacket::ProjectList;
    edit.edit = SharedItemModelEditPacket::ResetRows;
    // Remembers what the client is about to show. Later edits address rows by number, so this has
    // to be the very list the rows are built from.
    m_sentProjects = projectNames();
    for (QString const& name : m_sentProjects)
        edit.rows.push_back(projectRow(name, projectPath(name)));
    reply(target, &edit);
    // Follows the rows, so that the client has the whole list when it reads that the list was
    // sent.
    ProjectLibrarySentPacket const sent;
    reply(target, &sent);
}

void SimulatedProcessor::sendFirmwareList(unsigned int target)
{
    SharedItemModelEditPacket edit;
    edit.model = SharedItemModelEditPacket::FirmwareList;
    edit.edit = SharedItemModelEditPacket::ResetRows;
    m_sentFirmware = firmwareNames();
    for (QString const& name : m_sentFirmware)
        edit.rows.push_back(firmwareRow(name));
    reply(target, &edit);
    ProcessorFirmwareLibrarySentPacket const sent;
    reply(target, &sent);
}

// Turns the list the client shows into the present one, one row per packet. Each row number counts
// in the list as the earlier edits left it, which is why sent is changed in step. From A, B, D to
// A, C, D, row 1 is removed and C is inserted at row 1. Only names are compared, so a project
// whose modification time alone changed gives no edit.
void SimulatedProcessor::sendListEdits(quint8 model, QStringList& sent, QStringList const& now)
{
    if (m_peer == -1 || m_peerSoft) {
        // Nothing is sent here, but the remembered list still moves on to the present state.
        sent = now;
        return;
    }
    // Removals from the back, then insertions from the front: what is left of
    // the old list after the removals is in the same order in the new one.
    for (int i = sent.size() - 1; i >= 0; --i) {
        if (now.contains(sent[i]))
            continue;
        SharedItemModelEditPacket edit;
        edit.model = model;
        edit.edit = SharedItemModelEditPacket::RemoveRows;
        edit.row = i;
        edit.count = 1;
        reply(unsigned(m_peer), &edit);
        sent.removeAt(i);
    }
    // By now sent holds only names that are also in now, in the same order, so a mismatch at i can
    // only mean that now[i] is missing. The loop ends with both lists equal.
    for (int i = 0; i < now.size(); ++i) {
        if (i < sent.size() && sent[i] == now[i])
            continue;
        SharedItemModelEditPacket edit;
        edit.model = model;
        edit.edit = SharedItemModelEditPacket::InsertRows;
        edit.row = i;
        edit.rows.push_back(model == SharedItemModelEditPacket::ProjectList ? projectRow(now[i], projectPath(now[i]))
                                                                            : firmwareRow(now[i]));
        reply(unsigned(m_peer), &edit);
        sent.insert(i, now[i]);
    }
}

// The hash of the last transfer under this name that completed successfully, empty when there was
// none. The name is the one the client sent, suffix included.
QByteArray SimulatedProcessor::receivedFileHash(QString const& name) const
{
    auto const found = m_receivedHashes.find(name);
    return found == m_receivedHashes.end() ? QByteArray() : found->second;
}

void SimulatedProcessor::projectListChanged()
{
    sendListEdits(SharedItemModelEditPacket::ProjectList, m_sentProjects, projectNames());
}

void SimulatedProcessor::firmwareListChanged()
{
    sendListEdits(SharedItemModelEditPacket::FirmwareList, m_sentFirmware, firmwareNames());
}

// The casts check nothing at run time: the type code alone vouches for the class, so a case has to
// cast to the class whose TypeCode it names.
void SimulatedProcessor::handleProjectPacket(unsigned int socketId, ProcessorCommsPacket const& packet)
{
    switch (packet.packetType()) {
    case ProjectLibraryRequestPacket::TypeCode:
        sendProjectList(socketId);
        return;
    case ProcessorFirmwareLibraryRequestPacket::TypeCode:
        sendFirmwareList(socketId);
        return;
    case NewProjectPacket::TypeCode:
        newProject(socketId, packet);
        return;
    case OpenProjectPacket::TypeCode:
        openProject(socketId, static_cast<OpenProjectPacket const&>(packet).value);
        return;
    case ProjectRequestPacket::TypeCode:
        sendProjectFile(socketId, static_cast<ProjectRequestPacket const&>(packet).value);
        return;
    case ProjectSyncedPacket::TypeCode:
        // Synchronisation counts only for the open project and only from the connected peer; from
        // another socket the packet is dropped without a log line.
        if (!m_project || int(socketId) != m_peer)
            return;
        m_projectSynced = true;
        log(132, QStringLiteral("Project %1 synchronised").arg(m_openProject));
        return;
    case SaveProjectAsPacket::TypeCode:
        saveProjectAs(socketId, static_cast<SaveProjectAsPacket const&>(packet).value);
        return;
    case ProjectClosedPacket::TypeCode: {
        // Closing saves before the acknowledgement goes out. With no project open it does nothing,
        // and the client is acknowledged all the same.
        closeProject(true);
        ProjectClosedAckPacket const ack;
        reply(socketId, &ack);
        return;
    }
    case DeleteProjectsPacket::TypeCode:
        deleteProjects(static_cast<DeleteProjectsPacket const&>(packet).items);
        return;
    case DeleteProcessorFirmwarePacket::TypeCode:
        deleteFirmware(static_cast<DeleteProcessorFirmwarePacket const&>(packet).items);
        return;
    case FirmwareReloadPacket::TypeCode: {
        QString const name = static_cast<FirmwareReloadPacket const&>(packet).value;
        // The name has to match an entry of the firmware list exactly, suffix included.
        bool const known = isPlainName(name) && firmwareNames().contains(name);
        if (!known)
            log(131, QStringLiteral("No firmware %1 to load").arg(name));
        else
            loadFirmware(QDir(firmwareFolder()).filePath(name));
        return;
    }
    default:
        log(134, QStringLiteral("Ignored a packet of type %1").arg(packet.packetType()));
        return;
    }
}

QString SimulatedProcessor::workingFolderParent() const
{
    // Hidden from the project list, and gone with the projects folder.
    return QDir(m_options.projectsFolder).filePath(QStringLiteral(".working")) + QLatin1Char('/');
}

unsigned int SimulatedProcessor::projectDatabase() const
{
    // The value with all bits set stands for no open project; answerEyeDropperSnapshot tests for
    // it.
    return m_project ? m_project->database() : 0xFFFFFFFFu;
}

// Puts m_project, which has to be set, into replication. The change callback is connected before
// remote edits are enabled, so the first client edit is already seen.
void SimulatedProcessor::attachProject()
{
    unsigned int const database = m_project->database();
    Comm::addDatabase(database);
    Comm::connectDatabase(database, QVariant(),
                          [this](unsigned int, Comm::ChangedIds const& changed, Comm::RemoteEvent, QVariant) {
                              // The changes map an array id to the ids of the objects changed in
                              // it, so an object is found in two steps: its array first, then its
                              // own id.
                              auto const snapshots = changed.find(Halcyte::videoSnapshotStateTag.getArrayId());
                              bool const snapshot = snapshots != changed.end()
                                                    && snapshots->second.count(Halcyte::videoSnapshotStateTag.getObjId());
                              auto const adjacencies = changed.find(Halcyte::ivraAdjacentFixturesTag.getArrayId());
                              bool const adjacency = adjacencies != changed.end()
                                                     && adjacencies->second.count(Halcyte::ivraAdjacentFixturesTag.getObjId());
                              // Called on the replication thread: the log and the database are the main
                              // thread's. One call there takes every batch that came before it runs, so
                              // that a burst of edits is not a posted call and a log line per edit.
                              int const edits = ClientEdited | (snapshot ? SnapshotEdited : 0)
                                                | (adjacency ? AdjacencyEdited : 0);
                              // ClientEdited is in every mask, so a value other than 0 means that
                              // a call is already posted and will pick up the bits just added. If
                              // a snapshot edit finds 0, it posts the call; an adjacency edit
                              // arriving before that call runs only adds its bit, and the one call
                              // handles both.
                              if (m_clientProjectEdits.fetch_or(edits) != 0)
                                  return;
                              QMetaObject::invokeMethod(this, HappensBefore::handedOver([this]() {
                                  // Emptied before the work, not after it: an edit that arrives
                                  // meanwhile finds 0 and posts a call of its own instead of being
                                  // lost.
                                  int const edited = m_clientProjectEdits.exchange(0);
                                  log(134, QStringLiteral("The client edited the project database"));
                                  if (edited & SnapshotEdited)
                                      answerEyeDropperSnapshot();
                                  if (edited & AdjacencyEdited)
                                      adjacencyObjectChanged();
                                  emit clientEdited();
                              }));
                          });
    // Replicating from the start: the client synchronises its downloaded
    // copy against this one before it says PROJECT_SYNCED.
    Comm::enableDatabaseRemoteEdits(database, true);
    // Stays false until the client's ProjectSyncedPacket arrives.
    m_projectSynced = false;
}

// Returns false without sending when no project is open or no client is connected, since the
// message is addressed by the open database's uuid.
bool SimulatedProcessor::sendLoneSyncStatusRequest()
{
    if (!m_project || m_peer == -1 || !m_comms->isConnectedToPeer())
        return false;
    // The request made by the replication layer's own writer; its reply
    // finds no request waiting here and is dropped.
    Comm::MessageOut message;
    message.start(Archive::getDb(m_project->database())->getUuid());
    // The casts fix the width of what is streamed: three values of 32 bits each, whatever types
    // the constants have.
    message.stream() << qint32(Comm::SyncStatusRequest) << quint32(0xFFFFu) << qint32(Comm::EndMarker);
    return m_comms->conduit().sendMessage(QVariant(), message);
}

// Undoes attachProject in reverse order. m_project is used unchecked, so callers make sure it is
// set. A call the change callback has already posted can still run afterwards, so what it calls
// has to cope with a closed project.
void SimulatedProcessor::detachProject()
{
    unsigned int const database = m_project->database();
    Comm::enableDatabaseRemoteEdits(database, false);
    Comm::disconnectDatabase(database);
    Comm::removeDatabase(database);
    m_projectSynced = false;
}

// Writes the open project to its file. A failure is logged here, so callers only need the result.
bool SimulatedProcessor::saveOpenProject()
{
    QString error;
    if (m_project->save(error))
        return true;
    log(131, QStringLiteral("Cannot save project %1: %2").arg(m_openProject, error));
    return false;
}

void SimulatedProcessor::closeProject(bool save)
{
    if (!m_project)
        return;
    detachProject();
    // Saved after detaching, so no client edit arrives while the file is written. When saving is
    // not wanted or fails, the project is dropped below instead of being kept for reopening.
    bool const saved = save && saveOpenProject();
    // At most one closed project is kept, so the earlier one makes room.
    m_closedProject.reset();
    if (saved) {
        // Closed as far as anyone can tell: out of replication and no
        // longer current, as its cleanup would leave it.
        if (Archive::getCurrentDatabase() == m_project->database())
            Archive::setCurrentDatabase(Archive::NoId);
        m_closedProject = std::move(m_project);
    }
    m_project.reset();
    log(132, QStringLiteral("Project %1 closed").arg(m_openProject));
    // Cleared only now, as the save and log messages above still use the name.
    m_openProject.clear();
}

// Takes over a project that has been opened or created. A null one means that failed: the open
// project stays and false is returned. On success the caller still has to set m_openProject and
// call attachProject.
bool SimulatedProcessor::replaceProject(std::unique_ptr<SimulatedProject> project)
{
    if (!project) {
        // Opening made its own database the current one; the open project's
        // is current again.
        if (m_project)
            Archive::setCurrentDatabase(m_project->database());
        return false;
    }
    // Clears m_openProject, which is why callers assign the new name only after this method
    // returns.
    closeProject(true);
    m_project = std::move(project);
    // Comes after closeProject, which can leave no database current.
    Archive::setCurrentDatabase(m_project->database());
    return true;
}

std::unique_ptr<SimulatedProject> SimulatedProcessor::reopenClosedProject(QString const& path)
{
    // Moved out first, so the kept project is used up whatever happens: it is returned, or
    // destroyed when this method ends. With A kept and B open, opening A takes A back, and
    // replacing B then makes B the kept one.
    std::unique_ptr<SimulatedProject> closed = std::move(m_closedProject);
    if (closed && closed->path() == path && closed->reopen(m_definition))
        return closed;
    // Dropped before anything else opens, which then finds the registry as
    // it would have.
    return nullptr;
}

void SimulatedProcessor::openProject(unsigned int socketId, QString const& name)
{
    ProjectOpenedPacket response;
    response.name = name;
    // Failure until proven otherwise: only a project that is already open or has just been put in
    // place sets 0.
    response.result = 1;
    QString error;
    if (m_project && name == m_openProject) {
        // The open project stays open (its folder is locked while it is):
        // the client downloads it as it stands and synchronises afresh.
        m_projectSynced = false;
        response.result = 0;
        log(132, QStringLiteral("Project %1 is open").arg(name));
        reply(socketId, &response);
        return;
    }
    if (!isPlainName(name) || !QFileInfo::exists(projectPath(name))) {
        error = QStringLiteral("no such project");
    } else if (!m_definition) {
        error = QStringLiteral("platform %1 has no definition").arg(m_options.platform);
    } else {
        // The open project stays open until the other one has opened.
        std::unique_ptr<SimulatedProject> opened = reopenClosedProject(projectPath(name));
        // No kept project fitted, so the project is read from its file. On failure opened stays
        // null, and replaceProject leaves the present project open.
        if (!opened)
            opened = SimulatedProject::open(projectPath(name), workingFolderParent(), m_definition, error);
        if (replaceProject(std::move(opened)))
            response.result = 0;
    }
    if (response.result == 0) {
        m_openProject = name;
        attachProject();
        log(132, QStringLiteral("Project %1 opened").arg(name));
    } else {
        log(131, QStringLiteral("Cannot open project %1: %2").arg(name, error));
    }
    // Sent last: on success the database is already in replication when the client learns that it
    // may download and synchronise.
    reply(socketId, &response);
}

void SimulatedProcessor::sendProjectFile(unsigned int socketId, QString const& requested)
{
    // An empty request means the open project. When none is open the name stays empty, isPlainName
    // refuses it, and the client gets the cancel packet.
    QString const name = requested.isEmpty() ? m_openProject : requested;
    // The open project's file is brought up to date first.
    bool const current = !m_project || name != m_openProject || saveOpenProject();
    // If saving the open project failed, nothing is sent, so the client does not get an outdated
    // file as if it were the current one.
    bool const sent = current && isPlainName(name)
                      && sendFileFrom(socketId, FileType::Project, projectPath(name));
    if (!sent) {
        log(131, QStringLiteral("Cannot send project '%1'").arg(name));
        CancelFileTransferPacket const cancel;
        reply(socketId, &cancel);
    }
}

// Answers 2 when saved, 0 when the name is taken and 1 for any other failure. The unique id is
// filled in only with a 2.
void SimulatedProcessor::saveProjectAs(unsigned int socketId, QString const& requested)
{
    QString const name = projectBaseName(requested);
    ProjectSavedPacket response;
    response.name = name;
    QString error;
    if (!isPlainName(name) || !m_project) {
        response.result = 1;
        error = QStringLiteral("no open project or a bad name");
    } else if (projectNames().contains(name, Qt::CaseInsensitive)) {
        // Upper and lower case count as the same, so "stage two" is refused beside "Stage Two".
        // The open project's own name is taken too, as its file is in the list.
        response.result = 0;
    } else {
        // The client has taken its copy out of replication; the project
        // comes back under its new id and is synchronised again.
        detachProject();
        if (m_project->saveAs(projectPath(name), response.uniqueId, error)) {
            response.result = 2;
            m_openProject = name;
            log(132, QStringLiteral("Project saved as %1").arg(name));
        } else {
            response.result = 1;
            // Clears whatever the failed attempt may have left in the id.
            response.uniqueId = QUuid();
        }
        // Runs after a failure too: the project then goes back into replication under its former
        // name. Either way it has to be synchronised again.
        attachProject();
    }
    if (!error.isEmpty())
        log(131, QStringLiteral("Cannot save the project as %1: %2").arg(name, error));
    reply(socketId, &response);
    if (response.result == 2)
        projectListChanged();
}

void SimulatedProcessor::newProject(unsigned int socketId, ProcessorCommsPacket const& packet)
{
    auto const& request = static_cast<NewProjectPacket const&>(packet);
    QString const name = projectBaseName(request.data.name);
    QString error;
    ProjectOpenedPacket response;
    response.name = name;
    response.result = 1;
    if (!isPlainName(name)) {
        error = QStringLiteral("a bad name");
    } else if (projectNames().contains(name, Qt::CaseInsensitive)) {
        error = QStringLiteral("a project of that name exists");
    } else if (!m_definition) {
        error = QStringLiteral("platform %1 has no definition").arg(m_options.platform);
    } else {
        // A kept project is given up before another is created, just as openProject uses it up
        // before opening one from a file.
        m_closedProject.reset();
        std::unique_ptr<SimulatedProject> created =
            SimulatedProject::create(request.data, projectPath(name), workingFolderParent(), m_definition, error);
        if (replaceProject(std::move(created)))
            response.result = 0;
    }
    if (response.result == 0) {
        m_openProject = name;
        attachProject();
        log(132, QStringLiteral("Project %1 created").arg(name));
    } else {
        log(131, QStringLiteral("Cannot create project %1: %2").arg(name, error));
    }
    reply(socketId, &response);
    // The new row goes out after the reply, and only when a project file was added.
    if (response.result == 0)
        projectListChanged();
}

void SimulatedProcessor::deleteProjects(QStringList const& names)
{
    for (QString const& name : names) {
        // Names that are not plain, or have no file, are passed over silently; the rest of the
        // list is still worked through.
        if (!isPlainName(name))
            continue;
        if (!QFileInfo::exists(projectPath(name)))
            continue;
        // The open project goes unsaved: its file is what is deleted.
        if (name == m_openProject)
            closeProject(false);
        // A kept project is dropped before its file is removed, so none is held for a file that no
        // longer exists.
        if (m_closedProject && m_closedProject->path() == projectPath(name))
            m_closedProject.reset();
        if (QFile::remove(projectPath(name)))
            log(132, QStringLiteral("Project %1 deleted").arg(name));
    }
    // One comparison after the whole batch; these row edits are the only answer the client gets.
    projectListChanged();
}

// These names carry their suffix, as in the firmware list, so they are joined to the folder as
// they are.
void SimulatedProcessor::deleteFirmware(QStringList const& names)
{
    for (QString const& name : names)
        if (isPlainName(name) && QFile::remove(QDir(firmwareFolder()).filePath(name)))
            log(132, QStringLiteral("Firmware %1 deleted").arg(name));
    firmwareListChanged();
}

bool SimulatedProcessor::handleIncomingFile(FileType type, QString const& name, unsigned int size,
                                            QByteArray const& extra)
{
    // The type the client states and the one derived from the file name have to agree, and the
    // name has to end in one of the two suffixes, in lower case.
    bool const pack = type == FixturePack::getFileTypeFromFileInfo(QFileInfo(name))
                      && (name.endsWith(QLatin1String(".qfp")) || name.endsWith(QLatin1String(".qfpz")));
    if (m_peer != -1 && pack && isPlainName(name))
        return startLibraryBundle(name, extra);
    if (m_peer != -1 && type == FileType::SolvenorProfiles)
        return startProfileFile(name, size);
    // What is left has to be a project or a firmware image under a plain name, from a connected
    // client. A pack whose name is not plain also ends up here and is refused for its name.
    if (m_peer == -1 || (type != FileType::Project && type != FileType::ProcessorFirmware) || !isPlainName(name)) {
        log(131, QStringLiteral("Refused file '%1' of type %2").arg(name).arg(int(type)));
        return false;
    }
    QString const folder = type == FileType::Project ? m_options.projectsFolder : firmwareFolder();
    if (!QDir().mkpath(folder))
        return false;
    m_incomingType = type;
    m_incomingName = name;
    // The firmware transfer's metadata is one bool: keep the file.
    m_keepIncoming = type == FileType::Project || (!extra.isEmpty() && extra.at(0) != 0);
    // Written under a temporary name in the destination folder. The lists do not show it, and the
    // finished file needs only a rename within the folder.
    m_incoming = std::make_unique<QFile>(QDir(folder).filePath(QStringLiteral(".incoming")));
    if (!m_incoming->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_incoming.reset();
        return false;
    }
    // One hash object serves successive transfers, so it starts afresh for each.
    m_incomingHash.reset();
    log(133, QStringLiteral("Receiving %1 (%2 bytes)").arg(name).arg(size));
    return true;
}

bool SimulatedProcessor::handleIncomingFileData(char const* data, unsigned int length)
{
    // A partial write counts as a failure, and the hash takes in only blocks that were written
    // whole. With no transfer under way the data is refused.
    if (!m_incoming || m_incoming->write(data, qint64(length)) != qint64(length))
        return false;
    m_incomingHash.addData(data, int(length));
    return true;
}

void SimulatedProcessor::handleIncomingFileComplete(bool success)
{
    if (!m_incoming)
        return;
    // Taken out of the member first, so no transfer is under way while the file is dealt with.
    // Closing it flushes the data before anything reads or renames it.
    std::unique_ptr<QFile> file = std::move(m_incoming);
    file->close();
    QString const folder = QFileInfo(file->fileName()).absolutePath();
    // Recorded before the kinds of file part ways, so packs and profiles have their hashes kept as
    // well.
    if (success)
        m_receivedHashes[m_incomingName] = m_incomingHash.result();
    if (m_incomingPack) {
        m_incomingPack = false;
        finishLibraryBundle(*file, success);
        return;
    }
    if (m_incomingType == FileType::SolvenorProfiles) {
        finishProfileFile(*file, success);
        return;
    }
    if (m_incomingType == FileType::Project) {
        QString const name = QFileInfo(m_incomingName).completeBaseName();
        // The result is 2 when stored, 0 when the name is taken and 1 when the transfer or the
        // rename failed. An existing project is not overwritten.
        ProjectImportedPacket response;
        response.name = name;
        if (!success)
            response.result = 1;
        else if (projectNames().contains(name, Qt::CaseInsensitive))
            response.result = 0;
        else
            response.result = file->rename(projectPath(name)) ? 2 : 1;
        // After a successful rename the object refers to the stored project, so only the other
        // results may remove the file.
        if (response.result != 2)
            file->remove();
        log(132, QStringLiteral("Project import of %1: result %2").arg(name).arg(response.result));
        if (m_peer != -1)
            reply(unsigned(m_peer), &response);
        projectListChanged();
        return;
    }
    QString const target = QDir(folder).filePath(m_incomingName);
    bool stored = success;
    if (success && m_keepIncoming) {
        // QFile::rename does not overwrite, so an older image of that name has to go first.
        QFile::remove(target);
        stored = file->rename(target);
    }
    // A received image is loaded whether or not it is kept.
    if (stored)
        loadFirmware(file->fileName());
    // Removed only after loadFirmware has been given the path. That path is the target when the
    // image was kept and the temporary file when it was not.
    if (!stored || !m_keepIncoming)
        file->remove();
    log(stored ? 132 : 131, QStringLiteral("Firmware %1 %2").arg(m_incomingName, stored ? QStringLiteral("received")
                                                                                         : QStringLiteral("lost")));
    if (m_peer != -1) {
        FirmwareImportedPacket const response(quint8(stored ? 0 : 1));
        reply(unsigned(m_peer), &response);
    }
    // An image that was only loaded leaves the folder's list as it was.
    if (m_keepIncoming)
        firmwareListChanged();
}

// Fills in the picture a client asked for by editing the snapshot object. It runs from a posted
// call, so the project may have been closed since the edit.
void SimulatedProcessor::answerEyeDropperSnapshot()
{
    unsigned int const database = projectDatabase();
    if (database == 0xFFFFFFFFu)
        return;
    Archive::ConstObjectPtr<VideoSnapshotState> const state(
        Archive::get(Halcyte::videoSnapshotStateTag.getArrayId(), Halcyte::videoSnapshotStateTag.getObjId(), database));
    // An image that is already there means the request has been answered, so further edits of the
    // object do not produce a second picture.
    if (!state || state->requestType != VideoSnapshotState::EyeDropper || !state->image.isNull())
        return;
    QSize const size = state->areaA.size();
    // Sides from 1 to 8192 pixels are served. For anything else the request is logged and left
    // without an image.
    if (size.isEmpty() || size.width() > 8192 || size.height() > 8192) {
        log(131, QStringLiteral("An eye-dropper snapshot of %1 x %2 pixels cannot be taken")
                     .arg(size.width())
                     .arg(size.height()));
        return;
    }
    // The object is fetched again with getMod, as the one read above is const, and the change is
    // made inside an edit context that is then committed.
    Archive::EditContext context(false, database);
    Archive::ObjectPtr<VideoSnapshotState>(
        Archive::getMod(Halcyte::videoSnapshotStateTag.getArrayId(), Halcyte::videoSnapshotStateTag.getObjId(), database))
        ->setSnapshot(simulatedEyeDropperPicture(size), VideoSnapshotState::Tiff);
    context.commit();
    log(134, QStringLiteral("Answered an eye-dropper snapshot of %1 x %2 pixels").arg(size.width()).arg(size.height()));
}

// Creates a project without a client's request, so failures go to the caller through error and not
// into a reply. It refuses while a project is open, which leaves replaceProject nothing to close;
// a connected client still gets the new list row.
bool SimulatedProcessor::createProjectHere(QString const& name, QString& error)
{
    if (m_project) {
        error = QStringLiteral("a project is open");
        return false;
    }
    if (!isPlainName(name) || projectNames().contains(name, Qt::CaseInsensitive)) {
        error = QStringLiteral("a bad or used name");
        return false;
    }
    if (!m_definition) {
        error = QStringLiteral("platform %1 has no definition").arg(m_options.platform);
        return false;
    }
    NewProjectData data;
    data.name = name;
    data.platform = quint8(m_options.platform);
    m_closedProject.reset();
    if (!replaceProject(SimulatedProject::create(data, projectPath(name), workingFolderParent(), m_definition, error)))
        return false;
    m_openProject = name;
    attachProject();
    log(132, QStringLiteral("Project %1 created here").arg(name));
    projectListChanged();
    return true;
}

bool SimulatedProcessor::closeProjectHere(QString& error)
{
    if (!m_project) {
        error = QStringLiteral("no project is open");
        return false;
    }
    // closeProject sends no packet of its own, so a connected client would not be told that its
    // project had gone.
    if (m_peer != -1) {
        error = QStringLiteral("a client is connected");
        return false;
    }
    closeProject(true);
    return true;
}
