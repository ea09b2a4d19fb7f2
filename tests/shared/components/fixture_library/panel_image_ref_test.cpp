/*
 * Checks the two levels of counting behind PanelImageRef. Copies of one reference form a group
 * that shares a stream, and each group counts once on the blob whose bytes the stream reads. When
 * the last member leaves, the group's stream is deleted, and when the last group leaves, the
 * blob's bytes are cleared. The tests see the first through a QPointer, which turns null when its
 * object is deleted, and the second through the blob's fields.
 */
#include <fixture_library/panel_image_blob.h>
#include <fixture_library/panel_image_ref.h>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPointer>

#include <memory>

namespace PanelImageRefTestCases {

namespace {

// A blob with image bytes, and streams over them whose deletion the test can see.
class PanelImageRefTest : public ::testing::Test
{
protected:
    PanelImageRefTest()
        : m_blob(boost::make_shared<PanelImageBlob>())
    {
        m_blob->bytes = QByteArray("image bytes");
    }

    // A fresh stream over the blob, watched through `watch`.
    smart_ptr<QIODevice> stream(QPointer<QIODevice>& watch)
    {
        // QBuffer keeps a pointer to the blob's array and makes no copy, so the blob must outlive
        // the stream.
        auto* buffer = new QBuffer(&m_blob->bytes);
        buffer->open(QIODevice::ReadOnly);
        watch = buffer;
        return smart_ptr<QIODevice>(buffer);
    }

    boost::shared_ptr<PanelImageBlob> m_blob;
};

} // namespace

TEST_F(PanelImageRefTest, BlobBytesAreFreedWithTheLastCopy)
{
    QPointer<QIODevice> watch;
    // Held by unique_ptr so that the test can choose when each destructor runs.
    auto first = std::make_unique<PanelImageRef>();
    smart_ptr<QIODevice> image = stream(watch);
    first->initialise(image, m_blob);
    // The caller's pointer is emptied because the group now owns the stream.
    EXPECT_FALSE(image);
    EXPECT_EQ(first->usageCount(), 1);
    EXPECT_EQ(m_blob->usageCount, 1);

    auto second = std::make_unique<PanelImageRef>(*first);
    PanelImageRef third;
    third = *second;
    EXPECT_EQ(third.usageCount(), 3);
    EXPECT_EQ(third.image(), watch.data());
    // One group counts once on its blob, however many copies it has.
    EXPECT_EQ(m_blob->usageCount, 1);

    // Two ways to leave a group, by destructor and by explicit release. Each takes off one usage,
    // so three become one and the stream survives.
    first.reset();
    second->decrementUsage();
    EXPECT_FALSE(second->isInitialised());
    EXPECT_EQ(third.usageCount(), 1);
    EXPECT_FALSE(watch.isNull());
    EXPECT_EQ(m_blob->bytes, QByteArray("image bytes"));

    // A released reference has left its group: its destructor must not count again.
    second.reset();
    EXPECT_EQ(third.usageCount(), 1);
    EXPECT_FALSE(watch.isNull());

    third.decrementUsage();
    EXPECT_TRUE(watch.isNull());
    EXPECT_TRUE(m_blob->bytes.isEmpty());
    EXPECT_EQ(m_blob->usageCount, 0);
    EXPECT_FALSE(third.isInitialised());
    // The cache keeps the blob itself for the next request.
    EXPECT_EQ(m_blob.use_count(), 1);
}

TEST_F(PanelImageRefTest, BytesStayWhileAnotherGroupUsesTheBlob)
{
    QPointer<QIODevice> watchA;
    QPointer<QIODevice> watchB;
    PanelImageRef a;
    PanelImageRef b;
    smart_ptr<QIODevice> imageA = stream(watchA);
    smart_ptr<QIODevice> imageB = stream(watchB);
    a.initialise(imageA, m_blob);
    b.initialise(imageB, m_blob);
    EXPECT_EQ(m_blob->usageCount, 2);

    // Group a had a single member, so its stream goes at once. The blob's count drops from 2 to 1,
    // which keeps the bytes for group b.
    a.decrementUsage();
    EXPECT_TRUE(watchA.isNull());
    EXPECT_FALSE(watchB.isNull());
    EXPECT_EQ(m_blob->bytes, QByteArray("image bytes"));

    b.decrementUsage();
    EXPECT_TRUE(m_blob->bytes.isEmpty());
}

TEST_F(PanelImageRefTest, InitialisingTwiceChangesNothing)
{
    QPointer<QIODevice> watch;
    QPointer<QIODevice> other;
    PanelImageRef ref;
    smart_ptr<QIODevice> image = stream(watch);
    ref.initialise(image, m_blob);

    auto otherBlob = boost::make_shared<PanelImageBlob>();
    smart_ptr<QIODevice> second = stream(other);
    // The second call must leave its arguments alone: `second` still owns its stream and otherBlob
    // gains no usage.
    ref.initialise(second, otherBlob);
    EXPECT_TRUE(second);
    EXPECT_EQ(ref.image(), watch.data());
    EXPECT_EQ(ref.blob(), m_blob);
    EXPECT_EQ(ref.usageCount(), 1);
    EXPECT_EQ(m_blob->usageCount, 1);
    EXPECT_EQ(otherBlob->usageCount, 0);
}

TEST_F(PanelImageRefTest, TakenStreamOutlivesTheGroup)
{
    QPointer<QIODevice> watch;
    std::unique_ptr<QIODevice> taken;
    {
        PanelImageRef ref;
        smart_ptr<QIODevice> image = stream(watch);
        ref.initialise(image, m_blob);
        PanelImageRef copy(ref);
        // Taking through one copy empties the whole group, so `ref` sees no image and a second
        // take gives null. The group's end then clears the blob's bytes but must not delete the
        // taken stream, which now belongs to `taken`.
        taken.reset(copy.takeImage());
        EXPECT_EQ(taken.get(), watch.data());
        EXPECT_EQ(ref.image(), nullptr);
        EXPECT_EQ(copy.takeImage(), nullptr);
    }
    EXPECT_FALSE(watch.isNull());
    EXPECT_TRUE(m_blob->bytes.isEmpty());
}

TEST_F(PanelImageRefTest, UninitialisedReferencesStayHarmless)
{
    PanelImageRef empty;
    PanelImageRef copy(empty);
    EXPECT_FALSE(copy.isInitialised());
    copy.decrementUsage();
    EXPECT_EQ(copy.takeImage(), nullptr);

    QPointer<QIODevice> watch;
    PanelImageRef live;
    smart_ptr<QIODevice> image = stream(watch);
    live.initialise(image, m_blob);
    // Self-assignment through an alias. Releasing the target before looking at the source would
    // drop the only usage and delete the stream.
    PanelImageRef& alias = live;
    live = alias;
    EXPECT_EQ(live.usageCount(), 1);
    // Assigning an empty reference releases the target's usage.
    live = empty;
    EXPECT_FALSE(live.isInitialised());
    EXPECT_TRUE(watch.isNull());
    EXPECT_TRUE(m_blob->bytes.isEmpty());
}

} // namespace PanelImageRefTestCases
