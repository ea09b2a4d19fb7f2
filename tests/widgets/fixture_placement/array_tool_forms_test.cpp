/*
 * Checks the grid, circle, radial and single fixture forms against a real array tool model. A test
 * changes the model, the canvas or the platform and reads the widgets, or types into a widget and
 * reads the model. The spacing boxes show a pitch, which is the gap held in the model plus the
 * size of the fixture type, so many expected numbers are such sums. The forms refer to the
 * fixture's model and are locals of the test body, so they are gone before TearDown deletes it.
 */
#include "fixture_placement_fixture.h"

#include <widgets/fixture_placement/array_tool_circle_widget.h>
#include <widgets/fixture_placement/array_tool_grid_widget.h>
#include <widgets/fixture_placement/array_tool_radial_widget.h>
#include <widgets/fixture_placement/array_tool_single_fixture_widget.h>
#include <widgets/position_units/position_spin_box.h>
#include <widgets/position_units/rotation_spin_box.h>

#include <commands/operations/template_rect_source.h>

#include <gorvik_widgets/sliders/gorvik_slider.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace ArrayToolFormsTestCases {

using Model = HalcyteArrayToolPropertyModel;
using FixturePlacementTesting::FixturePlacementTest;

// The keys differ in their last number alone, and the tests switch between them to change the
// type's width and height under an open form.
FixTemplateKey const wideKey(1, 1, 1);
FixTemplateKey const narrowKey(1, 1, 2);

// A project with a 100 x 50 type and a 40 x 20 one, the real array tool
// model over the state machine, and the canvas the test chooses.
class ArrayToolFormsTest : public FixturePlacementTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base leaves just the base's SetUp; the macro leaves this one too,
        // before the machine is dereferenced below. GoogleTest then skips the test body but still
        // runs TearDown.
        ASSERT_NO_FATAL_FAILURE(FixturePlacementTest::SetUp());
        addTemplate(makeTemplate(wideKey, FixtureClass::Fixture, 25.0));
        addTemplate(makeTemplate(narrowKey));
        // The source is in place before the model is made and is taken away after the model is
        // gone, so the model never lives without it.
        TemplateRectSource::install(&rects);
        model = std::make_unique<Model>(*machine);
    }

    void TearDown() override
    {
        // The model was built on *machine, which the base's TearDown deletes, so it has to go
        // first. After a SetUp that failed early it is null, and the reset does nothing.
        model.reset();
        // The installed pointer leads to a member of this fixture and must not outlive it.
        TemplateRectSource::install(nullptr);
        FixturePlacementTest::TearDown();
    }

    // Gives the canvas to the model and not to a form; the forms pick it up from there. The size
    // is in pixels and the pitch scales it: 1920 pixels at a pitch of 2.5 make 4800 units of
    // position.
    void setCanvas(int width, int height, double pitch)
    {
        CanvasProperties canvas;
        canvas.capacity.size = QSize(width, height);
        canvas.pixelPitch = pitch;
        model->refreshCanvasProperties(canvas);
    }

    static void typeInto(QAbstractSpinBox* box, QString const& text)
    {
        box->setFocus();
        // Selecting the old text makes the typed keys replace it instead of adding to it.
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        // Return has already ended the edit, and the loss of focus ends it a second time. A form
        // that wrote its value on both would show up as a second change signal.
        box->clearFocus();
    }

    // Makes a form over the model and waits until its window is exposed, because isVisible() is
    // false for a child of a window that is not shown. The wait is checked with EXPECT, as a fatal
    // assertion cannot be used in a function that returns a value.
    template <class Form>
    std::unique_ptr<Form> shown()
    {
        auto form = std::make_unique<Form>(*model);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    PhysicalTemplateRects rects;
    std::unique_ptr<Model> model;
};

