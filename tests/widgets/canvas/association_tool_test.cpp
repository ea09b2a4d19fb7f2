/*
 * Checks, through simulated mouse and key input, how a string of discovered panels gets paired
 * with fixtures on the canvas and written to the project. A typical case places or links fixtures,
 * calls discover() to store panels and have the topology form their string, then associate() to
 * hand that string to the tool and reach the associate state. Clicks and keys then build up the
 * tool's entries, which stay out of the project until a commit stores them as one step and empties
 * the list. Values needed from an entry must therefore be copied before the commit, while stored
 * fixtures are read afterwards through fixtureAt() and storedFixture().
 */
#include "canvas_array_tools_fixture.h"

#include <widgets/canvas/scene/association_tool_factory.h>
#include <widgets/canvas/scene/canvas_layer.h>
#include <widgets/canvas/scene/halcyte_association_tool.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_state.h>
#include <appengine/parts/highlight_tool.h>
#include <commands/operations/fixture_topology_access.h>
#include <appengine/topology/panel_string.h>

#include <halcyte_objects/device_parameters/parameter.h>
#include <halcyte_objects/panel/panel.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <vector>

namespace AssociationToolTestCases {

// The panels the tool lights up, in order; the null address for "none".
class RecordingHighlightTool : public HighlightTool
{
public:
    void retranslate() override {}
    void onPanelArrayChange(Archive::ArrayChange<Panel> const&) override {}
    void clear() override {}
    void colouriseOutputs(std::map<PanelInterface, QColor> const&) override {}
    void colouriseStrings(PanelInterface const&, bool) override {}
    void colouriseRootNodes(unsigned int) override {}
    void colouriseRootNodePorts(unsigned int) override {}
    void colouriseString(unsigned int, QColor const&) override {}
    QColor getStringColour(unsigned int) const override { return {}; }
    void highlightString(unsigned int) override {}
    void highlightRootNode(unsigned int) override {}
    // Keeps repeats and the null address as well, so front() is the first highlight since set-up
    // and back() the latest.
    void highlightPanel(NodeAddress const& address) override { highlighted.push_back(address); }
    void showStringOrdering(unsigned int) override {}
    void numberiseStrings(bool) override {}

    std::vector<NodeAddress> highlighted;
};

// The canvas in a real view over a project database, with the real
// association tool driven through the scene by real mouse and key events,
// and a panel network the real panel topology turns into strings.
class AssociationToolTest : public CanvasArrayToolsFixture::ArrayToolsTest
{
protected:
    using Tool = HalcyteAssociationTool;

    static constexpr FixTemplateKey keyP{0x0303, 1, 1};
    static constexpr FixTemplateKey keyQ{0x0303, 1, 2};
    static constexpr FixTemplateKey rootKey{0x0303, 2, 1};
    static constexpr FixTemplateKey subKey{0x0303, 3, 1};
    // Stands for "no fixture" in fixture ids, and for "no entry" as the source of a line that
    // starts at a root node.
    static constexpr unsigned int none = 0xFFFFFFFF;

    // Puts the device number above the low 16 bits: device(3) is 0x30000. The low bits stay free
    // for a sub-display id, as in device(7) | 65, which is 0x70041.
    static constexpr NodeAddress device(unsigned int n) { return NodeAddress(n) << 16; }

    // The recorder has to replace the core's highlight tool before the association tool is made,
    // because the tool is constructed with a reference to it. Both raw pointers are taken before
    // ownership moves away, and they are valid only as long as those owners live.
    std::unique_ptr<AssociationTool> makeAssociationTool() override
    {
        ProcessorUiCore& core = *engine.processorUiCore;
        auto recording = std::make_unique<RecordingHighlightTool>();
        highlight = recording.get();
        core.highlightTool = std::move(recording);
        auto made = std::make_unique<Tool>(*core.arrayToolPropertyModel, *highlight, topology, machine());
        tool = made.get();
        // The lambda reads the library member at each call and keeps no copy, so a test can change
        // the set of known types after set-up and the tool sees it.
        tool->setLibraryCheck([this](FixTemplateKey const& key) { return library.count(key) != 0; });
        return made;
    }

