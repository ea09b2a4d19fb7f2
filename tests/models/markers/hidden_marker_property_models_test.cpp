/*
 * Runs the two hidden marker property models, one for the global record and one for the overrides
 * of the selected groups, against a project database. Edits made straight to the database reach
 * both models as change signals, and the tests check which property ids they announce and in what
 * order. Edits made through the models are checked in the stored records and on the undo stack.
 * The image tests replace the file dialog and the size question with hooks, then follow the browse
 * through reading, checking against the canvas size, asking and storing. Selection changes reach
 * the override model alone.
 */
#include "project/project_model_database.h"

#include <models/markers/hidden_marker_global_property_model.h>
#include <models/markers/hidden_marker_meta_types.h>
#include <models/markers/hidden_marker_override_property_model.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/hardware/led_colour.h>
#include <halcyte_objects/video/hidden_marker_parameters.h>
#include <halcyte_objects/video/video_properties.h>

#include <gorvik_core/bitvector.h>

#include <crafted_png.h>
#include <cancelling_window_work.h>
#include <fake_user_prompts.h>
#include <photo_png.h>
#include <qt_printers.h>
#include <stand_in_reader.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <utility>

namespace HiddenMarkerModelTestCases {

FixTemplateKey const panelKey(1, 1, 1);

// The properties announced by valueChanged since the spy was made.
QList<int> announced(QSignalSpy const& spy)
{
    // Takes the first argument of each signal, in the order of emission and with repeats kept, so
    // a list comparison also checks order and count.
    QList<int> ids;
    for (QList<QVariant> const& call : spy)
        ids << call.at(0).toInt();
    return ids;
}

// Both marker models over a project database whose video properties
// changes reach them, as the Welk family configuration forwards them.
class HiddenMarkerModelTest : public ProjectModelDatabaseTest
{
protected:
    void SetUp() override
    {
        // Stops here if the base set-up fails; the lines below need its database and selection
        // manager.
        ASSERT_NO_FATAL_FAILURE(ProjectModelDatabaseTest::SetUp());
        watch(Halcyte::videoPropertiesTag, [this](Archive::ObjectChangeSignal const& signal) {
            global.onVideoPropertiesChange(signal);
            override.onVideoPropertiesChange(signal);
        });
        QObject::connect(&selection(), &SelectionManager::selectionChanged, &override,
                         &HiddenMarkerOverridePropertyModel::handleSelectionChange);
        // Done last, once changes and selections are already wired to the models.
        global.onProjectOpened();
        override.onProjectOpened();
    }

    // Changes a copy of the camera settings and writes it back within one edit, so the models see
    // all of it as one change. These edits do not count on m_stack: tests that expect an exact
    // number of undo steps rely on that.
    void editCamera(std::function<void(CameraSettings&)> const& change)
    {
        edit([&] {
            Archive::ObjectPtr<VideoProperties> const properties = Archive::getMod(Halcyte::videoPropertiesTag);
            CameraSettings camera = properties->cameraSettings();
            change(camera);
            properties->setCameraSettings(camera);
        });
    }
    // Sets all three fields in one edit. Set one by one, they would pass through intermediate
    // states and could announce more than once.
    void setShutter(BlinkwardSettings::BlinkwardViewer viewer, BlinkwardSettings::BlinkwardMode mode,
                    BlinkwardSettings::CameraSensorType sensor)
    {
        editCamera([&](CameraSettings& camera) {
            camera.blinkwardSettings.viewer = viewer;
            camera.blinkwardSettings.mode = mode;
            camera.blinkwardSettings.sensorType = sensor;
        });
    }
    // Sets the size that a chosen image is compared with.
    void setCanvasSize(QSize const& size)
    {
        edit([&] { Archive::ObjectPtr<CanvasProperties>(Archive::getMod(Halcyte::canvasPropertiesTag))->capacity.setCustomSize(size); });
    }
    // Reads the database rather than the model, so that a check on it shows what was really
    // written.
    HiddenMarkerParameters storedGlobal() const
    {
        return stored<VideoProperties>(Halcyte::videoPropertiesTag)->cameraSettings().hiddenMarkerParameters;
    }
    std::map<quint32, HiddenMarkerParameters> storedOverrides() const
    {
        return stored<VideoProperties>(Halcyte::videoPropertiesTag)->cameraSettings().groupHiddenMarkerParameters;
    }
    unsigned int newGroup()
    {
        // The value 0xFFFFFFFF means not made yet. The first group creates the template and the
        // layer, later ones reuse them, and each group gets a new fixture of its own.
        if (panelType == 0xFFFFFFFF) {
            panelType = addTemplate(makeTemplate(panelKey));
            layer = addLayer();
        }
        return addGroup({addFixture(panelType, layer)});
    }
    void selectGroups(std::initializer_list<unsigned int> ids)
    {
        // Room for ids 0 to 199. ClearAndSelect replaces the earlier selection instead of adding
        // to it.
        bitvector set(200);
        for (unsigned int id : ids)
            set.set(id);
        selection().selectGroups(set, SelectionManager::ClearAndSelect);
    }

