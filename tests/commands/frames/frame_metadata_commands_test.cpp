/*
 * Runs the commands that edit one stored frame's metadata and compares the committed value before
 * the run, after it, after undo and after redo. Commands that set a single field share one table
 * of cases, while renaming and renumbering have their own tests because they refuse certain
 * values. The fixture stores two frames, so a test can also see whether a command touched the
 * wrong one. Starting values are written straight to the database, past the undo stack, which
 * keeps the stack count equal to the number of accepted commands.
 */
#include "frame_store_database.h"

#include <commands/frames/set_frame_colour_space_command.h>
#include <commands/frames/set_frame_enable_alpha_command.h>
#include <commands/frames/set_frame_hdr_format_command.h>
#include <commands/frames/set_frame_name_command.h>
#include <commands/frames/set_frame_pq_max_cll_command.h>
#include <commands/frames/set_frame_pq_override_max_cll_command.h>
#include <commands/frames/set_frame_scaling_mode_command.h>
#include <commands/frames/set_frame_use_native_colour_space_command.h>
#include <commands/frames/set_frame_user_number_command.h>

#include <qt_printers.h>

#include <QString>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

namespace FrameMetadataCommandsTestCases {

// Turns targets into text so that a colour space fits the string columns of the case table and a
// mismatch prints readably. Of the coordinates, only red and white are written; green and blue
// enter through their target types.
std::string targetsText(Gravisk::Targets const& t)
{
    std::ostringstream out;
    out << int(t.targetsType) << int(t.redTargetType) << int(t.greenTargetType) << int(t.blueTargetType)
        << int(t.whiteTargetType) << " red " << t.redTarget.x() << "," << t.redTarget.y() << " white "
        << t.whiteTarget.x() << "," << t.whiteTarget.y() << " " << t.whiteTemperature;
    return out.str();
}

class FrameMetadataCommandsTest : public FrameStoreDatabaseTest
{
protected:
    // The base set-up comes first because addFrame() inserts into the directory that it creates.
    // The first frame gets the unsigned origin 7u, the second keeps addFrame()'s default name.
    void SetUp() override
    {
        FrameStoreDatabaseTest::SetUp();
        frameId = addFrame(1, 7u);
        otherId = addFrame(2);
    }

    // Edits the metadata of frameId in place within one edit(). Nothing is pushed on m_stack, so
    // an undo never reverts this change.
    void changeMetadata(std::function<void(FrameImageMetadata&)> const& f)
    {
        edit([&] {
            f(*Archive::ObjectPtr<FrameImageMetadata>(
                Archive::getMod(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, frameId, Archive::CurrentDatabase)));
        });
    }

    unsigned int frameId = 0;
    unsigned int otherId = 0;
};

TEST_F(FrameMetadataCommandsTest, ValueCommandsExchangeTheirField)
{
    Gravisk::Targets custom;
    custom.setTargetsType(Gravisk::RgbCustom);
    // Only red is moved. That gives the targets a custom value which undo has to bring back
    // together with the type.
    custom.setTarget(Gravisk::Red, QPointF(0.5, 0.4));
    Gravisk::Targets rec709;
    rec709.setTargetsType(Gravisk::RgbRec709);

    // make takes the frame id so that one row can build both the command for a missing frame and
    // the one for frameId. field reads the affected value as text, to be compared with before and
    // after.
    struct Case {
        char const* name;
        std::function<std::unique_ptr<ArchiveCommand>(unsigned int)> make;
        std::function<std::string(FrameImageMetadata const&)> field;
        QString title;
        std::string before, after;
    };
    // Builds a reader from a pointer to member. The cast to qint64 lets flags, enums and integers
    // share one text form, so true reads as "1" and a limit of 4000 as "4000".
    auto const number = [](auto field) {
        return std::function<std::string(FrameImageMetadata const&)>(
            [field](FrameImageMetadata const& m) { return std::to_string(qint64(m.*field)); });
    };
    // Except for the colour space, the before column holds the defaults of new metadata, as
    // addFrame() sets nothing but the origin. A changed default therefore needs a change here too.
    Case const cases[] = {
        {"alpha", [](unsigned int id) { return std::make_unique<SetFrameEnableAlpha>(id, false); },
         number(&FrameImageMetadata::enableAlpha), QStringLiteral("Set Frame Enable Alpha"), "1", "0"},
        {"HDR format", [](unsigned int id) { return std::make_unique<SetFrameHdrFormat>(id, HdrFormat::Pq); },
         [](FrameImageMetadata const& m) { return std::to_string(int(m.hdrFormat)); },
         QStringLiteral("Set Frame Format"), "2", "3"},
        {"scaling", [](unsigned int id) { return std::make_unique<SetFrameScalingMode>(id, Gorvik::Fill); },
         number(&FrameImageMetadata::scalingMode), QStringLiteral("Set Frame Scaling Mode"), "0", "2"},
        {"PQ override", [](unsigned int id) { return std::make_unique<SetFramePqOverrideMaxCll>(id, true); },
         number(&FrameImageMetadata::pqMaxCllOverride), QStringLiteral("Set Frame PQ Override Max CLL"), "0", "1"},
        {"PQ max CLL", [](unsigned int id) { return std::make_unique<SetFramePqMaxCll>(id, 4000); },
         number(&FrameImageMetadata::pqMaxCll), QStringLiteral("Set Frame PQ Max CLL"), "1000", "4000"},
        {"native colour space",
         [](unsigned int id) { return std::make_unique<SetFrameUseNativeColourSpace>(id, false); },
         number(&FrameImageMetadata::useNativeColourSpace), QStringLiteral("Set Frame To Use Native Colour Space"),
         "1", "0"},
        {"colour space over custom targets",
         [](unsigned int id) { return std::make_unique<SetFrameColourSpace>(id, Gravisk::RgbRec709); },
         [](FrameImageMetadata const& m) { return targetsText(m.colourSpace); },
         QStringLiteral("Set Frame Colour Space"), targetsText(custom), targetsText(rec709)},
    };
    // Must precede the loop, since the last row expects the custom targets as its starting value.
    // The earlier rows leave the colour space alone.
    changeMetadata([&](FrameImageMetadata& m) { m.colourSpace = custom; });
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The refused run comes first and must leave no entry on the stack, which the count after
        // the loop confirms.
        EXPECT_FALSE(run(c.make(99))) << "no such frame";
        std::unique_ptr<ArchiveCommand> command = c.make(frameId);
        EXPECT_EQ(command->text(), c.title);
        EXPECT_EQ(c.field(*metadata(frameId)), c.before);
        ASSERT_TRUE(run(std::move(command)));
        EXPECT_EQ(c.field(*metadata(frameId)), c.after);
        m_stack.undo();
        EXPECT_EQ(c.field(*metadata(frameId)), c.before);
        // Each case ends redone and is not rolled back. The next one still finds its expected
        // start because every row changes a different field.
        m_stack.redo();
        EXPECT_EQ(c.field(*metadata(frameId)), c.after);
        // The second frame was stored with default metadata apart from its origin, so a
        // default-constructed object serves as the reference.
        EXPECT_EQ(c.field(*metadata(otherId)), c.field(FrameImageMetadata())) << "other frames stay";
    }
    // The stack is not cleared between cases: seven accepted commands make seven entries, and the
    // seven refused ones add none.
    EXPECT_EQ(m_stack.count(), int(std::size(cases)));
}

