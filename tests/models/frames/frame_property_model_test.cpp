/*
 * Checks the property model that shows and edits one selected frame of the frame store, with its
 * fields and flags addressed by bare numbers. A test opens the project on a chosen set of
 * capability bits, stores frames through the base fixture and selects one through field 3. Project
 * changes reach the model through the three watches set in SetUp, while the signal journal, the
 * command count and the scripted dialogs show what the model did. Field 3 holds the selected frame
 * and field 2 the one named by the video mode state, and either can be set without the other.
 */
#include "frame_models_database.h"

#include <models/frames/frame_meta_types.h>
#include <models/frames/frame_property_model.h>

#include <gorvik_widgets/actions/toggle_control_action.h>

#include <fake_user_prompts.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

namespace FramePropertyModelTestCases {

using Frame = std::optional<unsigned int>;

// The tests show what each bit opens: this one field 8 and, for a PQ frame, 11 and 12; the next
// one field 10; the last one field 9. The 1 is widened to 64 bits before the shift because bits 38
// and 39 do not fit a 32-bit integer.
constexpr quint64 hdrBit = quint64(1) << 27;
constexpr quint64 alphaBit = quint64(1) << 38;
constexpr quint64 scalingBit = quint64(1) << 39;

class FramePropertyModelTest : public FrameModelsDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrameModelsDatabaseTest::SetUp());
        watchArray(Halcyte::FRAME_STORE_METADATA_ARRAY_ID,
                   [this](Archive::ArrayChangeSignal const& s) { m_model.onFrameStoreArrayChange(s); });
        watchObject(Halcyte::frameStoreDirectoryTag,
                    [this](Archive::ObjectChangeSignal const& s) { m_model.onFrameStoreDirectoryChange(s); });
        watchObject(Halcyte::videoModeStateTag,
                    [this](Archive::ObjectChangeSignal const& s) { m_model.onVideoModeStateChange(s); });
    }

    // The platform has to be installed first, since onProjectOpened is handed the definition in
    // force. It may be called again on a model that is already open, as the flags test does for
    // each case.
    void open(quint64 flags = hdrBit | alphaBit | scalingBit, bool offline = false)
    {
        installPlatform(12, flags);
        m_model.onProjectOpened(offline, *HalcyteOperations::platformDefinition());
    }

    bool select(Frame frame) { return m_model.setValue(3, QVariant::fromValue(frame)); }

    // Stores one frame by command and then alters its metadata in a plain edit, so the command
    // stack grows by one only. If storing failed, the list of ids is empty and at(0) throws, which
    // ends the test.
    int storeWith(std::function<void(FrameImageMetadata&)> const& f)
    {
        unsigned int const id = store({QStringLiteral("frame.png")}).at(0);
        edit([&] {
            f(*Archive::ObjectPtr<FrameImageMetadata>(
                Archive::getMod(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, id, Archive::CurrentDatabase)));
        });
        return int(id);
    }

    FramePropertyModel m_model{nullptr};
};

// Records valueChanged and flagsChanged in one ordered list.
class SignalJournal : public QObject
{
public:
    explicit SignalJournal(AbstractPropertyModel& model)
    {
        // Passing this as context ends the connection with the journal, which is a local of the
        // test and goes before the model.
        connect(&model, &AbstractPropertyModel::valueChanged, this,
                [this](int id, QVariant const&) { entries.push_back("v" + std::to_string(id)); });
        connect(&model, &AbstractPropertyModel::flagsChanged, this,
                [this](int id, AbstractPropertyModel::Flags) { entries.push_back("f" + std::to_string(id)); });
    }
    std::vector<std::string> entries;
};

// The full report in the order the model sends it: 14 values, then 10 flags, with 15 placed ahead
// of 8 in both parts. Field 2 is not in it; a change of the active frame is reported separately.
std::vector<std::string> const allSignals = {"v1",  "v3",  "v4",  "v5",  "v6",  "v7",  "v15", "v8",
                                             "v9",  "v10", "v11", "v12", "v13", "v14", "f5",  "f6",
                                             "f15", "f8",  "f9",  "f10", "f11", "f12", "f13", "f14"};

