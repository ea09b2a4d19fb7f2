/*
 * Drives the clipboard through its copy and paste actions against a project database and checks
 * what lands on the system clipboard, in the project and on the undo stack. ClipboardTest wires up
 * the global parts that a paste depends on: the command runner, the bounds source, the selection
 * manager and the current layer. A typical test selects objects, triggers copy, then either
 * decodes the clipboard bytes with ClipboardPayload or pastes and compares positions. The paste
 * offset, the cached content and the copied layer ids are state kept between calls, so the order
 * of steps within a test matters.
 */
#include "operations/project_database.h"

#include <widgets/clipboard/clipboard.h>
#include <widgets/clipboard/clipboard_helper.h>
#include <widgets/clipboard/clipboard_payload.h>

#include <appengine/action_manager.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>
#include <standalone_property_widget_list.h>

#include <commands/archive_command.h>
#include <commands/groups/fixture_bounds_source.h>
#include <commands/operations/fixture_z_values.h>
#include <commands/platform_definition_access.h>

#include <halcyte_objects/clipboard/clipboard_mime_types.h>

#include <platform_configurations/w6_platform_definition.h>

#include <appengine/topology/panel_topology.h>

#include <gorvik_widgets/models/abstract_property_model.h>

#include <qt_printers.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace ClipboardTestCases {

namespace {

FixTemplateKey const panelKey(1, 1, 1);
FixTemplateKey const rootKey(1, 2, 1);

// The layers panel's model as far as pastes read it: property 0 is the
// current layer.
class CurrentLayerModel : public AbstractPropertyModel
{
public:
    QVariant value(int propertyId) const override { return propertyId == 0 ? QVariant(layer) : QVariant(); }
    // Stands for no layer until SetUp stores a real id.
    unsigned int layer = 0xFFFFFFFF;
};

// Answers every copy with one rectangle and remembers what was asked.
class FixedBounds : public FixtureBoundsSource
{
public:
    QRectF fixturesBoundingRect(bitvector const& fixtureIds, bool withGroups) const override
    {
        askedIds = fixtureIds;
        askedWithGroups = withGroups;
        return rect;
    }
    // The centre is (50, 25), which the context menu test relies on. The answer does not depend on
    // the fixtures asked about.
    QRectF rect = QRectF(0, 0, 100, 50);
    // Mutable because the overridden query is const and still has to record its arguments.
    mutable bitvector askedIds;
    mutable bool askedWithGroups = false;
};

// Global pointers and callbacks refer to members of this class while a test runs, so whatever
// SetUp installs has to be taken back in TearDown.
class ClipboardTest : public ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ProjectDatabaseTest::SetUp();
        panelType = addTemplate(makeTemplate(panelKey, FixtureClass::Fixture, 5.0));
        rootType = addTemplate(makeTemplate(rootKey, FixtureClass::Fixture, 5.0, 2));
        layer = addLayer();
        m_layerModel.layer = layer;
        HalcyteOperations::setPlatformDefinition(std::make_shared<W6PlatformDefinition>());
        nextFixtureZValue = 0;
        // Takes the place of the application's way of running commands. A command that fails to
        // prepare stays with the caller and never reaches the stack, so m_undo.count() is the
        // number of commands that went through.
        ArchiveCommand::setRunner([this](smart_ptr<ArchiveCommand>& command) {
            if (!command->prepare())
                return false;
            // The stack takes ownership and runs the command's redo at once, hence the release.
            m_undo.push(command.release());
            return true;
        });
        FixtureBoundsSource::install(&m_bounds);
        HalcyteSelectionManager::initialise(m_propertyWidgets, m_topology);
        // Creates the copy and paste actions, so it has to come before the first use of
        // HalcyteActions below.
        Clipboard::initialise();
        Clipboard::setLayerPropertyModel(&m_layerModel);
        // Qt ignores the shortcut of a disabled action, and one test copies by key.
        HalcyteActions::copy->setEnabled(true);
        // The system clipboard outlives a single test; without this, content from the previous one
        // would still be there and could enable paste.
        QGuiApplication::clipboard()->clear();
    }

    void TearDown() override
    {
        // The commands go first, while the project and the managers they may refer to still exist.
        m_undo.clear();
        // The model, the bounds source and the runner's captured this all belong to the test
        // object, which is about to be destroyed, so no global may keep pointing at them.
        Clipboard::setLayerPropertyModel(nullptr);
        Clipboard::onProjectClosed();
        Clipboard::cleanup();
        HalcyteSelectionManager::cleanup();
        FixtureBoundsSource::install(nullptr);
        ArchiveCommand::setRunner({});
        HalcyteOperations::setPlatformDefinition(nullptr);
        ProjectDatabaseTest::TearDown();
    }

    static void selectFixtures(std::initializer_list<unsigned int> ids)
    {
        // Covers the whole range of fixture ids, 0 to 2199.
        bitvector set(2200);
        for (unsigned int id : ids)
            set.set(id);
        HalcyteSelectionManager::get()->selectFixtures(set, SelectionManager::ClearAndSelect);
    }

    static void selectGroup(unsigned int id)
    {
        HalcyteSelectionManager::get()->selectGroup(id, SelectionManager::ClearAndSelect);
    }

    static QStringList formats()
    {
        // The clipboard may have no data object at all, which counts as no formats.
        QMimeData const* mime = QGuiApplication::clipboard()->mimeData();
        return mime ? mime->formats() : QStringList();
    }

    // Expects something on the clipboard, so call it after a copy. A format that is absent gives
    // an empty array.
    static QByteArray clipboardBytes(char const* format)
    {
        return QGuiApplication::clipboard()->mimeData()->data(QLatin1String(format));
    }

    static void putOnClipboard(char const* format, QByteArray const& bytes)
    {
        auto* mime = new QMimeData;
        mime->setData(QLatin1String(format), bytes);
        // The clipboard takes ownership of the data object, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(mime);
    }

    // The fixtures' positions in ascending id.
    static std::vector<QPointF> positions()
    {
        std::vector<QPointF> out;
        for (unsigned int id = 0; id < 2200; ++id) {
            if (auto fixture = stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id))
                out.push_back(fixture->position());
        }
        return out;
    }

    static Archive::ConstObjectPtr<Fixture> lastFixture()
    {
        // The decrement sits in the condition so that the body sees 2199 down to 0 and the
        // unsigned id is never tested after wrapping.
        for (unsigned int id = 2200; id-- > 0;) {
            if (auto fixture = stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id))
                return fixture;
        }
        return Archive::ConstObjectPtr<Fixture>();
    }

    // Pastes without a menu context, so the result is placed by the paste offset.
    static void paste() { HalcyteActions::paste->trigger(); }

    unsigned int panelType = 0;
    unsigned int rootType = 0;
    unsigned int layer = 0;
    QUndoStack m_undo;
    StandalonePropertyWidgetList m_propertyWidgets;
    PanelTopology m_topology;
    CurrentLayerModel m_layerModel;
    FixedBounds m_bounds;
};