    QString writeImage(QString const& name, QSize const& size)
    {
        QString const path = dir.filePath(name);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    QByteArray bytesOf(QString const& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    // The browse takes the path without a dialog and counts the size questions.
    void browse(HiddenMarkerPropertyModel& model, QString const& path, bool answer)
    {
        // Both hooks must be in place before browseForFile, which returns only when the read is
        // over, so callers can check the stored record at once. Nothing resets questions between
        // calls: it counts over the whole test.
        model.setFileChooser([path](QWidget*) { return path; });
        model.setImageSizeQuestion([this, answer](QWidget*) {
            ++questions;
            return answer;
        });
        model.browseForFile();
    }

    QTemporaryDir dir;
    int questions = 0;
    // Both stay at this marker until newGroup fills them in; tests that add fixtures themselves
    // must call newGroup first.
    unsigned int panelType = 0xFFFFFFFF;
    unsigned int layer = 0xFFFFFFFF;
    HiddenMarkerGlobalPropertyModel global{nullptr};
    // A legal member name: override has a special meaning only after a function declarator, as in
    // SetUp above.
    HiddenMarkerOverridePropertyModel override{nullptr};
};

// One shutter setting with the flag stored in the record, and the value and flags that property 6
// must then show.
struct ShutterCase {
    BlinkwardSettings::BlinkwardViewer viewer;
    BlinkwardSettings::BlinkwardMode mode;
    BlinkwardSettings::CameraSensorType sensor;
    bool recordFlag;
    bool value;
    unsigned int flags;
};

// In these cases the rule holds with the Camera viewer, a mode other than None and a definite
// sensor type. Property 6 then shows the stored flag with flags 3; otherwise it shows false with
// flags 2, even if the record says true.
TEST_F(HiddenMarkerModelTest, ClosedShutterPropertyFollowsTheShutterRule)
{
    using B = BlinkwardSettings;
    ShutterCase const cases[] = {
        {B::Camera, B::Speed, B::GlobalShutter, true, true, 3},
        {B::Camera, B::Angle, B::RollingShutter, true, true, 3},
        {B::Camera, B::Speed, B::GlobalShutter, false, false, 3},
        {B::Eye, B::Speed, B::GlobalShutter, true, false, 2},
        {B::Camera, B::None, B::GlobalShutter, true, false, 2},
        {B::Camera, B::Speed, B::AnySensor, true, false, 2},
    };
    for (ShutterCase const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.viewer << " " << c.mode << " " << c.sensor << " " << c.recordFlag);
        editCamera([&](CameraSettings& camera) { camera.hiddenMarkerParameters.closedShutterMarkers = c.recordFlag; });
        setShutter(c.viewer, c.mode, c.sensor);
        EXPECT_EQ(global.value(6), QVariant(c.value));
        EXPECT_EQ(unsigned(global.flags(6)), c.flags);
        // The override model follows the same rule for its flags, although no group is selected
        // here.
        EXPECT_EQ(unsigned(override.flags(6)), c.flags);
        // Breaks the rule again, so that each case has to establish it anew.
        setShutter(B::Eye, B::None, B::AnySensor);
    }
}

TEST_F(HiddenMarkerModelTest, MeetingTheShutterRuleAnnouncesValueAndFlags)
{
    QSignalSpy values(&global, &AbstractPropertyModel::valueChanged);
    QSignalSpy flags(&global, &AbstractPropertyModel::flagsChanged);
    // The record's own flag is not touched: it is already on in a new project and was hidden by
    // the rule. Meeting the rule therefore turns property 6 from false to true, and nothing else
    // is announced.
    setShutter(BlinkwardSettings::Camera, BlinkwardSettings::Speed, BlinkwardSettings::GlobalShutter);
    EXPECT_EQ(announced(values), QList<int>{6});
    ASSERT_EQ(flags.count(), 1);
    EXPECT_EQ(flags.at(0).at(0).toInt(), 6);
    EXPECT_EQ(global.value(6), QVariant(true));
}

TEST_F(HiddenMarkerModelTest, SharedFlagsAndActions)
{
    EXPECT_EQ(unsigned(global.flags(3)), 7u);
    EXPECT_EQ(unsigned(global.flags(7)), 7u);
    EXPECT_EQ(unsigned(global.flags(4)), 3u);
    EXPECT_EQ(global.name(), QStringLiteral("Hidden Markers"));
    ASSERT_NE(global.action(0), nullptr);
    EXPECT_EQ(global.action(0)->text(), QStringLiteral("Reset To Defaults"));
    EXPECT_EQ(global.action(1)->toolTip(), QStringLiteral("Browse for an image"));
    EXPECT_EQ(global.action(2)->statusTip(), QStringLiteral("Clear image file"));
    // There is no image to clear yet; the action is enabled once one is stored.
    EXPECT_FALSE(global.action(2)->isEnabled());
    EXPECT_EQ(global.action(3), nullptr);
}

TEST(HiddenMarkerColourHelpers, ChannelsOfTheColourGroups)
{
    struct {
        int base;
        Colour colour;
        int property;
    } const toProperty[] = {
        {12, Colour::Blue, 14}, {9, Colour::Red, 9},     {24, Colour::Green, 25}, {13, Colour::Red, -1},
        {27, Colour::Red, -1},  {8, Colour::Green, -1}, {21, Colour::Global, -1},
    };
    // A group's first property plus the channel gives the result: 12 and Blue give 12 + 2 = 14. A
    // number inside a group, such as 13, or outside the groups, such as 8 or 27, gives -1, and so
    // does Global, which is not a single channel.
    for (auto const& c : toProperty)
        EXPECT_EQ(HiddenMarkerPropertyModel::colourControlToProperty(c.base, c.colour), c.property) << c.base;
    struct {
        int property;
        int colour;
    } const fromProperty[] = {{26, 2}, {27, 6}, {9, 0}, {13, 1}, {8, 6}, {21, 0}, {-1, 6}};
    // The way back: 26 is the third of the group starting at 24, so colour 2, and 13 is the second
    // of the group at 12, so colour 1. Properties outside the colour groups, and -1, give 6.
    for (auto const& c : fromProperty)
        EXPECT_EQ(int(HiddenMarkerPropertyModel::colourFromProperty(c.property)), c.colour) << c.property;
}

TEST_F(HiddenMarkerModelTest, EditsOfTheGlobalRecordAreOneUndoStepEach)
{
    // Kept for the undo at the end, which must bring back exactly this value.
    bitvector const framesBefore = global.value(2).value<bitvector>();
    ASSERT_TRUE(global.setValue(4, 55));
    ASSERT_TRUE(global.setValue(13, 7.5));
    ASSERT_TRUE(global.setValue(0, QVariant::fromValue(HiddenMarker::RedSpy)));
    ASSERT_TRUE(global.setValue(30, QVariant::fromValue<unsigned short>(9)));
    bitvector frames(4);
    frames.set(1);
    ASSERT_TRUE(global.setValue(2, QVariant::fromValue(frames)));
    // Five accepted edits make five steps; none is merged with its neighbour.
    EXPECT_EQ(m_stack.count(), 5);
    EXPECT_EQ(global.value(4), QVariant(55));
    EXPECT_EQ(global.value(13), QVariant(7.5));
    EXPECT_EQ(global.value(0).value<HiddenMarker::MarkersMode>(), HiddenMarker::RedSpy);
    // The type must survive as well as the number, since a QVariant holding an int would also pass
    // the toInt check.
    EXPECT_EQ(global.value(30).userType(), qMetaTypeId<unsigned short>());
    EXPECT_EQ(global.value(30).toInt(), 9);
    EXPECT_EQ(global.value(2).value<bitvector>(), frames);
    EXPECT_EQ(storedGlobal().doroVavuvidColourControls[1].trackerDistance, 7.5);
    // Property 3 cannot be set and 31 is past the last id. Neither leaves an undo step: the undo
    // below still takes back the frames, the last accepted edit.
    EXPECT_FALSE(global.setValue(3, 4));
    EXPECT_FALSE(global.setValue(31, 4));
    m_stack.undo();
    EXPECT_EQ(global.value(2).value<bitvector>(), framesBefore);
}

TEST_F(HiddenMarkerModelTest, NewBytesUnderTheSameFileNameAreSilent)
{
    editCamera([](CameraSettings& camera) { camera.hiddenMarkerParameters.image = {QStringLiteral("a.png"), "one"}; });
    EXPECT_EQ(global.value(7).value<CustomMarkersImage>().fileName, QStringLiteral("a.png"));
    // The value carries the file name without the bytes, which is why a change of bytes alone
    // shows no difference to announce.
    EXPECT_TRUE(global.value(7).value<CustomMarkersImage>().imageData.isEmpty());
    QSignalSpy values(&global, &AbstractPropertyModel::valueChanged);
    editCamera([](CameraSettings& camera) { camera.hiddenMarkerParameters.image = {QStringLiteral("a.png"), "two"}; });
    EXPECT_FALSE(announced(values).contains(7));
    editCamera([](CameraSettings& camera) { camera.hiddenMarkerParameters.image = {QStringLiteral("b.png"), "two"}; });
    // The spy has watched both edits, so this also confirms that the first one announced nothing
    // at all.
    EXPECT_EQ(announced(values), QList<int>{7});
}

TEST_F(HiddenMarkerModelTest, RefreshAnnouncesChangedFieldsInOrder)
{
    QSignalSpy values(&global, &AbstractPropertyModel::valueChanged);
    // One edit changes five fields, assigned in a different order from the one expected. The
    // announcements follow the model's own order, not that of the assignments and not that of the
    // ids.
    editCamera([](CameraSettings& camera) {
        HiddenMarkerParameters& p = camera.hiddenMarkerParameters;
        p.redSpyControls.markerSeed = 4;
        p.customMarkerColourControls[0].markerGain = 3;
        p.doroVavuvidColourControls[2].enabled = true;
        p.scalingMode = Gorvik::Fill;
        p.markersMode = HiddenMarker::Custom;
    });
    // Colour 0's group (custom gain 24) comes before colour 2's (11).
    EXPECT_EQ(announced(values), (QList<int>{0, 8, 24, 11, 30}));
    values.clear();
    // NaN compares unequal to everything, itself included, so it is a special case for finding
    // changed fields. Changing to it must announce 27 once and nothing else.
    double const nan = std::numeric_limits<double>::quiet_NaN();
    editCamera([nan](CameraSettings& camera) { camera.hiddenMarkerParameters.redSpyControls.trackerDistance = nan; });
    EXPECT_EQ(announced(values), QList<int>{27});
    EXPECT_TRUE(std::isnan(global.value(27).toDouble()));
}

TEST_F(HiddenMarkerModelTest, ImageWithinTheCanvasIsTakenWithoutAQuestion)
{
    setCanvasSize(QSize(40, 30));
    QString const path = writeImage(QStringLiteral("marks.png"), QSize(40, 30));
    // The image is exactly as large as the canvas, which still counts as within it. The answer
    // would be to cancel, so the image could not be stored if the question were asked.
    browse(global, path, false);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(storedGlobal().image.fileName, QStringLiteral("marks.png"));
    // The file's bytes are stored as they are, not encoded again.
    EXPECT_EQ(storedGlobal().image.imageData, bytesOf(path));
    EXPECT_TRUE(global.action(2)->isEnabled());
    // The name and the bytes are stored together as one undo step.
    EXPECT_EQ(m_stack.count(), 1);

    global.action(2)->trigger();
    EXPECT_TRUE(storedGlobal().image.fileName.isEmpty());
    EXPECT_TRUE(storedGlobal().image.imageData.isEmpty());
    EXPECT_FALSE(global.action(2)->isEnabled());
}

TEST_F(HiddenMarkerModelTest, LargerImageAsksAndCancelChangesNothing)
{
    setCanvasSize(QSize(40, 30));
    // One pixel too wide is enough to ask, although the height fits.
    QString const path = writeImage(QStringLiteral("wide.png"), QSize(41, 30));
    browse(global, path, false);
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(storedGlobal().image.fileName.isEmpty());
    EXPECT_FALSE(global.action(2)->isEnabled());
    // A cancelled browse leaves no empty undo step behind.
    EXPECT_EQ(m_stack.count(), 0);

    browse(global, path, true);
    // The count goes on from the first browse: one question for each attempt.
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(storedGlobal().image.fileName, QStringLiteral("wide.png"));
    EXPECT_TRUE(global.action(2)->isEnabled());
}

// A camera's 16-bit photo of 24 megapixels is taken as the marker image.
TEST_F(HiddenMarkerModelTest, A16BitPhotoOf24MegapixelsIsTaken)
{
    // The photo is larger than this canvas, so the size question is expected. At 8 bytes a pixel,
    // 24 million pixels decode to 192,000,000 bytes, about 183 MB, which is under the limit of 256
    // MB.
    setCanvasSize(QSize(1920, 1080));
    QString const path = dir.filePath(QStringLiteral("photo.png"));
    {
        // The block closes the file, so that all its bytes are on disk before the browse reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sixteenBitPhotoPng());
    }
    FakeUserPrompts prompts;
    browse(global, path, true);
    // The size question goes to the hook, so anything recorded here would be an error message
    // about the image.
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(questions, 1) << "larger than the canvas";
    EXPECT_EQ(storedGlobal().image.fileName, QStringLiteral("photo.png"));
    EXPECT_EQ(storedGlobal().image.imageData, bytesOf(path));
}

// The chosen image is read on a worker while this thread (the window's)
// runs its events: a timer here fires while a reader that answers nothing
// holds the read, at the product's bound, and its Cancel ends the read with
// nothing stored, asked or told.
TEST_F(HiddenMarkerModelTest, TheChosenImageIsReadOffTheWindowsThreadAndCancelEndsTheRead)
{
    QString const path = writeImage(QStringLiteral("markers.png"), QSize(8, 8));
    FakeUserPrompts prompts;
    {
        // This scope must end before the second browse below, or that read would be cancelled as
        // well.
        CancellingWindowWork work;
        {
            // The silent reader is in place for this one browse only.
            StandInReader const standIn("silent_images");
            browse(global, path, true);
        }
        EXPECT_EQ(work.runs, 1);
        // Shows that events ran during the read: had it blocked this thread, the timer could not
        // have fired.
        EXPECT_EQ(work.firedWhileWorking, 1);
        EXPECT_TRUE(prompts.asked.empty());
        EXPECT_EQ(questions, 0);
        EXPECT_TRUE(storedGlobal().image.fileName.isEmpty());
    }

    // The next read, of a reader that answers, stores the image: the
    // program's own work, which a loaded machine's first start of the
    // reader does not cancel.
    browse(global, path, true);
    EXPECT_EQ(storedGlobal().image.fileName, QStringLiteral("markers.png"));
}

// The window's events run while the image is read: a model they end (a
// disconnection replaces the platform's configuration, and its models)
// is not touched once the read is over, and nothing is stored or asked.
TEST_F(HiddenMarkerModelTest, AModelEndedWhileTheImageIsReadIsLeftAlone)
{
    QString const path = writeImage(QStringLiteral("markers.png"), QSize(8, 8));
    FakeUserPrompts prompts;
    CancellingWindowWork work(60000);
    // On the heap because it is deleted in the middle of its own browseForFile. SetUp forwards no
    // database changes to it, so nothing else here calls it afterwards, and the test must not use
    // the pointer after the browse.
    auto* const ended = new HiddenMarkerGlobalPropertyModel(nullptr);
    work.afterWork = [ended] { delete ended; };
    browse(*ended, path, true);
    // Confirms that the work ran, and with it the deletion; without this the checks below could
    // pass for the wrong reason.
    EXPECT_EQ(work.runs, 1);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(storedGlobal().image.fileName.isEmpty());
}

TEST_F(HiddenMarkerModelTest, DefaultSizeQuestionIsAMessageBox)
{
    setCanvasSize(QSize(40, 30));
    QString const path = writeImage(QStringLiteral("tall.png"), QSize(40, 31));
    // Only the file chooser is replaced. The size question keeps its default, which goes through
    // the user prompts and is answered with Ok.
    global.setFileChooser([path](QWidget*) { return path; });
    FakeUserPrompts prompts;
    prompts.answers = {UserPrompts::Ok};
    global.browseForFile();
    // One pixel too tall asks just as one pixel too wide does.
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].title, QStringLiteral("Image size warning"));
    EXPECT_EQ(prompts.asked[0].text, QStringLiteral("Selected image is larger than the current canvas size."));
    EXPECT_EQ(prompts.asked[0].informativeText, QStringLiteral("Would you like to proceed?"));
    EXPECT_EQ(storedGlobal().image.fileName, QStringLiteral("tall.png"));
}

