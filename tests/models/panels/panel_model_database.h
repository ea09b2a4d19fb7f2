/*
 * Sets up a small project database with four device types and one object for each tag the panel
 * model reads, then puts a configuration, an output model and a panel model on top. SetUp commits
 * the database objects first and builds the models afterwards, and TearDown takes the models apart
 * in reverse. Helpers that return a change only write the database: the panel model learns of it
 * when the test passes that change to a handler, or when open() reads the project. Time is the
 * member m_now, so it moves only when a test changes it.
 */
#pragma once

#include "../errors/error_model_database.h"

#include <models/panels/panel_model.h>
#include <models/output/output_property_model.h>

#include <platform_configurations/platform_configuration.h>
#include <platform_configurations/w6_platform_definition.h>

#include <appengine/halcyte_app_engine.h>

#include <appengine/topology/panel_topology.h>
#include <appengine/topology/redundancy_error_monitor.h>

#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/panel/panel_progress.h>
#include <halcyte_objects/platform/cable_redundancy_state.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/quib/quib_configuration.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <gorvik_widgets/models/abstract_property_model.h>

#include <QAbstractItemModelTester>

#include <map>
#include <memory>
#include <vector>

// Four outputs per trunk, outputs named "Out n" from 1, the backup of an
// output its partner (0 and 1, 2 and 3, ...), and a cable-redundancy state
// that the test sets.
class PanelTestDefinition : public W6PlatformDefinition
{
public:
    using W6PlatformDefinition::getCableRedundancyState;
    unsigned int getOutputsPerTrunk() const override { return 4; }
    // Outputs 0 to 3 give trunk 0 and 4 to 7 give trunk 1. The divisor has to stay equal to
    // getOutputsPerTrunk().
    unsigned int getTrunkIndexForOutputIndex(unsigned int output) const override { return output / 4; }
    QString getOutputName(unsigned int output) const override { return QStringLiteral("Out %1").arg(output + 1); }
    // Flipping the lowest bit pairs an even output with the odd one after it: 2 gives 3 and 3
    // gives 2, so applying it twice returns the start.
    unsigned int getBackupOutputIndex(unsigned int output) const override { return output ^ 1u; }
    // Halving drops the very bit that getBackupOutputIndex flips, so both partners share a loop:
    // outputs 2 and 3 are loop 1, which is bit 0x2 in the project's loop mask.
    unsigned int getRedundantLoopIndex(unsigned int output) const override { return output / 2; }
    // Ignores the panel's interface and the loop state, so one assignment to cableState applies to
    // the whole table.
    CableRedundancyState getCableRedundancyState(PanelInterface const&, ChannelLoopState const&) const override
    {
        return cableState;
    }

    // Changing this sends no signal; a test sets it and then reads the cell again.
    CableRedundancyState cableState = CableRedundancyState::NoLoop;
};

// A configuration that carries only what the panel model asks of it: the
// definition and the output model under id 22, which the configuration
// also hands the project's changes, as the families do.
class PanelTestConfiguration : public PlatformConfiguration
{
public:
    // Takes the definition by value and moves it on to the base. SetUp passes a copy of its shared
    // pointer, so the test can still reach cableState afterwards.
    PanelTestConfiguration(HalcyteAppEngine& engine, std::shared_ptr<PanelTestDefinition> definition,
                           RedundancyErrorMonitor& monitor)
        : PlatformConfiguration(false, false, engine, std::move(definition), nullptr)
    {
        // The member is inherited. SetUp fetches the model through outputModel() and registers it
        // under PropertyId::Output.
        m_outputModel = new OutputPropertyModel(*this, nullptr, monitor, this);
    }
    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }
};

