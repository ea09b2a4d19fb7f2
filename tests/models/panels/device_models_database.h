/*
 * Fixture for tests of the device table, the panel property model and the parameter model without
 * real panels. SetUp stores a device type, installs a command runner, a topology, a selection
 * manager and a recorder, then builds the platform configuration that reads them. A test stores
 * and opens panels, selects some, acts through the models, and then looks at the recorder for what
 * would have been sent and at the undo stack for commands. Several of the installed objects are
 * reached through static functions, so TearDown has to take them out again.
 */
#pragma once

#include "panel_model_database.h"

#include <models/panels/panel_property_model.h>
#include <models/panels/parameter_model.h>

#include <appengine/halcyte_selection_manager.h>
#include <appengine/panel_operations.h>
#include <standalone_property_widget_list.h>

#include <commands/archive_command.h>

#include <appengine/topology/panel_topology.h>

#include <QUndoStack>

#include <memory>
#include <set>
#include <utility>
#include <vector>

// The application object's panel operations, recorded instead of sent.
class RecordingPanelOperations : public PanelOperations
{
public:
    // One call of setPanelParameter, kept by value so that a test can compare it after the
    // caller's arguments are gone.
    struct Write {
        std::set<NodeAddress> panels;
        PID pid;
        QByteArray bytes;
        bool persistent = false;
    };

    void setPanelParameter(std::set<NodeAddress> const& panels, PID const& pid, QByteArray const& bytes,
                           bool persistent) override
    {
        writes.push_back({panels, pid, bytes, persistent});
    }
    void setPanelParameters(ParameterWritesByPanel const& all, bool persistent) override
    {
        // The map is kept whole, one entry per call. Its persistent flag goes to lastPersistent,
        // which a later call overwrites, so check it before the next write.
        deviceWrites.push_back(all);
        lastPersistent = persistent;
    }
    void resetPanels(std::set<NodeAddress> const& panels) override { resets.push_back(panels); }
    void configureRootNodes(std::set<NodeAddress> const& rootNodes, QByteArray const& configuration) override
    {
        configurations.emplace_back(rootNodes, configuration);
    }
    bool requestPanelParameter(NodeAddress const& panel, PID const& pid, bool) override
    {
        // The third argument is not recorded. The false result is the same for each request, so no
        // test here sees a request accepted.
        requests.emplace_back(panel, pid);
        return false;
    }
    bool reloadPanelFirmware(bitvector panelIds) override
    {
        reloads.push_back(panelIds);
        return reloadResult;
    }

    std::vector<Write> writes;
    std::vector<ParameterWritesByPanel> deviceWrites;
    bool lastPersistent = false;
    std::vector<std::set<NodeAddress>> resets;
    std::vector<std::pair<std::set<NodeAddress>, QByteArray>> configurations;
    std::vector<std::pair<NodeAddress, PID>> requests;
    std::vector<bitvector> reloads;
    // Set this to false before the call to make reloadPanelFirmware report failure; the call is
    // recorded either way.
    bool reloadResult = true;
};

// A family that may open projects, online or offline.
class DeviceModelsFamily : public PlatformConfiguration
{
public:
    DeviceModelsFamily(HalcyteAppEngine& engine, std::shared_ptr<PanelTestDefinition> definition, bool offline)
        : PlatformConfiguration(offline, true, engine, std::move(definition), nullptr)
    {
    }
    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }
};

// The device table's database with the platform configuration that makes
// the parameter and device models, the selection manager on the engine's
// topology, a command runner that pushes on an undo stack, and the panel
// operations recorded. A type with visible parameters of every kind the
// parameter model shows is added.
class DeviceModelsTest : public PanelModelDatabaseTest
{
public:
    // Shared by the stored type and by makeParamPanel, so that a panel is matched to the type
    // whose parameters it carries.
    static constexpr FixTemplateKey paramKey{0x32c, 9, 1};