TEST_F(HiddenMarkerModelTest, UnreadableOrUndecodableFilesAreReported)
{
    QString const garbage = dir.filePath(QStringLiteral("garbage.png"));
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Starts with a PNG signature but has no usable header after it, so the file is recognised
        // as an image whose size cannot be read. The junk file below has no signature at all and
        // gets a different message.
        file.write("\x89PNG\r\n\x1a\n truncated");
    }
    QString const junk = dir.filePath(QStringLiteral("junk.png"));
    QString const deep = dir.filePath(QStringLiteral("deep.png"));
    // The crafted image is small as a file but claims 6000 x 6000 pixels. At 8 bytes each that is
    // 288,000,000 bytes, or 274 MB of 1,048,576 bytes rounded down, so it must be refused before
    // decoding.
    for (auto const& [path, bytes] : {std::make_pair(junk, QByteArray("not an image")),
                                      std::make_pair(deep, craftedPngWithEmptyData(6000, 6000, 16, 2))}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    struct {
        QString path;
        QString text;
    } const cases[] = {
        {dir.filePath(QStringLiteral("missing.png")),
         QStringLiteral("Can't open image at location \"%1\"").arg(dir.filePath(QStringLiteral("missing.png")))},
        {garbage, QStringLiteral("Cannot use the image at location \"%1\": The image data is damaged: its size "
                                 "cannot be read before decoding.")
                      .arg(garbage)},
        {junk, QStringLiteral("Invalid image data at location \"%1\"").arg(junk)},
        {deep, QStringLiteral("Cannot use the image at location \"%1\": The image of 6000 x 6000 pixels is too "
                              "large: decoded, it takes 274 MB, more than 256 MB.")
                   .arg(deep)},
    };
    for (auto const& c : cases) {
        // New prompts for each file, so that exactly one message is counted per case.
        FakeUserPrompts prompts;
        prompts.otherwise = UserPrompts::Ok;
        browse(global, c.path, true);
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].title, QStringLiteral("Load error"));
        EXPECT_EQ(prompts.asked[0].text, c.text);
    }
    // All four fail before the size question, and none of them stores anything or adds an undo
    // step.
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_FALSE(global.action(2)->isEnabled());
}