// Each step replaces what the one before put on the clipboard, and paste is enabled for fixtures
// and groups but not for ivra data.
TEST_F(ClipboardTest, EachCopyPutsExactlyOneFormatOnTheClipboard)
{
    unsigned int const a = addFixture(panelType, layer);
    unsigned int const group = addGroup({a});
    EXPECT_FALSE(HalcyteActions::paste->isEnabled());

    selectFixtures({a});
    HalcyteActions::copy->trigger();
    EXPECT_EQ(formats(), QStringList{QLatin1String(ClipboardMimeTypes::fixtures)});
    EXPECT_TRUE(HalcyteActions::paste->isEnabled());
    EXPECT_TRUE(Clipboard::hasFixtureData());
    EXPECT_TRUE(Clipboard::copiedLayerIds().test(layer));

    selectGroup(group);
    HalcyteActions::copy->trigger();
    EXPECT_EQ(formats(), QStringList{QLatin1String(ClipboardMimeTypes::groups)});
    EXPECT_TRUE(Clipboard::hasGroupsData());
    EXPECT_FALSE(Clipboard::hasFixtureData());
    EXPECT_TRUE(HalcyteActions::paste->isEnabled());

    Clipboard::setIvraData(QByteArray("colour data"));
    EXPECT_EQ(formats(), QStringList{QLatin1String(ClipboardMimeTypes::ivra)});
    EXPECT_TRUE(Clipboard::hasIvraData());
    EXPECT_EQ(Clipboard::getIvraData(), QByteArray("colour data"));
    EXPECT_FALSE(HalcyteActions::paste->isEnabled());

    // Nothing selected: the clipboard stays, the copied layers go.
    HalcyteSelectionManager::get()->clear(0xFFFFFFFF);
    HalcyteActions::copy->trigger();
    EXPECT_EQ(formats(), QStringList{QLatin1String(ClipboardMimeTypes::ivra)});
    EXPECT_TRUE(Clipboard::copiedLayerIds().none());

    // With the format gone, the getter returns an empty array and not the last value.
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(Clipboard::getIvraData(), QByteArray());
}