    // Takes the access last so that it can default to read and write, and passes it on in the
    // constructor's own order. The flags are fixed to Cacheable and Visible, so a hidden parameter
    // can't be made with it.
    static Parameter visible(PID pid, unsigned char size, Parameter::Type type, Parameter::Unit unit,
                             Parameter::Access access = Parameter::ReadWrite)
    {
        return Parameter(pid, size, access, type, unit, Parameter::Cacheable | Parameter::Visible, ScopeType::All);
    }
    // In row order: text, percent, hundredths of a percent, boolean, fan
    // off, test pattern; then three that are not listed.
    static std::vector<Parameter> paramTypeParameters()
    {
        Parameter centi = visible(PID(102, 0), 2, Parameter::UnsignedInt, Parameter::CentiPercent);
        centi.setMinimum(0);
        // In hundredths of a percent, 10000 is 100 percent, which needs the two bytes given above.
        centi.setMaximum(10000);
        Parameter flag = visible(PID(103, 0), 1, Parameter::Boolean, Parameter::Dimensionless);
        flag.setMaximum(1);
        Parameter fanOff = visible(PID(14, 0), 1, Parameter::Boolean, Parameter::Dimensionless);
        fanOff.setMaximum(1);
        return {visible(PID(100, 0), 4, Parameter::String, Parameter::Dimensionless),
                visible(PID(101, 0), 1, Parameter::UnsignedInt, Parameter::Percent),
                centi,
                flag,
                fanOff,
                visible(PID(7, 0), 1, Parameter::UnsignedInt, Parameter::Dimensionless),
                visible(PID(3, 0), 4, Parameter::String, Parameter::Dimensionless, Parameter::ReadOnly),
                visible(PID(104, 0), 1, Parameter::UnsignedInt, Parameter::Dimensionless, Parameter::WriteOnly),
                Parameter(PID(105, 0), 1, Parameter::ReadWrite, Parameter::UnsignedInt, Parameter::Dimensionless,
                          Parameter::Cacheable, ScopeType::All)};
    }

    // A device of the parameter type with the given values (by PID).
    static Panel* makeParamPanel(NodeAddress address, std::map<PID, QVariant> const& values, quint32 flags = 0)
    {
        // The panel gets each parameter of the type, but raw data only for PIDs found in values;
        // the others stay without a value, which lets a test show a device that has not reported
        // one. A PID that the type lacks is ignored. Encoding goes through the parameter, so a
        // centi-percent value has to be given as its raw number, such as 5000 for 50 percent.
        auto* panel = new Panel(address, paramKey);
        panel->setFlags(flags);
        for (Parameter const& parameter : paramTypeParameters()) {
            panel->addParameter(parameter);
            auto const found = values.find(parameter.pid());
            if (found != values.end())
                panel->setRawParameterData(parameter.pid(), parameter.encode(found->second));
        }
        return panel;
    }

protected:
    void SetUp() override
    {
        // A fatal failure in the base only leaves the base's own function, so it is checked here
        // before m_db is used.
        ASSERT_NO_FATAL_FAILURE(PanelModelDatabaseTest::SetUp());
        m_db->createContext();
        auto* type = new FixtureTemplate;
        type->setKey(paramKey);
        type->setFixtureClass(FixtureClass::Fixture);
        type->setName(QStringLiteral("Param Tile"));
        for (Parameter const& parameter : paramTypeParameters())
            type->addParameter(parameter, false);
        type->addTestPattern(1, QStringLiteral("Red"));
        type->addTestPattern(2, QStringLiteral("Green"));
        // Must match the id under which the type is added below.
        type->setObjectId(10);
        unsigned int id = 10;
        m_db->addObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(type));
        // The usage tracker is changed in the same context as the type, so one commit brings in
        // both.
        Archive::ObjectPtr<FixtureUsageTracker> tracker = m_db->getMod(Halcyte::fixtureUsageTag.getArrayId(),
                                                                       Halcyte::fixtureUsageTag.getObjId());
        tracker->addFixtureTemplate(*type);
        m_db->commitContext();

