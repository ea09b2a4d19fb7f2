#include "remote_client_fixture.h"

#include <models/stages/video_input_property_model.h>
#include <platform_configurations/platform_configuration.h>
#include <processor_comms/packet_builder.h>
#include <processor_comms/video_thumbnail_packet.h>

#include <halcyte_objects/vocabulary/platform.h>

#include <stand_in_reader.h>

#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace RemoteVideoThumbnailsConnectedTestCases {

// The client with a project open on a simulated processor, handed video
// thumbnails as its socket reads them: the packet is decoded from its wire
// bytes here, on the window's thread, then dispatched.
class RemoteVideoThumbnailsConnectedTest : public RemoteClientFixture
{
protected:
    void receive(VideoInputKey const& input, QColor const& colour)
    {
        VideoThumbnailPacket sent;
        sent.input = input;
        sent.image = QImage(32, 18, QImage::Format_RGB32);
        sent.image.fill(colour);
        std::unique_ptr<ProcessorCommsPacket> const arrived(
            PacketBuilder::decode(VideoThumbnailPacket::TypeCode, sent.serialise().mid(8)));
        ASSERT_NE(arrived, nullptr);
        m_app->handleProcessorCommsPacket(unsigned(comms()->connectedPeer()), arrived.get());
    }

    static int thumbnailsShown(QSignalSpy const& spy)
    {
        int count = 0;
        for (QList<QVariant> const& change : spy)
            count += change.value(0).toInt() == VideoInputPropertyModel::ThumbnailProperty;
        return count;
    }

    SimulatedProcessorProcess m_simulator;
};

// A thumbnail reaches its input's model through the reading process; one
// whose reader answers nothing is forgotten at the disconnection, which
// ends its read at once (the product's bound on silence is not waited for),
// and shown on no configuration.
TEST_F(RemoteVideoThumbnailsConnectedTest, AThumbnailIsShownOnceReadAndForgottenAtTheDisconnection)
{
    launch();
    ASSERT_TRUE(connectSimulator(m_simulator));
    ASSERT_TRUE(openNewProcessorProject(QStringLiteral("Thumbnails"), quint8(Platform::W6)));
    std::shared_ptr<PlatformConfiguration> const configuration = m_app->getPlatformConfiguration();
    ASSERT_TRUE(configuration);
    VideoInputKey const dvi{VideoInputType::Dvi, 0};
    VideoInputPropertyModel* const model = configuration->getVideoInputPropertyModel(dvi);
    ASSERT_NE(model, nullptr);
    QSignalSpy changes(model, &AbstractPropertyModel::valueChanged);

    ASSERT_NO_FATAL_FAILURE(receive(dvi, QColor(200, 40, 0)));
    while (thumbnailsShown(changes) == 0 && changes.wait(int(std::chrono::milliseconds(remoteStepLimit).count()))) {
    }
    EXPECT_EQ(thumbnailsShown(changes), 1);

    {
        StandInReader const silent("silent_images");
        ASSERT_NO_FATAL_FAILURE(receive(dvi, QColor(0, 40, 200)));
        m_app->disconnectFromProcessorInternal();
        ASSERT_TRUE(reaches(RemoteManagementApp::State::Idle));
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // The project's close clears the one shown; the one asked for before
    // the disconnection is shown nowhere.
    EXPECT_EQ(thumbnailsShown(changes), 2);
    EXPECT_FALSE(m_app->getPlatformConfiguration());
}

} // namespace RemoteVideoThumbnailsConnectedTestCases