// A project database with the device types the tests use, a panel model over
// it under the model tester, and helpers that write the devices, their
// progress, the configured fixtures and the network objects as the
// processor's replication would, each returning the change the application
// dispatch hands the model.
class PanelModelDatabaseTest : public ErrorModelDatabaseTest
{
public:
    // The three keys differ only in their second part. The fourth type that SetUp creates uses
    // FixTemplateKey::quibKey.
    static constexpr FixTemplateKey panelKey{0x32c, 1, 1};
    static constexpr FixTemplateKey rootKey{0x32c, 2, 1};
    static constexpr FixTemplateKey subKey{0x32c, 3, 1};

    // Parameters every test type defines.
    static Parameter temperatureParameter()
    {
        // Two signed bytes counting tenths of a degree: a raw 415 reads as 41.5 and a raw -50 as
        // -5.0.
        return Parameter(PID(401, 0), 2, Parameter::ReadOnly, Parameter::SignedInt, Parameter::DeciCelcius,
                         Parameter::Cacheable, ScopeType::All);
    }
    // The device types get the whole list, while a device gets only those entries its test
    // supplies bytes for. A PID that is missing here is skipped by makeDevice without any message,
    // even if the test filled it in.
    static std::vector<Parameter> typeParameters()
    {
        auto const make = [](PID pid, unsigned char size, Parameter::Type type, Parameter::Unit unit) {
            return Parameter(pid, size, Parameter::ReadOnly, type, unit, Parameter::Cacheable, ScopeType::All);
        };
        return {temperatureParameter(),
                make(PID(11, 0), 1, Parameter::UnsignedInt, Parameter::Dimensionless),
                make(PID(400, 0), 2, Parameter::UnsignedInt, Parameter::Degrees),
                make(PID(1050, 0), 8, Parameter::String, Parameter::Dimensionless),
                make(PID(0xAA42, 0), 2, Parameter::UnsignedInt, Parameter::Dimensionless),
                make(PID(0xAA42, 1), 2, Parameter::UnsignedInt, Parameter::Dimensionless)};
    }

    // A copyable description of a panel, so a test can derive a variant by changing one field.
    // makeDevice turns it into the real object.
    struct Device {
        explicit Device(NodeAddress at, FixTemplateKey type = panelKey, PanelInterface place = PanelInterface(0, 0),
                        quint32 flagWord = 0)
            : address(at)
            , key(type)
            , interface(place)
            , flags(flagWord)
        {
        }

        NodeAddress address = 0;
        FixTemplateKey key = panelKey;
        PanelInterface interface{0, 0};
        quint32 flags = 0;
        // Raw bytes by PID. No entry means the panel does not report the parameter, which is not
        // the same as reporting a zero byte; the authentication cases depend on that difference.
        std::map<PID, QByteArray> parameters;
        quint8 port1 = 0;
        quint8 port2 = 0;
        bool backup = false;
    };

