/*
 * Tests loading, switching and resetting the 3D LUT of the colour stage. The model's outside
 * contacts are replaced: the file dialog returns chosenPath, failure messages are collected in a
 * list, and the cube reader hands back whatever the test placed in the reading struct. A browse
 * thus runs from dialog to reader and ends in either one undo step or one report. The table lives
 * in an array of its own, apart from the preset that holds switch and strength, so SetUp() watches
 * that array separately.
 */
#include "colour_stage_database.h"

#include <models/colour_stages/colour_lut_property_model.h>
#include <models/colour_stages/cube_file_parser.h>

#include <halcyte_objects/colour_processing/colour_lut_3d_data.h>

#include <archive/array_change.h>

#include <QAction>
#include <QDir>
#include <QSignalSpy>

namespace ColourLutModelTestCases {

// A reader that gives what the test put in, and remembers how it was set up.
struct CannedCubeReading {
    // Null stands for a file that could not be read; failure then supplies the reason.
    Archive::ConstObjectPtr<ColourLutData> data;
    QString failure;
    QStringList parsed;
    CubeFileParser::Settings settings;
};

// Keeps its results in a struct owned by the fixture, because the model obtains its parser from
// the maker and the test has no access to that instance.
class CannedCubeFileParser : public CubeFileParser
{
public:
    explicit CannedCubeFileParser(CannedCubeReading& reading)
        : m_reading(reading)
    {
    }
    Archive::ConstObjectPtr<ColourLutData> parse(QString const& path) override
    {
        m_reading.parsed << path;
        // Copied at the moment of parsing, so the test sees the settings that were in force when
        // the file was read.
        m_reading.settings = settings();
        return m_reading.data;
    }
    // The reason is given only while there is no data, so a leftover text cannot turn a successful
    // read into a failure.
    QString failure() const override { return m_reading.data ? QString() : m_reading.failure; }

private:
    CannedCubeReading& m_reading;
};

struct ReportedFailure {
    QString title;
    QString text;
};

class ColourLutPropertyModelTest : public ColourStageDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ColourStageDatabaseTest::SetUp());
        // The maker is installed on the class, not on one model, and captures this fixture.
        // TearDown() has to remove it so that no later test calls into a destroyed object.
        CubeFileParser::installMaker([this] { return std::make_unique<CannedCubeFileParser>(reading); });
        model = std::make_unique<ColourLutPropertyModel>(editor, nullptr);
        // Stands in for the dialog: an empty path means it was cancelled, and the counter shows
        // whether it was opened at all.
        model->setFileChooser([this](QWidget*, boost::shared_ptr<MountGuard>*) {
            ++dialogs;
            return chosenPath;
        });
        model->setFailureReport([this](QWidget*, QString const& title, QString const& text) {
            failures.push_back({title, text});
        });
        watchArray(Halcyte::COLOUR_LUT_DATA_ARRAY_ID, [this](Archive::ArrayChangeSignal const& signal) {
            model->onColourLutDataArrayChange(Archive::ArrayChange<ColourLutData>(signal));
        });
    }
    void TearDown() override
    {
        model.reset();
        CubeFileParser::installMaker({});
        ColourStageDatabaseTest::TearDown();
    }

    // Builds a cube of size * size * size entries. With size 0 no planes are set, which makes the
    // empty table that the model treats as having no LUT.
    static Archive::ConstObjectPtr<ColourLutData> table(int size, QString const& name, QString const& title)
    {
        auto* data = new ColourLut3dData;
        if (size > 0)
            data->setPlanes(ColourLut3dData::Planes(
                std::size_t(size), ColourLut3dData::Plane(std::size_t(size), ColourLut3dData::Row(std::size_t(size)))));
        data->fileName = name;
        data->title = title;
        return Archive::ObjectPtr<ColourLutData>(data);
    }
    void storeTable(int size, QString const& name = QStringLiteral("old.cube"))
    {
        // table() returns a pointer to const, so a clone is stored. The edit is made outside the
        // undo stack and leaves its count at 0.
        edit([&] { put(lutTag(), table(size, name, QString())->clone()); });
    }
    static Archive::ObjectTag lutTag()
    {
        // The stage's table is the one at index 0 of its array.
        return Archive::ObjectTag(Archive::CurrentDatabase, Halcyte::COLOUR_LUT_DATA_ARRAY_ID, 0);
    }
    static Archive::ConstObjectPtr<ColourLutData> storedTable() { return stored<ColourLutData>(lutTag()); }
    QAction* action(int id) const { return model->action(id); }

    CannedCubeReading reading;
    QString chosenPath = QStringLiteral("/luts/warm.cube");
    int dialogs = 0;
    std::vector<ReportedFailure> failures;
    std::unique_ptr<ColourLutPropertyModel> model;
};