// An origin can hold a number, the legacy test pattern marker or a name. Undo has to restore the
// kind as well as the value: 7u becomes "Hall" and then 7u again, not a name made from the number.
TEST_F(FrameMetadataCommandsTest, RenamingKeepsTheFormerNameWhole)
{
    struct Case {
        char const* name;
        FrameImageMetadata::Origin before;
        QString newName;
    };
    Case const cases[] = {
        {"a capture", FrameImageMetadata::Origin(7u), QStringLiteral("Hall")},
        {"the old custom test pattern", FrameImageMetadata::Origin(LegacyCustomTestPattern()), QStringLiteral("CTP")},
        {"to an empty name", FrameImageMetadata::Origin(QStringLiteral("Stage")), QLatin1String("")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        changeMetadata([&](FrameImageMetadata& m) { m.origin = c.before; });
        auto command = std::make_unique<SetFrameNameCommand>(frameId, c.newName);
        EXPECT_EQ(command->text(), QStringLiteral("Rename Frame"));
        ASSERT_TRUE(run(std::move(command)));
        EXPECT_EQ(metadata(frameId)->origin, FrameImageMetadata::Origin(c.newName));
        m_stack.undo();
        EXPECT_EQ(metadata(frameId)->origin, c.before);
        m_stack.redo();
        EXPECT_EQ(metadata(frameId)->origin, FrameImageMetadata::Origin(c.newName));
        // The next case rewrites the origin behind the stack's back, so the finished command is
        // dropped first. This also lets the final count of zero show that the refused renames
        // pushed nothing.
        m_stack.clear();
    }
    EXPECT_FALSE(run(std::make_unique<SetFrameNameCommand>(frameId, QString()))) << "a null name";
    EXPECT_FALSE(run(std::make_unique<SetFrameNameCommand>(99, QStringLiteral("X")))) << "no such frame";
    EXPECT_EQ(m_stack.count(), 0);
}

// The number is the key under which the directory lists a frame. Renumbering otherId from 2 to 5
// moves its entry while the id, and the objects stored under it, stay the same.
TEST_F(FrameMetadataCommandsTest, ANumberMovesTheFrameInTheDirectory)
{
    auto command = std::make_unique<SetFrameUserNumber>(otherId, 5);
    EXPECT_EQ(command->text(), QStringLiteral("Set Stacking Id"));
    ASSERT_TRUE(run(std::move(command)));
    using Frames = std::map<double, unsigned int>;
    EXPECT_EQ(storedFrames(), (Frames{{1, frameId}, {5, otherId}}));
    m_stack.undo();
    EXPECT_EQ(storedFrames(), (Frames{{1, frameId}, {2, otherId}}));
    m_stack.redo();
    EXPECT_EQ(storedFrames(), (Frames{{1, frameId}, {5, otherId}}));

    struct Case {
        char const* name;
        unsigned int id;
        double number;
    };
    // These rows rely on the state left by the redo above, where frameId has number 1 and otherId
    // has number 5. Hence 1 is taken and 5 would change nothing.
    Case const refused[] = {
        {"a taken number", otherId, 1},
        {"its own number", otherId, 5},
        {"a frame the directory does not list", 99, 7},
        {"not a number", otherId, std::nan("")},
        {"infinity", otherId, std::numeric_limits<double>::infinity()},
    };
    for (Case const& c : refused) {
        SCOPED_TRACE(c.name);
        // Receives the refused command from run(), so that the test can check that it was turned
        // down without an error message.
        std::unique_ptr<SetFrameUserNumber> back;
        EXPECT_FALSE(run(std::make_unique<SetFrameUserNumber>(c.id, c.number), &back));
        ASSERT_TRUE(back);
        EXPECT_FALSE(back->errorMessage());
    }
    // The one entry is the accepted move to 5; the five refusals added nothing.
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(storedFrames(), (Frames{{1, frameId}, {5, otherId}}));
}

} // namespace FrameMetadataCommandsTestCases