TEST_F(FramePropertyModelTest, SelectingReportsTheChangedFieldsThenEverything)
{
    open();
    unsigned int const id = unsigned(storeWith([](FrameImageMetadata& m) {
        m.size = QSize(4, 3);
        m.hdrFormat = HdrFormat::Pq;
        m.pqMaxCll = 500;
    }));
    SignalJournal journal(m_model);
    EXPECT_TRUE(select(id));
    // First come the differences from the state with no frame, for instance v12 because 500
    // replaces 1000; fields such as 13 that keep their values are left out. The 24 entries of the
    // full report follow, 32 in all, so v5 occurs twice.
    std::vector<std::string> expected = {"v5", "v6", "v7", "v8", "f11", "f12", "v12", "v15"};
    expected.insert(expected.end(), allSignals.begin(), allSignals.end());
    EXPECT_EQ(journal.entries, expected);
    EXPECT_EQ(m_model.value(3).value<Frame>(), Frame(id));
    EXPECT_EQ(m_model.value(5).toString(), QStringLiteral("frame.png"));
    EXPECT_EQ(m_model.value(6).toSize(), QSize(4, 3));
    EXPECT_EQ(m_model.value(12).toInt(), 500);
    EXPECT_EQ(m_model.value(15).toInt(), 1);
    EXPECT_TRUE(m_model.action(0)->isEnabled());
    EXPECT_TRUE(m_model.action(1)->isEnabled());
    EXPECT_EQ(m_model.action(2), nullptr);

    journal.entries.clear();
    EXPECT_TRUE(select(id));
    EXPECT_EQ(journal.entries, allSignals) << "the same frame again";

    EXPECT_TRUE(select(std::nullopt));
    EXPECT_FALSE(m_model.action(0)->isEnabled());
    EXPECT_FALSE(m_model.action(1)->isEnabled());
    EXPECT_EQ(m_model.value(12).toInt(), 500) << "the last frame's fields stay";
    EXPECT_EQ(m_stack.count(), 1) << "selecting writes nothing";
}

