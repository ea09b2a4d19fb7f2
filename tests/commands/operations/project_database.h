/*
 * Opens a test project database for each test, fills it with the objects a project has once, and
 * offers helpers to build and inspect projects. Helpers that return an id, and link(), run in an
 * edit context of their own, so tests call them outside edit(). tracker(), modFixture() and
 * modPreset() open none and are used inside one. stored() and snapshot() serve to check the state
 * after a commit. Passing 0xFFFFFFFF as an id lets addObject choose one and write it back.
 */
#pragma once

#include <commands/operations/template_rect_source.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture/fixture_errors.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/preset/preset_directory.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>
#include <halcyte_objects/usage/group_usage_tracker.h>
#include <halcyte_objects/usage/video_input_usage_tracker.h>
#include <halcyte_objects/video/video_properties.h>

#include <archive/archive_database.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_core/smart_ptr.h>

#include <stream_test_helpers.h>
#include <test_database.h>

#include <QRectF>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <utility>

// Fixture types' rectangles as the canvas would give them: the template's
// physical size.
class PhysicalTemplateRects : public TemplateRectSource
{
public:
    // The flag is ignored, and the rectangle starts at the origin. A template from makeTemplate
    // with the default pitch gives 40 by 20.
    QRectF fixtureTemplateRect(FixtureTemplate const& fixtureTemplate, bool) const override
    {
        return QRectF(0, 0, fixtureTemplate.width(), fixtureTemplate.height());
    }
};

// A fresh project database with the singletons a project has (usage
// trackers, canvas and video properties, preset directory, live-control
// profile, edit preset with a position part, fixture errors) and helpers that
// place templates, layers, fixtures, groups and presets directly.
class ProjectDatabaseTest : public TestDatabaseFixture
{
protected:
    void SetUp() override
    {
        // Leaves SetUp if opening the database fails, so the singletons are not added without one.
        ASSERT_NO_FATAL_FAILURE(
            openDatabase(testDatabaseDescription(QStringLiteral("project"), 502), Halcyte::projectArrayTable()));
        edit([&] {
            put(Halcyte::videoInputUsageTag, new VideoInputUsageTracker);
            put(Halcyte::fixtureUsageTag, new FixtureUsageTracker);
            put(Halcyte::groupUsageTag, new GroupUsageTracker);
            put(Halcyte::canvasPropertiesTag, new CanvasProperties);
            put(Halcyte::videoPropertiesTag, new VideoProperties);
            put(Halcyte::presetDirectoryTag, new PresetDirectory);
            put(Halcyte::liveControlProfileTag, new LiveControlProfile);
            put(Halcyte::fixtureErrorsTag, new FixtureErrors);
            auto* editPreset = new Preset;
            smart_ptr<PositionPreset> position(new PositionPreset);
            // The position part goes in before the preset is stored. addGroup later writes
            // transformations into it through modPreset(0), which relies on the edit preset having
            // id 0.
            editPreset->swapContents(position);
            put(Halcyte::editPresetTag, editPreset);
        });
    }

    // Runs f in one edit context and commits it.
    void edit(std::function<void()> const& f)
    {
        m_db->createContext();
        // An exception leaving f skips the commit and leaves the context open, so tests that
        // expect one open and cancel a context themselves.
        f();
        m_db->commitContext();
    }

    // The id comes from the tag, so lookups by that tag find the object. The static_assert catches
    // a wrong class at compile time, before the object is passed on as a plain ObjectBase.
    template <typename Tag, typename U>
    static void put(Tag const& tag, U* object)
    {
        static_assert(Archive::tagHolds<Tag, U>, "the tag holds objects of another class");
        unsigned int id = tag.getObjId();
        Archive::addObject(tag.getArrayId(), id, Archive::ObjectPtr<Archive::ObjectBase>(object),
                           Archive::CurrentDatabase);
    }

