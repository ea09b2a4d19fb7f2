/*
 * Runs isSnakeTopology over the values -1 to 25 and expects true for 9 to 16 alone.
 */
#include <halcyte_objects/data_model/array_topology.h>

#include <gtest/gtest.h>

namespace {

TEST(ArrayTopology, OnlyTheEightGridSnakeOrdersAreSnakes)
{
    for (int value = -1; value <= 25; ++value) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Halcyte::isSnakeTopology(ArrayTopology(value)), value >= 9 && value <= 16);
    }
}

} // namespace