TEST_F(HiddenMarkerModelTest, WithoutSelectedGroupsOnlyFrameCountAndShutterAnswer)
{
    // Ids 0 to 30 are all the properties. An invalid value means there is nothing to show, and
    // only 3 and 6 have an answer without a group.
    for (int id = 0; id <= 30; ++id) {
        if (id == 3 || id == 6)
            continue;
        EXPECT_FALSE(override.value(id).isValid()) << id;
    }
    EXPECT_EQ(override.value(3), QVariant(1u));
    EXPECT_EQ(override.value(6), QVariant(false));
    override.setValue(4, 10);
    // Setting a value with nothing selected must not create an override record.
    EXPECT_TRUE(storedOverrides().empty());
}

TEST_F(HiddenMarkerModelTest, OverrideMergesTheSelectedGroups)
{
    unsigned int const a = newGroup();
    unsigned int const b = newGroup();
    // Values unlike the defaults, so that reading them through the override model shows they come
    // from the global record.
    editCamera([](CameraSettings& camera) {
        camera.hiddenMarkerParameters.backgroundGain = 80;
        camera.hiddenMarkerParameters.markersMode = HiddenMarker::DoroVavuvid;
    });
    QSignalSpy values(&override, &AbstractPropertyModel::valueChanged);
    selectGroups({a, b});
    // Neither group has an override: the global record's values.
    EXPECT_EQ(override.value(4), QVariant(80));
    EXPECT_EQ(override.value(0).value<HiddenMarker::MarkersMode>(), HiddenMarker::DoroVavuvid);
    // There are 31 properties, 0 to 30, and selecting the groups announces all of them except 3.
    EXPECT_EQ(announced(values).size(), 30);  // every property but 3

    HiddenMarkerParameters own;
    own.backgroundGain = 20;
    own.markersMode = HiddenMarker::DoroVavuvid;
    own.image = {QStringLiteral("same.png"), "bytes a"};
    editCamera([&](CameraSettings& camera) {
        camera.hiddenMarkerParameters.image = {QStringLiteral("same.png"), "bytes b"};
        camera.groupHiddenMarkerParameters[a] = own;
    });
    // Group a now has 20 of its own while b still falls back to the global 80. The two disagree,
    // so there is no common value. The mode is the same in both and stays valid.
    EXPECT_FALSE(override.value(4).isValid());
    EXPECT_EQ(override.value(0).value<HiddenMarker::MarkersMode>(), HiddenMarker::DoroVavuvid);
    // Images are compared by file name, so the differing bytes do not matter. The override model
    // gives the name as a plain string, where the global model gives a CustomMarkersImage.
    EXPECT_EQ(override.value(7), QVariant(QStringLiteral("same.png")));
    EXPECT_EQ(override.value(12), QVariant(5.0));

    // The edits change existing override records only: b gets one first.
    editCamera([&](CameraSettings& camera) { camera.groupHiddenMarkerParameters[b] = camera.hiddenMarkerParameters; });
    ASSERT_TRUE(override.setValue(4, 33));
    // Both groups are changed in a single undo step, and the global record keeps its 80.
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(storedOverrides().at(a).backgroundGain, 33);
    EXPECT_EQ(storedOverrides().at(b).backgroundGain, 33);
    EXPECT_EQ(storedGlobal().backgroundGain, 80);
    EXPECT_EQ(override.value(4), QVariant(33));
}

