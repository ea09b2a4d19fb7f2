#include "remote_solvenor_delegate.h"

#include <appengine/halcyte_app_engine.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/parts/available_profiles.h>
#include <appengine/processor_ui_core.h>
#include <gorvik_core/bitvector.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/solvenor/cached_profile.h>
#include <halcyte_objects/vocabulary/file_type.h>
#include <processor_comms/colour_profile_packets.h>
#include <processor_comms/processor_comms.h>
#include <processor_comms/solvenor_profile_upload_packet.h>

#include <QByteArray>
#include <QString>

namespace {

constexpr unsigned int remoteSolvenorSendTimeoutMs = 50;

void remoteSolvenorSend(ProcessorCommsPacket const& packet)
{
    if (ProcessorComms* const comms = ProcessorComms::instance())
        comms->sendPacket(unsigned(SocketIds::ConnectedPeer), &packet, remoteSolvenorSendTimeoutMs);
}

} // namespace

RemoteSolvenorDelegate::RemoteSolvenorDelegate(HalcyteAppEngine& engine)
    : m_engine(engine)
{
}

Solvenor::Models::AvailableProfiles* RemoteSolvenorDelegate::profilesModel()
{
    return m_engine.processorUiCore ? m_engine.processorUiCore->availableProfiles.get() : nullptr;
}

quint32 RemoteSolvenorDelegate::selectedPanelsKey() const
{
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    FixtureTemplate const* const type = selection ? selection->getSelectedFixtureTemplate() : nullptr;
    if (!type)
        return 0xFFFFFFFFu;
    FixTemplateKey const& key = type->key();
    return (quint32(key.manufacturerId) << 16) | (quint32(key.familyId) << 8) | quint32(key.productId);
}

bitvector RemoteSolvenorDelegate::getSelectedPanels() const
{
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    return selection ? selection->getSelection(Halcyte::PANEL_ARRAY_ID) : bitvector();
}

bool RemoteSolvenorDelegate::addProfile(QString const& path)
{
    ProcessorComms* const comms = ProcessorComms::instance();
    if (comms
        && comms->sendFile(unsigned(SocketIds::ConnectedPeer), FileType::SolvenorProfiles, path, QByteArray(), nullptr))
        ++m_addsAsked;
    return true;
}

bool RemoteSolvenorDelegate::takeAddAnswer()
{
    if (m_addsAsked == 0)
        return false;
    --m_addsAsked;
    return true;
}

bool RemoteSolvenorDelegate::removeProfile(Solvenor::CachedProfile const& profile)
{
    SolvenorProfileRemovePacket const packet(quint32(profile.getObjectId()));
    remoteSolvenorSend(packet);
    return true;
}

void RemoteSolvenorDelegate::uploadProfile(bitvector const& panels, Solvenor::CachedProfile const& profile)
{
    SolvenorProfileUploadPacket packet;
    packet.profile = quint32(profile.getObjectId());
    packet.panels = panels;
    remoteSolvenorSend(packet);
}
