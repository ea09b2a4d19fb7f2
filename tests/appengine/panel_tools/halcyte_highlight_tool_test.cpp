#include "panel_tools_database.h"

#include <appengine/halcyte_actions.h>
#include <appengine/panel_tools/halcyte_highlight_tool.h>
#include <appengine/parts/panel_osd_controller.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>
#include <appengine/undo_stack.h>

#include <halcyte_objects/device_parameters/parameter.h>

#include <archive/object_access.h>

#include <gorvik_core/software_version.h>

#include <qt_printers.h>

#include <QAction>
#include <QCoreApplication>
#include <QString>

#include <map>

#include <gtest/gtest.h>

namespace HighlightToolTestCases {

namespace {

// Counts the switches of the on-screen display; it writes nothing itself.
class CountingOsdController : public PanelOsdController
{
public:
    QList<QAction*> actions() const override { return {}; }
    void setOsdDisabledOnAssociatedPanels(std::set<quint64> const&) override {}
    void setOsdDisabledOnAllPanels() override { ++allDisabled; }
    int allDisabled = 0;
};

constexpr quint8 inputPort = Panel::inputPortBit | 0x01;
constexpr quint8 outputPort = 0x01;

NodeAddress addressOf(unsigned int n)
{
    return NodeAddress(n) << 16;
}

QString hex(NodeAddress address)
{
    return QString::number(address, 16);
}

// The gain bytes of a colour as the writer shows them.
QString gain(QColor const& colour)
{
    return QStringLiteral("%1 %2 %3")
        .arg(colour.red(), 2, 16, QLatin1Char('0'))
        .arg(colour.green(), 2, 16, QLatin1Char('0'))
        .arg(colour.blue(), 2, 16, QLatin1Char('0'));
}

// The colour of the panel at `value` of a gradient from `colour`.
QColor shade(QColor const& colour, double value)
{
    return QColor::fromHsvF(colour.hueF(), colour.saturationF(), value, 1.0);
}

class HighlightToolTest : public PanelToolsDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PanelToolsDatabaseTest::SetUp());
        templateId = addTemplate(makeTemplate(keyA));
        settle();
    }

    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // A chain of panels numbered from `first`, each on the segment its
    // predecessor feeds; `unusable` panels carry a state bit that keeps them
    // from being associated. Returns the string id.
    unsigned int addString(unsigned int first, unsigned int count, std::set<unsigned int> const& unusable = {},
                           unsigned int output = 0)
    {
        Archive::ArrayChange<Panel> change;
        std::vector<unsigned int> ids;
        for (unsigned int n = first; n < first + count; ++n) {
            unsigned int id = 0xFFFFFFFF;
            edit([&] {
                auto* panel = new Panel(addressOf(n), keyA);
                panel->setInterface(PanelInterface(output, 0));
                panel->setSegmentIds(10000 + n, 10001 + n);
                panel->setPortStates(inputPort, outputPort);
                panel->setFlags(unusable.count(n) ? 0x04 : 0);
                Archive::addObject(Halcyte::PANEL_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(panel),
                                   Archive::CurrentDatabase);
            });
            change.added.push_back(storedPanel(id));
            ids.push_back(id);
        }
        topology.onPanelArrayChange(change);
        tool.onPanelArrayChange(change);
        PanelTopology::Device const* device = topology.device(ids.front());
        return device ? device->stringId : 0xFFFFFFFF;
    }

    void activate()
    {
        tool.enteredAddOnlineFixtureState();
        writer.take();
    }

    unsigned int templateId = 0xFFFFFFFF;
    UndoStack undoStack{100};
    StateMachine machine{undoStack, &topology};
    CountingOsdController osd;
    HalcyteHighlightTool tool{machine, osd, topology, writer};
};

TEST_F(HighlightToolTest, ParameterLayoutsOfColoursHighlightsCodesAndOrder)
{
    unsigned int const string = addString(1, 2);
    activate();

    QColor const colour(0x12, 0x34, 0x56);
    tool.colouriseString(string, colour);
    // A gradient over two panels: the first at the colour's own value, the second at 0.1.
    EXPECT_EQ(writer.single(), (QStringList{hex(addressOf(1)) + ": 7=02 8=" + gain(shade(colour, 1.0)),
                                            hex(addressOf(2)) + ": 7=02 8=" + gain(shade(colour, 1.0 - 0.9))}));
    EXPECT_TRUE(writer.calls.front().persistent);
    writer.take();

    tool.highlightPanel(addressOf(2));
    EXPECT_EQ(writer.single(), QStringList{hex(addressOf(2)) + ": 7=02 8=c0 c0 c0"});
    writer.take();

    tool.showStringOrdering(string);
    EXPECT_EQ(writer.single(), (QStringList{hex(addressOf(1)) + ": 23=00 00 01 24=00 01", hex(addressOf(2)) + ": 24=00 02"}));
    writer.take();

    tool.showStringOrdering(HalcyteHighlightTool::none);
    EXPECT_EQ(writer.single(), (QStringList{hex(addressOf(1)) + ": 23=00 01 01 24=00 00", hex(addressOf(2)) + ": 24=00 00"}));
}