    // Returns a bare pointer, which addDevices passes straight on to addPanels.
    static Panel* makeDevice(Device const& device)
    {
        auto* panel = new Panel(device.address, device.key);
        panel->setInterface(device.interface);
        panel->setFlags(device.flags);
        panel->setPortStates(device.port1, device.port2);
        panel->setOnBackupPath(device.backup);
        for (Parameter const& parameter : typeParameters()) {
            auto const found = device.parameters.find(parameter.pid());
            // A parameter without bytes is not added at all, rather than added with a default
            // value.
            if (found == device.parameters.end())
                continue;
            panel->addParameter(parameter);
            panel->setRawParameterData(parameter.pid(), found->second);
        }
        return panel;
    }
    static QByteArray temperatureBytes(int deciDegrees)
    {
        // Takes whole tenths, 415 for 41.5, and lets the parameter's own encoder choose the bytes,
        // so tests need not know the byte order.
        return temperatureParameter().encode(deciDegrees / 10.0);
    }

protected:
    void SetUp() override
    {
        // Leaves this SetUp at once if the base one failed, before m_db is used below.
        ASSERT_NO_FATAL_FAILURE(ErrorModelDatabaseTest::SetUp());
        m_db->createContext();
        auto* tracker = new FixtureUsageTracker;
        unsigned int templateId = 1;
        // Class template deduction turns the string literals into plain char pointers, so the four
        // tuples have one type in spite of names of different length. The initializer list needs
        // that.
        for (auto const& [key, fixtureClass, name] :
             {std::tuple{panelKey, FixtureClass::Fixture, "Tile A"}, std::tuple{rootKey, FixtureClass::RootNode, "Hub"},
              std::tuple{subKey, FixtureClass::Subdevice, "Strip"},
              std::tuple{FixTemplateKey::quibKey, FixtureClass::DistributionUnit, "Distribution Unit"}}) {
            auto* type = new FixtureTemplate;
            type->setKey(key);
            type->setFixtureClass(fixtureClass);
            type->setName(QString::fromLatin1(name));
            for (Parameter const& parameter : typeParameters())
                type->addParameter(parameter, false);
            type->setObjectId(templateId);
            tracker->addFixtureTemplate(*type);
            // Template ids follow the list: 1 for panelKey, 2 for rootKey, 3 for subKey, 4 for the
            // distribution unit. templateId has already moved on when addObject runs, so the call
            // uses this copy.
            unsigned int id = templateId++;
            m_db->addObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(type));
        }
        // These objects must exist before a test starts: setProgress, setQuibName and
        // storeLoopMask fetch them for modification and do not create them.
        addAt(Halcyte::fixtureUsageTag, tracker);
        addAt(Halcyte::panelProgressTag, new PanelProgress);
        addAt(Halcyte::panelNetworkStateTag, new PanelNetworkState);
        addAt(Halcyte::quibConfigurationTag, new QuibConfiguration);
        addAt(Halcyte::projectPropertiesTag, new ProjectProperties);
        m_db->commitContext();

        m_definition = std::make_shared<PanelTestDefinition>();
        m_configuration = std::make_unique<PanelTestConfiguration>(m_engine, m_definition, m_monitor);
        m_outputModel = m_configuration->outputModel();
        // Registered before the panel model is built, because the Port column takes its texts from
        // the output model.
        m_configuration->registerProperty(PropertyId::Output, m_outputModel);
        m_model = std::make_unique<PanelModel>(*m_configuration, m_topology, nullptr);
        // The lambda reads m_now at the time of the call, so a test can let rows expire by adding
        // to it, without waiting.
        m_model->setClock([this] { return m_now; });
        // Fatal mode aborts the run as soon as the model breaks the item model rules. The tester
        // stays attached, so the changes a test feeds in are checked as well.
        m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    void TearDown() override
    {
        // The tester watches the model and the model was built on the configuration, so they go in
        // this order. Table-driven tests call TearDown and SetUp between cases, so the pair has to
        // work repeatedly within one test.
        m_tester.reset();
        m_model.reset();
        m_configuration.reset();
        ErrorModelDatabaseTest::TearDown();
    }

    // Opens no context of its own, so the caller must have one open, as SetUp does.
    void addAt(Archive::ObjectTag const& tag, Archive::ObjectBase* object)
    {
        unsigned int id = tag.getObjId();
        m_db->addObject(tag.getArrayId(), id, Archive::ObjectPtr<Archive::ObjectBase>(object));
    }

    // The returned change is meant for onPanelArrayChange. Tests that add devices before open()
    // drop it, because opening reads the panels anyway.
    Archive::ArrayChange<Panel> addDevices(std::vector<std::pair<unsigned int, Device>> const& devices)
    {
        std::vector<std::pair<unsigned int, Panel*>> panels;
        for (auto const& [id, device] : devices)
            panels.emplace_back(id, makeDevice(device));
        return addPanels(panels);
    }

    // Places fixtures (id, address) in array 2.
    void addFixtures(std::vector<std::pair<unsigned int, NodeAddress>> const& fixtures)
    {
        // No change is returned here, so tests place their fixtures before open().
        m_db->createContext();
        for (auto const& [fixtureId, address] : fixtures) {
            auto* fixture = new Fixture;
            fixture->setAddress(address);
            unsigned int id = fixtureId;
            m_db->addObject(Halcyte::FIXTURE_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(fixture));
        }
        m_db->commitContext();
    }