TEST_F(HiddenMarkerModelTest, OverrideClosedShutterNeedsRuleAndAgreement)
{
    unsigned int const a = newGroup();
    unsigned int const b = newGroup();
    setShutter(BlinkwardSettings::Camera, BlinkwardSettings::Speed, BlinkwardSettings::GlobalShutter);
    selectGroups({a, b});
    auto withFlags = [&](bool first, bool second) {
        // Indexing the map creates a default record for a group on the first call, so both groups
        // have overrides to compare from then on.
        editCamera([&](CameraSettings& camera) {
            camera.groupHiddenMarkerParameters[a].closedShutterMarkers = first;
            camera.groupHiddenMarkerParameters[b].closedShutterMarkers = second;
        });
        return override.value(6);
    };
    EXPECT_EQ(withFlags(false, false), QVariant(false));
    EXPECT_EQ(withFlags(true, true), QVariant(true));
    // Disagreement gives false here, not an invalid value as it does for property 4.
    EXPECT_EQ(withFlags(true, false), QVariant(false));
}

TEST_F(HiddenMarkerModelTest, FixtureOnlySelectionLeavesTheOverrideModelAlone)
{
    unsigned int const a = newGroup();
    selectGroups({a});
    // Uses the template and layer that newGroup has just made. The spy comes after the selection,
    // so what the selection announced is not counted.
    unsigned int const fixture = addFixture(panelType, layer);
    QSignalSpy values(&override, &AbstractPropertyModel::valueChanged);
    IdChangeSet fixturesOnly;
    bitvector& ids = fixturesOnly.modIds(Halcyte::FIXTURE_ARRAY_ID);
    // The id of the new fixture must fit in these 64 bits.
    ids.resize(64);
    ids.set(fixture);
    // Called directly with a change that names fixtures but no groups. The model must neither
    // announce anything nor lose the group it already shows.
    override.handleSelectionChange(IdChangeSet(), fixturesOnly);
    EXPECT_EQ(values.count(), 0);
    EXPECT_TRUE(override.value(4).isValid());
}

