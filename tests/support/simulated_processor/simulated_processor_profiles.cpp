/*
 * Takes a profile transfer from its opening to its answer and carries out the two profile packets.
 * startProfileFile only sets up the shared m_incoming state; the bytes then arrive through
 * handleIncomingFileData, and handleIncomingFileComplete passes the closed file to
 * finishProfileFile, which hands its content to Solvenor. Adding and removing both follow a call
 * that makes the open project's database the current one, so neither is tried without a project.
 */
#include "simulated_processor.h"

#include "simulated_project.h"

#include <archive/archive_types.h>
#include <archive/database_registry.h>
#include <gorvik_core/bitvector.h>
#include <halcyte_objects/solvenor/cached_profile.h>
#include <halcyte_objects/solvenor/operations.h>
#include <processor_comms/colour_profile_packets.h>
#include <processor_comms/solvenor_profile_upload_packet.h>

#include <QDir>

#include <string>

// The colour-uniformity profiles of the open project: a profile file the
// client sends is stored in the profiles folder and cached in the project's
// profile array (which replicates to the client), and the client is told
// whether it loaded; a removal deletes the file and the object; an upload
// is recorded, as the panels it names are only simulated.

QString SimulatedProcessor::profilesFolder() const
{
    return QDir(m_options.projectsFolder).filePath(QStringLiteral("solvenor_profiles"));
}

bool SimulatedProcessor::startProfileFile(QString const& name, unsigned int size)
{
    QString const folder = profilesFolder();
    if (!QDir().mkpath(folder))
        return false;
    m_incomingType = FileType::SolvenorProfiles;
    // Serves the log lines and the hash record; no path is built from it.
    m_incomingName = name;
    m_keepIncoming = false;
    m_incoming = std::make_unique<QFile>(QDir(folder).filePath(QStringLiteral(".incoming")));
    if (!m_incoming->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // With m_incoming empty, handleIncomingFileData refuses whatever still comes of this
        // transfer.
        m_incoming.reset();
        return false;
    }
    m_incomingHash.reset();
    log(133, QStringLiteral("Receiving profile %1 (%2 bytes)").arg(name).arg(size));
    return true;
}

void SimulatedProcessor::finishProfileFile(QFile& file, bool success)
{
    QByteArray data;
    if (success && file.open(QIODevice::ReadOnly))
        data = file.readAll();
    file.close();
    // The temporary file goes whether or not the profile is accepted: addProfile gets the bytes,
    // not this file.
    file.remove();
    // Stays false when the transfer failed or no project is open, and the client is then told the
    // profile was refused.
    bool accepted = false;
    if (success && m_project) {
        Archive::setCurrentDatabase(m_project->database());
        accepted = bool(Solvenor::Operations::addProfile(profilesFolder(), data));
    }
    log(accepted ? 132 : 131,
        QStringLiteral("Profile %1 %2").arg(m_incomingName, accepted ? QStringLiteral("added") : QStringLiteral("refused")));
    if (m_peer != -1) {
        SolvenorProfileAddResponsePacket const response(accepted);
        reply(unsigned(m_peer), &response);
    }
}

bool SimulatedProcessor::handleProfilePacket(ProcessorCommsPacket const& packet)
{
    switch (packet.packetType()) {
    case SolvenorProfileRemovePacket::TypeCode: {
        quint32 const number = static_cast<SolvenorProfileRemovePacket const&>(packet).value;
        bool removed = false;
        if (m_project) {
            Archive::setCurrentDatabase(m_project->database());
            removed = Solvenor::Operations::removeProfile(number);
        }
        log(removed ? 132 : 131,
            QStringLiteral("Profile %1 %2").arg(number).arg(removed ? QStringLiteral("removed")
                                                                    : QStringLiteral("not removed")));
        // The packet counts as handled even when nothing was removed; the outcome goes to the log
        // alone.
        return true;
    }
    case SolvenorProfileUploadPacket::TypeCode: {
        auto const& upload = static_cast<SolvenorProfileUploadPacket const&>(packet);
        std::string bits;
        // The string has the highest bit first, hence the reversal below. With panels 0 and 2 of
        // four set it is "0101", which turns into "1010"; for profile 3 the record reads "3:1010".
        boost::to_string(upload.panels, bits);
        // Lowest panel first.
        QString const panels = QString::fromStdString(std::string(bits.rbegin(), bits.rend()));
        m_profileUploads << QStringLiteral("%1:%2").arg(upload.profile).arg(panels);
        log(132, QStringLiteral("Profile %1 applied to panels %2").arg(upload.profile).arg(panels));
        return true;
    }
    default:
        return false;
    }
}
