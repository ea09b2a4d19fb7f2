#pragma once

#include "../command_stack_test.h"
#include "../fixtures/object_event_recorder.h"

#include <commands/groups/fixture_bounds_source.h>
#include <commands/transforms/fixture_transform_source.h>
#include <commands/groups/fixtures_removed_from_group_event.h>

#include <halcyte_objects/usage/group_usage_tracker.h>

#include <QRectF>
#include <QTransform>

#include <qt_printers.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

// The canvas's geometry as the group commands ask it: every fixture covers a
// 10 by 10 square from its position (rotation aside), and a group maps its
// frame to the canvas by its offset and its rotation about its anchor, read
// from the committed edit preset.
class SquareGeometry : public FixtureBoundsSource, public FixtureTransformSource
{
public:
    SquareGeometry()
    {
        FixtureBoundsSource::install(this);
        FixtureTransformSource::install(this);
    }
    ~SquareGeometry() override
    {
        FixtureBoundsSource::install(nullptr);
        FixtureTransformSource::install(nullptr);
    }

    QRectF fixturesBoundingRect(bitvector const& fixtureIds, bool) const override
    {
        QRectF bounds;
        for (auto id = fixtureIds.find_first(); id != bitvector::npos; id = fixtureIds.find_next(id)) {
            Archive::ConstObjectPtr<Fixture> const fixture(
                Archive::get(Halcyte::FIXTURE_ARRAY_ID, unsigned(id), Archive::CurrentDatabase));
            bounds |= QRectF(fixture->position(), QSizeF(10, 10));
        }
        return bounds;
    }

    QTransform groupTransform(unsigned int groupId) const override
    {
        Archive::ConstObjectPtr<Preset> const preset(Archive::get(Halcyte::editPresetTag));
        PositionPreset::Transformation const t = preset->positionPreset()->transformation(groupId);
        QTransform rotation;
        rotation.rotate(t.rotation);
        return QTransform::fromTranslate(-t.anchor.x(), -t.anchor.y()) * rotation
            * QTransform::fromTranslate(t.anchor.x() + t.offset.x(), t.anchor.y() + t.offset.y());
    }

    QTransform fixtureTransform(unsigned int, bool) const override { return QTransform(); }
};

// A fixture as the canvas shows it.
struct CanvasPlacement {
    QPointF position;
    double rotation = 0;
};

// A project of three panels (0 at (10, 20), 1 at (30, 40), 2 at (50, 60))
// and a root node (3 at (0, 0)) on one layer, the canvas geometry above, and
// a command runner pushing onto an undo stack.
class GroupCommandsTest : public CommandStackTest
{
protected:
    void SetUp() override
    {
        CommandStackTest::SetUp();
        panelType = addTemplate(makeTemplate(FixTemplateKey(1, 1, 1)));
        rootType = addTemplate(makeTemplate(FixTemplateKey(1, 5, 1), FixtureClass::RootNode, 1.0, 4));
        layer = addLayer();
        addFixture(panelType, layer, QPointF(10, 20));
        addFixture(panelType, layer, QPointF(30, 40));
        addFixture(panelType, layer, QPointF(50, 60));
        addFixture(rootType, layer, QPointF(0, 0));
        geometry = std::make_unique<SquareGeometry>();
    }
    void TearDown() override
    {
        geometry.reset();
        CommandStackTest::TearDown();
    }

    static std::initializer_list<unsigned int> groupArrays()
    {
        static std::initializer_list<unsigned int> const arrays = {
            Halcyte::MISC_ARRAY_ID,   Halcyte::FIXTURE_ARRAY_ID, Halcyte::GROUP_ARRAY_ID,
            Halcyte::PRESET_ARRAY_ID, Halcyte::CONTROL_ARRAY_ID, Halcyte::LAYER_ARRAY_ID};
        return arrays;
    }

    static Archive::ConstObjectPtr<Fixture> fixture(unsigned int id)
    {
        return stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id);
    }
    static Archive::ConstObjectPtr<Group> group(unsigned int id)
    {
        return stored<Group>(Halcyte::GROUP_ARRAY_ID, id);
    }
    static PositionPreset::Transformation placement(unsigned int groupId)
    {
        return stored<Preset>(Halcyte::editPresetTag)->positionPreset()->transformation(groupId);
    }
    static bool isPlaced(unsigned int groupId)
    {
        return stored<Preset>(Halcyte::editPresetTag)->positionPreset()->groupMask().count(groupId) != 0;
    }
    static bitvector groupIds(std::initializer_list<unsigned int> list) { return ids(list, 200); }

    // Adds empty groups until the project holds `total`.
    void fillGroups(int total)
    {
        int const held = Archive::getArrayObjectCount(Halcyte::GROUP_ARRAY_ID, Archive::CurrentDatabase);
        edit([&] {
            for (int i = held; i < total; ++i) {
                unsigned int id = 0xFFFFFFFF;
                Archive::addObject(Halcyte::GROUP_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(new Group),
                                   Archive::CurrentDatabase);
            }
        });
    }

    // Sets the group's rotation in the edit preset.
    void rotateGroup(unsigned int groupId, double degrees)
    {
        edit([&] { modPreset(0)->positionPreset()->swapRotation(groupId, degrees); });
    }

    // A stored preset whose position part places the groups, known to the
    // group usage tracker; returns its id.
    unsigned int addPositionPreset(double number, std::initializer_list<unsigned int> groups)
    {
        unsigned int const id = addPreset(number, [&](Preset& preset) {
            smart_ptr<PositionPreset> part(new PositionPreset);
            for (unsigned int groupId : groups)
                part->addGroup(groupId, QPointF(5, 5), QPointF(1, 1), 45);
            preset.swapContents(part);
        });
        edit([&] {
            Archive::ObjectPtr<GroupUsageTracker> usage(Archive::getMod(Halcyte::groupUsageTag));
            usage->addPositionPreset(id, *stored<Preset>(Halcyte::PRESET_ARRAY_ID, id)->positionPreset());
        });
        return id;
    }

    // The fixture's position and rotation on the canvas: turned by its
    // group's rotation about the anchor less half a pixel, then moved by the
    // group's offset.
    static CanvasPlacement onCanvas(unsigned int fixtureId)
    {
        Archive::ConstObjectPtr<Fixture> const f = fixture(fixtureId);
        CanvasPlacement result{f->position(), f->rotation()};
        if (f->groupId() == Fixture::noGroup)
            return result;
        PositionPreset::Transformation const t = placement(f->groupId());
        double const radians = t.rotation * M_PI / 180.0;
        QPointF const pivot = t.anchor - QPointF(0.5, 0.5);
        QPointF const d = result.position - pivot;
        result.position = t.offset + pivot
            + QPointF(d.x() * std::cos(radians) - d.y() * std::sin(radians),
                      d.x() * std::sin(radians) + d.y() * std::cos(radians));
        result.rotation = std::fmod(result.rotation + t.rotation + 540.0, 360.0) - 180.0;
        if (result.rotation == -180.0)
            result.rotation = 180.0;
        return result;
    }

    static void expectNear(CanvasPlacement const& actual, CanvasPlacement const& expected)
    {
        EXPECT_NEAR(actual.position.x(), expected.position.x(), 1e-9);
        EXPECT_NEAR(actual.position.y(), expected.position.y(), 1e-9);
        EXPECT_NEAR(actual.rotation, expected.rotation, 1e-9);
    }

    unsigned int panelType = 0;
    unsigned int rootType = 0;
    unsigned int layer = 0;
    std::unique_ptr<SquareGeometry> geometry;
};