    void SetUp() override
    {
        // The base set-up must come first, since the next line already uses the tool that
        // makeAssociationTool() stores. The macro returns on a fatal failure, so a null tool is
        // not dereferenced.
        ASSERT_NO_FATAL_FAILURE(ArrayToolsTest::SetUp());
        tool->setCanvasScene(scene);
        // The application's commands read the links through it.
        HalcyteOperations::setFixtureTopology(engine.fixtureTopology.get());
        typeP = addTemplate(sizedTemplate(keyP, 40, 20));
        typeQ = addTemplate(sizedTemplate(keyQ, 40, 20));
        FixtureTemplate root = sizedTemplate(rootKey, 30, 30, FixtureClass::RootNode);
        // The four ports matter to the sub-fixture test, which expects its string to start at port
        // index 1 of this root node.
        root.setPortCount(4);
        root.addSupportedSubDevice(subKey, 0);
        typeRoot = addTemplate(root);
        typeSub = addTemplate(sizedTemplate(subKey, 20, 20, FixtureClass::Subdevice));
        // By default each template type counts as present; the missing-types test narrows this
        // set.
        library = {keyP, keyQ, rootKey, subKey};
    }

    void TearDown() override
    {
        // The topology is emptied and the pointer given to HalcyteOperations is reset before the
        // base tears down, so neither carries over into the next test.
        topology.onProjectClosed();
        HalcyteOperations::setFixtureTopology(nullptr);
        ArrayToolsTest::TearDown();
    }

    // Discovered panels cabled one after the other; returns their string.
    PanelString discover(std::vector<std::pair<NodeAddress, FixTemplateKey>> const& members,
                         unsigned int flags = 0)
    {
        // The members must not be empty, because ids.front() is read below.
        std::vector<unsigned int> ids;
        Archive::ArrayChange<Panel> change;
        edit([&] {
            for (auto const& [at, key] : members) {
                // Neighbours share a segment id, which is what cables them together. Starting from
                // 5000, the first panel gets 5001 and 5002, the second 5002 and 5003, so 5002
                // joins the two.
                quint64 const upstream = ++m_segment;
                auto* panel = new Panel(at, key);
                panel->setInterface(PanelInterface(0, 0));
                panel->setSegmentIds(upstream, upstream + 1);
                panel->setPortStates(quint8(Panel::inputPortBit | 0x01), quint8(0x01));
                panel->setFlags(flags);
                panel->addParameter(Parameter(PID(3, 0), 8, Parameter::ReadOnly, Parameter::ByteArray,
                                              Parameter::Dimensionless, Parameter::Cacheable, ScopeType::All));
                // The parameter is added before its data is set. The value fills the 8 bytes
                // declared above: for device(3) it is "SN", then "3" padded with five NUL bytes.
                // The tool is expected to report it without the padding, as "SN3".
                panel->setRawParameterData(PID(3, 0), QByteArray("SN") + QByteArray::number(int(at >> 16)).leftJustified(6, '\0'));
                // Goes in as none and is read back after the call as the id under which the panel
                // was stored.
                unsigned int id = none;
                Archive::addObject(Halcyte::PANEL_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(panel),
                                   Archive::CurrentDatabase);
                ids.push_back(id);
            }
        });
        // Leaves a gap so that a later call in the same test does not continue this string. After
        // two panels the counter is 5002 and the last id used is 5003; the next call starts at
        // 5013.
        m_segment += 10;
        // The change is built after the edit has ended, from the stored panels and not from the
        // raw pointers handed to the database.
        for (unsigned int id : ids)
            change.added.push_back(storedPanel(id));
        topology.onPanelArrayChange(change);
        // All members are cabled into one string, so the first panel's string id finds the whole
        // of it. If the topology does not know that panel, the result is an empty string.
        PanelTopology::Device const* const first = topology.device(ids.front());
        return first ? topology.discoveredString(first->stringId) : PanelString();
    }

    // In the add-online state, the tool starts the string and the machine
    // enters the associate state.
    void associate(PanelString const& string)
    {
        // The machine has to be choosing a string before the tool is given one. A failed ASSERT
        // leaves only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the
        // test as well.
        post({EnterAddOnlineFixtureModeEventType});
        ASSERT_TRUE(machine().chooseStringState->active());
        ASSERT_TRUE(tool->setPanelString(string));
        settle();
        ASSERT_TRUE(machine().associateFixtureState->active());
        ASSERT_EQ(painter->state(), 3);
    }

    void click(QPointF const& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The pointer is moved first because hovering is what gives the tool its target fixture;
        // settle() then lets the effects of the click finish before anything is checked.
        hover(at);
        press(at, modifiers);
        release(at, modifiers);
        settle();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Presses and releases the key in one go. Tests that need Shift held down while the
        // pointer acts use QTest::keyPress and keyRelease instead.
        QTest::keyClick(view, k, modifiers);
        settle();
    }

    // The centre of a 40 x 20 fixture placed at `at`.
    static QPointF centreOf(QPointF const& at) { return at + QPointF(20, 10); }