TEST_F(ColourLutPropertyModelTest, CancellingTheDialogChangesNothing)
{
    // A table is stored first, so that an unwanted replacement or clearing would be visible in its
    // size.
    storeTable(3);
    model->onProjectOpened();
    chosenPath.clear();
    action(ColourLutPropertyModel::BrowseAction)->trigger();
    EXPECT_EQ(dialogs, 1);
    // An empty path must end the browse before the reader is asked, otherwise it would be parsed
    // and reported as a failure.
    EXPECT_TRUE(reading.parsed.isEmpty());
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_EQ(storedTable()->size(), 3);
    EXPECT_TRUE(failures.empty());
}

TEST_F(ColourLutPropertyModelTest, AValidFileIsLoadedAsOneStep)
{
    storeTable(0);
    model->onProjectOpened();
    EXPECT_FALSE(model->value(ColourLutPropertyModel::SourceProperty).isValid());
    // With an empty table there is nothing to switch on, so the action is disabled until a load
    // fills it.
    EXPECT_FALSE(action(ColourLutPropertyModel::EnableAction)->isEnabled());
    EXPECT_EQ(model->flags(ColourLutPropertyModel::TitleProperty), AbstractPropertyModel::Flags(1));

    // Sets what the reader will return. The path merely has to reach parse() once; no file is
    // opened.
    reading.data = table(4, QStringLiteral("warm.cube"), QStringLiteral("Warm Look"));
    action(ColourLutPropertyModel::BrowseAction)->trigger();
    ASSERT_EQ(reading.parsed, QStringList{chosenPath});
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Replace LUT Data"));
    EXPECT_EQ(model->value(0), QVariant(QStringLiteral("warm.cube")));
    EXPECT_EQ(model->value(1), QVariant(QStringLiteral("Warm Look")));
    // The title's flags go from 1 to 3 as soon as a table is there, so they have to be derived
    // from the current table and not fixed per property.
    EXPECT_EQ(model->flags(1), AbstractPropertyModel::Flags(3));
    EXPECT_EQ(model->value(2), QVariant(QStringLiteral("File")));
    EXPECT_TRUE(action(ColourLutPropertyModel::EnableAction)->isEnabled());

    // The reader was set up for this stage's files.
    CubeFileParser::Settings const& settings = reading.settings;
    EXPECT_EQ(settings.maximum1dSize, 65536);
    EXPECT_EQ(settings.minimum3dSize, 2);
    EXPECT_EQ(settings.maximum3dSize, 256);
    EXPECT_EQ(settings.commentCharacter, QChar('#'));
    EXPECT_EQ(settings.titleQuote, QChar('"'));
    ASSERT_EQ(settings.keywords.size(), 5u);
    EXPECT_EQ(settings.keywords[4].text, QStringLiteral("LUT_3D_SIZE"));
    // The length belongs to the keyword's text: LUT_3D_SIZE has 11 characters. The two must be
    // changed together.
    EXPECT_EQ(settings.keywords[4].length, 11);
}