// A fixture copied alone loses its group, so the group's placement has to be worked into its own;
// a group copy stores the two separately.
TEST_F(ClipboardTest, AGroupedFixtureIsCopiedWhereItShowsAndTheGroupCopyKeepsItsPlacement)
{
    unsigned int const a = addFixture(panelType, layer, QPointF(10, 0));
    unsigned int const group = addGroup({a});
    edit([&] {
        modFixture(a)->setRotation(100);
        // Offset (100, 0), anchor (0, 0), rotation 90.
        modPreset(0)->positionPreset()->addGroup(group, QPointF(100, 0), QPointF(0, 0), 90);
    });

    selectFixtures({a});
    HalcyteActions::copy->trigger();
    EXPECT_FALSE(m_bounds.askedWithGroups);
    auto const fixtures = ClipboardPayload::readFixtures(clipboardBytes(ClipboardMimeTypes::fixtures),
                                                         ClipboardPayload::thisProcess(), Clipboard::copiedLayerIds());
    ASSERT_EQ(fixtures.status, ClipboardPayload::Status::Read);
    ASSERT_EQ(fixtures.content.fixtures.size(), 1u);
    // Turning (10, 0) by 90 degrees about the anchor gives (0, 10), and the offset moves that to
    // (100, 10).
    EXPECT_EQ(fixtures.content.fixtures[0].position, QPointF(100, 10));
    // 100 + 90 = 190, which is brought back into range as 190 - 360 = -170.
    EXPECT_EQ(fixtures.content.fixtures[0].rotation, -170);
    EXPECT_EQ(fixtures.content.fixtures[0].templateKey, panelKey);
    EXPECT_EQ(fixtures.content.fixtures[0].layerId, layer);
    EXPECT_EQ(fixtures.bounds, QRectF(0, 0, 100, 50));

    selectGroup(group);
    HalcyteActions::copy->trigger();
    EXPECT_TRUE(m_bounds.askedWithGroups);
    EXPECT_TRUE(m_bounds.askedIds.test(a));
    auto const groups = ClipboardPayload::readGroups(clipboardBytes(ClipboardMimeTypes::groups),
                                                     ClipboardPayload::thisProcess(), Clipboard::copiedLayerIds());
    ASSERT_EQ(groups.status, ClipboardPayload::Status::Read);
    ASSERT_EQ(groups.content.fixtures.size(), 1u);
    // The same fixture as before, now with its stored values, because the group record carries the
    // transformation.
    EXPECT_EQ(groups.content.fixtures[0].position, QPointF(10, 0));
    EXPECT_EQ(groups.content.fixtures[0].rotation, 100);
    ASSERT_EQ(groups.content.groups.size(), 1u);
    ClipboardGroup const& record = groups.content.groups[0];
    EXPECT_EQ(record.transformation.offset, QPointF(100, 0));
    EXPECT_EQ(record.transformation.anchor, QPointF(0, 0));
    EXPECT_EQ(record.transformation.rotation, 90);
    EXPECT_EQ(record.fixtureIds.count(), 1u);
    EXPECT_TRUE(record.fixtureIds.test(a));
}

TEST_F(ClipboardTest, OnlyLinksAmongTheCopiedFixturesTravel)
{
    unsigned int const a = addFixture(rootType, layer);
    unsigned int const b = addFixture(panelType, layer);
    unsigned int const c = addFixture(panelType, layer);
    unsigned int const outside = addFixture(panelType, layer);
    // The link on port 1 is made before the one on port 255, so the order expected below cannot
    // come from the order of creation.
    link(a, 1, c);
    link(a, 255, b);
    // This target is not selected, so the link must be left behind although its source is copied.
    link(c, 255, outside);

    selectFixtures({a, b, c});
    HalcyteActions::copy->trigger();
    auto const read = ClipboardPayload::readFixtures(clipboardBytes(ClipboardMimeTypes::fixtures),
                                                     ClipboardPayload::thisProcess(), Clipboard::copiedLayerIds());
    ASSERT_EQ(read.status, ClipboardPayload::Status::Read);
    EXPECT_EQ(read.content.fixtures.size(), 3u);
    // Port 255 first, then the numbered ports.
    EXPECT_EQ(read.content.links, (std::vector<ClipboardLink>{{a, 255, b}, {a, 1, c}}));
}