    // Three fixtures of type P linked in the project, F1 -> F2 -> F3.
    void addLinkedFixtures()
    {
        f1 = addFixture(typeP, layer, QPointF(100, 100));
        f2 = addFixture(typeP, layer, QPointF(200, 100));
        f3 = addFixture(typeP, layer, QPointF(300, 100));
        // Port 255 is the outgoing port whose target the tests read back with nextId(255) after a
        // commit.
        link(f1, 255, f2);
        link(f2, 255, f3);
    }

    std::vector<FixtureLinkType> lineTypes() const
    {
        std::vector<FixtureLinkType> out;
        for (CanvasLines::Line const& line : tool->lines().lines())
            out.push_back(line.type);
        return out;
    }
    static std::vector<size_t> progressOf(QList<QVariant> const& arguments)
    {
        // The progress signal carries four numbers: panels done in the current block, the size of
        // that block, its index, and the number of blocks. For types P, P, Q, Q, Q with three
        // panels taken this gives 1, 3, 1, 2, since the third panel is the first of the second
        // block.
        std::vector<size_t> out;
        for (QVariant const& argument : arguments)
            out.push_back(argument.value<size_t>());
        return out;
    }
    // Looks in the committed tracker, so an entry that is still only in the tool is not found. The
    // result is none when no fixture has the address.
    static unsigned int fixtureAt(NodeAddress address) { return committedTracker()->fixtureIdForNodeAddress(address); }
    Archive::ConstObjectPtr<Fixture> storedFixture(unsigned int id) const
    {
        return stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id);
    }

    // Answers the next modal box with OK; records its title and text.
    void answerBox()
    {
        // Must be called before the action that opens the box, because a modal box blocks its
        // caller. The zero timer fires inside the box's own event loop. If no message box is
        // active by then, nothing is recorded and the test's check of the titles fails.
        QTimer::singleShot(0, [this] {
            auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Title and text are read before the click, which closes the box.
            boxTitles << box->windowTitle();
            boxTexts << box->text();
            box->button(QMessageBox::Ok)->click();
        });
    }

    // Not owned here, and neither is the highlight tool: their unique pointers were handed on in
    // makeAssociationTool().
    Tool* tool = nullptr;
    RecordingHighlightTool* highlight = nullptr;
    unsigned int typeP = 0;
    unsigned int typeQ = 0;
    unsigned int typeRoot = 0;
    unsigned int typeSub = 0;
    unsigned int f1 = none;
    unsigned int f2 = none;
    unsigned int f3 = none;
    QStringList boxTexts;

private:
    // Last upstream segment id given out; it only grows, so strings discovered within one test do
    // not share a segment.
    quint64 m_segment = 5000;
};

using Flag = CanvasFixture::CanvasFixtureFlag;

