/*
 * Exercises the models that list a project's video inputs, on top of a fixture that supplies a
 * small project database. The source model puts a None row ahead of the inputs, the proxy hides
 * that row until asked to show it, and the selection model turns selected rows into calls on the
 * installed selector and mirrors outside changes back into rows. Edits to the edit preset reach
 * the source model through a watch set up by the fixture, so each test opens the project on the
 * model first and acts afterwards. Qt's model tester watches the source and the proxy in fatal
 * mode, so a malformed row change ends the run.
 */
#include "video_input_database.h"

#include <models/video_input/video_input_model.h>
#include <models/video_input/video_input_proxy_model.h>
#include <models/video_input/video_input_selection_model.h>
#include <models/video_input/video_input_selector.h>

#include <gorvik_core/bitvector.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// Records the selection requests the view makes.
class RecordingSelector : public VideoInputSelector
{
public:
    // Installed for its whole lifetime and taken out again by the destructor, so no pointer to a
    // dead recorder stays behind. The tests declare it before the selection model, which is
    // therefore destroyed first.
    RecordingSelector() { install(this); }
    ~RecordingSelector() { install(nullptr); }

    void selectVideoInput(unsigned int id, SelectionManager::Flags flags) override
    {
        calls << QStringLiteral("one %1 %2").arg(id).arg(int(flags));
    }
    void selectVideoInputs(bitvector const& ids, SelectionManager::Flags flags) override
    {
        QStringList set;
        // Walks the set bits from low to high, so the recorded text does not depend on the order
        // of selection: bits 5 and 3 give "set 3,5" followed by the flags.
        for (std::size_t i = ids.find_first(); i != bitvector::npos; i = ids.find_next(i))
            set << QString::number(i);
        calls << QStringLiteral("set %1 %2").arg(set.join(QLatin1Char(','))).arg(int(flags));
    }
    void clearVideoInputs() override { calls << QStringLiteral("clear"); }

    QStringList calls;
};

// Turns "None" into German, to see the rows follow a language change.
class NoneTranslator : public QTranslator
{
public:
    // A QTranslator without a loaded file reports itself empty, and Qt sends no language change
    // for an empty one. The text here comes from code, hence the override.
    bool isEmpty() const override { return false; }
    QString translate(char const* context, char const* source, char const*, int) const override
    {
        // The null string tells Qt that this translator has no answer, so every other text falls
        // through to the next translator or the source text.
        return QLatin1String(context) == QLatin1String("VideoInputModel") && QLatin1String(source) == QLatin1String("None")
                   ? QStringLiteral("Keine")
                   : QString();
    }
};

QStringList videoInputRowTexts(QAbstractItemModel const& model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, 0).data().toString();
    return texts;
}