TEST_F(FramePropertyModelTest, FlagsFollowTheCapabilityBits)
{
    // The last five numbers are the expected flags: hdr for field 8, pq for both 11 and 12,
    // scaling for 9, alpha for 10 and active for 4.
    struct Case {
        char const* name;
        quint64 flags;
        HdrFormat format;
        bool hasAlpha;
        bool enableAlpha;
        unsigned int hdr, pq, scaling, alpha, active;
    };
    // The fourth case has the platform bit, hasAlpha and enableAlpha all set, which takes field 8
    // from 3 to 2 and field 4 from 2 to 3. The fifth lacks hasAlpha, and the two stay at 1 and 2.
    // Fields 11 and 12 need both hdrBit and a PQ frame, as the first three cases show.
    Case const cases[] = {
        {"no capabilities", 0, HdrFormat::Pq, false, false, 1, 1, 1, 1, 2},
        {"HDR, SDR frame", hdrBit, HdrFormat::Sdr, false, false, 3, 1, 1, 1, 2},
        {"HDR, PQ frame", hdrBit, HdrFormat::Pq, false, false, 3, 3, 1, 1, 2},
        {"HDR, PQ frame with alpha in use", hdrBit | alphaBit, HdrFormat::Pq, true, true, 2, 2, 1, 3, 3},
        {"alpha capable, no alpha in the image", alphaBit, HdrFormat::Sdr, false, true, 1, 1, 1, 2, 2},
        {"scaling", scalingBit, HdrFormat::Sdr, false, false, 1, 1, 3, 1, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopens the same model with other bits; frames of earlier cases stay stored, so each
        // case selects its own new one.
        open(c.flags);
        unsigned int const id = unsigned(storeWith([&](FrameImageMetadata& m) {
            m.hdrFormat = c.format;
            m.hasAlpha = c.hasAlpha;
            m.enableAlpha = c.enableAlpha;
        }));
        select(id);
        EXPECT_EQ(unsigned(m_model.flags(8)), c.hdr);
        EXPECT_EQ(unsigned(m_model.flags(11)), c.pq);
        EXPECT_EQ(unsigned(m_model.flags(12)), c.pq);
        EXPECT_EQ(unsigned(m_model.flags(9)), c.scaling);
        EXPECT_EQ(unsigned(m_model.flags(10)), c.alpha);
        EXPECT_EQ(unsigned(m_model.flags(4)), c.active);
        // With enableAlpha set, field 8 reads FromInput whatever format is stored: the fifth case
        // stores Sdr and has no alpha in the image, yet shows FromInput.
        EXPECT_EQ(m_model.value(8).value<HdrFormat>(), c.enableAlpha ? HdrFormat::FromInput : c.format);
        EXPECT_EQ(unsigned(m_model.flags(6)), 3u);
        EXPECT_EQ(unsigned(m_model.flags(3)), 3u);
    }
    // The first case also had no bits and gave 3 for this field, so the drop to 1 comes from being
    // offline alone.
    open(0, true);
    EXPECT_EQ(unsigned(m_model.flags(3)), 1u) << "offline";
    select(std::nullopt);
    EXPECT_EQ(unsigned(m_model.flags(6)), 1u) << "no frame selected";
}

TEST_F(FramePropertyModelTest, AGeneratedNameIsMarked)
{
    open();
    unsigned int const id = addFrame(5, 3u);
    select(id);
    EXPECT_EQ(m_model.value(5).toString(), QStringLiteral("Capture 3"));
    // 0x103 is 0x100 plus 3: the mark is a bit of its own beside the low ones that the other tests
    // check.
    EXPECT_EQ(unsigned(m_model.flags(5)), 0x103u);
}

TEST_F(FramePropertyModelTest, EditsBecomeCommandsOnlyWithAFrame)
{
    open();
    // Field 4 is tried separately below, since it belongs to the active frame and not to the
    // selected one.
    for (int id : {0, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 99})
        EXPECT_FALSE(m_model.setValue(id, QVariant(1))) << id;
    EXPECT_FALSE(m_model.setValue(4, QVariant(false))) << "no active frame";
    EXPECT_EQ(m_stack.count(), 0);

    unsigned int const id = store({QStringLiteral("a.png"), QStringLiteral("b.png")}).at(0);
    select(id);
    EXPECT_TRUE(m_model.setValue(5, QStringLiteral("new name")));
    EXPECT_EQ(m_model.value(5).toString(), QStringLiteral("new name"));
    EXPECT_TRUE(m_model.setValue(8, QVariant::fromValue(HdrFormat::Hlg)));
    EXPECT_EQ(metadata(id)->hdrFormat, HdrFormat::Hlg);
    EXPECT_TRUE(m_model.setValue(12, QVariant(700)));
    EXPECT_EQ(m_model.value(12).toInt(), 700);
    EXPECT_TRUE(m_model.setValue(15, QVariant(20)));
    EXPECT_EQ(m_model.value(15).toInt(), 20);
    // Two frames stored in a row get the user numbers 1 and 2, so 2 belongs to b.png. The refused
    // edit must leave 20 in place.
    EXPECT_FALSE(m_model.setValue(15, QVariant(2))) << "taken by the other frame";
    EXPECT_EQ(m_model.value(15).toInt(), 20);
}

TEST_F(FramePropertyModelTest, RemovingAskedAboutFramesInUse)
{
    open();
    std::vector<unsigned int> const ids = store({QStringLiteral("a.png"), QStringLiteral("b.png")});
    change<FallbackFrame>(Halcyte::fallbackFrameTag, [&](FallbackFrame& f) { f.frame = ids[0]; });
    change<ProjectProperties>(Halcyte::projectPropertiesTag,
                              [&](ProjectProperties& p) { p.freezeButtonFrame = ids[1]; });
    struct Case {
        unsigned int frame;
        char const* question;
        UserPrompts::Button answer;
        bool removed;
    };
    // The first frame appears twice, so its removal has to come last; the two refusals leave both
    // frames stored.
    Case const cases[] = {
        {ids[0], "The frame selected as the fallback frame will be removed. Proceed?", UserPrompts::No, false},
        {ids[1], "The frame selected for the freeze button will be removed. Proceed?", UserPrompts::No, false},
        {ids[0], "The frame selected as the fallback frame will be removed. Proceed?", UserPrompts::Yes, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.question);
        select(c.frame);
        FakeUserPrompts prompts;
        prompts.answers = {c.answer};
        m_model.action(1)->trigger();
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.titlesAndTexts()[0], QStringLiteral("Frame Store|") + QString::fromLatin1(c.question));
        EXPECT_EQ(!metadata(c.frame), c.removed);
    }
    // The removal of the selected frame cleared the selection.
    EXPECT_EQ(m_model.value(3).value<Frame>(), Frame());
    // Unlike plain deselection, which keeps the last frame's fields, removal puts the defaults
    // back: an invalid size, 1000, and user number 0.
    EXPECT_EQ(m_model.value(6).toSize(), QSize(-1, -1));
    EXPECT_EQ(m_model.value(12).toInt(), 1000);
    EXPECT_EQ(m_model.value(8).value<HdrFormat>(), HdrFormat::FromInput) << "enable alpha is back to true";
    EXPECT_EQ(m_model.value(15).toInt(), 0);
}