TEST_F(AssociationToolTest, BlocksAndProgressFollowTheTypesOfTheString)
{
    show();
    PanelString const string =
        discover({{device(1), keyP}, {device(2), keyP}, {device(3), keyQ}, {device(4), keyQ}, {device(5), keyQ}});
    ASSERT_EQ(string.supportedCount(), 5u);
    QSignalSpy progress(tool, &Tool::progress);
    QSignalSpy templates(tool, &Tool::fixtureTemplateChanged);
    ASSERT_NO_FATAL_FAILURE(associate(string));

    // A block is a run of panels of one type, keyed by the position of its first panel. P, P, Q,
    // Q, Q gives key 0 with 2 panels and key 2 with 3 panels; there is no key 1.
    ASSERT_EQ(tool->blocks().size(), 2u);
    EXPECT_EQ(tool->blocks().at(0).count, 2u);
    EXPECT_EQ(tool->blocks().at(0).blockIndex, 0u);
    EXPECT_EQ(tool->blocks().at(2).count, 3u);
    EXPECT_EQ(tool->blocks().at(2).blockIndex, 1u);
    EXPECT_EQ(tool->panels()[2].serialNumber, QStringLiteral("SN3"));
    EXPECT_EQ(tool->nextSerialNumber(), QStringLiteral("SN1"));
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progressOf(progress.last()), (std::vector<size_t>{0, 2, 0, 2}));
    ASSERT_FALSE(templates.isEmpty());
    EXPECT_EQ(templates.last().at(0).value<FixTemplateKey>(), keyP);
    EXPECT_TRUE(HalcyteActions::commitAssociation->isEnabled());
    EXPECT_FALSE(HalcyteActions::unwindAssociation->isEnabled());

    // Each click on the empty canvas drops a new fixture of the next type.
    std::vector<QPointF> const spots{{100, 300}, {200, 300}, {300, 300}, {400, 300}, {500, 300}};
    // Stops after three of five panels, just past the change of type, so that the move into the
    // second block can be seen.
    for (int i = 0; i < 3; ++i)
        click(spots[std::size_t(i)]);
    EXPECT_EQ(progressOf(progress.last()), (std::vector<size_t>{1, 3, 1, 2}));
    EXPECT_EQ(painter->activeFixtureTemplateKey(), keyQ);
    EXPECT_TRUE(HalcyteActions::unwindAssociation->isEnabled());
    ASSERT_EQ(tool->entries().size(), 3u);
    EXPECT_EQ(tool->entries()[2].item->templateKey(), keyQ);
    // Three entries are joined by two lines, each Placed because both of its ends are taken.
    EXPECT_EQ(lineTypes(), (std::vector<FixtureLinkType>{FixtureLinkType::Placed, FixtureLinkType::Placed}));

    click(spots[3]);
    // The positions are copied now because the fifth click commits and clears the entries. The
    // fifth fixture has no item yet, so its position comes from the painter's ghost while the
    // pointer hovers over the spot.
    std::vector<QPointF> positions;
    for (Tool::Entry const& entry : tool->entries())
        positions.push_back(entry.item->pos());
    hover(spots[4]);
    positions.push_back(painter->ghostPosition());
    // Marks the first signal sent after the press. The same click also commits, so the last signal
    // need not be the one for the fifth panel.
    int const progressBefore = progress.count();
    press(spots[4]);
    release(spots[4]);
    settle();
    // The last panel taken, the painter committed by itself.
    EXPECT_EQ(progressOf(progress.at(progressBefore)), (std::vector<size_t>{3, 3, 1, 2}));
    EXPECT_EQ(titles, QStringList{QStringLiteral("Associate Fixtures")});
    EXPECT_EQ(highlight->highlighted.front(), device(1));
    EXPECT_EQ(highlight->highlighted.back(), NodeAddress(0));
    EXPECT_TRUE(machine().chooseStringState->active());
    EXPECT_TRUE(tool->entries().empty());

    // Five new fixtures with the panels' addresses, half a canvas unit off
    // their items, linked in string order.
    for (unsigned int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        unsigned int const id = fixtureAt(device(i + 1));
        ASSERT_NE(id, none);
        Archive::ConstObjectPtr<Fixture> const made = storedFixture(id);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->position(), positions[i] - QPointF(0.5, 0.5));
        if (i > 0) {
            // Addresses count from 1 while i counts from 0, so device(i) is the panel before
            // device(i + 1). For i = 1 this checks that the fixture of device(1) links to that of
            // device(2).
            unsigned int const previous = fixtureAt(device(i));
            EXPECT_EQ(storedFixture(previous)->nextId(255), id);
        }
    }
}

TEST_F(AssociationToolTest, ProposalsFollowTheLinksAndShiftAcknowledgesThem)
{
    addLinkedFixtures();
    show();
    ASSERT_NO_FATAL_FAILURE(associate(discover({{device(1), keyP}, {device(2), keyP}, {device(3), keyP}})));

    click(centreOf(QPointF(100, 100)));
    ASSERT_EQ(tool->appendedCount(), 1u);
    EXPECT_TRUE(item(f1)->has(Flag::Associated));
    EXPECT_TRUE(item(f2)->has(Flag::AssociationProposed));
    EXPECT_TRUE(item(f3)->has(Flag::AssociationProposed));
    // Counts from the start of the list, the taken entry included: F1 plus the proposed F2 and F3
    // makes 3, while only 1 is appended.
    EXPECT_EQ(tool->proposedCount(), 3u);
    EXPECT_EQ(lineTypes(), (std::vector<FixtureLinkType>{FixtureLinkType::Pending, FixtureLinkType::Pending}));

    // Shift with the pointer on F3 acknowledges F2 and shows F3's panel.
    hover(centreOf(QPointF(300, 100)));
    EXPECT_EQ(tool->targetFixture(), item(f3));
    EXPECT_TRUE(item(f3)->has(Flag::AssociationTarget));
    QSignalSpy progress(tool, &Tool::progress);
    // The key stays down, since the acknowledgement is checked while Shift is held.
    QTest::keyPress(view, Qt::Key_Shift, Qt::ShiftModifier);
    settle();
    EXPECT_TRUE(tool->isAcknowledged());
    EXPECT_TRUE(item(f2)->has(Flag::AssociationQueued));
    EXPECT_FALSE(item(f3)->has(Flag::AssociationQueued));
    EXPECT_EQ(tool->nextNodeAddress(), device(3));
    ASSERT_FALSE(progress.isEmpty());
    // F1 is taken and F2 acknowledged, so 2 of the 3 panels count as done, in block 0 of 1.
    EXPECT_EQ(progressOf(progress.last()), (std::vector<size_t>{2, 3, 0, 1}));
    EXPECT_EQ(highlight->highlighted.back(), device(3));

    // Shift and a click on F3 take F2 and F3 together, as one step: the
    // painter commits at once, the last panel being taken. Unwind first.
    press(centreOf(QPointF(300, 100)), Qt::ShiftModifier);
    release(centreOf(QPointF(300, 100)), Qt::ShiftModifier);
    settle();
    EXPECT_EQ(titles, QStringList{QStringLiteral("Associate Fixtures")});
    EXPECT_EQ(storedFixture(f1)->address(), device(1));
    EXPECT_EQ(storedFixture(f2)->address(), device(2));
    EXPECT_EQ(storedFixture(f3)->address(), device(3));
    QTest::keyRelease(view, Qt::Key_Shift);
}

