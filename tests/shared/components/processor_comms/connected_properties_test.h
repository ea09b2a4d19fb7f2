#pragma once

#include "loopback.h"

#include <processor_comms/processor_properties.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The processor properties over the process's communications (`Comms`, made
// with the recording delegate), and a peer on loopback that receives what is
// sent once a test connects it.
template <typename Comms>
class ConnectedPropertiesTest : public ::testing::Test
{
protected:
    ConnectedPropertiesTest()
    {
        m_comms.setHeartbeatInterval(600000);
        ProcessorProperties::create();
    }
    ~ConnectedPropertiesTest() override { ProcessorProperties::cleanup(); }

    // The far end of a connection made the peer.
    void connectPeer()
    {
        m_raw = std::make_unique<RawPeer>(connectTo(m_listener.port()));
        Socket accepted = m_listener.accept();
        m_comms.addConnection(accepted);
        m_comms.setConnectedPeer(unsigned(accepted.getSocketId()), false);
    }

    // The types of the packets the peer receives next.
    std::vector<ProcessorCommsPacket::Type> received()
    {
        std::vector<ProcessorCommsPacket::Type> all;
        pumpUntil([&] {
            for (auto type : m_raw->poll())
                all.push_back(type);
            return !all.empty();
        }, 2000);
        return all;
    }

    LoopbackListener m_listener;
    RecordingDelegate m_delegate;
    Comms m_comms{&m_delegate};
    std::unique_ptr<RawPeer> m_raw;
};