TEST_F(ArrayToolFormsTest, TheGridRangesFollowTheCanvas)
{
    struct Case {
        char const* name;
        int width;
        int height;
        double pitch;
        // A position may lie from one canvas before the origin to two canvases after it, and a
        // spacing may reach half a canvas. With a width of 1920 that gives -1920 to 3840 and 960.
        double xLow, xHigh, yLow, yHigh, hHigh, vHigh;
    };
    // The half is taken in whole pixels before the pitch is applied: 1921 / 2 gives 960, and at a
    // pitch of 2.5 a width of 1920 gives 960 * 2.5 = 2400.
    Case const cases[] = {
        {"full HD at scale 1", 1920, 1080, 1.0, -1920, 3840, -1080, 2160, 960, 540},
        {"an odd width keeps the lower half", 1921, 1081, 1.0, -1921, 3842, -1081, 2162, 960, 540},
        {"a pitch of 2.5", 1920, 1080, 2.5, -4800, 9600, -2700, 5400, 2400, 1350},
    };
    // One form stays open through the cases, so it has to follow a canvas change and not just read
    // the canvas when it is made.
    auto form = shown<ArrayToolGridWidget>();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        setCanvas(c.width, c.height, c.pitch);
        EXPECT_EQ(form->xPositionDoubleSpinBox->minimum(), c.xLow);
        EXPECT_EQ(form->xPositionDoubleSpinBox->maximum(), c.xHigh);
        // The limits in the table are whole numbers even at a pitch of 2.5, so the cast to the
        // slider's int loses nothing.
        EXPECT_EQ(form->xPositionSlider->minimum(), int(c.xLow));
        EXPECT_EQ(form->xPositionSlider->maximum(), int(c.xHigh));
        EXPECT_EQ(form->yPositionDoubleSpinBox->minimum(), c.yLow);
        EXPECT_EQ(form->yPositionDoubleSpinBox->maximum(), c.yHigh);
        EXPECT_EQ(form->horizontalSpacingDoubleSpinBox->minimum(), 0);
        EXPECT_EQ(form->horizontalSpacingDoubleSpinBox->maximum(), c.hHigh);
        EXPECT_EQ(form->verticalSpacingDoubleSpinBox->maximum(), c.vHigh);
        EXPECT_EQ(form->verticalSpacingSlider->maximum(), int(c.vHigh));
        // One step of a box equals the pitch, which is one pixel. The casts give the list a single
        // element type.
        for (QDoubleSpinBox* box : {static_cast<QDoubleSpinBox*>(form->xPositionDoubleSpinBox),
                                    static_cast<QDoubleSpinBox*>(form->yPositionDoubleSpinBox),
                                    static_cast<QDoubleSpinBox*>(form->horizontalSpacingDoubleSpinBox),
                                    static_cast<QDoubleSpinBox*>(form->verticalSpacingDoubleSpinBox)})
            EXPECT_EQ(box->singleStep(), c.pitch) << box->objectName().toStdString();
    }
}

TEST_F(ArrayToolFormsTest, ATypedPitchSetsTheGapAndTheAnswerLeavesTheField)
{
    setCanvas(1920, 1080, 1.0);
    auto form = shown<ArrayToolGridWidget>();
    model->setFixtureTemplateKey(wideKey);
    ASSERT_EQ(form->templateWidth(), 100.0);
    // The spy starts after the canvas and the type are set, so it records the typed edit and
    // nothing from the preparation.
    QSignalSpy values(model.get(), &AbstractPropertyModel::valueChanged);
    // The field takes the pitch: 102.5 less the width of 100 leaves a gap of 2.5 for the model,
    // and the field must still read 102.5 afterwards.
    typeInto(form->horizontalSpacingDoubleSpinBox, QStringLiteral("102.5"));
    EXPECT_EQ(model->value(Model::HorizontalSpacingProperty).toDouble(), 2.5);
    EXPECT_EQ(form->horizontalSpacingDoubleSpinBox->value(), 102.5);
    int spacingSignals = 0;
    // The first argument of the signal is the property's number. Signals for other properties may
    // come with the edit and are not counted.
    for (QList<QVariant> const& args : values)
        spacingSignals += args.at(0).toInt() == Model::HorizontalSpacingProperty ? 1 : 0;
    EXPECT_EQ(spacingSignals, 1) << "one edit, no echo";
}

TEST_F(ArrayToolFormsTest, ANewTypeKeepsTheSlidersAndMovesThePitch)
{
    setCanvas(1920, 1080, 1.0);
    auto form = shown<ArrayToolGridWidget>();
    model->setFixtureTemplateKey(wideKey);
    model->setValue(Model::HorizontalSpacingProperty, 20.0);
    model->setValue(Model::VerticalSpacingProperty, 10.0);
    // With the 100 x 50 type, a gap of 20 shows as 20 + 100 = 120 across and a gap of 10 as 10 +
    // 50 = 60 down.
    ASSERT_EQ(form->horizontalSpacingDoubleSpinBox->value(), 120.0);
    ASSERT_EQ(form->verticalSpacingDoubleSpinBox->value(), 60.0);
    int const hSlider = form->horizontalSpacingSlider->value();
    int const vSlider = form->verticalSpacingSlider->value();

    // The model stores the gap, not the pitch, so a new type leaves the stored 20 alone and
    // changes just the number shown in the spin box.
    model->setFixtureTemplateKey(narrowKey);
    EXPECT_EQ(form->horizontalSpacingSlider->value(), hSlider);
    EXPECT_EQ(form->verticalSpacingSlider->value(), vSlider);
    EXPECT_EQ(form->horizontalSpacingDoubleSpinBox->value(), 60.0) << "gap 20 plus width 40";
    EXPECT_EQ(form->verticalSpacingDoubleSpinBox->value(), 30.0) << "gap 10 plus height 20";
    // The snap point lies at the new type's width of 40, the pitch at which the gap is zero.
    ASSERT_EQ(form->horizontalSpacingSlider->snapPoints().size(), 1u);
    EXPECT_EQ(form->horizontalSpacingSlider->snapPoints().front().value, 40) << "a double-click restores no gap";
    EXPECT_EQ(model->value(Model::HorizontalSpacingProperty).toDouble(), 20.0);
}

