/*
 * Exercises the hidden marker form on two models: markerGlobal for the global settings and
 * markerOverride for the overrides of selected fixture groups. Tests change the stored parameters
 * through editGlobalMarkers or editOverride and look at the form, or operate the form and look at
 * the stored parameters. The undo stack links both directions: an operator's edit adds one step,
 * and a value shown because the model changed must add none. Which controls are visible depends on
 * the markers mode, and which are enabled depends on the lock, the stacking state, the colour
 * boxes and the image file.
 */
#include "marker_panel_database.h"

#include <widgets/stacking/stacking_overlay_widget.h>
#include <widgets/video_properties/markers/hidden_marker_properties_widget.h>
#include <widgets/video_properties/markers/output_frame_picker_widget.h>

#include <gorvik_widgets/input/segmented_control.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <vector>

namespace HiddenMarkerWidgetTestCases {

class HiddenMarkerWidgetTest : public MarkerPanelDatabaseTest
{
protected:
    void TearDown() override
    {
        // The form goes before the models it is bound to.
        form.reset();
        MarkerPanelDatabaseTest::TearDown();
    }

    // Takes the model as a parameter because the tests bind the global model, the override model
    // or none at all.
    void makeForm(AbstractPropertyModel* model)
    {
        form = std::make_unique<HiddenMarkerPropertiesWidget>();
        form->setPropertyModel(model);
        form->resize(520, 420);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // Finds a control by object name and type. A base class works as T, so QAbstractSpinBox finds
    // integer and decimal boxes alike. ASSERT needs a void function, so a missing child is
    // recorded as a failure and returned as null.
    template <class T>
    T* child(QString const& name) const
    {
        T* const found = form->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Asks whether the widget would be visible within the form, whatever the state of the form's
    // window. A null widget counts as not shown.
    bool shown(QWidget* widget) const { return widget && widget->isVisibleTo(form.get()); }

    // The operator's click on the segment holding the data.
    static void clickSegment(SegmentedControl* control, int data)
    {
        // Segments are addressed by the data they carry, not by position; findData gives a
        // negative index when no segment holds it.
        int const index = control->findData(data);
        ASSERT_GE(index, 0);
        // The control offers a hit test per column, so the segment's left edge is found by trying
        // columns from the left.
        for (int x = 0; x < control->width(); ++x) {
            if (control->hitTest(x) == index) {
                QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(x + 3, control->height() / 2));
                return;
            }
        }
        // Reached when the segment exists but no column hits it. FAIL returns from this function
        // alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        FAIL() << "no segment of data " << data;
    }

    // Replaces the whole content, since the select-all makes the first key overwrite the old
    // number. No Return follows, so a test can see what is sent during the typing.
    static void typeInto(QAbstractSpinBox* box, QString const& text)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }

    std::unique_ptr<HiddenMarkerPropertiesWidget> form;
};

TEST_F(HiddenMarkerWidgetTest, EachModeShowsItsOwnControls)
{
    openMarkers();
    ASSERT_NO_FATAL_FAILURE(makeForm(&markerGlobal));
    // The four flags name groups of controls: those shared by the marker modes, the colour rows,
    // the redSpy rows, and the custom gains with the file group.
    struct Case {
        HiddenMarker::MarkersMode mode;
        bool common;
        bool doroVavuvid;
        bool redSpy;
        bool custom;
    };
    std::vector<Case> const cases = {
        {HiddenMarker::DoroVavuvid, true, true, false, false},
        {HiddenMarker::RedSpy, true, false, true, false},
        {HiddenMarker::Custom, true, false, false, true},
        {HiddenMarker::None, false, false, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // One form goes through the modes in turn, so each case also checks that the controls of
        // the mode before are hidden again.
        editGlobalMarkers([&](HiddenMarkerParameters& p) { p.markersMode = c.mode; });
        EXPECT_EQ(form->modeControl()->getCurrentData().toInt(), int(c.mode));
        EXPECT_TRUE(shown(form->modeControl()));
        EXPECT_EQ(shown(form->enabledEdit()), c.common);
        EXPECT_EQ(shown(form->outputFramesWidget()), c.common);
        EXPECT_EQ(shown(child<QSpinBox>(QStringLiteral("backgroundGainSpinBox"))), c.common);
        EXPECT_EQ(shown(child<QCheckBox>(QStringLiteral("closedShutterMarkersEdit"))), c.common);
        // The per-colour controls share a base name with the colour as suffix, such as
        // "seedSpinBoxRed".
        for (char const* colour : {"Red", "Green", "Blue"}) {
            EXPECT_EQ(shown(child<QCheckBox>(QStringLiteral("enabledEdit") + colour)), c.doroVavuvid);
            EXPECT_EQ(shown(child<QSpinBox>(QStringLiteral("seedSpinBox") + colour)), c.doroVavuvid);
            EXPECT_EQ(shown(child<QSpinBox>(QStringLiteral("customMarkerGainSpinBox") + colour)), c.custom);
        }
        EXPECT_EQ(shown(form->doroVavuvidRowLabel(0)), c.doroVavuvid);
        EXPECT_EQ(shown(child<QDoubleSpinBox>(QStringLiteral("redSpyDistanceSpinBox"))), c.redSpy);
        EXPECT_EQ(shown(child<QSpinBox>(QStringLiteral("redSpySeedSpinBox"))), c.redSpy);
        EXPECT_EQ(shown(form->fileGroup()), c.custom);
    }
    EXPECT_EQ(m_stack.count(), 0) << "shown values are never sent back";
}

TEST_F(HiddenMarkerWidgetTest, EditsAreOneUndoStepEach)
{
    openMarkers();
    // Starts in another mode so that the click on DoroVavuvid is a real change and produces a
    // command.
    editGlobalMarkers([](HiddenMarkerParameters& p) { p.markersMode = HiddenMarker::RedSpy; });
    ASSERT_NO_FATAL_FAILURE(makeForm(&markerGlobal));

    ASSERT_NO_FATAL_FAILURE(clickSegment(form->modeControl(), HiddenMarker::DoroVavuvid));
    EXPECT_EQ(storedGlobalMarkers().markersMode, HiddenMarker::DoroVavuvid);
    EXPECT_EQ(m_stack.count(), 1);
    // The form rearranges itself after its own edit as it does after a change from outside.
    EXPECT_TRUE(shown(child<QCheckBox>(QStringLiteral("enabledEditGreen"))));

    auto* const gain = child<QSpinBox>(QStringLiteral("backgroundGainSpinBox"));
    gain->setFocus();
    QTest::keyClick(gain, Qt::Key_Down);
    EXPECT_EQ(storedGlobalMarkers().backgroundGain, 99);
    EXPECT_EQ(m_stack.count(), 2);

    ColourWidgetsDatabaseTest::clickIndicator(child<QCheckBox>(QStringLiteral("blackoutHidesMarkersEdit")));
    EXPECT_FALSE(storedGlobalMarkers().blackoutHidesMarkers);
    EXPECT_EQ(m_stack.count(), 3);

    // Undo takes the index from 3 to 2. Had the check box sent the restored value back, a new
    // command would have moved it to 3 again.
    undo();
    EXPECT_TRUE(child<QCheckBox>(QStringLiteral("blackoutHidesMarkersEdit"))->isChecked()) << "the undo is shown";
    EXPECT_EQ(m_stack.index(), 2) << "and not sent back";
}

TEST_F(HiddenMarkerWidgetTest, AColourBoxEnablesItsSpinBoxes)
{
    openMarkers();
    editGlobalMarkers([](HiddenMarkerParameters& p) { p.markersMode = HiddenMarker::DoroVavuvid; });
    ASSERT_NO_FATAL_FAILURE(makeForm(&markerGlobal));
    // The four boxes that a colour's check box governs.
    auto spinBoxes = [this](char const* colour) {
        return std::vector<QAbstractSpinBox*>{child<QAbstractSpinBox>(QStringLiteral("distanceSpinBox") + colour),
                                              child<QAbstractSpinBox>(QStringLiteral("markerSizeSpinBox") + colour),
                                              child<QAbstractSpinBox>(QStringLiteral("markerGainSpinBox") + colour),
                                              child<QAbstractSpinBox>(QStringLiteral("seedSpinBox") + colour)};
    };
    for (QAbstractSpinBox* box : spinBoxes("Red"))
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();

    ColourWidgetsDatabaseTest::clickIndicator(child<QCheckBox>(QStringLiteral("enabledEditRed")));
    // Colour control 0 is the red one; control 1 is green in the tests below.
    EXPECT_TRUE(storedGlobalMarkers().doroVavuvidColourControls[0].enabled);
    EXPECT_EQ(m_stack.count(), 1);
    for (QAbstractSpinBox* box : spinBoxes("Red"))
        EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    // Only the colour that was switched on gets its boxes; green has to stay as it was.
    for (QAbstractSpinBox* box : spinBoxes("Green"))
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();

    auto* const distance = child<QDoubleSpinBox>(QStringLiteral("distanceSpinBoxRed"));
    distance->setFocus();
    QTest::keyClick(distance, Qt::Key_Up);
    EXPECT_DOUBLE_EQ(storedGlobalMarkers().doroVavuvidColourControls[0].trackerDistance, 5.1);
    EXPECT_EQ(m_stack.count(), 2);
}

TEST_F(HiddenMarkerWidgetTest, LockAndStackingFollowTheirRules)
{
    openMarkers();
    // Red is on and green is off, so the lock and stacking rules can be seen next to the rule that
    // a colour's boxes need their colour.
    editGlobalMarkers([](HiddenMarkerParameters& p) {
        p.markersMode = HiddenMarker::DoroVavuvid;
        p.doroVavuvidColourControls[0].enabled = true;
    });
    ASSERT_NO_FATAL_FAILURE(makeForm(&markerGlobal));
    auto* const enabled = form->enabledEdit();
    auto* const redBox = child<QCheckBox>(QStringLiteral("enabledEditRed"));
    auto* const redDistance = child<QDoubleSpinBox>(QStringLiteral("distanceSpinBoxRed"));
    auto* const redSeed = child<QSpinBox>(QStringLiteral("seedSpinBoxRed"));
    auto* const greenSeed = child<QSpinBox>(QStringLiteral("seedSpinBoxGreen"));
    auto* const redSpySeed = child<QSpinBox>(QStringLiteral("redSpySeedSpinBox"));

    // The enabled box depends on stacking alone; the other listed controls need the form to be
    // neither locked nor stacked. With the lock alone, the box stays usable while the rest is
    // disabled.
    struct Case {
        char const* name;
        bool locked;
        bool stacked;
        bool enabledBox;
        bool editable;
    };
    std::vector<Case> const cases = {
        {"free", false, false, true, true},
        {"locked", true, false, true, false},
        {"stacked", false, true, false, false},
        {"locked and stacked", true, true, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        form->setControlsLocked(c.locked);
        form->setStackingState(c.stacked);
        EXPECT_EQ(enabled->isEnabled(), c.enabledBox) << "the lock leaves the enabled box alone";
        // Enabling does not depend on visibility: the redSpy seed and the browse button follow the
        // same rule although the current mode hides them.
        for (QWidget* widget : {static_cast<QWidget*>(form->modeControl()), static_cast<QWidget*>(form->outputFramesWidget()),
                                static_cast<QWidget*>(redBox), static_cast<QWidget*>(redDistance),
                                static_cast<QWidget*>(redSeed), static_cast<QWidget*>(redSpySeed),
                                static_cast<QWidget*>(form->browseButton())})
            EXPECT_EQ(widget->isEnabled(), c.editable) << widget->objectName().toStdString();
        // Holds in the free case too: removing the lock must not enable the boxes of a colour that
        // is off.
        EXPECT_FALSE(greenSeed->isEnabled()) << "its colour is off";
    }

    // The stacked seed: while stacked but not locked, a colour switched on
    // by the model gets its seed back, but not its shared settings.
    form->setControlsLocked(false);
    // The last case left the form locked and stacked; the lock has just been released, so stacking
    // is the one restriction left.
    form->setStackingState(true);
    editGlobalMarkers([](HiddenMarkerParameters& p) { p.doroVavuvidColourControls[1].enabled = true; });
    EXPECT_TRUE(greenSeed->isEnabled());
    EXPECT_FALSE(child<QDoubleSpinBox>(QStringLiteral("distanceSpinBoxGreen"))->isEnabled());
    // Red was on before the stacking began and its own setting did not change, so the edit to
    // green leaves its seed disabled.
    EXPECT_FALSE(redSeed->isEnabled()) << "the stacking change itself disabled every seed";
    // Ending the stacking brings back the red seed and also green's shared settings, because green
    // is on by now.
    form->setStackingState(false);
    EXPECT_TRUE(redSeed->isEnabled());
    EXPECT_TRUE(child<QDoubleSpinBox>(QStringLiteral("distanceSpinBoxGreen"))->isEnabled());
    // Locking, stacking and the edits from outside change what the form allows, not what is stored
    // through the stack.
    EXPECT_EQ(m_stack.count(), 0);

    // The stack overlay covers the form down to the gain row, not the seeds.
    std::unique_ptr<StackingOverlayWidget> overlay = form->makeStackingOverlay(*form);
    ASSERT_NE(overlay, nullptr);
}

TEST_F(HiddenMarkerWidgetTest, WithoutAnImageFileTheCustomControlsAreDisabled)
{
    openMarkers();
    editGlobalMarkers([](HiddenMarkerParameters& p) { p.markersMode = HiddenMarker::Custom; });
    ASSERT_NO_FATAL_FAILURE(makeForm(&markerGlobal));
    // The controls that make sense only with an image. The file name box is among them, so it
    // cannot be used to enter the first file.
    auto customControls = [this] {
        return std::vector<QWidget*>{form->fileNameEdit(), form->clearButton(), form->scalingControl(),
                                     child<QSpinBox>(QStringLiteral("customMarkerGainSpinBoxRed")),
                                     child<QSpinBox>(QStringLiteral("customMarkerGainSpinBoxGreen")),
                                     child<QSpinBox>(QStringLiteral("customMarkerGainSpinBoxBlue"))};
    };
    for (QWidget* widget : customControls())
        EXPECT_FALSE(widget->isEnabled()) << widget->metaObject()->className();
    // Browsing has to stay possible without a file, as it is the way to get one.
    EXPECT_TRUE(form->browseButton()->isEnabled());
    EXPECT_EQ(form->browseButton()->defaultAction(), markerGlobal.action(1));
    EXPECT_EQ(form->clearButton()->defaultAction(), markerGlobal.action(2));

    // A file name is enough to enable the controls; no image has to be loaded for it.
    editGlobalMarkers([](HiddenMarkerParameters& p) { p.image.fileName = QStringLiteral("markers.png"); });
    EXPECT_EQ(form->fileNameEdit()->text(), QStringLiteral("markers.png"));
    for (QWidget* widget : customControls())
        EXPECT_TRUE(widget->isEnabled()) << widget->metaObject()->className();

    ASSERT_NO_FATAL_FAILURE(clickSegment(form->scalingControl(), Gorvik::Fill));
    EXPECT_EQ(storedGlobalMarkers().scalingMode, Gorvik::Fill);
    EXPECT_EQ(m_stack.count(), 1);

    // The click runs the model's clear action, and the form then reacts to the emptied file name
    // by disabling the controls again.
    form->clearButton()->click();
    EXPECT_TRUE(storedGlobalMarkers().image.fileName.isEmpty());
    EXPECT_EQ(m_stack.count(), 2);
    EXPECT_FALSE(form->scalingControl()->isEnabled());
}

TEST_F(HiddenMarkerWidgetTest, TheFramesFollowTheMultiplicationFactorAndKeepTheirBits)
{
    openMarkers();
    editGlobalMarkers([](HiddenMarkerParameters& p) {
        p.markersMode = HiddenMarker::RedSpy;
        // Six bits with 0 and 5 set. With a factor of 4 the picker has buttons for bits 0 to 3, so
        // bit 5 is set without being visible.
        p.outputFrames = bitvector(6);
        p.outputFrames.set(0);
        p.outputFrames.set(5);
    });
    edit([] {
        Archive::ObjectPtr<VideoProperties> const properties = Archive::getMod(Halcyte::videoPropertiesTag);
        properties->frameRateMultiplicationFactor = 4;
    });
    ASSERT_NO_FATAL_FAILURE(makeForm(&markerGlobal));
    OutputFramePickerWidget* const picker = form->outputFramesWidget();
    ASSERT_EQ(picker->widgetCount(), 4);
    // Buttons are labelled from 1 while bits count from 0: button index 3 reads "4".
    EXPECT_EQ(picker->widget(3)->text(), QStringLiteral("4"));
    EXPECT_TRUE(picker->widget(0)->isChecked());
    EXPECT_EQ(form->framesLabel()->text(), QStringLiteral("on frame(s)"));

    // Toggles bit 2. The stored set goes from {0, 5} to {0, 2, 5} and keeps its size of 6; a
    // picker that sent just its four buttons would lose bit 5.
    QTest::mouseClick(picker->widget(2), Qt::LeftButton);
    bitvector const stored = storedGlobalMarkers().outputFrames;
    ASSERT_EQ(stored.size(), 6u);
    EXPECT_TRUE(stored.test(0));
    EXPECT_TRUE(stored.test(2));
    EXPECT_TRUE(stored.test(5)) << "a frame without a button goes back unchanged";
    EXPECT_EQ(m_stack.count(), 1);
}

TEST_F(HiddenMarkerWidgetTest, SeedsTakeOneTo65535)
{
    openMarkers();
    editGlobalMarkers([](HiddenMarkerParameters& p) { p.markersMode = HiddenMarker::RedSpy; });
    ASSERT_NO_FATAL_FAILURE(makeForm(&markerGlobal));
    auto* const seed = child<QSpinBox>(QStringLiteral("redSpySeedSpinBox"));
    EXPECT_EQ(seed->minimum(), 1);
    EXPECT_EQ(seed->maximum(), 65535);

    // The box passes through 6, 65, 655, 6553 and 65535. These are valid seeds and are sent as
    // they are typed, yet they end up as one undo step.
    typeInto(seed, QStringLiteral("65535"));
    EXPECT_EQ(storedGlobalMarkers().redSpyControls.markerSeed, 65535);
    int const steps = m_stack.count();
    EXPECT_EQ(steps, 1) << "each number typed is sent, and the seed's edits merge into one step";

    // 0 lies below the minimum, so it does not become the box's value and nothing is sent.
    typeInto(seed, QStringLiteral("0"));
    EXPECT_EQ(storedGlobalMarkers().redSpyControls.markerSeed, 65535) << "0 cannot be entered";
    EXPECT_EQ(m_stack.count(), steps);
    // Finishing the entry puts the last valid number back, again without a command.
    QTest::keyClick(seed, Qt::Key_Enter);
    EXPECT_EQ(seed->value(), 65535);
    EXPECT_EQ(m_stack.count(), steps);

    // The DoroVavuvid seeds take the same range.
    editGlobalMarkers([](HiddenMarkerParameters& p) {
        p.markersMode = HiddenMarker::DoroVavuvid;
        p.doroVavuvidColourControls[1].enabled = true;
        p.doroVavuvidColourControls[1].markerSeed = 65535;
    });
    auto* const green = child<QSpinBox>(QStringLiteral("seedSpinBoxGreen"));
    EXPECT_EQ(green->value(), 65535);
    green->setFocus();
    // Starting from the upper limit, one step down stores 65534 in the green control, index 1.
    QTest::keyClick(green, Qt::Key_Down);
    EXPECT_EQ(storedGlobalMarkers().doroVavuvidColourControls[1].markerSeed, 65534);
}

TEST_F(HiddenMarkerWidgetTest, MixedOverridesShowNoValue)
{
    openMarkers();
    // Two groups with one fixture each. Their overrides agree in mode and gain and differ in
    // blackoutHidesMarkers, so one selection shows both shared and mixed values.
    unsigned int const a = addGroup({addFixture(panelType, layer)});
    unsigned int const b = addGroup({addFixture(panelType, layer)});
    editOverride(a, [](HiddenMarkerParameters& p) {
        p.markersMode = HiddenMarker::RedSpy;
        p.blackoutHidesMarkers = true;
        p.backgroundGain = 40;
    });
    editOverride(b, [](HiddenMarkerParameters& p) {
        p.markersMode = HiddenMarker::RedSpy;
        p.blackoutHidesMarkers = false;
        p.backgroundGain = 40;
    });
    // Creating groups and overrides is setup; the count below starts from zero.
    m_stack.clear();
    ASSERT_NO_FATAL_FAILURE(makeForm(&markerOverride));
    // The selection changes after the form is bound, so the form has to pick up the combined
    // values of both groups from the model.
    selectGroups({a, b});

    auto* const blackout = child<QCheckBox>(QStringLiteral("blackoutHidesMarkersEdit"));
    // Differing values appear as a partial check, while the gain of 40 that both groups share is
    // shown as usual.
    EXPECT_EQ(blackout->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(child<QSpinBox>(QStringLiteral("backgroundGainSpinBox"))->value(), 40);
    EXPECT_EQ(form->modeControl()->getCurrentData().toInt(), int(HiddenMarker::RedSpy));

    // Ticking the mixed box sets both groups at once.
    ColourWidgetsDatabaseTest::clickIndicator(blackout);
    // One command covers both groups, so a single undo takes the change back for both.
    EXPECT_EQ(m_stack.count(), 1);
    for (auto const& [group, record] : storedOverrideMarkers())
        EXPECT_TRUE(record.blackoutHidesMarkers) << group;
    EXPECT_EQ(blackout->checkState(), Qt::Checked);
    // Once the values agree, the box must go back to two states; otherwise a later click could
    // land on the partial state, which is no value to store.
    EXPECT_FALSE(blackout->isTristate()) << "a valid value ends the mixed state";

    // Modes that differ: no segment, only the mode row.
    editOverride(b, [](HiddenMarkerParameters& p) { p.markersMode = HiddenMarker::Custom; });
    // Without a common mode the form cannot tell which controls apply, so it shows what it shows
    // for None: the mode row alone.
    EXPECT_EQ(form->modeControl()->currentIndex(), -1);
    EXPECT_TRUE(shown(form->modeControl()));
    EXPECT_FALSE(shown(form->enabledEdit()));
    EXPECT_FALSE(shown(form->outputFramesWidget()));
    EXPECT_FALSE(shown(form->fileGroup()));
}

TEST_F(HiddenMarkerWidgetTest, WithoutAModelNothingIsSentAndTheLabelsShareOneWidth)
{
    openMarkers();
    ASSERT_NO_FATAL_FAILURE(makeForm(nullptr));
    EXPECT_EQ(form->modeControl()->currentIndex(), -1);
    // The handlers are called directly, as the controls would do; with no model they must return
    // without touching it or adding a command.
    form->onBackgroundGainChange(10);
    form->onMarkersModeIndexChange(1);
    EXPECT_EQ(m_stack.count(), 0);

    form->setLabelColumnWidth(300);
    // The width asked for is a lower bound, as the labels themselves may need more room.
    EXPECT_GE(form->getLabelColumnWidth(), 300);
    // The file group has a layout of its own, so both layouts must receive the same minimum for
    // their label columns to line up.
    EXPECT_EQ(form->mainLayout()->columnMinimumWidth(0), 300);
    EXPECT_EQ(form->fileLayout()->columnMinimumWidth(0), 300);
}

} // namespace HiddenMarkerWidgetTestCases