TEST_F(AssociationToolTest, OneUnwindRemovesAnAcknowledgedStep)
{
    addLinkedFixtures();
    unsigned int const f4 = addFixture(typeP, layer, QPointF(100, 200));
    show();
    // The fourth panel keeps the Shift click on F3 from using up the string, which would commit
    // and leave nothing to unwind.
    ASSERT_NO_FATAL_FAILURE(
        associate(discover({{device(1), keyP}, {device(2), keyP}, {device(3), keyP}, {device(4), keyP}})));
    click(centreOf(QPointF(100, 100)));
    hover(centreOf(QPointF(300, 100)));
    QTest::keyPress(view, Qt::Key_Shift, Qt::ShiftModifier);
    press(centreOf(QPointF(300, 100)), Qt::ShiftModifier);
    release(centreOf(QPointF(300, 100)), Qt::ShiftModifier);
    QTest::keyRelease(view, Qt::Key_Shift);
    settle();
    ASSERT_EQ(tool->appendedCount(), 3u);
    // Each step records how many entries it added: 1 for the click on F1, 2 for the Shift click
    // that took F2 and F3. Together they make the 3 appended entries.
    EXPECT_EQ(tool->unwindStack(), (std::vector<unsigned int>{1, 2}));
    EXPECT_TRUE(item(f3)->has(Flag::Associated));

    // The Undo keys unwind both; F2 and F3 are proposed again.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(tool->appendedCount(), 1u);
    EXPECT_FALSE(item(f2)->has(Flag::Associated));
    EXPECT_TRUE(item(f2)->has(Flag::AssociationProposed));
    EXPECT_TRUE(item(f3)->has(Flag::AssociationProposed));
    // Unwinding works on the tool's own list, so no step has reached the project's undo history.
    EXPECT_TRUE(titles.isEmpty());

    // A plain click elsewhere rejects the proposal; F4 follows F1.
    click(centreOf(QPointF(100, 200)));
    EXPECT_EQ(tool->appendedCount(), 2u);
    EXPECT_EQ(tool->entries()[1].item, item(f4));
    EXPECT_FALSE(item(f2)->has(Flag::AssociationProposed));
    // The two pending lines to F2 and F3 are gone; what remains is the line from F1 to F4.
    EXPECT_EQ(tool->lines().count(), 1u);

    // Unwinding to the first fixture and past it empties the association.
    key(Qt::Key_Z, Qt::ControlModifier);
    // After F4 the steps are 1 and 1, so the first key press removes F4 and the second removes F1.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(tool->appendedCount(), 0u);
    EXPECT_TRUE(tool->entries().empty());
    EXPECT_EQ(tool->proposedCount(), 0u);
    EXPECT_FALSE(HalcyteActions::unwindAssociation->isEnabled());
    EXPECT_FALSE(item(f1)->has(Flag::Associated));
    EXPECT_EQ(tool->lines().count(), 0u);

    // Escape discards: the state ends, nothing reached the project.
    key(Qt::Key_Escape);
    EXPECT_TRUE(machine().chooseStringState->active());
    EXPECT_EQ(highlight->highlighted.back(), NodeAddress(0));
    EXPECT_EQ(storedFixture(f1)->address(), NodeAddress(0));
}