TEST_F(ClipboardTest, EachPasteLandsOneStepFurther)
{
    struct Case {
        char const* name;
        bool interpolated;
        double step;
    };
    // The step is 10 canvas units, or 10 times the pixel pitch when the canvas is interpolated: 10
    // * 2.5 = 25.
    Case const cases[] = {{"canvas units", false, 10}, {"interpolated pitch 2.5", true, 25}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        edit([&] {
            Archive::ObjectPtr<CanvasProperties> canvas(Archive::getMod(Halcyte::canvasPropertiesTag));
            canvas->interpolated = c.interpolated;
            canvas->pixelPitch = 2.5;
        });
        // The second case starts with the four fixtures the first one left, so counts are taken
        // relative to this.
        std::vector<QPointF> const before = positions();
        unsigned int const a = addFixture(panelType, layer, QPointF(1000, 1000));
        selectFixtures({a});
        HalcyteActions::copy->trigger();
        // A copy already sets the offset to one full step, so that the first paste does not cover
        // the original.
        EXPECT_EQ(Clipboard::pasteOffset(), QPointF(c.step, c.step));
        for (int i = 1; i <= 3; ++i) {
            paste();
            std::vector<QPointF> const now = positions();
            ASSERT_EQ(now.size(), before.size() + 1 + i);
            // For the step of 25 the three pastes land at 1025, 1050 and 1075 on both axes.
            EXPECT_EQ(now.back(), QPointF(1000 + i * c.step, 1000 + i * c.step));
        }
        // The three pastes parsed once.
        EXPECT_TRUE(Clipboard::hasCachedContent());
    }
}

TEST_F(ClipboardTest, AContextMenuPasteIsCentredWhereTheMenuOpened)
{
    unsigned int const a = addFixture(panelType, layer, QPointF(0, 0));
    selectFixtures({a});
    HalcyteActions::copy->trigger();

    // The canvas menu opened at scene position (500, 300); Paste is clicked.
    QTimer::singleShot(0, [] {
        QMenu* const menu = ActionManager::get()->currentMenu;
        ASSERT_NE(menu, nullptr);
        QRect const item = menu->actionGeometry(HalcyteActions::paste);
        ASSERT_FALSE(item.isEmpty());
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, item.center());
        // Never left open, whatever the click did.
        QTimer::singleShot(0, menu, &QMenu::close);
    });
    ActionManager::get()->execContextMenu(ActionContext(QPointF(500, 300), 0, 0), QPoint(20, 20));
    // If the context stayed set after the menu closed, the plain paste below would be centred
    // there again and not step on.
    EXPECT_TRUE(ActionManager::get()->currentContext.isEmpty());
    ASSERT_EQ(positions().size(), 2u);
    // The copied rectangle has its centre at (50, 25). Bringing that to (500, 300) moves the
    // fixture from (0, 0) to (450, 275).
    EXPECT_EQ(positions().back(), QPointF(450, 275));
    // The next paste steps on from there.
    paste();
    EXPECT_EQ(positions().back(), QPointF(460, 285));
    // Dragging the pasted items moves the next paste along.
    Clipboard::translatePasteOffset(QPointF(40, 0));
    paste();
    EXPECT_EQ(positions().back(), QPointF(510, 295));
}

TEST_F(ClipboardTest, TheKeysCopyAndPasteInAWindowThatShowsTheActions)
{
    unsigned int const a = addFixture(panelType, layer, QPointF(30, 40));
    selectFixtures({a});
    QWidget window;
    // A shortcut fires only for an action that belongs to a widget, and only while its window is
    // active, hence the wait below.
    window.addAction(HalcyteActions::copy);
    window.addAction(HalcyteActions::paste);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keySequence(&window, QKeySequence(QKeySequence::Copy));
    EXPECT_TRUE(Clipboard::hasFixtureData());
    QTest::keySequence(&window, QKeySequence(QKeySequence::Paste));
    ASSERT_EQ(positions().size(), 2u);
    // A paste by key steps from (30, 40) by 10, just as a triggered one does.
    EXPECT_EQ(positions().back(), QPointF(40, 50));
}

