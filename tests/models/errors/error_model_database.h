/*
 * Lets the error model tests write panels, fixture errors and configured fixtures, and returns
 * each change in the form that the models' handlers take. A writing method fetches the old state
 * before it opens a context where it needs one, alters the data, commits, and only then reads the
 * new state back. No model is notified from here; passing the change on is up to the test.
 */
#pragma once

#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/device_parameters/parameter.h>
#include <halcyte_objects/fixture/fixture_errors.h>
#include <halcyte_objects/panel/panel.h>

#include <gorvik_core/map_changes.h>
#include <gorvik_widgets/notifications/notification_controller.h>

#include <archive/array_change.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>

#include <test_database.h>

#include <functional>
#include <utility>
#include <vector>

// A fresh project database in which the tests write discovered panels into
// array 6, the recorded fixture errors and the configured fixtures, and get
// back the change that the application's dispatch would hand the models.
class ErrorModelDatabaseTest : public TestDatabaseFixture
{
public:
    // One error to be set on a panel: the list it goes into, its PID and the bytes that come with
    // it.
    struct PanelError {
        unsigned int list;
        PID pid;
        QByteArray bytes;
    };

    // The panel is returned as a raw pointer, which addPanels wraps in an owning one, so pass each
    // panel on only once. Panels made without an address share the default one.
    static Panel* makePanel(QString const& serial, std::vector<PanelError> const& errors,
                            NodeAddress address = 0x0012345678AB0000ull)
    {
        auto* panel = new Panel(address, FixTemplateKey());
        Parameter serialNumber(PID(3, 0), 8, Parameter::ReadOnly, Parameter::String, Parameter::Dimensionless,
                               Parameter::Cacheable, ScopeType::All);
        panel->addParameter(serialNumber);
        // The serial number is brought to the 8 bytes its parameter was declared with: "SN1" gets
        // five zero bytes, and "SN12345678" is cut to "SN123456".
        panel->setRawParameterData(PID(3, 0), serial.toUtf8().leftJustified(8, '\0', true));
        for (PanelError const& error : errors)
            panel->setError(error.list, error.pid, error.bytes);
        return panel;
    }

protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(
            openDatabase(testDatabaseDescription(QStringLiteral("project"), 502), Halcyte::projectArrayTable()));
    }

    void TearDown() override
    {
        // The controller is reached by a static call, not through the fixture, so it is cleaned up
        // here, while the database is still open.
        NotificationController::cleanup();
        TestDatabaseFixture::TearDown();
    }

    // Reads the panel as it is now. A pointer fetched before a commit goes on showing the old
    // version, and modifyPanel relies on that for its before side.
    Archive::ConstObjectPtr<Panel> stored(unsigned int panelId)
    {
        return Archive::get(Halcyte::PANEL_ARRAY_ID, panelId, Archive::CurrentDatabase);
    }

    Archive::ArrayChange<Panel> addPanels(std::vector<std::pair<unsigned int, Panel*>> const& panels)
    {
        m_db->createContext();
        for (auto const& [id, panel] : panels) {
            // The bound id is const, so addObject is given a modifiable copy.
            unsigned int objectId = id;
            m_db->addObject(Halcyte::PANEL_ARRAY_ID, objectId, Archive::ObjectPtr<Archive::ObjectBase>(panel));
        }
        m_db->commitContext();
        Archive::ArrayChange<Panel> change;
        // Read back after the commit, so that the change refers to the stored panels and not to
        // the raw pointers passed in.
        for (auto const& panel : panels)
            change.added.push_back(stored(panel.first));
        return change;
    }

    // The panel must already be stored, because the modifiable object is used without a check. The
    // edit runs inside the open context, and its result becomes visible with the commit.
    Archive::ArrayChange<Panel> modifyPanel(unsigned int panelId, std::function<void(Panel&)> const& edit)
    {
        Archive::ConstObjectPtr<Panel> const before = stored(panelId);
        m_db->createContext();
        Archive::ObjectPtr<Panel> mod = m_db->getMod(Halcyte::PANEL_ARRAY_ID, panelId);
        edit(*mod);
        m_db->commitContext();
        Archive::ArrayChange<Panel> change;
        change.changed.emplace_back(before, stored(panelId));
        return change;
    }

    // Replaces one list of the panel's errors.
    Archive::ArrayChange<Panel> setErrors(unsigned int panelId, unsigned int list, std::vector<PanelError> const& errors)
    {
        // The list argument decides where the errors go, and the list named in each PanelError is
        // ignored: an entry {0, pid, {}} passed with list 1 ends up in list 1. The panel's other
        // lists are left alone, and an empty vector just clears this one.
        return modifyPanel(panelId, [&](Panel& panel) {
            panel.clearErrors(list);
            for (PanelError const& error : errors)
                panel.setError(list, error.pid, error.bytes);
        });
    }

    Archive::ArrayChange<Panel> removePanels(std::vector<unsigned int> const& panelIds)
    {
        Archive::ArrayChange<Panel> change;
        m_db->createContext();
        for (unsigned int panelId : panelIds) {
            // Fetched before the removal, so that the change keeps hold of a panel the array no
            // longer has.
            change.removed.push_back(stored(panelId));
            m_db->removeObject(Halcyte::PANEL_ARRAY_ID, change.removed.back());
        }
        m_db->commitContext();
        return change;
    }

    // Stores the errors (creating the object the first time) and returns
    // the object's change.
    Archive::ObjectChangeSignal storeFixtureErrors(FixtureErrors::ErrorMap const& errors)
    {
        Archive::ObjectTag const tag = Halcyte::fixtureErrorsTag;
        Archive::ConstObjectPtr<FixtureErrors> const before(Archive::get(tag));
        m_db->createContext();
        if (before) {
            Archive::ObjectPtr<FixtureErrors> mod = m_db->getMod(tag.getArrayId(), tag.getObjId());
            // Walks a copy of the map, because clearError takes entries out of the original during
            // the loop. Afterwards only the errors passed in remain.
            for (auto const& entry : FixtureErrors::ErrorMap(mod->errors()))
                mod->clearError(entry.first);
            for (auto const& [error, value] : errors)
                mod->addError(error, value);
        } else {
            auto* made = new FixtureErrors;
            for (auto const& [error, value] : errors)
                made->addError(error, value);
            unsigned int objectId = tag.getObjId();
            m_db->addObject(tag.getArrayId(), objectId, Archive::ObjectPtr<Archive::ObjectBase>(made));
        }
        m_db->commitContext();
        // The new object comes before the old one, which is null when this call has created the
        // object.
        return Archive::ObjectChangeSignal(m_dbId, tag.getArrayId(), tag.getObjId(), Archive::get(tag), before);
    }

    using ConfiguredFixtureChanges = Gorvik::MapChanges<ConfiguredFixtures::FixtureMap>;

    // Stores the fixtures configured on panels ({fixture id, panel id}) and
    // returns the changes of the two maps.
    std::pair<ConfiguredFixtureChanges, ConfiguredFixtureChanges>
    storeConfigured(std::vector<std::pair<quint32, quint32>> const& fixtures)
    {
        Archive::ObjectTag const tag = Halcyte::configuredFixturesTag;
        Archive::ConstObjectPtr<ConfiguredFixtures> const before(Archive::get(tag));
        // Copied by value: it drives the removal loop below and later serves as the old side of
        // the comparison.
        ConfiguredFixtures::FixtureMap const old = before ? before->fixtures() : ConfiguredFixtures::FixtureMap();
        m_db->createContext();
        ConfiguredFixtures* edited = nullptr;
        Archive::ObjectPtr<ConfiguredFixtures> mod;
        if (before) {
            mod = m_db->getMod(tag.getArrayId(), tag.getObjId());
            // Both branches fill the fixtures through this pointer. An existing object is owned by
            // mod, a new one by nobody until addObject takes it.
            edited = mod.get();
            // Loops over the copy, since removeFixture alters the map inside the object.
            for (auto const& entry : old)
                edited->removeFixture(entry.first);
        } else {
            edited = new ConfiguredFixtures;
        }
        for (auto const& [fixtureId, panelId] : fixtures) {
            ConfiguredFixtures::FixtureData data;
            data.fixtureClass = FixtureClass::Fixture;
            data.panelId = panelId;
            edited->addFixture(fixtureId, data);
        }
        if (!before) {
            unsigned int objectId = tag.getObjId();
            m_db->addObject(tag.getArrayId(), objectId, Archive::ObjectPtr<Archive::ObjectBase>(edited));
        }
        m_db->commitContext();
        Archive::ConstObjectPtr<ConfiguredFixtures> const after(Archive::get(tag));
        // Built from the whole maps before and after, so removing and adding a fixture again
        // within the context does not count as a step of its own. Going from {10, 1} to {10, 1},
        // {20, 2} gives fixture 20 as the addition. The second set is empty because only fixtures
        // on panels are written here.
        return {ConfiguredFixtureChanges(old, after->fixtures()), ConfiguredFixtureChanges()};
    }
};