TEST_F(AssociationToolTest, ShiftClickOffTheProposalAcceptsItFirst)
{
    addLinkedFixtures();
    unsigned int const f4 = addFixture(typeP, layer, QPointF(100, 200));
    unsigned int const wrong = addFixture(typeQ, layer, QPointF(200, 200));
    show();
    ASSERT_NO_FATAL_FAILURE(associate(discover(
        {{device(1), keyP}, {device(2), keyP}, {device(3), keyP}, {device(4), keyP}, {device(5), keyP}})));
    click(centreOf(QPointF(100, 100)));

    // A fixture of another type, or one already taken, is refused.
    click(centreOf(QPointF(200, 200)));
    // The next panel is of type P, so the Q fixture does not fit, and F1 already has a panel.
    // Neither click adds an entry or ends the association.
    click(centreOf(QPointF(100, 100)));
    EXPECT_EQ(tool->appendedCount(), 1u);
    EXPECT_FALSE(item(wrong)->has(Flag::Associated));

    click(centreOf(QPointF(100, 200)), Qt::ShiftModifier);
    // The Shift click first takes the proposed F2 and F3 and then F4, so 1 + 3 = 4 entries. They
    // count as a single step of 3 on the unwind stack.
    EXPECT_EQ(tool->appendedCount(), 4u);
    EXPECT_EQ(tool->entries()[3].item, item(f4));
    EXPECT_EQ(lineTypes(), std::vector<FixtureLinkType>(3, FixtureLinkType::Placed));
    EXPECT_EQ(tool->unwindStack(), (std::vector<unsigned int>{1, 3}));

    // Committing leaves the fifth panel without a fixture.
    key(Qt::Key_Enter);
    EXPECT_EQ(titles, QStringList{QStringLiteral("Associate Fixtures")});
    EXPECT_EQ(storedFixture(f4)->address(), device(4));
    // F3 had no outgoing link before; the commit adds the one to F4 to match the order of the
    // string.
    EXPECT_EQ(storedFixture(f3)->nextId(255), f4);
}

TEST_F(AssociationToolTest, ReturnCommitsExistingAndNewFixturesAsOneStep)
{
    addLinkedFixtures();
    show();
    ASSERT_NO_FATAL_FAILURE(associate(
        discover({{device(1), keyP}, {device(2), keyQ}, {device(3), keyQ}, {device(4), keyQ}})));
    click(centreOf(QPointF(100, 100)));
    // F2 is of another type than the second panel: nothing is proposed.
    EXPECT_EQ(tool->proposedCount(), 1u);
    click(QPointF(400, 400));
    ASSERT_EQ(tool->entries().size(), 2u);
    // Position and rotation are copied here because the commit empties the entries.
    QPointF const placed = tool->entries()[1].item->pos();
    double const rotation = tool->entries()[1].item->rotation();
    std::size_t const before = snapshot().size();

    key(Qt::Key_Return);
    EXPECT_EQ(titles, QStringList{QStringLiteral("Associate Fixtures")});
    EXPECT_EQ(undo.count(), 1);
    EXPECT_TRUE(machine().chooseStringState->active());
    // Grows by one only: F1 already exists and just receives its address, while the second entry
    // becomes a new fixture.
    EXPECT_EQ(snapshot().size(), before + 1);
    EXPECT_EQ(storedFixture(f1)->address(), device(1));
    unsigned int const made = fixtureAt(device(2));
    ASSERT_NE(made, none);
    EXPECT_EQ(storedFixture(made)->position(), placed - QPointF(0.5, 0.5));
    EXPECT_EQ(storedFixture(made)->rotation(), rotation);
    // The earlier link from F1 to F2 is replaced, since the new fixture now follows F1 in the
    // string.
    EXPECT_EQ(storedFixture(f1)->nextId(255), made);
    // The tool's own item went; the canvas shows the stored fixture.
    EXPECT_NE(item(made), nullptr);
    EXPECT_TRUE(tool->entries().empty());

    // A single undo takes back both the address given to F1 and the new fixture.
    undo.undo();
    EXPECT_EQ(storedFixture(f1)->address(), NodeAddress(0));
    EXPECT_EQ(snapshot().size(), before);
}

TEST_F(AssociationToolTest, MissingTypesAreNamedAndTheToolStaysIdle)
{
    show();
    // Leaves out type Q, which two panels of the string use.
    library = {keyP};
    PanelString const string = discover({{device(1), keyP}, {device(2), keyQ}, {device(3), keyQ}});
    // The state is entered by hand because associate() requires setPanelString() to succeed, and
    // here it must return false.
    post({EnterAddOnlineFixtureModeEventType});
    QSignalSpy progress(tool, &Tool::progress);
    answerBox();
    EXPECT_FALSE(tool->setPanelString(string));
    settle();
    EXPECT_EQ(boxTitles, QStringList{QStringLiteral("Error")});
    ASSERT_EQ(boxTexts.size(), 1);
    EXPECT_TRUE(boxTexts.front().startsWith(
        QStringLiteral("The following panel types are missing from the Fixture Library: ")));
    // Names are separated by a comma and a space, so finding none shows that type Q is listed once
    // although two panels have it.
    EXPECT_EQ(boxTexts.front().count(QStringLiteral(", ")), 0) << "one name for the two panels";
    EXPECT_TRUE(machine().chooseStringState->active());
    EXPECT_TRUE(tool->panels().empty());
    EXPECT_TRUE(progress.isEmpty());
}