TEST_F(ClipboardTest, WithoutACurrentLayerAPasteIsRefusedSilently)
{
    unsigned int const a = addFixture(panelType, layer);
    selectFixtures({a});
    HalcyteActions::copy->trigger();
    // Removed after the copy, so the clipboard content is good and the missing layer is the sole
    // obstacle.
    Clipboard::setLayerPropertyModel(nullptr);
    paste();
    EXPECT_EQ(positions().size(), 1u);
    // A refused paste does not use up a step.
    EXPECT_EQ(Clipboard::pasteOffset(), QPointF(10, 10));
    EXPECT_EQ(m_undo.count(), 0);
}

TEST_F(ClipboardTest, AnotherProcessPastesAtItsCoordinatesAnotherVersionNotAtAll)
{
    unsigned int const a = addFixture(panelType, layer);
    selectFixtures({a});
    HalcyteActions::copy->trigger();
    ASSERT_TRUE(Clipboard::copiedLayerIds().any());

    ClipboardFixtures copy;
    copy.fixtures = {{5, panelKey, QPointF(70, 80), 0, layer}};
    ClipboardPayload::Writer other = ClipboardPayload::thisProcess();
    // One different process id is enough to make the payload foreign, although the version and the
    // layer id fit this process.
    other.processId += 1;
    putOnClipboard(ClipboardMimeTypes::fixtures, ClipboardPayload::writeFixtures(other, copy, QRectF()));
    paste();
    // The original is not in this project, so there is nothing to step away from and the first
    // paste lands exactly on the copied position. Later ones step by 10 as usual.
    EXPECT_EQ(positions().back(), QPointF(70, 80));
    // Pasting foreign content also drops the layer ids remembered from the local copy above.
    EXPECT_TRUE(Clipboard::copiedLayerIds().none());
    paste();
    EXPECT_EQ(positions().back(), QPointF(80, 90));

    ClipboardPayload::Writer older = ClipboardPayload::thisProcess();
    // Raising one byte is enough; versions are tested for equality and not for order.
    older.version[1] = char(older.version[1] + 1);
    putOnClipboard(ClipboardMimeTypes::fixtures, ClipboardPayload::writeFixtures(older, copy, QRectF()));
    // The action follows the format on the clipboard, not the payload behind it, so it stays
    // enabled and the refusal comes at the paste itself.
    EXPECT_TRUE(HalcyteActions::paste->isEnabled());
    QPointF const offset = Clipboard::pasteOffset();
    for (int i = 0; i < 2; ++i) {
        paste();
        // The original and the two foreign pastes.
        EXPECT_EQ(positions().size(), 3u);
        EXPECT_FALSE(Clipboard::hasCachedContent());
        EXPECT_EQ(Clipboard::pasteOffset(), offset);
    }
}

