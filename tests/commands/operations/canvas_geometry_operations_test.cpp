/*
 * Tests the canvas geometry functions: scene size, rotated bounding rectangles, the pixel pitch
 * that follows from the panel types in use, and the default parameter values of new fixtures. The
 * pitch functions fill a CanvasPropertiesUndoData record without changing the project;
 * updateCanvasProperties then exchanges the record with the stored values, so applying it again
 * undoes it. The class helpers set up a canvas and panels whose positions are derived from their
 * pitch, which makes the scaled results easy to work out.
 */
#include "project_database.h"

#include <commands/operations/canvas_geometry_operations.h>

#include <halcyte_objects/device_parameters/parameter.h>

#include <QVariant>

#include <cmath>
#include <string>

using namespace HalcyteOperations;

namespace {

// The tolerance absorbs rounding from the sines and cosines of the rotation and from the scale
// factors.
void expectNear(QRectF const& actual, QRectF const& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

void expectNear(QPointF const& actual, QPointF const& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

class CanvasGeometryOperationsTest : public ProjectDatabaseTest
{
protected:
    void setCanvas(double pitch, bool interpolated, double backgroundScale = 1.0,
                   QPointF const& backgroundPosition = QPointF())
    {
        // All four values are written in one edit, so a call without the last two arguments also
        // puts the background back to scale 1 at the origin.
        edit([&] {
            Archive::ObjectPtr<CanvasProperties> canvas(Archive::getMod(Halcyte::canvasPropertiesTag));
            canvas->pixelPitch = pitch;
            canvas->interpolated = interpolated;
            canvas->backgroundScale = backgroundScale;
            canvas->backgroundPosition = backgroundPosition;
        });
    }
    Archive::ConstObjectPtr<CanvasProperties> canvas() const
    {
        return stored<CanvasProperties>(Halcyte::canvasPropertiesTag);
    }
    QPointF fixturePosition(unsigned int id) const
    {
        return stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id)->position();
    }
    // Panel templates of the pitches, each with one fixture at (pitch, 2 pitch).
    std::vector<unsigned int> placePanels(std::initializer_list<double> pitches)
    {
        unsigned int const layer = addLayer();
        std::vector<unsigned int> templates;
        // The running product number gives each template its own key, even where two pitches are
        // equal.
        quint8 product = 1;
        for (double pitch : pitches) {
            templates.push_back(addTemplate(makeTemplate(FixTemplateKey(1, 1, product++), FixtureClass::Fixture, pitch)));
            // Fixtures are added in the order of the pitches; the tests rely on this when they
            // look up fixture 0 or 1. A pitch of 5 puts its fixture at (5, 10).
            addFixture(templates.back(), layer, QPointF(pitch, 2 * pitch));
        }
        return templates;
    }
};

TEST_F(CanvasGeometryOperationsTest, TheSceneHasOneCanvasOfMarginOnEverySide)
{
    struct Case {
        QSize size;
        double pitch;
        QRectF scene;
    };
    // The canvas measures size times pitch, and the scene adds one canvas on each side. For 100 x
    // 50 at pitch 2.5 the canvas is 250 x 125, so the scene starts at (-250, -125) and is 750 x
    // 375. An empty canvas gives an empty scene.
    Case const cases[] = {
        {QSize(1920, 1080), 1.0, QRectF(-1920, -1080, 5760, 3240)},
        {QSize(100, 50), 2.5, QRectF(-250, -125, 750, 375)},
        {QSize(0, 0), 3.0, QRectF(0, 0, 0, 0)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.pitch);
        EXPECT_EQ(getCanvasSceneSize(c.size, c.pitch), c.scene);
    }
}

TEST_F(CanvasGeometryOperationsTest, BoundaryRectanglesFollowTheRotationAboutTheCorner)
{
    PhysicalTemplateRects rects;
    // The rectangle calculation takes the panel's size from the installed source. The source is a
    // local object here, so it has to be uninstalled before the test ends.
    TemplateRectSource::install(&rects);
    FixtureTemplate const panel = makeTemplate(FixTemplateKey(1, 1, 1)); // 40 x 20
    double const r = std::sqrt(0.5);
    struct Case {
        double rotation;
        QRectF rect;
    };
    // The panel turns about its top left corner at (100, 200), with y pointing down. At 90 degrees
    // the 40 wide edge runs down and the 20 high edge runs left, so the box starts at x = 80 and
    // is 20 x 40. At 45 degrees the corners reach from -20r to 40r in x and from 0 to 60r in y,
    // which makes a square of side 60r. Negative angles match their positive counterparts, -90
    // being 270.
    Case const cases[] = {
        {0, QRectF(100, 200, 40, 20)},
        {90, QRectF(80, 200, 20, 40)},
        {180, QRectF(60, 180, 40, 20)},
        {270, QRectF(100, 160, 20, 40)},
        {-90, QRectF(100, 160, 20, 40)},
        {45, QRectF(100 - 20 * r, 200, 60 * r, 60 * r)},
        {-180, QRectF(60, 180, 40, 20)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.rotation);
        expectNear(calculateFixtureBoundaryRect(QPointF(100, 200), c.rotation, panel), c.rect);
    }
    TemplateRectSource::install(nullptr);
    // Without a source the panel has no known size, and the result is an empty rectangle at the
    // fixture's position.
    EXPECT_EQ(calculateFixtureBoundaryRect(QPointF(1, 2), 0, panel), QRectF(1, 2, 0, 0));
}

TEST_F(CanvasGeometryOperationsTest, ApplyingARecordTwiceLeavesTheProjectAsItWas)
{
    placePanels({2.0});
    addGroup({0}, QPointF(10, 20), QPointF(4, 6));
    setCanvas(2.0, true, 3.0, QPointF(10, 20));
    std::initializer_list<unsigned int> const arrays = {Halcyte::MISC_ARRAY_ID, Halcyte::FIXTURE_ARRAY_ID,
                                                        Halcyte::PRESET_ARRAY_ID};
    // The snapshot covers the canvas, the fixtures and the presets, since a new pitch changes all
    // three.
    auto const before = snapshot(arrays);

    CanvasPropertiesUndoData record;
    record.pixelPitch = 4.0;
    // The positions are worked out from the stored pitch of 2 and the new one of 4, so this has to
    // run before the record is applied.
    getFixturePositionsForNewPixelPitch(record);
    edit([&] { updateCanvasProperties(record); });
    auto const after = snapshot(arrays);
    // The factor is 4 / 2 = 2: the background scale goes from 3 to 6, its position from (10, 20)
    // to (20, 40), and the fixture from (2, 4) to (4, 8).
    EXPECT_EQ(canvas()->pixelPitch, 4.0);
    EXPECT_EQ(canvas()->backgroundScale, 6.0);
    EXPECT_EQ(canvas()->backgroundPosition, QPointF(20, 40));
    EXPECT_EQ(fixturePosition(0), QPointF(4, 8));
    // The group's absolute anchor moves from (14, 26) to (28, 52); less the new offset (20, 40)
    // this leaves (8, 12).
    PositionPreset::Transformation const group =
        stored<Preset>(Halcyte::editPresetTag)->positionPreset()->transformation(0);
    EXPECT_EQ(group.offset, QPointF(20, 40));
    // The absolute anchor point (14, 26) scales too, relative to the new offset.
    EXPECT_EQ(group.anchor, QPointF(8, 12));

    // The first run left the old values in the record, so the second run restores the project and
    // the third applies the change once more.
    edit([&] { updateCanvasProperties(record); });
    EXPECT_EQ(snapshot(arrays), before);
    edit([&] { updateCanvasProperties(record); });
    EXPECT_EQ(snapshot(arrays), after);
}

TEST_F(CanvasGeometryOperationsTest, AFinerNewPanelSetsTheCanvasPitch)
{
    struct Case {
        char const* name;
        double newPitch;
        bool interpolated;
        std::optional<double> pixelPitch;
        std::size_t movedFixtures;
    };
    // The canvas is at pitch 5. A new panel of pitch 2 lowers it, while one of 5 or 8 records
    // nothing. Fixtures move with the pitch only on an interpolated canvas.
    Case const cases[] = {
        {"finer, interpolated", 2.0, true, 2.0, 2},
        {"finer, not interpolated", 2.0, false, 2.0, 0},
        {"equal", 5.0, true, std::nullopt, 0},
        {"coarser", 8.0, true, std::nullopt, 0},
    };
    placePanels({5.0, 10.0});
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is not applied, so the fixtures stay where they are and the rows need nothing
        // more than a fresh canvas.
        setCanvas(5.0, c.interpolated);
        CanvasPropertiesUndoData record;
        getNewCanvasPixelPitch(makeTemplate(FixTemplateKey(2, 1, 1), FixtureClass::Fixture, c.newPitch), record);
        EXPECT_EQ(record.pixelPitch, c.pixelPitch);
        EXPECT_FALSE(record.interpolated);
        EXPECT_EQ(record.fixturePositions.size(), c.movedFixtures);
        if (c.movedFixtures) {
            // The factor is 2 / 5, which takes fixture 1 from (10, 20) to (4, 8).
            EXPECT_EQ(record.fixturePositions.at(1), QPointF(4, 8));
        }
    }
    // A root node has no say in the canvas pitch, even with a pitch of 1 that is finer than that
    // of the panels.
    CanvasPropertiesUndoData rootNodeRecord;
    getNewCanvasPixelPitch(makeTemplate(FixTemplateKey(2, 1, 2), FixtureClass::RootNode, 1.0), rootNodeRecord);
    EXPECT_FALSE(rootNodeRecord.pixelPitch);
}

TEST_F(CanvasGeometryOperationsTest, DeletingTheFinestPanelsRaisesThePitch)
{
    struct Case {
        char const* name;
        std::initializer_list<double> pitches;
        std::initializer_list<std::size_t> deleted;
        std::optional<double> pixelPitch;
        std::optional<bool> interpolated;
        std::size_t movedFixtures;
    };
    // The pitch rises to the finest one left. With one pitch or none left, interpolation is
    // switched off as well, and without panels the pitch falls back to 1. Removing a panel that
    // was not the finest changes nothing.
    Case const cases[] = {
        {"two of three pitches left", {2.0, 5.0, 10.0}, {0}, 5.0, std::nullopt, 3},
        {"one pitch left", {2.0, 5.0}, {0}, 5.0, false, 2},
        {"no panel left", {2.0}, {0}, 1.0, false, 1},
        {"a coarser panel goes", {2.0, 5.0, 10.0}, {2}, std::nullopt, std::nullopt, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Running the teardown and setup by hand gives each row an empty project, so fixture and
        // template ids start over.
        TearDown();
        SetUp();
        std::vector<unsigned int> const templates = placePanels(c.pitches);
        // The canvas starts at the first pitch of the row, which therefore has to be the smallest.
        setCanvas(*c.pitches.begin(), true);
        CanvasPropertiesUndoData record;
        edit([&] {
            for (std::size_t index : c.deleted) {
                // The type is removed from the tracker alone; its fixture stays in the project.
                // This is why the first row moves three fixtures although one type is gone.
                tracker()->removeFixtureTemplate(*stored<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID,
                                                                          templates[index]));
            }
            // The minimum has to be taken in the same edit and after the removals, so that it no
            // longer sees the removed types.
            getMinimumCanvasPixelPitch(record);
        });
        EXPECT_EQ(record.pixelPitch, c.pixelPitch);
        EXPECT_EQ(record.interpolated, c.interpolated);
        EXPECT_EQ(record.fixturePositions.size(), c.movedFixtures);
        if (c.movedFixtures && c.pixelPitch) {
            // Where interpolation ends, positions are scaled to a pitch of 1 and not to the new
            // canvas pitch. Going from 2 to 5 with both other pitches left turns (2, 4) into (5,
            // 10); with one pitch left it becomes (1, 2).
            double const f = (c.interpolated == false ? 1.0 : *c.pixelPitch) / *c.pitches.begin();
            expectNear(record.fixturePositions.at(0), QPointF(*c.pitches.begin(), 2 * *c.pitches.begin()) * f);
        }
    }
}

TEST_F(CanvasGeometryOperationsTest, NewFixturesGetTheDefaultsOfTheirPersistentParameters)
{
    FixtureTemplate panel = makeTemplate(FixTemplateKey(1, 1, 1));
    auto const add = [&](quint16 id, quint16 instance) {
        Parameter parameter(PID(id, instance), 2, Parameter::ReadWrite, Parameter::UnsignedInt,
                            Parameter::Dimensionless, Parameter::Persistent, ScopeType::All);
        // The default is built from id and instance, so each parameter added here has its own
        // value and a mix-up would show: instance 3 of id 207 gets 0x100 * 207 + 3 = 52995.
        parameter.setDefaultValue(0x100u * id + instance);
        panel.addParameter(parameter, false);
    };
    add(204, 0);
    add(206, 1); // not an instance that is looked for
    for (quint16 i = 0; i < 4; ++i)
        add(207, i);
    // Instance 5 lies beyond the four that are looked for under this id, so four values are
    // expected from five parameters.
    for (quint16 i : {0, 1, 2, 3, 5})
        add(209, i);
    // Of these 300 instances the first 256 are expected to get a value.
    for (quint16 i = 0; i < 300; ++i)
        add(210, i);
    unsigned int const templateId = addTemplate(panel);

    Fixture fixture(templateId);
    edit([&] { setDefaultPersistentParameterValues(fixture); });
    std::map<quint16, int> counts;
    for (auto const& entry : fixture.persistentParameterData()) {
        ++counts[entry.first.id];
        Parameter const* parameter = panel.parameter(entry.first);
        ASSERT_TRUE(parameter);
        // The stored value has to be the parameter's own encoding of its default, not the plain
        // number.
        EXPECT_EQ(entry.second, parameter->encode(QVariant(uint(parameter->defaultValue()))));
    }
    EXPECT_EQ(counts, (std::map<quint16, int>{{204, 1}, {207, 4}, {209, 4}, {210, 256}}));

    // No template has the id 99, and a fixture without a template simply gets no values.
    Fixture orphan(99);
    edit([&] { setDefaultPersistentParameterValues(orphan); });
    EXPECT_TRUE(orphan.persistentParameterData().empty());
}

} // namespace