    // Replaces the progress words; entries not given are idle.
    Archive::ObjectChangeSignal setProgress(std::map<unsigned int, quint16> const& words,
                                            std::size_t length = PanelProgress::panelSlots)
    {
        Archive::ObjectTag const tag = Halcyte::panelProgressTag;
        // Fetched before the modification, so the signal can carry the old object next to the new
        // one.
        Archive::PointerBase const before = Archive::get(tag);
        // The list is built afresh on each call: a panel left out of the words falls back to idle
        // instead of keeping its last word.
        std::vector<quint16> list(length, PanelProgress::idle);
        for (auto const& [panelId, word] : words)
            if (panelId < list.size())
                list[panelId] = word;
        m_db->createContext();
        Archive::ObjectPtr<PanelProgress> mod = m_db->getMod(tag.getArrayId(), tag.getObjId());
        mod->setBlockProgress(list);
        m_db->commitContext();
        return Archive::ObjectChangeSignal(m_dbId, tag.getArrayId(), tag.getObjId(), Archive::get(tag), before);
    }

    Archive::ObjectChangeSignal setQuibName(QuibPosition const& position, QString const& name)
    {
        Archive::ObjectTag const tag = Halcyte::quibConfigurationTag;
        Archive::PointerBase const before = Archive::get(tag);
        m_db->createContext();
        Archive::ObjectPtr<QuibConfiguration> mod = m_db->getMod(tag.getArrayId(), tag.getObjId());
        // Starts from default properties, so anything set for this position earlier, apart from
        // the name given now, is overwritten.
        QuibProperties properties;
        properties.name = name;
        mod->setQuibProperties(position, properties);
        m_db->commitContext();
        return Archive::ObjectChangeSignal(m_dbId, tag.getArrayId(), tag.getObjId(), Archive::get(tag), before);
    }

    // The output model opens first, as the families open their models
    // before the panel table.
    void open()
    {
        m_outputModel->onProjectOpened();
        m_model->onProjectOpened();
    }

    // Stores the mask of redundant loops in the project, without telling anyone.
    Archive::ObjectChangeSignal storeLoopMask(quint32 mask)
    {
        Archive::ObjectTag const tag = Halcyte::projectPropertiesTag;
        Archive::PointerBase const before = Archive::get(tag);
        m_db->createContext();
        Archive::ObjectPtr<ProjectProperties> mod = m_db->getMod(tag.getArrayId(), tag.getObjId());
        mod->redundantNetworkLoops = mask;
        m_db->commitContext();
        return Archive::ObjectChangeSignal(m_dbId, tag.getArrayId(), tag.getObjId(), Archive::get(tag), before);
    }
    // Stores the mask and hands the change to the configuration.
    void setLoopMask(quint32 mask) { m_configuration->onProjectPropertiesChange(storeLoopMask(mask)); }

    QString text(int row, int column, int role = Qt::DisplayRole) const
    {
        // toString() turns an invalid value into an empty string. Use value() where a test has to
        // tell the two apart.
        return m_model->index(row, column).data(role).toString();
    }
    QVariant value(int row, int column, int role = Qt::DisplayRole) const
    {
        return m_model->index(row, column).data(role);
    }

    // Members are destroyed from the bottom up, so the engine, topology and monitor outlive the
    // configuration and models that were given references to them.
    HalcyteAppEngine m_engine;
    PanelTopology m_topology;
    std::shared_ptr<PanelTestDefinition> m_definition;
    RedundancyErrorMonitor m_monitor;
    std::unique_ptr<PanelTestConfiguration> m_configuration;
    // Not owned here; it points at the model the configuration created.
    OutputPropertyModel* m_outputModel = nullptr;
    std::unique_ptr<PanelModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    // In milliseconds: the expiry test adds 120000 for two minutes.
    qint64 m_now = 1000000;
};