TEST_F(HighlightToolTest, AHighlightCoversTheColourAndGivesBackOnlyTheGain)
{
    unsigned int const string = addString(1, 1);
    activate();
    tool.colouriseString(string, QColor(Qt::blue));
    writer.take();

    tool.highlightString(string);
    EXPECT_EQ(writer.single(), QStringList{hex(addressOf(1)) + ": 7=02 8=c0 c0 c0"});
    writer.take();

    // Removing the colour under a highlight writes nothing for that panel.
    tool.colouriseOutputs({});
    EXPECT_TRUE(writer.calls.empty());
    tool.colouriseString(string, QColor(Qt::blue));
    EXPECT_TRUE(writer.calls.empty());

    tool.highlightPanel(0);
    EXPECT_EQ(writer.single(), QStringList{hex(addressOf(1)) + ": 8=00 00 ff"});
}

TEST_F(HighlightToolTest, BlindModeSwitchesEverythingOffAndOnInOneWriteEach)
{
    unsigned int const string = addString(1, 2);
    activate();
    tool.colouriseString(string, QColor(Qt::red));
    tool.highlightPanel(addressOf(2));
    writer.take();

    HalcyteActions::blindMode->setChecked(true);
    EXPECT_EQ(writer.single(), (QStringList{hex(addressOf(1)) + ": 7=00 8=ff ff ff 23=00 00 01",
                                            hex(addressOf(2)) + ": 7=00 8=ff ff ff"}));
    writer.take();

    // Blind: the caches follow, the panels are not written, not even by the refresh.
    tool.highlightPanel(addressOf(1));
    tool.refresh();
    EXPECT_TRUE(writer.calls.empty());
    tool.setBlindModeEnabled(true);
    EXPECT_TRUE(writer.calls.empty());

    HalcyteActions::blindMode->setChecked(false);
    EXPECT_EQ(writer.single(), (QStringList{hex(addressOf(1)) + ": 7=02 8=c0 c0 c0 23=00 01 01",
                                            hex(addressOf(2)) + ": 7=02 8=" + gain(shade(Qt::red, 1.0 - 0.9))}));
}

TEST_F(HighlightToolTest, GradientStepsOverEveryItemAndSkipsTheAssociated)
{
    unsigned int const string = addString(1, 5);
    unsigned int const layer = addLayer();
    addFixture(templateId, layer, QPointF(), addressOf(2));
    activate();

    tool.colouriseString(string, QColor::fromHsvF(0.5, 1.0, 1.0));
    std::vector<double> values;
    for (auto const& entry : tool.panelColours())
        values.push_back(entry.second.valueF());
    ASSERT_EQ(values.size(), 4u);
    double const expected[] = {1.0, 0.775, 0.55, 0.325};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(values[i], expected[i], 0.003) << i;
    EXPECT_EQ(tool.panelColours().count(addressOf(2)), 0u);

    unsigned int const single = addString(20, 1);
    tool.colouriseString(single, QColor::fromHsvF(0.5, 1.0, 1.0));
    EXPECT_NEAR(tool.panelColours().at(addressOf(20)).valueF(), 1.0, 0.003);
}

TEST_F(HighlightToolTest, ANewCodeLengthSendsEveryCodeAgain)
{
    for (unsigned int n = 0; n < 9; ++n)
        addString(100 + 10 * n, 1);
    activate();
    addString(300, 1);
    tool.numberiseStrings(false);
    ASSERT_EQ(writer.calls.size(), 1u);
    QStringList const panels = writer.calls.front().panels;
    ASSERT_EQ(panels.size(), 10);
    EXPECT_EQ(panels.front(), hex(addressOf(100)) + ": 23=00 01 02");
    EXPECT_EQ(panels.back(), hex(addressOf(300)) + ": 23=00 0a 02");
}

TEST_F(HighlightToolTest, OrderingCountsOnlyUsablePanelsAndUnusableStringsGetNoCode)
{
    unsigned int const string = addString(1, 3, {1});
    addString(10, 1, {10});
    tool.enteredAddOnlineFixtureState();
    // The code skips the unusable first panel.
    EXPECT_EQ(writer.single(), QStringList{hex(addressOf(2)) + ": 23=00 01 01"});
    writer.take();
    tool.numberiseStrings(true);
    EXPECT_TRUE(writer.calls.empty()) << "codes unchanged";

    tool.showStringOrdering(string);
    EXPECT_EQ(writer.single(),
              (QStringList{hex(addressOf(2)) + ": 23=00 00 01 24=00 01", hex(addressOf(3)) + ": 24=00 02"}));
}