TEST_F(HiddenMarkerModelTest, OverrideResetAndBrowseWriteTheSelectedGroups)
{
    unsigned int const a = newGroup();
    // Gives the group a record first, because the model's edits change existing overrides only.
    editCamera([&](CameraSettings& camera) { camera.groupHiddenMarkerParameters[a] = HiddenMarkerParameters(); });
    selectGroups({a});
    ASSERT_TRUE(override.setValue(28, 44));
    setCanvasSize(QSize(40, 30));
    QString const path = writeImage(QStringLiteral("group.png"), QSize(10, 10));
    browse(override, path, true);
    EXPECT_EQ(storedOverrides().at(a).image.fileName, QStringLiteral("group.png"));
    EXPECT_EQ(storedOverrides().at(a).image.imageData, bytesOf(path));
    // The browse on the override model must not write to the global record.
    EXPECT_TRUE(storedGlobal().image.fileName.isEmpty());
    override.action(0)->trigger();
    // The reset puts the marker size, set to 44 above, back to its default of 100.
    EXPECT_EQ(storedOverrides().at(a).redSpyControls.markerSize, 100);
    // The value, the image and the reset make one step each; the preparing edits add none.
    EXPECT_EQ(m_stack.count(), 3);
}

} // namespace HiddenMarkerModelTestCases
