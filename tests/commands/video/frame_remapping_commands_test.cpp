/*
 * Checks the commands that write and reset the per-slot frame remapping list of the video
 * properties. Each entry holds either a video offset or a solid colour, and a default entry reads
 * as unmoved. Tests fill the list directly with editVideo, run commands through the undo stack,
 * and compare either single entries or the whole list. The length of the list matters too: writing
 * a slot past the end grows it, and the two commands treat that length differently on undo.
 */
#include "video_database.h"

#include <commands/video/frame_remapping_commands.h>

#include <QColor>
#include <QPoint>

#include <vector>

namespace FrameRemappingCommandsTestCases {

using FrameRemappingCommandsTest = VideoDatabaseTest;

// Builds the entry a command is expected to store, so tests can compare whole entries with ==,
// kind included.
FrameRemappingSettings offsetEntry(int x, int y)
{
    FrameRemappingSettings entry;
    entry.setVideoOffset(QPoint(x, y));
    return entry;
}

FrameRemappingSettings colourEntry(QColor const& colour)
{
    FrameRemappingSettings entry;
    entry.setSolidColour(colour);
    return entry;
}

TEST_F(FrameRemappingCommandsTest, TheLowByteOfTheFrameNamesTheSlotAndTheListGrows)
{
    editVideo([](VideoProperties& v) {
        v.setFrameRemappingSettings(0, offsetEntry(1, 1));
        v.setFrameRemappingSettings(1, offsetEntry(2, 2));
    });
    // Only the low byte of 0x405 counts, so this writes slot 5. The list had two entries and grows
    // to six, with slots 2 to 4 filled by default entries.
    ASSERT_TRUE(run(std::make_unique<SetFrameRemappingSettings>(0x405, QPoint(7, -3))));
    std::vector<FrameRemappingSettings> const grown = video()->getAllFrameRemappingSettings();
    ASSERT_EQ(grown.size(), 6u);
    EXPECT_TRUE(grown[5] == offsetEntry(7, -3));
    for (unsigned slot = 2; slot < 5; ++slot)
        EXPECT_TRUE(grown[slot] == FrameRemappingSettings()) << slot;

    // Undo puts a default entry back into slot 5 but does not shorten the list.
    m_stack.undo();
    std::vector<FrameRemappingSettings> const undone = video()->getAllFrameRemappingSettings();
    ASSERT_EQ(undone.size(), 6u) << "undo keeps the grown length";
    EXPECT_TRUE(undone[5] == FrameRemappingSettings());
    EXPECT_TRUE(undone[1] == offsetEntry(2, 2));
    m_stack.redo();
    EXPECT_TRUE(video()->getFrameRemappingSettings(5) == offsetEntry(7, -3));
}

TEST_F(FrameRemappingCommandsTest, OnlyEditsOfOneSlotAndOneKindMerge)
{
    struct Case {
        char const* name;
        std::function<std::unique_ptr<SetFrameRemappingSettings>()> second;
        int steps;
    };
    // The second edit follows an offset of (1, 1) in slot 3. It merges only if both the slot and
    // the kind match, so a colour in slot 3 or an offset in slot 4 adds a second step.
    Case const cases[] = {
        {"offset, offset", [] { return std::make_unique<SetFrameRemappingSettings>(3, QPoint(2, 2)); }, 1},
        {"offset, colour", [] { return std::make_unique<SetFrameRemappingSettings>(3, QColor(Qt::red)); }, 2},
        {"slot 3, slot 4", [] { return std::make_unique<SetFrameRemappingSettings>(4, QPoint(2, 2)); }, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_stack.clear();
        // Drops the entries of the case before, so slot 3 starts out unset each time.
        editVideo([](VideoProperties& v) { v.resetFrameRemappingSettings(); });
        ASSERT_TRUE(run(std::make_unique<SetFrameRemappingSettings>(3, QPoint(1, 1))));
        ASSERT_TRUE(run(c.second()));
        EXPECT_EQ(m_stack.count(), c.steps);
        // Undoes however many steps there are. Slot 3 must end up unset whether the two edits were
        // merged or not.
        while (m_stack.canUndo())
            m_stack.undo();
        EXPECT_TRUE(video()->getFrameRemappingSettings(3) == FrameRemappingSettings());
        EXPECT_TRUE(video()->getFrameRemappingSettings(4) == FrameRemappingSettings());
    }
}

TEST_F(FrameRemappingCommandsTest, AnEqualEntryIsRefused)
{
    editVideo([](VideoProperties& v) {
        v.setFrameRemappingSettings(0, colourEntry(Qt::green));
        v.setFrameRemappingSettings(1, offsetEntry(0, 0));
    });
    // These checks call prepare only, so the list keeps its green and its zero offset throughout
    // and their order does not matter.
    EXPECT_FALSE(SetFrameRemappingSettings(0, QColor(Qt::green)).prepare());
    EXPECT_TRUE(SetFrameRemappingSettings(0, QColor(Qt::blue)).prepare());
    EXPECT_TRUE(SetFrameRemappingSettings(1, QColor(Qt::black)).prepare()) << "a colour over an offset";
    EXPECT_FALSE(SetFrameRemappingSettings(1, QPoint(0, 0)).prepare());
    // The list has two entries, so slot 9 reads as a default entry, which equals an offset of (0,
    // 0). The request is refused and the list does not grow.
    EXPECT_FALSE(SetFrameRemappingSettings(9, QPoint(0, 0)).prepare()) << "past the end reads as unmoved";
}

TEST_F(FrameRemappingCommandsTest, ResetOfDefaultsIsRefusedAndUndoRestoresTheExactList)
{
    EXPECT_FALSE(ResetFrameRemappingCommand().prepare()) << "empty";
    // The list now has entries, but none that moves or colours a frame. A reset looks at what the
    // entries hold, not at whether the list is empty.
    editVideo([](VideoProperties& v) { v.setFrameRemappingSettings(2, offsetEntry(0, 0)); });
    EXPECT_FALSE(ResetFrameRemappingCommand().prepare()) << "all unmoved";

    editVideo([](VideoProperties& v) {
        v.setFrameRemappingSettings(1, colourEntry(Qt::red));
        v.setFrameRemappingSettings(3, offsetEntry(4, 5));
    });
    // Slots 1 and 3 are set, with unmoved entries between them. The whole vector is compared after
    // undo, so the length and the default entries have to return as well.
    std::vector<FrameRemappingSettings> const before = video()->getAllFrameRemappingSettings();
    ASSERT_TRUE(run(std::make_unique<ResetFrameRemappingCommand>()));
    EXPECT_TRUE(video()->getAllFrameRemappingSettings().empty());
    m_stack.undo();
    EXPECT_TRUE(video()->getAllFrameRemappingSettings() == before);
    m_stack.redo();
    EXPECT_TRUE(video()->getAllFrameRemappingSettings().empty());
}

} // namespace FrameRemappingCommandsTestCases