TEST_F(AssociationToolTest, WithoutCapacityTheFixtureIsRefusedWithABox)
{
    show();
    edit([&] {
        // Counting from 1 adds one fixture fewer than the capacity and leaves a single free place.
        // The first click uses it, yet that fixture is not stored before the commit, so the
        // refusal of the second shows that uncommitted new fixtures count against the capacity
        // too.
        for (unsigned int i = 1; i < FixtureUsageTracker::fixtureCapacity; ++i)
            tracker()->addFixture(Fixture(typeP));
    });
    ASSERT_NO_FATAL_FAILURE(associate(discover({{device(1), keyP}, {device(2), keyP}})));
    click(QPointF(100, 300));
    ASSERT_EQ(tool->appendedCount(), 1u);
    // Taken after the first click, so that item is included and only the refused one could change
    // the number.
    int const itemsBefore = scene->items().size();
    answerBox();
    click(QPointF(200, 300));
    EXPECT_EQ(boxTitles, QStringList{QStringLiteral("Association Tool")});
    ASSERT_EQ(boxTexts.size(), 1);
    EXPECT_TRUE(boxTexts.front().startsWith(QStringLiteral("There is insufficient capacity to add")));
    EXPECT_EQ(tool->appendedCount(), 1u);
    EXPECT_EQ(scene->items().size(), itemsBefore) << "the refused new item is gone";
}

TEST_F(AssociationToolTest, AStringWithoutSupportedPanelsStillEntersTheState)
{
    show();
    // With this flag set the panel still belongs to the string but is not counted as supported.
    PanelString const string = discover({{device(1), keyP}}, 0x04);
    ASSERT_EQ(string.supportedCount(), 0u);
    QSignalSpy progress(tool, &Tool::progress);
    // The tool accepts the string and the state is entered, but there is nothing to pair: commit
    // and discard stay disabled and no progress is sent.
    ASSERT_NO_FATAL_FAILURE(associate(string));
    EXPECT_FALSE(HalcyteActions::commitAssociation->isEnabled());
    EXPECT_FALSE(HalcyteActions::discardAssociation->isEnabled());
    EXPECT_TRUE(progress.isEmpty());
    EXPECT_FALSE(tool->nextFixtureTemplateKey(0).has_value());
    // A click finds nothing to take.
    click(QPointF(100, 300));
    EXPECT_TRUE(tool->entries().empty());
}

TEST_F(AssociationToolTest, ASubFixtureStringStartsAtTheRootNodePort)
{
    // The root node is placed with its address already set. The sub panels use the same device(7)
    // in their upper bits, which ties the string to this fixture.
    unsigned int const root = addFixture(typeRoot, layer, QPointF(100, 100), device(7));
    show();
    // Sub-display ids 65 and 66 sit on the second of the four ports.
    ASSERT_NO_FATAL_FAILURE(associate(discover({{device(7) | 65, subKey}, {device(7) | 66, subKey}})));
    click(QPointF(300, 300));
    ASSERT_EQ(tool->lines().count(), 1u);
    CanvasLines::Line const& line = tool->lines().lines().front();
    // The root node is not an entry of the association, so the line has no source, while target 0
    // is the first entry. The start point is the root node's own output for port index 1, in scene
    // coordinates.
    EXPECT_EQ(line.source, none);
    EXPECT_EQ(line.port, 1);
    EXPECT_EQ(line.target, 0u);
    EXPECT_EQ(line.type, FixtureLinkType::Placed);
    EXPECT_EQ(line.start, item(root)->mapToScene(item(root)->getLinkOutPoint(1)));
}