TEST_F(HighlightToolTest, NewerFirmwareTakesTheNewerPatternMode)
{
    struct Case {
        char const* name;
        SoftwareVersion version;
        bool newer;
    };
    Case const cases[] = {
        {"2.1.0 BETA 5", SoftwareVersion(2, 1, 0, SoftwareVersion::Beta | 5), false},
        {"2.1.0 BETA 6", SoftwareVersion(2, 1, 0, SoftwareVersion::Beta | 6), true},
        {"2.1.0 RC 1", SoftwareVersion(2, 1, 0, SoftwareVersion::RC | 1), true},
        {"2.1.0", SoftwareVersion(2, 1, 0, 0), true},
        {"2.2.0", SoftwareVersion(2, 2, 0, 0), true},
        {"2.1.0 DEBUG 63", SoftwareVersion(2, 1, 0, SoftwareVersion::Debug | 63), false},
        {"2.1.0 DEBUG 7", SoftwareVersion(2, 1, 0, SoftwareVersion::Debug | 7), false},
    };
    activate();
    unsigned int n = 500;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        unsigned int id = 0xFFFFFFFF;
        edit([&] {
            auto* panel = new Panel(addressOf(n), keyA);
            panel->addParameter(Parameter(PID(ToskelProtocol::PID_FIRMWARE_VERSION), 4, Parameter::ReadOnly,
                                          Parameter::ByteArray, Parameter::Dimensionless, Parameter::Cacheable,
                                          ScopeType::All));
            panel->setRawParameterData(PID(ToskelProtocol::PID_FIRMWARE_VERSION),
                                       SoftwareVersion::byteArrayFromVersion(c.version));
            Archive::addObject(Halcyte::PANEL_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(panel),
                               Archive::CurrentDatabase);
        });
        Archive::ArrayChange<Panel> change;
        change.added.push_back(storedPanel(id));
        tool.onPanelArrayChange(change);
        EXPECT_EQ(tool.newerFirmwarePanels().count(addressOf(n)) != 0, c.newer);
        writer.take();
        tool.highlightPanel(addressOf(n));
        EXPECT_EQ(writer.single(), QStringList{hex(addressOf(n)) + (c.newer ? ": 7=06" : ": 7=02") + " 8=c0 c0 c0"});
        tool.highlightPanel(0);
        // A removed panel leaves the set and the highlight.
        tool.highlightPanel(addressOf(n));
        Archive::ArrayChange<Panel> removed;
        removed.removed.push_back(storedPanel(id));
        tool.onPanelArrayChange(removed);
        EXPECT_EQ(tool.newerFirmwarePanels().count(addressOf(n)), 0u);
        EXPECT_EQ(tool.highlightedPanels().count(addressOf(n)), 0u);
    }
}

TEST_F(HighlightToolTest, ARemovedPanelIsNoLongerWrittenAndAFirmwareChangeFlipsThePattern)
{
    unsigned int const string = addString(1, 2);
    activate();
    tool.colouriseString(string, QColor(Qt::green));
    tool.highlightPanel(addressOf(1));
    writer.take();
    // The panels of the refresh's one call, each line by itself.
    auto const refreshed = [this] {
        writer.take();
        tool.refresh();
        std::map<QString, QString> lines;
        if (writer.calls.size() != 1u)
            return lines;
        for (QString const& line : writer.calls.front().panels) {
            QString const addresses = line.section(QLatin1Char(':'), 0, 0);
            for (QString const& address : addresses.split(QLatin1Char(',')))
                lines[address] = line.section(QLatin1Char(':'), 1).trimmed();
        }
        return lines;
    };
    ASSERT_EQ(refreshed().count(hex(addressOf(1))), 1u);

    tool.onPanelArrayChange(removePanels({topology.panelForNodeAddress(addressOf(1))}));
    EXPECT_EQ(tool.panelColours().count(addressOf(1)), 0u);
    std::map<QString, QString> lines = refreshed();
    EXPECT_EQ(lines.count(hex(addressOf(1))), 0u);
    ASSERT_EQ(lines.count(hex(addressOf(2))), 1u);
    EXPECT_EQ(lines[hex(addressOf(2))].section(QLatin1Char(' '), 0, 0), QStringLiteral("7=02"));

    unsigned int const panelId = topology.panelForNodeAddress(addressOf(2));
    auto const setFirmware = [&](SoftwareVersion const& version, bool addParameter) {
        Archive::ConstObjectPtr<Panel> const before = storedPanel(panelId);
        edit([&] {
            Archive::ObjectPtr<Panel> const panel(
                Archive::getMod(Halcyte::PANEL_ARRAY_ID, panelId, Archive::CurrentDatabase));
            if (addParameter)
                panel->addParameter(Parameter(PID(ToskelProtocol::PID_FIRMWARE_VERSION), 4, Parameter::ReadOnly,
                                              Parameter::ByteArray, Parameter::Dimensionless, Parameter::Cacheable,
                                              ScopeType::All));
            panel->setRawParameterData(PID(ToskelProtocol::PID_FIRMWARE_VERSION),
                                       SoftwareVersion::byteArrayFromVersion(version));
        });
        Archive::ArrayChange<Panel> change;
        change.changed.emplace_back(before, storedPanel(panelId));
        topology.onPanelArrayChange(change);
        tool.onPanelArrayChange(change);
    };
    setFirmware(SoftwareVersion(2, 2, 0, 0), true);
    EXPECT_EQ(tool.newerFirmwarePanels().count(addressOf(2)), 1u);
    lines = refreshed();
    EXPECT_EQ(lines[hex(addressOf(2))].section(QLatin1Char(' '), 0, 0), QStringLiteral("7=06"));

    setFirmware(SoftwareVersion(2, 1, 0, SoftwareVersion::Beta | 5), false);
    EXPECT_EQ(tool.newerFirmwarePanels().count(addressOf(2)), 0u);
    lines = refreshed();
    EXPECT_EQ(lines[hex(addressOf(2))].section(QLatin1Char(' '), 0, 0), QStringLiteral("7=02"));
}