TEST_F(ArrayToolFormsTest, TheRotationRowsFollowThePlatform)
{
    struct Case {
        char const* name;
        quint64 flags;
        bool visible;
        // Bit 8 allows any angle and bit 7 quarter turns only; with neither, the rotation rows are
        // hidden.
        bool quarterTurns;
    };
    Case const cases[] = {
        {"no rotation", 0, false, false},
        {"quarter turns", ProjectModelPlatform::bit(7), true, true},
        {"any angle", ProjectModelPlatform::bit(8), true, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Flags are announced only on a change: start from the opposite.
        model->setPlatformDefinition(ProjectModelPlatform(c.flags ? 0 : ProjectModelPlatform::bit(8)));
        // The forms are made while the opposite platform is set, so the right result can come only
        // from their answer to the change that follows.
        auto grid = shown<ArrayToolGridWidget>();
        auto single = shown<ArrayToolSingleFixtureWidget>();
        model->setPlatformDefinition(ProjectModelPlatform(c.flags));
        QWidget* const rows[] = {grid->rotationLabel,          grid->gridRotationLabel,
                                 grid->gridSlider,             grid->gridRotationDoubleSpinBox,
                                 grid->fixtureRotationLabel,   grid->fixtureSlider,
                                 grid->fixtureRotationDoubleSpinBox, single->rotationLabel,
                                 single->rotationSlider,       single->rotationDoubleSpinBox};
        for (QWidget* widget : rows)
            EXPECT_EQ(widget->isVisible(), c.visible) << widget->objectName().toStdString();
        EXPECT_EQ(grid->gridRotationDoubleSpinBox->isAxisAligned(), c.quarterTurns);
        EXPECT_EQ(grid->fixtureRotationDoubleSpinBox->isAxisAligned(), c.quarterTurns);
        EXPECT_EQ(single->rotationDoubleSpinBox->isAxisAligned(), c.quarterTurns);
        if (c.quarterTurns) {
            // Quarter turns round to the nearest multiple of 90: 50 is 40 away from 90 and 50 away
            // from 0, so it becomes 90, in the field and in the model.
            typeInto(grid->gridRotationDoubleSpinBox, QStringLiteral("50"));
            EXPECT_EQ(grid->gridRotationDoubleSpinBox->value(), 90.0);
            EXPECT_EQ(model->value(Model::GridRotationProperty).toDouble(), 90.0);
        }
    }
}

TEST_F(ArrayToolFormsTest, TheSingleFixtureHeadingStaysOverItsSliderInATallPanel)
{
    // The rotation rows are hidden without a rotation flag, and the geometry of hidden rows would
    // prove nothing.
    model->setPlatformDefinition(ProjectModelPlatform(ProjectModelPlatform::bit(8)));
    auto single = shown<ArrayToolSingleFixtureWidget>();
    single->resize(300, 400);
    // Lets the layout answer the resize before the geometry is read.
    QApplication::processEvents();
    // The rows keep their own heights at the top; the room to spare lies below them.
    EXPECT_LT(single->rotationLabel->geometry().bottom(), single->rotationSlider->geometry().top());
    // In a panel 400 high, the slider has to end above 200. Rows that shared out the spare height
    // would push it lower.
    EXPECT_LT(single->rotationSlider->geometry().bottom(), single->height() / 2);
}

TEST_F(ArrayToolFormsTest, TheSizeWarningShowsWhileTheProjectLacksRoom)
{
    auto grid = shown<ArrayToolGridWidget>();
    auto circle = shown<ArrayToolCircleWidget>();
    auto radial = shown<ArrayToolRadialWidget>();
    QLabel* const warnings[] = {grid->arraySizeWarningLabel, circle->arraySizeWarningLabel,
                                radial->arraySizeWarningLabel};
    // The labels carry their text while still hidden; validity changes nothing but their
    // visibility.
    for (QLabel* warning : warnings) {
        EXPECT_FALSE(warning->isVisible());
        EXPECT_EQ(warning->text(), "Warning: Array is too large to commit");
    }
    // The three forms share one model, so a single change has to reach them all.
    model->setValue(Model::ValidProperty, false);
    for (QLabel* warning : warnings)
        EXPECT_TRUE(warning->isVisible());
    model->setValue(Model::ValidProperty, true);
    for (QLabel* warning : warnings)
        EXPECT_FALSE(warning->isVisible());
}

TEST_F(ArrayToolFormsTest, AnArrowStepMovesTheShownPositionAndTheOriginByOnePixel)
{
    setCanvas(1920, 1080, 1.0);
    auto form = shown<ArrayToolGridWidget>();
    // Position and centre start at different values, which tells a move by the same distance (100
    // to 101, 40 to 41) from a copy of one into the other.
    model->setValue(Model::PositionXProperty, 100.0);
    model->setValue(Model::CentreXProperty, 40.0);
    form->xPositionDoubleSpinBox->setFocus();
    QTest::keyClick(form->xPositionDoubleSpinBox, Qt::Key_Up);
    EXPECT_EQ(model->value(Model::PositionXProperty).toDouble(), 101.0);
    EXPECT_EQ(model->value(Model::CentreXProperty).toDouble(), 41.0);
    EXPECT_EQ(form->xPositionDoubleSpinBox->value(), 101.0);
    // Two steps down from 101 pass the starting value and end at 99, and the centre goes from 41
    // to 39 with it.
    QTest::keyClick(form->xPositionDoubleSpinBox, Qt::Key_Down);
    QTest::keyClick(form->xPositionDoubleSpinBox, Qt::Key_Down);
    EXPECT_EQ(model->value(Model::PositionXProperty).toDouble(), 99.0);
    EXPECT_EQ(model->value(Model::CentreXProperty).toDouble(), 39.0);
}

TEST_F(ArrayToolFormsTest, ATypedPositionMovesTheOriginByTheSameDistance)
{
    struct Case {
        char const* name;
        double pitch;
        char const* typed;
        double shown;
    };
    // The typed values are whole multiples of their pitch: 130 is 52 * 2.5 and -20 is -8 * 2.5.
    Case const cases[] = {
        {"scale 1", 1.0, "130", 130.0},
        {"a pitch of 2.5", 2.5, "130", 130.0},
        {"a pitch of 2.5 backwards", 2.5, "-20", -20.0},
    };
    auto form = shown<ArrayToolGridWidget>();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        setCanvas(1920, 1080, c.pitch);
        // Model and form are kept from case to case, so both values are put back before each edit.
        model->setValue(Model::PositionYProperty, 100.0);
        model->setValue(Model::CentreYProperty, 500.0);
        typeInto(form->yPositionDoubleSpinBox, QString::fromLatin1(c.typed));
        EXPECT_EQ(model->value(Model::PositionYProperty).toDouble(), c.shown);
        // The centre moves by the typed value less the old 100, unscaled by the pitch: 130 gives
        // 500 + 30 = 530, and -20 gives 500 - 120 = 380.
        EXPECT_DOUBLE_EQ(model->value(Model::CentreYProperty).toDouble(), 500.0 + (c.shown - 100.0));
    }
}