TEST_F(ColourLutPropertyModelTest, ARejectedFileKeepsTheLutAndIsReported)
{
    storeTable(3, QStringLiteral("kept.cube"));
    model->onProjectOpened();
    QSignalSpy values(model.get(), &AbstractPropertyModel::valueChanged);

    // reading.data is still null, which makes the reader report this text. The size of 257 is one
    // above the maximum of 256.
    reading.failure = QStringLiteral("LUT_3D_SIZE 257 is outside 2 to 256.");
    chosenPath = QStringLiteral("/luts/huge.cube");
    action(ColourLutPropertyModel::BrowseAction)->trigger();

    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_EQ(storedTable()->size(), 3);
    EXPECT_EQ(model->value(0), QVariant(QStringLiteral("kept.cube")));
    // The spy was attached after opening, so even one signal here would mean that the rejected
    // file had touched the shown values.
    EXPECT_EQ(values.count(), 0);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].title, QStringLiteral("Load 3D LUT"));
    // The message shows the path with the platform's separators, so the expected path is converted
    // the same way; on Windows the plain one would not match.
    EXPECT_TRUE(failures[0].text.contains(QDir::toNativeSeparators(chosenPath)));
    EXPECT_TRUE(failures[0].text.contains(reading.failure));
}

TEST_F(ColourLutPropertyModelTest, WithoutAReaderBrowsingChangesNothing)
{
    storeTable(3);
    model->onProjectOpened();
    // Removes the maker that SetUp() installed. The model has to notice this before it opens the
    // dialog, so the user is not asked for a file that nothing can read.
    CubeFileParser::installMaker({});
    action(ColourLutPropertyModel::BrowseAction)->trigger();
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_TRUE(failures.empty());
}

TEST_F(ColourLutPropertyModelTest, RefreshingNeverMakesACommand)
{
    storeTable(3, QString());
    model->onProjectOpened();
    QAction* const enable = action(ColourLutPropertyModel::EnableAction);
    // The table has entries but was stored without a file name, and that is what makes the source
    // IP instead of File.
    EXPECT_EQ(model->value(2), QVariant(QStringLiteral("IP")));
    EXPECT_TRUE(enable->isEnabled());
    EXPECT_FALSE(enable->isChecked());

    QSignalSpy values(model.get(), &AbstractPropertyModel::valueChanged);
    // Both fields change in one edit that does not come from the model, so the model must pick
    // them up by refreshing. Checking the switch in that refresh must not push a command.
    editColour([](ColourPreset& c) {
        c.colourLut.enabled = true;
        c.colourLut.strength = 400;
    });
    EXPECT_TRUE(enable->isChecked());
    EXPECT_EQ(model->value(ColourLutPropertyModel::ActiveProperty), QVariant(true));
    EXPECT_EQ(model->value(ColourLutPropertyModel::StrengthProperty), QVariant(400));
    EXPECT_EQ(m_stack.count(), 0);
    // One edit may send several signals, so the test looks for the strength among them and does
    // not depend on their order or number.
    bool sawStrength = false;
    for (QList<QVariant> const& signal : values)
        sawStrength = sawStrength || signal.at(0).toInt() == ColourLutPropertyModel::StrengthProperty;
    EXPECT_TRUE(sawStrength);

    // The user's switch is a command; the strength goes through the editor.
    enable->setChecked(false);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Set 3D LUT Enabled"));
    // Strength can be written and makes the second step. The name comes from the loaded table and
    // is refused, so the count stays at 2.
    EXPECT_TRUE(model->setValue(ColourLutPropertyModel::StrengthProperty, 700));
    EXPECT_FALSE(model->setValue(ColourLutPropertyModel::NameProperty, QStringLiteral("x")));
    ASSERT_EQ(m_stack.count(), 2);
    EXPECT_EQ(model->value(ColourLutPropertyModel::StrengthProperty), QVariant(700));

    // A reset empties the table: the switch is offered no more.
    action(ColourLutPropertyModel::ResetAction)->trigger();
    ASSERT_EQ(m_stack.count(), 3);
    EXPECT_EQ(m_stack.text(2), QStringLiteral("Reset 3D LUT To Default"));
    // An additional explicit refresh, which must leave the stack at 3 even though it sets the
    // switch again.
    model->refresh();
    EXPECT_FALSE(enable->isEnabled());
    EXPECT_FALSE(enable->isChecked());
    EXPECT_FALSE(model->value(2).isValid());
    EXPECT_EQ(m_stack.count(), 3);
}

} // namespace ColourLutModelTestCases