    // An id with nothing stored gives an empty handle, which tests check as false.
    template <typename T>
    static Archive::ConstObjectPtr<T> stored(unsigned int arrayId, unsigned int id)
    {
        return Archive::ConstObjectPtr<T>(Archive::get(arrayId, id, Archive::CurrentDatabase));
    }
    template <typename T>
    static Archive::ConstObjectPtr<T> stored(Archive::ObjectTag const& tag)
    {
        return Archive::ConstObjectPtr<T>(Archive::get(tag));
    }

public:
    // Public so that code outside the class can build templates too. The physical size is 4 by 2
    // times the pitch, so a pitch of 10 gives 40 by 20.
    static FixtureTemplate makeTemplate(FixTemplateKey const& key, FixtureClass cls = FixtureClass::Fixture,
                                        double pitch = 10.0, quint16 portCount = 0)
    {
        FixtureTemplate fixtureTemplate;
        fixtureTemplate.setKey(key);
        fixtureTemplate.setFixtureClass(cls);
        fixtureTemplate.setDimensions(4, 2, 4 * pitch, 2 * pitch);
        fixtureTemplate.setPortCount(portCount);
        return fixtureTemplate;
    }

protected:
    // A project template, registered with the tracker; returns its id.
    unsigned int addTemplate(FixtureTemplate const& fixtureTemplate)
    {
        unsigned int id = 0xFFFFFFFF;
        edit([&] {
            Archive::addObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, id,
                               Archive::ObjectPtr<Archive::ObjectBase>(fixtureTemplate.clone()),
                               Archive::CurrentDatabase);
            // The template is read back from the open context because it is not committed yet, so
            // the tracker sees the stored copy and not the caller's.
            tracker()->addFixtureTemplate(*Archive::ConstObjectPtr<FixtureTemplate>(
                Archive::getFromContext(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, id, Archive::CurrentDatabase)));
        });
        return id;
    }

    unsigned int addLayer()
    {
        unsigned int id = 0xFFFFFFFF;
        edit([&] {
            Archive::addObject(Halcyte::LAYER_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(new Layer),
                               Archive::CurrentDatabase);
        });
        return id;
    }

    // A fixture of the template on the layer, registered with the tracker.
    unsigned int addFixture(unsigned int templateId, unsigned int layerId, QPointF const& position = QPointF(),
                            NodeAddress address = 0)
    {
        unsigned int id = 0xFFFFFFFF;
        edit([&] {
            auto* fixture = new Fixture(templateId);
            fixture->setPosition(position);
            fixture->setLayerId(layerId);
            fixture->setAddress(address);
            Archive::ObjectPtr<Fixture> const handle(fixture);
            Archive::addObject(Halcyte::FIXTURE_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(handle),
                               Archive::CurrentDatabase);
            // The tracker gets just the fixture and no id, so the call has to follow addObject.
            tracker()->addFixture(*handle);
            // Membership is kept on both sides: the fixture carries the layer id set above, and
            // the layer holds a set of fixture ids.
            Archive::ObjectPtr<Layer>(Archive::getMod(Halcyte::LAYER_ARRAY_ID, layerId, Archive::CurrentDatabase))
                ->addFixture(id);
        });
        return id;
    }

    void link(unsigned int from, quint8 port, unsigned int to)
    {
        // Just the from side is written; nothing on the other fixture points back.
        edit([&] { modFixture(from)->setNextId(to, port); });
    }

    // A group of the fixtures with its transformation in the edit preset.
    unsigned int addGroup(std::initializer_list<unsigned int> fixtureIds, QPointF const& offset = QPointF(),
                          QPointF const& anchor = QPointF())
    {
        unsigned int id = 0xFFFFFFFF;
        edit([&] {
            bitvector members(2200);
            for (unsigned int fixtureId : fixtureIds) {
                members.set(fixtureId);
                // Clears the group id first. The new one is not known until addObject has run, so
                // the members get it in a second pass.
                modFixture(fixtureId)->setGroupId(0xFFFFFFFF);
            }
            Archive::addObject(Halcyte::GROUP_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(new Group(members)),
                               Archive::CurrentDatabase);
            for (unsigned int fixtureId : fixtureIds)
                modFixture(fixtureId)->setGroupId(id);
            // The offset is stored in the edit preset but not subtracted from the fixtures, so
            // their positions stay as they were, unlike in a test that also calls
            // offsetFixtureGeometry.
            modPreset(0)->positionPreset()->addGroup(id, offset, anchor, 0);
        });
        return id;
    }

    // A stored preset under the number, holding what `fill` gives it.
    unsigned int addPreset(double number, std::function<void(Preset&)> const& fill)
    {
        unsigned int id = 0xFFFFFFFF;
        edit([&] {
            Archive::ObjectPtr<Preset> preset(new Preset);
            // Runs before the preset enters the directory, so what fill sets is part of the preset
            // from the start. The id is written by insert.
            fill(*preset);
            Archive::ObjectPtr<PresetDirectory>(Archive::getMod(Halcyte::presetDirectoryTag))
                ->insert(number, preset, id);
        });
        return id;
    }

    static Archive::ObjectPtr<Fixture> modFixture(unsigned int id)
    {
        return Archive::ObjectPtr<Fixture>(Archive::getMod(Halcyte::FIXTURE_ARRAY_ID, id, Archive::CurrentDatabase));
    }
    static Archive::ObjectPtr<Preset> modPreset(unsigned int id)
    {
        return Archive::ObjectPtr<Preset>(Archive::getMod(Halcyte::PRESET_ARRAY_ID, id, Archive::CurrentDatabase));
    }
    static Archive::ObjectPtr<FixtureUsageTracker> tracker()
    {
        return Archive::ObjectPtr<FixtureUsageTracker>(Archive::getMod(Halcyte::fixtureUsageTag));
    }
    static Archive::ConstObjectPtr<FixtureUsageTracker> committedTracker()
    {
        return stored<FixtureUsageTracker>(Halcyte::fixtureUsageTag);
    }

    // Each id in the list must be below size, as it is used as a bit number.
    static bitvector ids(std::initializer_list<unsigned int> list, std::size_t size = 2200)
    {
        bitvector bits(size);
        for (unsigned int id : list)
            bits.set(id);
        return bits;
    }

    // Every committed object of the arrays, as its saved bytes, keyed by
    // (array, id): two equal snapshots mean an equal project.
    static std::map<std::pair<unsigned int, unsigned int>, QByteArray> snapshot(
        std::initializer_list<unsigned int> arrays)
    {
        std::map<std::pair<unsigned int, unsigned int>, QByteArray> objects;
        for (unsigned int arrayId : arrays) {
            Archive::TypedObjectIterator<Archive::ObjectBase> it =
                Archive::getIterator(arrayId, Archive::CurrentDatabase);
            // next() also moves to the first object, so it has to run before the first use of *it,
            // and an empty array adds nothing.
            while (it.next()) {
                Archive::ObjectBase const& object = *it;
                // The array id is part of the key because two arrays can hold objects with the
                // same id, such as fixture 0 and preset 0.
                objects[{arrayId, object.getObjectId()}] =
                    streamBytes([&](BinaryOutStream& out) { object.save(out); });
            }
        }
        return objects;
    }
};
