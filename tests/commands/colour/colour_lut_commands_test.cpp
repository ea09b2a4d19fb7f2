/*
 * Runs the 3D LUT commands through the undo stack and reads the results back from the database.
 * The table is an object of its own under lutTag(), while strength and the enabled flag sit in the
 * preset's colourLut, so strength and reset steps have to look at both places. storeTable() sets
 * the table up before a command runs, and storedSize() may be called only once a table object is
 * stored.
 */
#include "colour_database.h"

#include <commands/colour/colour_lut_commands.h>

#include <halcyte_objects/colour_processing/colour_lut_3d_data.h>

#include <memory>

namespace ColourLutCommandsTestCases {

class ColourLutCommandsTest : public ColourDatabaseTest
{
protected:
    static Archive::ObjectTag lutTag() { return Archive::ObjectTag(Archive::CurrentDatabase, 16, 0); }

    // The one number serves for the three dimensions, so table(2) holds 2 x 2 x 2 entries. With 0
    // the object stays as constructed, which the tests read back as size 0.
    static Archive::ConstObjectPtr<ColourLutData> table(int planes)
    {
        auto* data = new ColourLut3dData;
        if (planes > 0)
            data->setPlanes(
                ColourLut3dData::Planes(planes, ColourLut3dData::Plane(planes, ColourLut3dData::Row(planes))));
        return Archive::ObjectPtr<ColourLutData>(data);
    }
    void storeTable(int planes)
    {
        edit([&] {
            // The first call adds the object; later calls replace it and pass the sequence number
            // of the object just read.
            Archive::ConstObjectPtr<ColourLutData> const current = stored<ColourLutData>(lutTag());
            if (!current) {
                put(lutTag(), table(planes)->clone());
                return;
            }
            Archive::replaceObject(16, 0, current.getSequenceNum(),
                Archive::ConstObjectPtr<Archive::ObjectBase>(table(planes)), Archive::CurrentDatabase);
        });
    }
    static int storedSize() { return stored<ColourLutData>(lutTag())->size(); }
};

TEST_F(ColourLutCommandsTest, ReplacingDataNeedsATableOnEitherSide)
{
    // With no stored object even a filled table is refused, and so is empty over empty below.
    // Empty to 3 and 3 to empty are both real steps.
    EXPECT_FALSE(run(std::make_unique<ReplaceColourLutDataCommand>(0u, table(2))));
    storeTable(0);
    EXPECT_FALSE(run(std::make_unique<ReplaceColourLutDataCommand>(0u, table(0))));
    ASSERT_TRUE(run(std::make_unique<ReplaceColourLutDataCommand>(0u, table(3))));
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Replace LUT Data"));
    EXPECT_EQ(storedSize(), 3);
    ASSERT_TRUE(run(std::make_unique<ReplaceColourLutDataCommand>(0u, table(0))));
    EXPECT_EQ(storedSize(), 0);
    m_stack.undo();
    EXPECT_EQ(storedSize(), 3);
    m_stack.undo();
    EXPECT_EQ(storedSize(), 0);
    m_stack.redo();
    EXPECT_EQ(storedSize(), 3);
}

TEST_F(ColourLutCommandsTest, StrengthEnablesOnlyWithATable)
{
    storeTable(0);
    EXPECT_FALSE(run(std::make_unique<SetColourLutStrengthCommand>(quint16(1000), 1u)));
    ASSERT_TRUE(run(std::make_unique<SetColourLutStrengthCommand>(quint16(500), 1u)));
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Set 3D LUT Strength"));
    EXPECT_EQ(colour().colourLut.strength, 500);
    EXPECT_FALSE(colour().colourLut.enabled);
    // Clearing drops the step but keeps its result, so strength 500 is the value the later undo
    // must return to.
    m_stack.clear();

    storeTable(4);
    ASSERT_TRUE(run(std::make_unique<SetColourLutStrengthCommand>(quint16(400), 2u)));
    // Both commands carry key 2 and merge, so one undo goes from 300 straight to 500, past 400,
    // and switches the flag off again.
    ASSERT_TRUE(run(std::make_unique<SetColourLutStrengthCommand>(quint16(300), 2u)));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_TRUE(colour().colourLut.enabled);
    EXPECT_EQ(colour().colourLut.strength, 300);
    m_stack.undo();
    EXPECT_FALSE(colour().colourLut.enabled);
    EXPECT_EQ(colour().colourLut.strength, 500);

    EXPECT_FALSE(run(std::make_unique<SetColourLutEnabledCommand>(false)));
    // The undone strength step is still on the stack; pushing this one deletes it, which is why
    // the new text is found at index 0.
    ASSERT_TRUE(run(std::make_unique<SetColourLutEnabledCommand>(true)));
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Set 3D LUT Enabled"));
    EXPECT_TRUE(colour().colourLut.enabled);
}

TEST_F(ColourLutCommandsTest, ResetEmptiesALoadedTable)
{
    EXPECT_FALSE(run(std::make_unique<ResetColourLutCommand>()));
    storeTable(0);
    EXPECT_FALSE(run(std::make_unique<ResetColourLutCommand>()));
    storeTable(2);
    ASSERT_TRUE(run(std::make_unique<ResetColourLutCommand>()));
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Reset 3D LUT To Default"));
    EXPECT_EQ(storedSize(), 0);
    m_stack.undo();
    EXPECT_EQ(storedSize(), 2);

    editColour([](ColourPreset& c) {
        c.colourLut.strength = 10;
        c.colourLut.enabled = true;
    });
    // The earlier undo brought the table back at size 2, so this one step resets table and preset
    // values, and its undo must restore both.
    ASSERT_TRUE(run(std::make_unique<ResetColourLutCommand>()));
    EXPECT_TRUE(colour().colourLut == ColourLut());
    m_stack.undo();
    EXPECT_EQ(colour().colourLut.strength, 10);
    EXPECT_TRUE(colour().colourLut.enabled);
    EXPECT_EQ(storedSize(), 2);
}

} // namespace ColourLutCommandsTestCases
