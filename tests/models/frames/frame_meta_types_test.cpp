// Both headers that name a frame id are included together here: they must
// not declare its meta type twice.
#include <models/frames/frame_meta_types.h>
#include <models/live_control/live_control_meta_types.h>

#include <gtest/gtest.h>

#include <QMetaType>
#include <QVariant>

#include <optional>

namespace FrameMetaTypesTestCases {

TEST(FrameMetaTypesTest, BothRegistrationsShareOneOptionalFrameIdType)
{
    registerFrameMetaTypes();
    registerLiveControlMetaTypes();

    int const id = qMetaTypeId<std::optional<FrameId>>();
    EXPECT_EQ(QMetaType::type("std::optional<FrameId>"), id);

    QVariant const value = QVariant::fromValue(std::optional<FrameId>(FrameId(0xFFFFFFF0u)));
    ASSERT_TRUE(value.canConvert<std::optional<FrameId>>());
    EXPECT_EQ(value.value<std::optional<FrameId>>(), std::optional<FrameId>(0xFFFFFFF0u));
}

} // namespace FrameMetaTypesTestCases
