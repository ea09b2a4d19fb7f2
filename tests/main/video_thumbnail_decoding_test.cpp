#include <main/video_thumbnail_decoding.h>

#include <gorvik_gui/bounded_image.h>
#include <os/happens_before.h>
#include <stand_in_reader.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace VideoThumbnailDecodingTestCases {

// The suite's name starts with Remote: the thread sanitizer's run takes
// the remote client's cases.
class RemoteVideoThumbnailDecodingTest : public ::testing::Test
{
protected:
    using Applied = std::pair<VideoInputKey, QImage>;

    VideoThumbnailDecoding::Apply recorder()
    {
        return [this](VideoInputKey const& input, QImage const& image) {
            applied.emplace_back(input, image);
            if (int(applied.size()) >= m_awaited)
                m_loop.quit();
        };
    }

    // Runs events until as many thumbnails have been applied in all, or a
    // generous bound has passed.
    void waitForApplied(int count)
    {
        if (int(applied.size()) >= count)
            return;
        m_awaited = count;
        QTimer::singleShot(30000, &m_loop, &QEventLoop::quit);
        m_loop.exec();
    }

    static QByteArray jpegOf(QSize const& size, QRgb colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(image.save(&buffer, "JPG"));
        return bytes;
    }

    int m_argc = 1;
    char m_name[16] = "appcore_tests";
    char* m_argv[2] = {m_name, nullptr};
    QCoreApplication m_application{m_argc, m_argv};
    QEventLoop m_loop;
    int m_awaited = 0;
    std::vector<Applied> applied;
};

// What the reading process gives for a thumbnail's file is applied on this
// thread: the image, or a null image for a file it refuses, as for none.
TEST_F(RemoteVideoThumbnailDecodingTest, TheReadersImageIsAppliedOnTheWindowsThread)
{
    struct Case {
        char const* name;
        QByteArray jpeg;
        QSize size;
    };
    Case const cases[] = {
        {"a JPEG file", jpegOf(QSize(8, 6), qRgb(200, 30, 30)), QSize(8, 6)},
        {"no file", QByteArray(), QSize()},
        {"bytes that are no JPEG", QByteArray::fromHex("aabbcc"), QSize()},
        {"a cut JPEG header", jpegOf(QSize(8, 6), qRgb(0, 0, 0)).left(12), QSize()},
    };
    VideoThumbnailDecoding decoding(recorder());
    VideoInputKey const input{VideoInputType::Hdmi, 1};
    int count = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        decoding.decode(input, c.jpeg);
        waitForApplied(++count);
        ASSERT_EQ(int(applied.size()), count);
        EXPECT_EQ(applied.back().first, input);
        QImage const& image = applied.back().second;
        EXPECT_EQ(image.isNull(), c.size.isEmpty());
        if (!image.isNull()) {
            EXPECT_EQ(image.size(), c.size);
        }
    }
    QImage const& red = applied.front().second;
    EXPECT_NEAR(qRed(red.pixel(4, 3)), 200, 8);
}

// A decode that is held: thumbnails that arrive meanwhile for its input
// wait, the newest in place of the older, and the held one's image comes
// first; another input's decode is not held up by it.
TEST_F(RemoteVideoThumbnailDecodingTest, TheNewestThumbnailWinsWhileADecodeRuns)
{
    std::mutex lock;
    std::condition_variable changed;
    bool held = false;
    bool released = false;
    std::vector<QByteArray> decoded;
    auto const decode = [&](QByteArray const& jpeg, std::function<bool()> const&) {
        std::unique_lock<std::mutex> hold(lock);
        decoded.push_back(jpeg);
        if (jpeg == "first") {
            held = true;
            changed.notify_all();
            changed.wait(hold, [&] { return released; });
        }
        return QImage(jpeg.size(), 1, QImage::Format_RGB32);
    };
    VideoThumbnailDecoding decoding(recorder(), decode);
    VideoInputKey const hdmi{VideoInputType::Hdmi, 0};
    VideoInputKey const sdi{VideoInputType::Sdi, 0};
    decoding.decode(hdmi, "first");
    {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [&] { return held; });
    }
    decoding.decode(hdmi, "second");
    decoding.decode(hdmi, "the newest");
    decoding.decode(sdi, "other");
    waitForApplied(1);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].first, sdi);
    {
        std::lock_guard<std::mutex> const hold(lock);
        released = true;
    }
    changed.notify_all();
    waitForApplied(3);
    ASSERT_EQ(applied.size(), 3u);
    EXPECT_EQ(applied[1].first, hdmi);
    EXPECT_EQ(applied[1].second.width(), 5) << "the held one first";
    EXPECT_EQ(applied[2].first, hdmi);
    EXPECT_EQ(applied[2].second.width(), 10) << "then the newest";
    std::lock_guard<std::mutex> const hold(lock);
    EXPECT_EQ(decoded, (std::vector<QByteArray>{"first", "other", "the newest"})) << "the second never decoded";
}

// A reader that takes the thumbnail and answers nothing holds a worker,
// never this thread: once the read waits for its reader (its first cancel
// question), this thread runs the call it posts, at the product's bound on
// silence. A cancel (a disconnection, the project's close) and the end of
// the decoding each end the waiting read by its cancel, and nothing they
// asked for is applied.
TEST_F(RemoteVideoThumbnailDecodingTest, ASilentReaderHoldsNeitherThisThreadNorTheEnd)
{
    QByteArray const jpeg = jpegOf(QSize(8, 6), qRgb(0, 90, 0));
    for (bool const destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "cancelled");
        std::unique_ptr<VideoThumbnailDecoding> decoding;
        bool ran = false;
        std::atomic<bool> asked{false};
        std::atomic<bool> endedByCancel{false};
        auto const ask = [&] {
            ran = true;
            if (destroyed)
                decoding.reset();
            else
                decoding->cancel();
            m_loop.quit();
        };
        auto const decode = [&](QByteArray const& bytes, std::function<bool()> const& cancelled) {
            Gorvik::BoundedImage const read = Gorvik::readBoundedImage(
                bytes, "JPG", Gorvik::maximumImageSide, Gorvik::ImageDepth::EightBits, [&, cancelled] {
                    if (!asked.exchange(true))
                        QMetaObject::invokeMethod(&m_loop, HappensBefore::handedOver(ask), Qt::QueuedConnection);
                    return cancelled();
                });
            endedByCancel = read.cancelled;
            return read.image;
        };
        decoding = std::make_unique<VideoThumbnailDecoding>(recorder(), decode);
        {
            StandInReader const standIn("silent_images");
            decoding->decode({VideoInputType::Dvi, 0}, jpeg);
            QTimer::singleShot(30000, &m_loop, &QEventLoop::quit);
            m_loop.exec();
        }
        EXPECT_TRUE(ran);
        EXPECT_TRUE(endedByCancel);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(applied.empty());
        if (destroyed)
            continue;

        // What is asked for after the cancel is decoded as ever.
        asked = true;
        decoding->decode({VideoInputType::Dvi, 0}, jpeg);
        waitForApplied(1);
        ASSERT_EQ(applied.size(), 1u);
        EXPECT_EQ(applied[0].second.size(), QSize(8, 6));
        applied.clear();
    }
}

} // namespace VideoThumbnailDecodingTestCases