TEST_F(AssociationToolTest, AnArrayPastTheLastPanelEntersTheRestUnassociated)
{
    show();
    ASSERT_NO_FATAL_FAILURE(associate(discover({{device(1), keyP}, {device(2), keyP}})));
    CanvasLayer* const current = d().layerItem(layer);
    std::list<CanvasFixture*> items;
    // Four items for two panels. At 50 units apart and 40 wide they do not overlap.
    for (int i = 0; i < 4; ++i) {
        auto* made = new CanvasFixture(current);
        made->setFixtureTemplateKey(keyP);
        made->setPos(100 + 50 * i, 300);
        items.push_back(made);
    }
    QSignalSpy templates(tool, &Tool::fixtureTemplateChanged);
    QSignalSpy progress(tool, &Tool::progress);
    // Called directly and not through the painter, so taking the last panel does not trigger a
    // commit and the entries stay there to be examined.
    tool->appendFixtures(items, layer, true);
    EXPECT_EQ(progress.count(), 1) << "once, after the appends";
    EXPECT_EQ(tool->appendedCount(), 4u);
    EXPECT_EQ(tool->proposedCount(), 4u);
    // The panel list grows with the entries: the two items without a panel get entries with a null
    // address, which keeps both lists the same length.
    ASSERT_EQ(tool->panels().size(), 4u);
    EXPECT_EQ(tool->panels()[3].address, NodeAddress(0));
    // The steps add up to 2, the number of real panels, and not to the 4 entries. The unwind below
    // still removes just one entry, the last.
    EXPECT_EQ(tool->unwindStack(), (std::vector<unsigned int>{1, 1}));
    EXPECT_EQ(tool->entries()[3].arrayGroup, 0);

    // Unwinding an unassociated entry drops its panel entry too, and the
    // proposal end stays within the list.
    tool->unwind();
    EXPECT_EQ(tool->entries().size(), 3u);
    EXPECT_EQ(tool->panels().size(), 3u);
    EXPECT_LE(tool->proposedCount(), tool->entries().size());

    // The commit creates the fixture without a panel unassociated, grouped
    // with the others of the drawing.
    tool->commit();
    settle();
    EXPECT_EQ(titles, QStringList{QStringLiteral("Associate Fixtures")});
    EXPECT_NE(fixtureAt(device(2)), none);
    // Three entries were left after the unwind: two with panels and one without. All three are
    // stored.
    EXPECT_EQ(snapshot().size(), 3u);
}

TEST_F(AssociationToolTest, ARefusedItemOfAnArrayIsDeletedAndEndsTheDrawing)
{
    show();
    ASSERT_NO_FATAL_FAILURE(associate(discover({{device(1), keyP}, {device(2), keyQ}})));
    CanvasLayer* const current = d().layerItem(layer);
    std::list<CanvasFixture*> items;
    for (int i = 0; i < 3; ++i) {
        auto* made = new CanvasFixture(current);
        made->setFixtureTemplateKey(keyP);
        made->setPos(100 + 50 * i, 300);
        items.push_back(made);
    }
    // Taken after the three items were made. The first is accepted, the second is refused because
    // the next panel is of type Q, and the third is dropped with it, so two items leave the scene.
    // The panel list is not extended in this case.
    int const itemsBefore = scene->items().size();
    tool->appendFixtures(items, layer, false);
    EXPECT_EQ(tool->appendedCount(), 1u);
    EXPECT_EQ(tool->panels().size(), 2u);
    EXPECT_EQ(scene->items().size(), itemsBefore - 2);
}

TEST_F(AssociationToolTest, TheFactoryMakesTheToolAndPublishesItsActions)
{
    installAssociationToolFactory(engine.factories);
    // This is a second tool beside the one from set-up. Making it points the global actions at its
    // own, and destroying it sets the unwind action back to null.
    std::unique_ptr<AssociationTool> made = engine.factories.associationTool(engine);
    ASSERT_NE(dynamic_cast<Tool*>(made.get()), nullptr);
    auto* const own = static_cast<Tool*>(made.get());
    EXPECT_EQ(HalcyteActions::unwindAssociation, own->unwindAction());
    EXPECT_EQ(HalcyteActions::commitAssociation->text(), QStringLiteral("Commit Association"));
    EXPECT_EQ(HalcyteActions::discardAssociation->statusTip(),
              QStringLiteral("Discard the proposed fixture association"));
    made.reset();
    EXPECT_EQ(HalcyteActions::unwindAssociation, nullptr);
}

// The canvas while associating: the proposal's pending lines and the taken
// fixtures. QV_ASSOCIATION_PICTURE names a PNG file to keep the picture in.
TEST_F(AssociationToolTest, TheCanvasDrawsTheAssociation)
{
    addLinkedFixtures();
    addFixture(typeP, layer, QPointF(100, 200));
    show();
    ASSERT_NO_FATAL_FAILURE(
        associate(discover({{device(1), keyP}, {device(2), keyP}, {device(3), keyP}, {device(4), keyP}})));
    click(centreOf(QPointF(100, 100)));
    hover(centreOf(QPointF(300, 100)));
    // Shift stays down while the picture is grabbed, so it shows F2 acknowledged with the pointer
    // on F3.
    QTest::keyPress(view, Qt::Key_Shift, Qt::ShiftModifier);
    settle();
    QImage const picture = view->grab().toImage();
    QTest::keyRelease(view, Qt::Key_Shift);
    QByteArray const keep = qgetenv("QV_ASSOCIATION_PICTURE");
    if (!keep.isEmpty())
        picture.save(QString::fromLocal8Bit(keep));
    // The pixels are not compared; the test checks that a picture was made and that the lines F1
    // to F2 and F2 to F3 exist.
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(tool->lines().count(), 2u);
}

} // namespace AssociationToolTestCases
