/*
 * Checks an event that carries an array id and a bit set of object ids, and that gives a single
 * object id only while exactly one bit is set.
 */
#include <gorvik_widgets/models/archive_object_event.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

namespace {

QEvent::Type testEventType()
{
    // Registered once and kept, so that repeated calls compare equal; -1 lets Qt pick a free
    // number.
    static QEvent::Type const type = QEvent::Type(QEvent::registerEventType(-1));
    return type;
}

TEST(ArchiveObjectEvent, NamesItsObjectWhileItHoldsExactlyOne)
{
    ArchiveObjectEvent event(testEventType(), 5, 0);
    EXPECT_EQ(event.type(), testEventType());
    EXPECT_EQ(event.getArrayId(), 5u);
    EXPECT_EQ(event.getObjectIds().size(), 1u);
    EXPECT_EQ(event.getObjectId(), 0u);
    EXPECT_FALSE(event.payload().isValid());

    // Bit 9 lies beyond the present size of 1. With 0 and 9 both set, no single id can be named.
    Gorvik::safeBitvectorSet(event.modObjectIds(), 9, true);
    EXPECT_EQ(event.getObjectId(), 0xFFFFFFFFu);

    // The set is just large enough for its highest id: 40 needs 41 bits.
    ArchiveObjectEvent const later(testEventType(), 5, 40);
    EXPECT_EQ(later.getObjectIds().size(), 41u);
    EXPECT_EQ(later.getObjectId(), 40u);

    ArchiveObjectEvent const none(testEventType(), 5, 0xFFFFFFFFu);
    EXPECT_EQ(none.getObjectIds().size(), 0u) << "no object makes an empty set, not a huge one";
    EXPECT_EQ(none.getObjectId(), 0xFFFFFFFFu);
}

} // namespace