TEST_F(ArrayToolFormsTest, TheRingFormsOfferTheNaturalRadius)
{
    auto circle = shown<ArrayToolCircleWidget>();
    auto radial = shown<ArrayToolRadialWidget>();
    setCanvas(1920, 1080, 1.0);
    model->setFixtureTemplateKey(wideKey);
    // The column count is the number of fixtures on the circle and also the number of spokes of
    // the radial array, as both count boxes show further down.
    model->setValue(Model::ColumnsProperty, 4);
    int const natural = int(model->minimumRadius());
    // Pinning the radius to a number keeps the loop below from comparing the sliders with a wrong
    // result of the model.
    ASSERT_EQ(natural, 75);
    for (GorvikSlider* slider : {circle->circleRadiusSlider, radial->fromCentreSlider}) {
        ASSERT_EQ(slider->snapPoints().size(), 1u);
        EXPECT_EQ(slider->snapPoints().front().value, natural) << slider->objectName().toStdString();
    }
    EXPECT_EQ(circle->circleFixtureCountSpinBox->value(), 4);
    EXPECT_EQ(radial->spokeCountSpinBox->value(), 4);
    // The radius may grow to the full canvas width, 1920 pixels at a pitch of 1.
    EXPECT_EQ(circle->circleRadiusDoubleSpinBox->maximum(), 1920.0);

    // The radial form's pitch along a spoke is the gap plus the height.
    model->setValue(Model::VerticalSpacingProperty, 5.0);
    EXPECT_EQ(radial->betweenFixturesDoubleSpinBox->value(), 55.0);
    // Fixtures per spoke are the model's rows.
    typeInto(radial->fixturesPerSpokeSpinBox, QStringLiteral("3"));
    EXPECT_EQ(model->value(Model::RowsProperty).toUInt(), 3u);
}

} // namespace ArrayToolFormsTestCases