class VideoInputModelsTest : public VideoInputDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up would merely return from that function; the wrapper
        // stops this one as well.
        ASSERT_NO_FATAL_FAILURE(VideoInputDatabaseTest::SetUp());
        definition->setWords(0, 0);
        watch(Halcyte::editPresetTag, [this](Archive::ObjectChangeSignal const& signal) {
            model.onEditPresetChange(signal);
        });
    }

    std::shared_ptr<TestVideoDefinition> definition = std::make_shared<TestVideoDefinition>();
    // The testers and the proxy are built on the model, so it is declared before them and
    // destroyed after them.
    VideoInputModel model;
    QAbstractItemModelTester modelTester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    VideoInputProxyModel proxy{model, nullptr};
    QAbstractItemModelTester proxyTester{&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(VideoInputModelsTest, ListsNoneThenTheInputsAndEmptiesOnClose)
{
    EXPECT_EQ(model.rowCount(), 0);
    model.onProjectOpened(*definition);
    EXPECT_EQ(videoInputRowTexts(model), (QStringList{"None", "DVI", "HDMI"}));
    // None carries the all-ones id instead of an object's id; the HDMI row carries 5.
    EXPECT_EQ(model.index(0, 0).data(ArchiveObjectModel::ObjectIdRole), QVariant(0xFFFFFFFFu));
    EXPECT_EQ(model.index(2, 0).data(ArchiveObjectModel::ObjectIdRole), QVariant(5u));
    EXPECT_EQ(model.index(2, 0).data(VideoInputModel::InputKeyRole).value<VideoInputKey>(), hdmiInput);
    // None also has a key of its own, Internal 255, which no input row shares.
    EXPECT_EQ(model.index(0, 0).data(VideoInputModel::InputKeyRole).value<VideoInputKey>(),
              (VideoInputKey{VideoInputType::Internal, 255}));
    EXPECT_EQ(model.index(1, 0).data(VideoInputModel::CurrentInputRole), QVariant(true));
    EXPECT_EQ(model.index(2, 0).data(VideoInputModel::CurrentInputRole), QVariant(false));
    EXPECT_EQ(model.index(0, 0).data(VideoInputModel::CurrentInputRole), QVariant(false));
    // Row 3 lies past the last of the three rows, so index() gives an invalid index and its data
    // is an invalid QVariant.
    EXPECT_FALSE(model.index(3, 0).data().isValid());

    EXPECT_EQ(videoInputRowTexts(proxy), (QStringList{"DVI", "HDMI"}));
    proxy.setNoneVisible(true);
    EXPECT_EQ(videoInputRowTexts(proxy), (QStringList{"None", "DVI", "HDMI"}));

    // Closing takes the None row away too, even from the proxy that was just told to show it.
    model.onProjectClosed();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(proxy.rowCount(), 0);
}

TEST_F(VideoInputModelsTest, MovingTheInputRefreshesTheCurrentRoleInOneSignal)
{
    model.onProjectOpened(*definition);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    // The watch forwards this change as well; the model has to see that the current input is the
    // same and stay quiet.
    change<EditPreset>(Halcyte::editPresetTag, [](EditPreset& preset) { preset.name = QStringLiteral("Show"); });
    EXPECT_EQ(changes.count(), 0) << "another part of the edit preset";

    change<EditPreset>(Halcyte::editPresetTag, [](EditPreset& preset) { preset.setCurrentInputKey(hdmiInput); });
    ASSERT_EQ(changes.count(), 1);
    // One range from row 0 to row 2 covers the row that loses the mark (DVI, 1) and the row that
    // gains it (HDMI, 2). Naming the single role lets views leave the texts alone.
    EXPECT_EQ(changes[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(changes[0][1].toModelIndex().row(), 2);
    EXPECT_EQ(changes[0][2].value<QVector<int>>(), QVector<int>{VideoInputModel::CurrentInputRole});
    EXPECT_EQ(model.index(1, 0).data(VideoInputModel::CurrentInputRole), QVariant(false));
    EXPECT_EQ(model.index(2, 0).data(VideoInputModel::CurrentInputRole), QVariant(true));
}

TEST_F(VideoInputModelsTest, UnknownKeysFindTheNoneRow)
{
    model.onProjectOpened(*definition);
    EXPECT_EQ(model.indexOf(hdmiInput), 2);
    // The project has no SDI input, so the source model falls back to row 0, None. In the proxy
    // that row may be hidden, and the lookup then gives an invalid index.
    EXPECT_EQ(model.indexOf(sdiInput), 0);
    EXPECT_FALSE(proxy.findInputKey(sdiInput).isValid()) << "None is hidden";
    // HDMI is row 2 in the source but row 1 here, because the hidden None row no longer counts.
    EXPECT_EQ(proxy.findInputKey(hdmiInput).row(), 1);
    proxy.setNoneVisible(true);
    EXPECT_EQ(proxy.findInputKey(sdiInput).row(), 0);
}

TEST_F(VideoInputModelsTest, RetranslationRenamesWithoutSignals)
{
    model.onProjectOpened(*definition);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    NoneTranslator translator;
    QCoreApplication::installTranslator(&translator);
    model.retranslate();
    // Removed before the texts are read, so "Keine" can only appear if retranslate() stored it; a
    // translation made on reading would give "None" again.
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(model.index(0, 0).data(), QVariant(QStringLiteral("Keine")));
    EXPECT_EQ(model.index(1, 0).data(), QVariant(QStringLiteral("DVI")));
    // The spies count both ways a model could announce new texts, a data change or a reset.
    // Whoever calls retranslate() has to repaint the views.
    EXPECT_EQ(changes.count() + resets.count(), 0);
}

TEST_F(VideoInputModelsTest, SelectionLeavesOutNoneAndFollowsRemovedRows)
{
    model.onProjectOpened(*definition);
    proxy.setNoneVisible(true);
    RecordingSelector selector;
    VideoInputSelectionModel selection(&proxy, nullptr);

    // Selects all three rows, None included, yet the request names ids 3 and 5 alone.
    selection.select(QItemSelection(proxy.index(0, 0), proxy.index(2, 0)), QItemSelectionModel::ClearAndSelect);
    ASSERT_FALSE(selector.calls.isEmpty());
    // The blank after the 5 closes the id list, so "set 3,5,9" or "set 3,50" would not match. The
    // flags behind it are left open.
    EXPECT_TRUE(selector.calls.last().startsWith(QStringLiteral("set 3,5 "))) << selector.calls.join(';').toStdString();

    selector.calls.clear();
    // Hiding None removes a selected row, which changes the Qt selection although no input was
    // deselected. No request may come of it.
    proxy.setNoneVisible(false);
    EXPECT_TRUE(selector.calls.isEmpty()) << "the None row leaving the view stands for no input: "
                                          << selector.calls.join(';').toStdString();
}

TEST_F(VideoInputModelsTest, SelectionMirrorsTheManagersInputs)
{
    model.onProjectOpened(*definition);
    RecordingSelector selector;
    VideoInputSelectionModel selection(&proxy, nullptr);
    IdChangeSet selected;
    bitvector& ids = selected.modIds(8);
    // The set is sized before the bit is set; 20 bits leave room for id 5, the HDMI input.
    ids.resize(20);
    ids.set(5);
    selection.handleSelectionChange(IdChangeSet(), selected);
    ASSERT_EQ(selection.selectedRows().size(), 1);
    // Id 5 is found at proxy row 1, since None is hidden by default.
    EXPECT_EQ(selection.selectedRows().first().row(), 1);
    EXPECT_TRUE(selector.calls.isEmpty()) << "a mirrored change goes back to nobody";
}

} // namespace
