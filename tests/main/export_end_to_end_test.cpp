/*
 * Builds a small project in an offline application the way a user would, exports it twice through
 * the menus and checks both files against the data they came from. Fixtures are placed and grouped
 * first, so that the picture and the table both have a group to show. The picture is compared with
 * the export dialog's own rendering, the table with objects read from the current database. One
 * map of fixtures, keyed by object ID, links placing, grouping and the table rows.
 */
#include "export_through_menus.h"
#include "offline_app.h"
#include "sized_pack_library.h"
#include "test_management_app.h"

#include <main/remote_management_app.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/parts/add_fixture_proxy_model.h>
#include <appengine/processor_ui_core.h>
#include <commands/groups/create_group_command.h>
#include <widgets/blank_slate/blank_slate_widget.h>
#include <widgets/blank_slate/create_project_widget.h>
#include <widgets/canvas/scene/halcyte_fixture_painter.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>
#include <widgets/fixture_placement/add_fixture_widget.h>
#include <widgets/fixture_placement/fixture_types_widget_delegate.h>
#include <widgets/main_window/main_window.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <fixture_library/models/fixture_library_model.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_widgets/input/search_field.h>


#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace ExportEndToEndTestCases {

// The three parts come back as table columns further down: 0x0101 as "Manufacturer ID", 7 as
// "Family ID" (0x07) and 1 as "Product ID" (0x01). Changing the key means changing those expected
// strings.
FixTemplateKey const panelKey(0x0101, 7, 1);