TEST_F(FramePropertyModelTest, TheActiveFrameFollowsTheVideoMode)
{
    open();
    std::vector<unsigned int> const ids{unsigned(storeWith([](FrameImageMetadata& m) { m.enableAlpha = false; }))};
    SignalJournal journal(m_model);
    change<VideoModeState>(Halcyte::videoModeStateTag, [&](VideoModeState& s) {
        // The index picks the frame alternative explicitly, so the id cannot be taken for a test
        // pattern type.
        s.testPatternOrFrame = TestPatternTypeOrFrame(std::in_place_index<1>, ids[0]);
    });
    EXPECT_EQ(m_model.value(2).value<Frame>(), Frame(ids[0]));
    EXPECT_EQ(m_model.value(4), QVariant(false));
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"v2", "v4"}));

    // This works without a selection, because field 4 edits the active frame.
    EXPECT_TRUE(m_model.setValue(4, QVariant(true)));
    EXPECT_EQ(m_model.value(4), QVariant(true));

    change<VideoModeState>(Halcyte::videoModeStateTag,
                           [&](VideoModeState& s) { s.testPatternOrFrame = TestPatternType(8); });
    EXPECT_EQ(m_model.value(2).value<Frame>(), Frame());

    // Switching the output on checks the toggle without a command, and
    // reports everything.
    int const commands = m_stack.count();
    // The new state came from the project, so a toggled signal here could send it back as a fresh
    // command.
    QSignalSpy toggled(m_model.testPatternToggle(), &QAction::toggled);
    journal.entries.clear();
    change<VideoModeState>(Halcyte::videoModeStateTag, [&](VideoModeState& s) { s.testPatternEnabled = true; });
    EXPECT_TRUE(m_model.testPatternToggle()->isChecked());
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_EQ(m_stack.count(), commands);
    EXPECT_EQ(journal.entries, allSignals);
    EXPECT_EQ(m_model.value(1), QVariant(true));
}

TEST_F(FramePropertyModelTest, ExportingOneFrameWritesItsBytesOrSaysWhyNot)
{
    open();
    QByteArray const bytes = pngBytes();
    unsigned int const id = store({QStringLiteral("shot.png")}, bytes).at(0);
    select(id);
    QTemporaryDir folder;
    m_services.savePath = folder.filePath(QStringLiteral("chosen.png"));
    m_model.action(0)->trigger();
    EXPECT_EQ(m_services.captions.value(0), QStringLiteral("Export frame"));
    EXPECT_EQ(m_services.extensions.value(0), QStringLiteral("png"));
    EXPECT_EQ(m_services.defaultNames.value(0), QStringLiteral("shot"));
    EXPECT_EQ(readFile(m_services.savePath), bytes);

    // A folder in the way: the failure is shown, and nothing is left behind.
    m_services.savePath = folder.filePath(QStringLiteral("taken"));
    // A directory at the chosen path cannot be opened as a file, which forces the write to fail.
    // The listing below covers files alone, so only a leftover temporary could add to chosen.png.
    QDir(folder.path()).mkdir(QStringLiteral("taken"));
    FakeUserPrompts prompts;
    prompts.otherwise = UserPrompts::Ok;
    m_model.action(0)->trigger();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].title, QStringLiteral("Export frame"));
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("chosen.png")});
}

TEST_F(FramePropertyModelTest, AFrameThatDoesNotDecompressLeavesTheChosenFileAlone)
{
    open();
    unsigned int const id = store({QStringLiteral("shot.png")}).at(0);
    // The stored size no longer matches what the data holds.
    change<FrameImageData>(Archive::ObjectTag(Archive::CurrentDatabase, Halcyte::FRAME_STORE_DATA_ARRAY_ID, id),
                           [](FrameImageData& data) { data.uncompressedSize += 1; });
    select(id);
    QTemporaryDir folder;
    QByteArray const existing("the user's own file");
    m_services.savePath = writeFile(folder.filePath(QStringLiteral("chosen.png")), existing);
    FakeUserPrompts prompts;
    prompts.otherwise = UserPrompts::Ok;
    m_model.action(0)->trigger();
    ASSERT_EQ(prompts.asked.size(), 1u);
    QString const shown = prompts.titlesAndTexts()[0];
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Export frame|The frame could not be written to \"%1\": ")
                                     .arg(m_services.savePath)))
        << shown.toStdString();
    EXPECT_GT(shown.size(), QStringLiteral("Export frame|The frame could not be written to \"%1\": ")
                                .arg(m_services.savePath)
                                .size())
        << "the reason is given";
    // The data must be unpacked before the target is touched; opening the file for writing first
    // would already have emptied it.
    EXPECT_EQ(readFile(m_services.savePath), existing);
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("chosen.png")});
}

TEST_F(FramePropertyModelTest, ClosingClearsTheSelectionOnly)
{
    open();
    unsigned int const id = store({QStringLiteral("a.png")}).at(0);
    select(id);
    m_model.onProjectClosed();
    EXPECT_EQ(m_model.value(3).value<Frame>(), Frame());
    EXPECT_TRUE(m_model.value(5).toString().isEmpty());
    // Deselecting through field 3 disables both actions; closing the project clears the selection
    // without doing so.
    EXPECT_TRUE(m_model.action(0)->isEnabled()) << "the actions keep their state";
}

} // namespace FramePropertyModelTestCases
