/*
 * Checks the layer list that a layer property model offers: its order and current mark, drag and
 * drop, renaming, visibility, adding and removing, and the sort order of rows whose layers cannot
 * be read. Most tests store layers first, then make the model and open the project on it. From
 * then on a watch on the layer array forwards every stored change, so the rows follow edits and
 * undo at once. New layers announced by commands travel as events to the application object, where
 * a filter passes them to the model. Edits are counted as steps on the undo stack.
 */
#include "project_model_database.h"

#include <models/project/layer_delegate.h>
#include <models/project/layer_model.h>
#include <models/project/layer_property_model.h>
#include <models/project/layer_proxy_model.h>
#include <models/project/layer_sort_model.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_state.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>
#include <appengine/undo_stack.h>
#include <commands/object_created_event.h>

#include <halcyte_objects/canvas/layer.h>

#include <gorvik_widgets/actions/popover_widget_action.h>
#include <gorvik_widgets/models/archive_object_model.h>

#include <archive/typed_object_iterator.h>

#include <fake_user_prompts.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QDataStream>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace LayerListModelsTestCases {

// Forwards the layer creations that commands announce to the application
// object, as the platform configuration does.
class CreatedLayerForwarder : public QObject
{
public:
    explicit CreatedLayerForwarder(LayerPropertyModel& model)
        : m_model(model)
    {
        qApp->installEventFilter(this);
    }
    ~CreatedLayerForwarder() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter on the application object sees the events of all objects in its thread. Only
        // those sent to the application itself are announcements.
        if (watched == qApp)
            if (auto* const created = dynamic_cast<ObjectCreatedEvent*>(event))
                m_model.objectCreatedEvent(created);
        // Returning false lets the event go on to its receiver; true would swallow it for the
        // whole application.
        return false;
    }

private:
    // Held by reference, so the forwarder has to go before the model.
    LayerPropertyModel& m_model;
};

class LayerListModelsTest : public ProjectModelDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProjectModelDatabaseTest::SetUp());
        panelType = addTemplate(makeTemplate(FixTemplateKey{0x0101, 1, 1}));
        watchArray(Halcyte::LAYER_ARRAY_ID,
                   [this](Archive::ArrayChangeSignal const& signal) {
                       // The watch is set up before there is a model, and tests store or remove
                       // layers while there is none.
                       if (model)
                           model->onLayerArrayChange(signal);
                   });
        // The global action points to a member of this test object, so TearDown sets it back to
        // null before the member is gone.
        HalcyteActions::manageLayers = &m_manageLayers;
    }

    void TearDown() override
    {
        // The forwarder refers to the model and is therefore released first.
        forwarder.reset();
        model.reset();
        HalcyteActions::manageLayers = nullptr;
        ProjectModelDatabaseTest::TearDown();
    }

    // Makes the model but does not open the project; the caller does that once its layers are
    // stored. To call it twice in one test, reset the forwarder and then the model beforehand: the
    // assignment would otherwise destroy a model that the old forwarder still refers to.
    void makeModel(StateMachine* machine = nullptr)
    {
        model = machine ? std::make_unique<LayerPropertyModel>(*machine, nullptr)
                        : std::make_unique<LayerPropertyModel>();
        forwarder = std::make_unique<CreatedLayerForwarder>(*model);
    }

    // The layer is stored past the undo stack, so it never shows up in the step counts. Ids start
    // at zero in a fresh database and follow the order of the calls, whatever the z value.
    unsigned int addNamedLayer(QString const& name, qint32 zValue)
    {
        unsigned int const id = addLayer();
        edit([&] {
            Archive::ObjectPtr<Layer> layer(Archive::getMod(Halcyte::LAYER_ARRAY_ID, id, Archive::CurrentDatabase));
            layer->setName(name);
            layer->setZValue(zValue);
        });
        return id;
    }

    // Collects one role of column 0 from top to bottom, as std::string so that a failed comparison
    // prints readable names.
    static std::vector<std::string> rows(QAbstractItemModel const& list, int role = Qt::DisplayRole)
    {
        std::vector<std::string> out;
        for (int row = 0; row < list.rowCount(); ++row)
            out.push_back(list.index(row, 0).data(role).toString().toStdString());
        return out;
    }

    // The caller owns the result. A type other than the default makes a payload that the list has
    // to refuse.
    static QMimeData* payload(QByteArray const& bytes, QString const& type = LayerProxyModel::mimeType())
    {
        auto* const data = new QMimeData;
        data->setData(type, bytes);
        return data;
    }

    // The id is written as decimal text through a QDataStream, the same form that the list
    // produces when a row is dragged.
    static QByteArray idPayload(unsigned int id)
    {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << QString::number(id);
        return bytes;
    }

    static qint32 zOf(unsigned int id) { return stored<Layer>(Halcyte::LAYER_ARRAY_ID, id)->zValue(); }

    // Needs makeModel first, and the reference lasts no longer than that model.
    LayerProxyModel& list() { return *model->layerList(); }

    PopoverWidgetAction m_manageLayers{nullptr};
    std::unique_ptr<LayerPropertyModel> model;
    std::unique_ptr<CreatedLayerForwarder> forwarder;
    unsigned int panelType = 0;
};