        ArchiveCommand::setRunner([this](smart_ptr<ArchiveCommand>& command) {
            // When prepare fails, nothing is pushed and the caller keeps the command.
            if (!command->prepare())
                return false;
            // The stack takes ownership, hence the release, and QUndoStack::push runs redo at
            // once, so the command has taken effect when the runner returns. Tests can then undo
            // it through m_stack.
            m_stack.push(command.release());
            return true;
        });
        // The topology comes first: the selection manager is given a reference to it, and a
        // configuration built without one has no panel model.
        m_engine.panelTopology = std::make_unique<PanelTopology>();
        m_engine.panelTopology->setPlatformDefinition(m_definition);
        HalcyteSelectionManager::initialise(m_propertyWidgets, *m_engine.panelTopology);
        PanelOperations::install(&m_operations);
        makeFamily(false);
    }

    void TearDown() override
    {
        // The order runs roughly backwards through SetUp. The family goes while the selection
        // manager it listens to still exists, and the manager goes before the topology it was
        // given.
        m_family.reset();
        PanelOperations::install(nullptr);
        HalcyteSelectionManager::cleanup();
        // Deletes the commands while the base fixture's database is still up.
        m_stack.clear();
        // The runner captured this fixture, so it must not outlive it.
        ArchiveCommand::setRunner({});
        m_engine.panelTopology.reset();
        PanelModelDatabaseTest::TearDown();
    }

    void makeFamily(bool offline)
    {
        // Destroys the old family before the new one is constructed; assigning alone would let
        // both exist for a moment. The old signal connection ends with its receiver, so the new
        // family is connected afresh below. A test calls this with true to go offline, and has to
        // do so before openWith, which opens only the current family's models.
        m_family.reset();
        m_family = std::make_unique<DeviceModelsFamily>(m_engine, m_definition, offline);
        QObject::connect(HalcyteSelectionManager::get(), &SelectionManager::selectionChanged, m_family.get(),
                         &PlatformConfiguration::handleSelectionChange);
    }

    // The devices are stored, discovered and the project opened.
    void openWith(std::vector<std::pair<unsigned int, Panel*>> const& panels)
    {
        // Panels are stored before anything is opened, so they are read as existing content and
        // not announced as changes. An empty list opens a project without adding panels.
        if (!panels.empty())
            addPanels(panels);
        m_engine.panelTopology->onProjectOpened();
        m_family->panelModel()->onProjectOpened();
        m_family->panelPropertyModel()->onProjectOpened();
    }

    // Forwards a panel change as the application's dispatch would.
    void forward(Archive::ArrayChange<Panel> const& change)
    {
        // The topology hears of the change before the family, in the same order as in openWith.
        m_engine.panelTopology->onPanelArrayChange(change);
        m_family->onPanelArrayChange(change);
    }

    void selectPanels(std::vector<unsigned int> const& ids)
    {
        // Ids 0 to 2047 fit the vector. For ids 3 and 5, bits 3 and 5 are set and replace the
        // former selection; an empty list asks for no selection.
        bitvector bits(2048);
        for (unsigned int id : ids)
            bits.set(id);
        HalcyteSelectionManager::get()->selectPanels(bits, SelectionManager::ClearAndSelect);
    }

    // Both accessors look the model up in the current family, so don't keep their references
    // across makeFamily.
    PanelPropertyModel& device() { return *m_family->panelPropertyModel(); }
    ParameterModel& parameters() { return *m_family->parameterModel(); }

    StandalonePropertyWidgetList m_propertyWidgets;
    RecordingPanelOperations m_operations;
    QUndoStack m_stack;
    std::unique_ptr<DeviceModelsFamily> m_family;
};