TEST_F(ClipboardTest, ADamagedPayloadPastesNothingAndIsNotCached)
{
    ClipboardFixtures copy;
    copy.fixtures = {{5, panelKey, QPointF(70, 80), 0, layer}};
    QByteArray const whole = ClipboardPayload::writeFixtures(ClipboardPayload::thisProcess(), copy, QRectF());
    // An offset that no copy or step would give, so any reset or advance would show.
    Clipboard::setPasteOffset(QPointF(3, 4));
    struct Case {
        char const* name;
        char const* format;
        QByteArray bytes;
    };
    // The first case lacks just the last byte, and the second is an intact payload offered under
    // the wrong format.
    Case const cases[] = {
        {"truncated fixtures", ClipboardMimeTypes::fixtures, whole.left(whole.size() - 1)},
        {"fixtures read as groups", ClipboardMimeTypes::groups, whole},
        {"empty", ClipboardMimeTypes::fixtures, QByteArray()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        putOnClipboard(c.format, c.bytes);
        paste();
        EXPECT_EQ(positions().size(), 0u);
        EXPECT_FALSE(Clipboard::hasCachedContent());
        // Neither the new clipboard content nor the failed paste may touch the offset.
        EXPECT_EQ(Clipboard::pasteOffset(), QPointF(3, 4));
    }
    EXPECT_EQ(m_undo.count(), 0);
}

TEST_F(ClipboardTest, EachGroupPasteMakesNewGroupsOneStepFurther)
{
    unsigned int const a = addFixture(panelType, layer, QPointF(10, 0));
    unsigned int const group = addGroup({a}, QPointF(5, 5));
    selectGroup(group);
    HalcyteActions::copy->trigger();

    paste();
    paste();
    // A group and its fixture are added by one command, so one undo takes back a whole paste.
    EXPECT_EQ(m_undo.count(), 2);
    EXPECT_TRUE(Clipboard::hasCachedContent()) << "the two pastes parsed once";
    std::vector<QPointF> offsets;
    std::vector<unsigned int> members;
    for (unsigned int id = 0; id < 200; ++id) {
        auto const pasted = stored<Group>(Halcyte::GROUP_ARRAY_ID, id);
        // Skips free ids and the copied group itself, leaving just the pasted ones in ascending
        // id.
        if (!pasted || id == group)
            continue;
        offsets.push_back(stored<Preset>(Halcyte::PRESET_ARRAY_ID, 0)->positionPreset()->transformation(id).offset);
        for (quint32 member : pasted->fixtures()) {
            // A pasted group must own a new fixture and not share the original.
            EXPECT_NE(member, a);
            members.push_back(member);
        }
    }
    // The group's offset (5, 5) moves on by 10 with each paste.
    EXPECT_EQ(offsets, (std::vector<QPointF>{QPointF(15, 15), QPointF(25, 25)}));
    EXPECT_EQ(members.size(), 2u);
    // The original plus one new fixture per paste.
    EXPECT_EQ(positions().size(), 3u);
}

TEST_F(ClipboardTest, PasteFollowsTheProjectAndTheClipboard)
{
    unsigned int const a = addFixture(panelType, layer);
    selectFixtures({a});
    HalcyteActions::copy->trigger();
    EXPECT_TRUE(HalcyteActions::paste->isEnabled());
    // Closing the project disables paste and forgets the copied layers but leaves the clipboard
    // alone, which is why reopening can enable it again.
    Clipboard::onProjectClosed();
    EXPECT_FALSE(HalcyteActions::paste->isEnabled());
    EXPECT_TRUE(Clipboard::copiedLayerIds().none());
    Clipboard::onProjectOpened();
    EXPECT_TRUE(HalcyteActions::paste->isEnabled());
    // The copied layer is forgotten: the paste still goes to the current layer.
    paste();
    EXPECT_EQ(positions().size(), 2u);
    // The id comes from the current-layer model here, since no copied layer is remembered any
    // more.
    EXPECT_EQ(lastFixture()->layerId(), layer);

    QGuiApplication::clipboard()->setText(QStringLiteral("text"));
    EXPECT_FALSE(HalcyteActions::paste->isEnabled());
    EXPECT_FALSE(Clipboard::hasCachedContent());
    // Opening a project looks at the clipboard again and does not simply enable paste; plain text
    // keeps it disabled.
    Clipboard::onProjectOpened();
    EXPECT_FALSE(HalcyteActions::paste->isEnabled());
}

TEST_F(ClipboardTest, RemovedLayersAreForgotten)
{
    unsigned int const other = addLayer();
    unsigned int const a = addFixture(panelType, layer);
    unsigned int const b = addFixture(panelType, other);
    selectFixtures({a, b});
    HalcyteActions::copy->trigger();
    bitvector removed(999);
    removed.set(other);
    // Changes the remembered set and not the clipboard. The payload still names the removed layer,
    // and the reader drops that id because the set passed to it no longer has it.
    Clipboard::cleanLayerIds(removed);
    auto const read = ClipboardPayload::readFixtures(clipboardBytes(ClipboardMimeTypes::fixtures),
                                                     ClipboardPayload::thisProcess(), Clipboard::copiedLayerIds());
    ASSERT_EQ(read.content.fixtures.size(), 2u);
    EXPECT_EQ(read.content.fixtures[0].layerId, layer);
    EXPECT_EQ(read.content.fixtures[1].layerId, 0xFFFFFFFFu);
}

TEST_F(ClipboardTest, TheActionsCarryTheirTextsAndKeys)
{
    EXPECT_EQ(HalcyteActions::copy->text(), QStringLiteral("Copy"));
    EXPECT_EQ(HalcyteActions::paste->toolTip(), QStringLiteral("Paste"));
    EXPECT_EQ(HalcyteActions::copy->shortcut(), QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(HalcyteActions::paste->shortcut(), QKeySequence(QKeySequence::Paste));
    EXPECT_FALSE(HalcyteActions::copy->icon().isNull());
    EXPECT_FALSE(HalcyteActions::paste->icon().isNull());
    // Cleanup also resets the global action pointers, so nothing may use them until the next
    // initialise.
    Clipboard::cleanup();
    EXPECT_EQ(HalcyteActions::copy, nullptr);
    EXPECT_EQ(HalcyteActions::paste, nullptr);
    // Brings the actions back so that TearDown finds the clipboard in the state it expects.
    Clipboard::initialise();
}

} // namespace
} // namespace ClipboardTestCases