TEST_F(LayerListModelsTest, ListsHighestIndexFirstAndMarksTheCurrentLayer)
{
    unsigned int const bottom = addNamedLayer(QStringLiteral("Bottom"), 0);
    unsigned int const top = addNamedLayer(QStringLiteral("Top"), 2);
    addNamedLayer(QStringLiteral("Middle"), 1);
    makeModel();
    // The tester is attached before the project opens, so it also checks the signals sent while
    // the list fills, and it aborts on the first inconsistency.
    QAbstractItemModelTester tester(&list(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    model->onProjectOpened();

    EXPECT_EQ(rows(list()), (std::vector<std::string>{"Top", "Middle", "Bottom (Current)"}));
    // The edit role leaves out the current mark; otherwise it would end up in the name when a
    // layer is renamed.
    EXPECT_EQ(rows(list(), Qt::EditRole), (std::vector<std::string>{"Top", "Middle", "Bottom"}));
    EXPECT_EQ(list().index(0, 0).data(ArchiveObjectModel::ObjectIdRole).toUInt(), top);
    EXPECT_EQ(list().index(2, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // 0x1E combines the Qt flags for editable, draggable, droppable and checkable. The root below
    // accepts drops only, which is what allows a drop between rows or below the last one.
    EXPECT_EQ(int(list().flags(list().index(0, 0)) & 0x1E), 0x1E);
    EXPECT_EQ(int(list().flags(QModelIndex()) & 0x1E), int(Qt::ItemIsDropEnabled));
    EXPECT_EQ(m_manageLayers.text(), QStringLiteral("Bottom"));

    QSignalSpy changes(&list(), &QAbstractItemModel::dataChanged);
    list().setCurrentLayerId(bottom);
    EXPECT_EQ(changes.count(), 0) << "the same current layer repaints nothing";
    // Property 0 is the current layer. The mark leaves one row and enters another, yet the list
    // reports both with a single change.
    model->setValue(0, top);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(rows(list()), (std::vector<std::string>{"Top (Current)", "Middle", "Bottom"}));
}

TEST_F(LayerListModelsTest, PayloadIsTheIdAsOneBigEndianString)
{
    addNamedLayer(QStringLiteral("A"), 0);
    unsigned int const twelve = addNamedLayer(QStringLiteral("B"), 1);
    // The expected bytes further down spell the text "1", so the test depends on this id. The
    // layer is in row 0 because its z value is the higher one.
    ASSERT_EQ(twelve, 1u);
    makeModel();
    model->onProjectOpened();
    // mimeData hands over a new object, so the test has to delete it.
    std::unique_ptr<QMimeData> data(list().mimeData({list().index(0, 0)}));
    ASSERT_TRUE(data);
    EXPECT_EQ(list().mimeTypes(), QStringList{QStringLiteral("application/layer_mime_data.list")});
    // A 32-bit byte count, then UTF-16 big-endian code units of "1".
    EXPECT_EQ(data->data(QStringLiteral("application/layer_mime_data.list")), QByteArray("\x00\x00\x00\x02\x00\x31", 6));
    EXPECT_EQ(list().mimeData({}), nullptr);
    // 3 is copy and move together.
    EXPECT_EQ(int(list().supportedDropActions()), 3);
}

TEST_F(LayerListModelsTest, DropsReorderLayersEachAsOneStep)
{
    struct Case {
        char const* name;
        bool dragTop;
        // As in Qt, row -1 with a valid parent means onto that item, and row -1 without a parent
        // means below the last row.
        int row;
        bool ontoItem;
        int parentRow;
        std::vector<std::string> order;
    };
    // Rows start as C, B, A; A (or C, the top row) is dragged.
    std::vector<Case> const cases = {
        {"onto the top row exchanges", false, -1, true, 0, {"A", "B", "C (Current)"}},
        {"between rows goes above the lower one", false, 1, false, -1, {"C (Current)", "A", "B"}},
        {"below the last row goes to the end", true, -1, false, -1, {"B", "A", "C (Current)"}},
    };
    // Dropping A onto C in row 0 swaps the two and gives A, B, C. Dropping A at row 1 puts it
    // above B and gives C, A, B. Dropping C below the end gives B, A, C.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        edit([] {
            Archive::TypedObjectIterator<Layer> layers(
                Archive::getIterator(Halcyte::LAYER_ARRAY_ID, Archive::CurrentDatabase));
            // The ids are collected first, so that no layer is removed from the array while the
            // iterator walks over it.
            std::vector<unsigned int> ids;
            while (layers.next())
                ids.push_back(layers->getObjectId());
            for (unsigned int id : ids)
                Archive::removeObject(Halcyte::LAYER_ARRAY_ID, stored<Layer>(Halcyte::LAYER_ARRAY_ID, id),
                                      Archive::CurrentDatabase);
        });
        unsigned int const a = addNamedLayer(QStringLiteral("A"), 0);
        addNamedLayer(QStringLiteral("B"), 100);
        unsigned int const cId = addNamedLayer(QStringLiteral("C"), 200);
        makeModel();
        QAbstractItemModelTester tester(&list(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        model->onProjectOpened();
        // Opening the project makes the layer with the lowest id current, which is A. Making C
        // current shows that the mark follows the layer and not the row.
        model->setValue(0, cId);
        // From here on the stack counts the steps of the drop alone.
        m_stack.clear();
        std::unique_ptr<QMimeData> data(payload(idPayload(c.dragTop ? cId : a)));
        QModelIndex const parent = c.ontoItem ? list().index(c.parentRow, 0) : QModelIndex();
        EXPECT_TRUE(list().dropMimeData(data.get(), Qt::MoveAction, c.row, 0, parent));
        EXPECT_EQ(rows(list()), c.order);
        ASSERT_EQ(m_stack.count(), 1);
        EXPECT_EQ(m_stack.text(0), QStringLiteral("Change Layer Order"));
        m_stack.undo();
        EXPECT_EQ(rows(list()), (std::vector<std::string>{"C (Current)", "B", "A"}));
        // The next round makes a new model, so both are released here in the order that the
        // reference between them needs.
        forwarder.reset();
        model.reset();
    }
}

TEST_F(LayerListModelsTest, RefusesDropsOfAnotherKindAndEmptyPayloads)
{
    unsigned int const a = addNamedLayer(QStringLiteral("A"), 0);
    addNamedLayer(QStringLiteral("B"), 1);
    makeModel();
    model->onProjectOpened();
    std::unique_ptr<QMimeData> good(payload(idPayload(a)));
    std::unique_ptr<QMimeData> other(payload(idPayload(a), QStringLiteral("text/plain")));
    std::unique_ptr<QMimeData> empty(payload(QByteArray()));
    EXPECT_FALSE(list().canDropMimeData(good.get(), Qt::MoveAction, -1, 1, QModelIndex())) << "column 1";
    EXPECT_FALSE(list().dropMimeData(good.get(), Qt::MoveAction, -1, 1, QModelIndex()));
    EXPECT_FALSE(list().dropMimeData(other.get(), Qt::MoveAction, -1, 0, QModelIndex())) << "another type";
    EXPECT_FALSE(list().dropMimeData(empty.get(), Qt::MoveAction, -1, 0, QModelIndex())) << "no layer id";
    // An ignored drop counts as handled but changes nothing, so it returns true and the stack
    // stays empty.
    EXPECT_TRUE(list().dropMimeData(good.get(), Qt::IgnoreAction, -1, 0, QModelIndex()));
    EXPECT_EQ(m_stack.count(), 0);
    // Closing the project empties the list. The same payload that names an existing layer is then
    // refused.
    model->onProjectClosed();
    EXPECT_FALSE(list().dropMimeData(good.get(), Qt::MoveAction, -1, 0, QModelIndex())) << "an empty list";
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(LayerListModelsTest, CheckBoxAndRenameAreEachOneStep)
{
    unsigned int const a = addNamedLayer(QStringLiteral("A"), 0);
    makeModel();
    QAbstractItemModelTester tester(&list(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    model->onProjectOpened();
    // A plain index stays usable across the edits below because the single row never moves.
    QModelIndex const row = list().index(0, 0);

    EXPECT_TRUE(list().setData(row, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(stored<Layer>(Halcyte::LAYER_ARRAY_ID, a)->isVisible());
    EXPECT_EQ(list().index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(list().setData(row, Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(stored<Layer>(Halcyte::LAYER_ARRAY_ID, a)->isVisible());
    ASSERT_EQ(m_stack.count(), 2);
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Set Layer Visibility"));

    // The empty name makes no step, so the rename after it is the third one, following the two
    // visibility changes.
    EXPECT_FALSE(list().setData(row, QString(), Qt::EditRole)) << "no empty name";
    EXPECT_TRUE(list().setData(row, QStringLiteral("Renamed"), Qt::EditRole));
    ASSERT_EQ(m_stack.count(), 3);
    EXPECT_EQ(m_stack.text(2), QStringLiteral("Rename Layer"));
    EXPECT_EQ(rows(list()), (std::vector<std::string>{"Renamed (Current)"}));
    EXPECT_EQ(m_manageLayers.text(), QStringLiteral("Renamed"));

    // A refused command is no success.
    ArchiveCommand::setRunner([](smart_ptr<ArchiveCommand>&) { return false; });
    // Nothing is stored now, and setData has to pass the runner's refusal on to the view. The tool
    // tip further down keeps the old name for the same reason.
    EXPECT_FALSE(list().setData(row, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(list().setData(row, QStringLiteral("Refused"), Qt::EditRole));
    EXPECT_EQ(m_stack.count(), 3);
    EXPECT_EQ(m_manageLayers.toolTip(), QStringLiteral("Renamed"));
    EXPECT_FALSE(list().setData(row, 3, Qt::UserRole));

    LayerDelegate delegate;
    QWidget parent;
    // The editor has two owners, the parent widget and this pointer. The pointer is declared later
    // and so deletes it first, and a deleted child leaves its parent's list, so it is not deleted
    // twice.
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), row));
    EXPECT_NE(dynamic_cast<QLineEdit*>(editor.get()), nullptr);
    EXPECT_EQ(editor->parent(), &parent);
}

// A layer that cannot be read must not answer "less" both ways: the ids
// order such rows instead, so that the sort stays consistent.
TEST_F(LayerListModelsTest, UnreadableLayersOrderByTheirIds)
{
    // This source model stands alone. The watch forwards to the property model only, and there is
    // none here, so the source keeps its rows after their layers are removed.
    LayerModel source;
    addNamedLayer(QStringLiteral("A"), 5);
    addNamedLayer(QStringLiteral("B"), 5);
    source.onProjectOpened();
    // Both rows then lose their layers, as a model not yet told of a removal.
    edit([] {
        for (unsigned int id : {0u, 1u})
            Archive::removeObject(Halcyte::LAYER_ARRAY_ID, stored<Layer>(Halcyte::LAYER_ARRAY_ID, id),
                                  Archive::CurrentDatabase);
    });
    // lessThan is protected in QSortFilterProxyModel; the using declaration makes it callable from
    // the test.
    class OpenSort : public LayerSortModel
    {
    public:
        using LayerSortModel::lessThan;
    };
    OpenSort sort;
    sort.setSourceModel(&source);
    QModelIndex const zero = source.index(0, 0);
    QModelIndex const one = source.index(1, 0);
    // The z value of 5 can no longer be read from either layer, so id 0 comes before id 1. A row
    // is never less than itself, which sorting relies on.
    EXPECT_TRUE(sort.lessThan(zero, one));
    EXPECT_FALSE(sort.lessThan(one, zero));
    EXPECT_FALSE(sort.lessThan(zero, zero));
}

// Invalid rows come first, then unreadable layers, then the layers by z:
// one answer per pair, never "less" both ways.
TEST_F(LayerListModelsTest, InvalidRowsAndUnreadableLayersSortBelowTheReadableOnes)
{
    LayerModel source;
    addNamedLayer(QStringLiteral("High"), 9);
    addNamedLayer(QStringLiteral("Low"), 1);
    // The z value 5 lies between the other two. Once the layer is removed it no longer counts, and
    // the row ranks below Low with its z value of 1.
    unsigned int const gone = addNamedLayer(QStringLiteral("Gone"), 5);
    source.onProjectOpened();
    edit([gone] {
        Archive::removeObject(Halcyte::LAYER_ARRAY_ID, stored<Layer>(Halcyte::LAYER_ARRAY_ID, gone),
                              Archive::CurrentDatabase);
    });
    class OpenSort : public LayerSortModel
    {
    public:
        using LayerSortModel::lessThan;
    };
    OpenSort sort;
    sort.setSourceModel(&source);
    // Lowest first.
    std::vector<QModelIndex> const ordered{QModelIndex(), source.index(2, 0), source.index(1, 0),
                                           source.index(0, 0)};
    // Goes through all 16 pairs, each row against itself included. Less must hold exactly when the
    // first stands earlier in the list, which rules out an answer that is true both ways.
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        for (std::size_t j = 0; j < ordered.size(); ++j) {
            SCOPED_TRACE(testing::Message() << i << " vs " << j);
            EXPECT_EQ(sort.lessThan(ordered[i], ordered[j]), i < j);
        }
    }
}

TEST_F(LayerListModelsTest, RemoveActionNeedsTwoLayersAndAddingMakesTheNewLayerCurrent)
{
    unsigned int const only = addNamedLayer(QStringLiteral("Only"), 0);
    makeModel();
    model->onProjectOpened();
    // Action 0 adds a layer and action 1 removes the current one; there is no third.
    QAction* const add = model->action(0);
    QAction* const remove = model->action(1);
    ASSERT_TRUE(add && remove);
    EXPECT_EQ(model->action(2), nullptr);
    EXPECT_EQ(add->objectName(), QStringLiteral("addLayerButton"));
    EXPECT_EQ(remove->toolTip(), QStringLiteral("Remove layer"));
    EXPECT_EQ(model->value(0).toUInt(), only);
    EXPECT_TRUE(add->isEnabled());
    EXPECT_FALSE(remove->isEnabled()) << "the last layer stays";

    // The creation event passes through the application object and the forwarder to the model
    // within this call, so the new layer is current without running the event loop.
    add->trigger();
    ASSERT_EQ(model->layerCount(), 2);
    EXPECT_NE(model->value(0).toUInt(), only) << "the new layer is current";
    EXPECT_TRUE(remove->isEnabled());
    // The new layer is current and so is the one removed. That leaves a single layer, and the
    // action is disabled again.
    remove->trigger();
    EXPECT_EQ(model->layerCount(), 1);
    EXPECT_EQ(model->value(0).toUInt(), only) << "the lowest id after removal";
    EXPECT_FALSE(remove->isEnabled());
}

TEST_F(LayerListModelsTest, DecliningTheQuestionKeepsALayerWithFixtures)
{
    unsigned int const first = addNamedLayer(QStringLiteral("First"), 0);
    // Two layers are needed, as the remove action is disabled for the last one. The second holds a
    // fixture, which is what brings up the question.
    unsigned int const second = addNamedLayer(QStringLiteral("Second"), 1);
    addFixture(panelType, second);
    makeModel();
    model->onProjectOpened();
    model->setValue(0, second);
    FakeUserPrompts prompts;
    prompts.answers = {UserPrompts::No};
    model->action(1)->trigger();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].title, QStringLiteral("Layer contains fixtures"));
    EXPECT_TRUE(stored<Layer>(Halcyte::LAYER_ARRAY_ID, second));
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_EQ(model->value(0).toUInt(), second);
    Q_UNUSED(first)
}

TEST_F(LayerListModelsTest, EditingStatesDisableBothActions)
{
    UndoStack undo(10);
    StateMachine machine(undo, nullptr);
    // A state machine starts through the event loop, so it needs a turn before it can take events.
    QCoreApplication::processEvents();
    addNamedLayer(QStringLiteral("A"), 0);
    // With a single layer the remove action would be disabled anyway, and the test could not tell
    // what the state does.
    addNamedLayer(QStringLiteral("B"), 1);
    makeModel(&machine);
    model->onProjectOpened();
    EXPECT_TRUE(model->action(0)->isEnabled());
    EXPECT_TRUE(model->action(1)->isEnabled());
    auto post = [&machine](QEvent::Type type) {
        machine.postEvent(new QEvent(type));
        // Posted events are handled in the event loop. The extra turns give the transition and
        // whatever it posts in turn time to finish.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    post(EnterIvraModeEventType);
    // Makes sure that the state was really entered, so that the checks below speak about this
    // state.
    ASSERT_TRUE(machine.configuration().contains(machine.ivraModeState));
    EXPECT_FALSE(model->action(0)->isEnabled());
    EXPECT_FALSE(model->action(1)->isEnabled());
    post(ExitIvraModeEventType);
    EXPECT_TRUE(model->action(0)->isEnabled());
    EXPECT_TRUE(model->action(1)->isEnabled());
}

TEST_F(LayerListModelsTest, AnIdNamingNoLayerReadsLayers)
{
    addNamedLayer(QStringLiteral("A"), 0);
    makeModel();
    model->onProjectOpened();
    // No layer has the id 500, so the button has no name to show and falls back to its general
    // text.
    model->setValue(0, 500u);
    EXPECT_EQ(m_manageLayers.text(), QStringLiteral("Layers"));
    EXPECT_EQ(m_manageLayers.popoverContent(), nullptr) << "no panel without its maker";
}

} // namespace LayerListModelsTestCases