TEST(ExportEndToEndTest, CanvasImageAndDeviceLayoutThroughTheMenus)
{
    TemporaryHome home;
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    OfflineApp offline(QSize(1200, 800));
    RemoteManagementApp* const app = offline.app;
    MainWindow* const window = offline.window;
    ASSERT_NE(window, nullptr);
    SizedPackLibrary* const library = installSizedPackLibrary(
        *app, std::make_shared<SizedPack>(QUuid(0x5ca1ab1e, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12), QStringLiteral("Show Pack"),
                                          std::set<FixTemplateKey>{panelKey}, 60, 30));

    // A new project with three fixtures, two of them grouped.
    ASSERT_TRUE(offline.createProject(files.path(), QStringLiteral("Gala")));
    auto* const view = window->findChild<HalcyteCanvasView*>();
    ASSERT_NE(view, nullptr);
    QEvent enterView(QEvent::Enter);
    QCoreApplication::sendEvent(view, &enterView);
    HalcyteActions::addFixtureFromLibrary->trigger();
    QCoreApplication::processEvents();
    auto* const libraryPanel = window->findChild<AddFixtureWidget*>();
    ASSERT_NE(libraryPanel, nullptr);
    FixtureTypesWidgetDelegate* const tree = libraryPanel->tree();
    QTreeView* const treeView = tree->treeView();
    treeView->expandAll();
    // The click below needs an index of the proxy model, so the library's own index is mapped
    // first. It is invalid if the proxy does not contain the type, which ends the test before a
    // click at an empty rectangle.
    QModelIndex const type =
        app->engine().processorUiCore->addFixtureProxyModel->mapFromSource(library->model()->indexForKey(panelKey, 0));
    ASSERT_TRUE(type.isValid());
    // An expanded row may still lie outside the viewport; scrolling first makes visualRect give a
    // point that can be clicked.
    treeView->scrollTo(type);
    QTest::mouseClick(treeView->viewport(), Qt::LeftButton, Qt::NoModifier, treeView->visualRect(type).center());
    for (QPointF const& p : {QPointF(200, 200), QPointF(300, 200), QPointF(400, 300)})
        clickCanvas(*view, p);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QCoreApplication::processEvents();

    // Sorted by object ID whatever order the iterator gives; the group takes the first two
    // entries.
    std::map<unsigned int, Archive::ConstObjectPtr<Fixture>> fixtures;
    Archive::TypedObjectIterator<Fixture> it(Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
    while (it.next())
        fixtures[it->getObjectId()] =
            Archive::ConstObjectPtr<Fixture>(Archive::get(Halcyte::FIXTURE_ARRAY_ID, it->getObjectId(),
                                                          Archive::CurrentDatabase));
    ASSERT_EQ(fixtures.size(), 3u);
    // One bit per object ID: for IDs 1, 2 and 3, bits 1 and 2 are set and 3 stays ungrouped, which
    // gives the table a row with an empty group cell.
    bitvector members(2200);
    members.set(fixtures.begin()->first);
    members.set(std::next(fixtures.begin())->first);
    ASSERT_TRUE(app->executeCommand(std::make_unique<CreateGroupCommand>(members)));
    QCoreApplication::processEvents();

    // Tools > Export Canvas Image: outlines, groups with names, topology.
    QString const imagePath = files.filePath(QStringLiteral("canvas.png"));
    QImage expected;
    EXPECT_EQ(ExportThroughMenus::exportCanvasImage(*window, imagePath, expected),
              QStringLiteral("The canvas image was exported successfully"));
    // Zero also rules out an unreadable file or one of another size, since those give -1.
    EXPECT_EQ(ExportThroughMenus::pngMismatches(imagePath, expected), 0);

    // Tools > Export Device Layout: every column, exported, then Close.
    QString const layoutPath = files.filePath(QStringLiteral("layout.csv"));
    EXPECT_EQ(ExportThroughMenus::exportDeviceLayout(*window, layoutPath),
              QStringLiteral("The layout was exported successfully"));
    std::vector<QStringList> const rows = ExportThroughMenus::layoutRows(layoutPath);
    ASSERT_EQ(rows.size(), 4u);
    QStringList const header = rows[0];
    // Looks the column up by its heading, so column order does not matter. An unknown heading
    // gives index -1, for which value() returns an empty string and not an out-of-range access.
    auto const cell = [&header](QStringList const& row, char const* name) {
        return row.value(header.indexOf(QLatin1String(name)));
    };
    // Row 0 is the header. Rows are taken in step with the map, so the file has to list fixtures
    // by ascending ID.
    std::size_t r = 1;
    for (auto const& [id, fixture] : fixtures) {
        QStringList const& row = rows[r++];
        // Read again because the map was filled before the group command ran; the group ID has to
        // be the current one.
        Archive::ConstObjectPtr<Fixture> const now(Archive::get(Halcyte::FIXTURE_ARRAY_ID, id, Archive::CurrentDatabase));
        Archive::ConstObjectPtr<FixtureTemplate> const type(
            Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, now->templateId(), Archive::CurrentDatabase));
        Archive::ConstObjectPtr<Layer> const layer(
            Archive::get(Halcyte::LAYER_ARRAY_ID, now->layerId(), Archive::CurrentDatabase));
        EXPECT_EQ(cell(row, "Fixture ID"), QString::number(id));
        EXPECT_EQ(cell(row, "Type Name"), type->name());
        EXPECT_EQ(cell(row, "Product ID"), QStringLiteral("0x01"));
        EXPECT_EQ(cell(row, "Family ID"), QStringLiteral("0x07"));
        EXPECT_EQ(cell(row, "Manufacturer ID"), QStringLiteral("0x0101"));
        EXPECT_EQ(cell(row, "Layer"), layer->name());
        EXPECT_EQ(cell(row, "Group"), members.test(id) ? Halcyte::groupName(now->groupId()) : QString());
        EXPECT_EQ(cell(row, "MAC Address"), QString::fromStdString(formatNodeAddress(now->address())));
        EXPECT_EQ(cell(row, "Rotation"), QStringLiteral("0"));
    }
    // The first two clicks were at (200, 200) and (300, 200): different x, same y. This counts on
    // the two lowest IDs belonging to those clicks.
    EXPECT_NE(cell(rows[1], "X Position"), cell(rows[2], "X Position"));
    EXPECT_EQ(cell(rows[1], "Y Position"), cell(rows[2], "Y Position"));

    app->closeProject(false);
    ManagementApp::destroy();
}

} // namespace ExportEndToEndTestCases