TEST_F(HighlightToolTest, TheTaskStateDrivesTheToolAndLeavingItClearsThePanels)
{
    unsigned int const string = addString(1, 1);
    machine.activateGui();
    machine.setFixturesAvailableCheck([] { return true; });
    settle();
    machine.postEvent(new QEvent(EnterAddOnlineFixtureModeEventType));
    settle();
    ASSERT_TRUE(tool.isActive());
    EXPECT_EQ(osd.allDisabled, 1);
    EXPECT_TRUE(tool.refreshTimer().isActive());
    EXPECT_EQ(tool.refreshTimer().interval(), 1000);
    EXPECT_EQ(writer.single(), QStringList{hex(addressOf(1)) + ": 23=00 01 01"});
    writer.take();

    tool.colouriseString(string, QColor(Qt::green));
    writer.take();
    tool.refresh();
    EXPECT_EQ(writer.single(), QStringList{hex(addressOf(1)) + ": 7=02 8=00 ff 00 23=00 01 01"});
    writer.take();

    machine.postEvent(new QEvent(EnterIdleModeEventType));
    settle();
    EXPECT_FALSE(tool.isActive());
    EXPECT_FALSE(tool.refreshTimer().isActive());
    EXPECT_EQ(writer.single(), QStringList{hex(addressOf(1)) + ": 7=00 8=ff ff ff 23=00 00 01"});
    EXPECT_TRUE(tool.panelColours().empty());
    writer.take();

    // Inactive: caches only.
    tool.colouriseString(string, QColor(Qt::green));
    EXPECT_TRUE(writer.calls.empty());
    EXPECT_EQ(tool.getStringColour(string), QColor(Qt::red));
}

TEST_F(HighlightToolTest, LeavingTheStateKeepsOtherTopologyConnections)
{
    int heard = 0;
    QObject::connect(&topology, &PanelTopology::changed, &tool, [&heard] { ++heard; });
    tool.enteredAddOnlineFixtureState();
    tool.enteredAddOnlineFixtureState();
    tool.exitedAddOnlineFixtureState();
    emit topology.changed();
    settle();
    EXPECT_EQ(heard, 1);
}

// The browser's page closing forgets one level of colours: cleared string
// colours are made afresh, and unknown root nodes and ports have none.
TEST_F(HighlightToolTest, ClearedLevelsAreForgotten)
{
    addString(1, 3);
    unsigned int const second = addString(10, 2);
    activate();
    tool.colouriseStrings(PanelInterface(0, 0), false);
    QColor const cached = tool.getStringColour(second);
    ASSERT_TRUE(cached.isValid());
    EXPECT_NE(cached, QColor(Qt::red)) << "the second of two strings takes the second hue";
    tool.clearStringColours();
    EXPECT_NE(tool.getStringColour(second), cached) << "the cached colour is forgotten";
    tool.colouriseStrings(PanelInterface(0, 0), false);
    EXPECT_EQ(tool.getStringColour(second), cached) << "colouring again makes the same hues";

    EXPECT_FALSE(tool.getRootNodeColour(77).isValid());
    EXPECT_FALSE(tool.getRootNodePortColour(second).isValid());
    tool.clearRootNodeColours();
    tool.clearRootNodePortColours();
    tool.clearOutputColours();
}

} // namespace

} // namespace HighlightToolTestCases
