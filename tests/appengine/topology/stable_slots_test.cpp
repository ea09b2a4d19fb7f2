#include <appengine/topology/stable_slots.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct Thing {
    int number = 0;
    std::string name;
};

// Addresses handed out stay put as the chunks grow (chunks of 4), a given-back slot is
// handed out again as a default object, and clearing resets them all.
TEST(StableSlotsTest, AddressesStayAndGivenBackSlotsComeBackReset)
{
    for (std::size_t count : {std::size_t(1), std::size_t(4), std::size_t(9), std::size_t(13)}) {
        SCOPED_TRACE(count);
        StableSlots<Thing, 4> store;
        std::vector<Thing*> things;
        for (std::size_t i = 0; i < count; ++i) {
            Thing* const thing = store.acquire();
            EXPECT_EQ(thing->number, 0);
            thing->number = int(i) + 1;
            thing->name = std::string(40, 'x');
            things.push_back(thing);
        }
        EXPECT_EQ(std::set<Thing*>(things.begin(), things.end()).size(), count);
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(things[i]->number, int(i) + 1);
        EXPECT_EQ(store.size(), count);

        store.release(things.front());
        EXPECT_EQ(store.size(), count - 1);
        EXPECT_TRUE(things.front()->name.empty());
        Thing* const again = store.acquire();
        EXPECT_EQ(again, things.front());
        EXPECT_EQ(again->number, 0);

        store.clear();
        EXPECT_EQ(store.size(), 0u);
        Thing* const first = store.acquire();
        EXPECT_EQ(first->number, 0);
        EXPECT_TRUE(first->name.empty());
    }
}

} // namespace
