/*
 * Checks how the values of several selected groups fold into none, one or mixed, first on a bare
 * CommonValue and then inside a small property model. The model holds a selection and one folded
 * value per property. Selecting groups and forwarding a group change both run the same refresh,
 * which reads the archive and signals each property whose fold changed. Edits take another path:
 * setValue hands a command to the runner installed in SetUp, which pushes it on the undo stack,
 * and the model shows the result once a change is forwarded.
 */
#include <models/project/common_value.h>

#include <commands/archive_command.h>
#include <commands/groups/set_group_locked_command.h>

#include <gorvik_widgets/models/abstract_property_model.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/project_arrays.h>

#include <archive/archive_database.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_core/smart_ptr.h>

#include <test_database.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>
#include <QUndoStack>

#include <memory>

namespace CommonValueTestCases {

// A small selection-driven project property model as every such model is
// built: property 0 is whether the selected groups are locked, property 1
// their name. Values come from the cache only; a refresh reads the
// selected groups in ascending id, folds their values and signals what
// changed; setValue builds a command and never touches the cache.
class GroupLockModel : public AbstractPropertyModel
{
public:
    QVariant value(int propertyId) const override
    {
        switch (propertyId) {
        case 0:
            // A lock that guards editing reads locked while the groups differ.
            return m_locked.isMixed() ? QVariant(true) : m_locked.toVariant();
        case 1:
            // A single empty name gives an invalid variant, the same answer as an empty selection.
            // isSingle is asked first, so value() is read only when there is one.
            return m_name.isSingle() && m_name.value().isEmpty() ? QVariant() : m_name.toVariant();
        default:
            return AbstractPropertyModel::value(propertyId);
        }
    }
    bool setValue(int propertyId, QVariant const& value) override
    {
        // Only the lock can be edited. The name and an empty selection go to the base class, which
        // refuses them, so no command is built.
        if (propertyId != 0 || m_selection.count() == 0)
            return AbstractPropertyModel::setValue(propertyId, value);
        return ArchiveCommand::execute(std::make_unique<SetGroupLockedCommand>(m_selection, value.toBool()));
    }

    void select(bitvector const& groups)
    {
        m_selection = groups;
        refresh();
    }
    // As the configuration forwards a change of the group array.
    void onGroupArrayChange() { refresh(); }

private:
    void refresh()
    {
        // The folds start from none on every refresh. Folding into the members instead would keep
        // the values of deselected groups, and since mixed never turns back, a mixed property
        // would stay mixed for good.
        CommonValue<bool> locked;
        CommonValue<QString> name;
        for (std::size_t const id : make_bitvector_range(m_selection)) {
            Archive::ConstObjectPtr<Group> const group(
                Archive::get(Halcyte::GROUP_ARRAY_ID, unsigned(id), Archive::CurrentDatabase));
            // A selected id may no longer name a stored group. It takes no part in the fold, so
            // selecting 2 and a missing 7 reads like selecting 2 alone.
            if (!group)
                continue;
            locked.fold(group->isLocked());
            name.fold(group->name());
        }
        // The folds are compared, not the shown values, so going from mixed to a single true would
        // signal although both read true. The member is set before the signal, so a slot that
        // calls value() gets the new state.
        if (locked != m_locked) {
            m_locked = locked;
            emitValueChanged(0);
        }
        if (name != m_name) {
            m_name = name;
            emitValueChanged(1);
        }
    }

    bitvector m_selection;
    CommonValue<bool> m_locked;
    CommonValue<QString> m_name;
};

class CommonValueTest : public TestDatabaseFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(
            openDatabase(testDatabaseDescription(QStringLiteral("project"), 502), Halcyte::projectArrayTable()));
        m_db->createContext();
        add(1, false, QStringLiteral("Left"));
        add(2, false, QStringLiteral("Right"));
        add(3, true, QStringLiteral("Left"));
        m_db->commitContext();
        // QUndoStack::push takes over the command and calls its redo, which carries out the edit.
        // A command whose prepare fails never reaches the stack, and execute gets false.
        ArchiveCommand::setRunner([this](smart_ptr<ArchiveCommand>& command) {
            if (!command->prepare())
                return false;
            m_stack.push(command.release());
            return true;
        });
    }
    void TearDown() override
    {
        // The runner captures this test object, so it is taken out before the object goes.
        m_stack.clear();
        ArchiveCommand::setRunner({});
        TestDatabaseFixture::TearDown();
    }

    static void add(unsigned int id, bool locked, QString const& name)
    {
        auto* group = new Group;
        group->setLocked(locked);
        group->setName(name);
        Archive::addObject(Halcyte::GROUP_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(group),
                           Archive::CurrentDatabase);
    }
    static bitvector groups(std::initializer_list<unsigned int> ids)
    {
        bitvector set;
        for (unsigned int id : ids) {
            // The vector grows to the id plus one before the bit is set: ids 1 and 3 take the size
            // from 0 to 2 and then to 4.
            if (set.size() <= id)
                set.resize(id + 1);
            set.set(id);
        }
        return set;
    }

    GroupLockModel m_model;
    QUndoStack m_stack;
};

// Sends 4, 4, 5, 4 through one value: the second 4 changes nothing, 5 makes it mixed, and the last
// 4 cannot undo that. None and mixed both give an invalid variant and the fallback -2, yet they
// compare unequal.
TEST(CommonValueFoldTest, FoldsIntoNoneMixedOrSingle)
{
    CommonValue<int> value;
    EXPECT_TRUE(value.isNone());
    EXPECT_FALSE(value.toVariant().isValid());
    EXPECT_EQ(value.valueOr(-2), -2);
    value.fold(4);
    EXPECT_TRUE(value.isSingle());
    EXPECT_EQ(value.toVariant(), QVariant(4));
    EXPECT_EQ(value.valueOr(-2), 4);
    value.fold(4);
    EXPECT_EQ(value, CommonValue<int>::single(4));
    value.fold(5);
    EXPECT_TRUE(value.isMixed());
    value.fold(4);
    EXPECT_TRUE(value.isMixed()) << "mixed stays mixed";
    EXPECT_FALSE(value.toVariant().isValid());
    EXPECT_EQ(value.valueOr(-2), -2);
    EXPECT_NE(CommonValue<int>::single(1), CommonValue<int>::single(2));
    EXPECT_EQ(CommonValue<int>::mixed(), CommonValue<int>::mixed());
    EXPECT_NE(CommonValue<int>(), CommonValue<int>::mixed());
}

TEST_F(CommonValueTest, AnUnknownIdGivesTheDefaults)
{
    EXPECT_FALSE(m_model.value(9).isValid());
    EXPECT_FALSE(m_model.setValue(9, QVariant(1)));
    EXPECT_FALSE(m_model.offsetValue(9, QVariant(1)));
    EXPECT_FALSE(m_model.metaData(9, 0).isValid());
    EXPECT_EQ(m_model.flags(9), AbstractPropertyModel::Flags(3));
    EXPECT_EQ(m_model.action(9), nullptr);
}

TEST_F(CommonValueTest, SelectionsReportCommonValuesAndSignalOnlyChanges)
{
    QSignalSpy values(&m_model, &AbstractPropertyModel::valueChanged);
    struct Case {
        char const* name;
        bitvector selection;
        QVariant locked;
        QVariant groupName;
        int emitted;
    };
    // The rows run in order on one model, and each signal count is relative to the row before, so
    // they cannot be reordered freely. From {1, 3} to {1, 2} the lock goes from mixed to false and
    // the name from Left to mixed, two signals; dropping group 1 then changes the name only.
    Case const cases[] = {
        {"nothing selected", bitvector(), QVariant(), QVariant(), 0},
        {"a lock that differs reads locked", groups({1, 3}), QVariant(true), QVariant(QStringLiteral("Left")), 2},
        {"the same again", groups({3, 1}), QVariant(true), QVariant(QStringLiteral("Left")), 0},
        {"two differing", groups({1, 2}), QVariant(false), QVariant(), 2},
        {"deselecting one", groups({2}), QVariant(false), QVariant(QStringLiteral("Right")), 1},
        {"a group that is gone", groups({2, 7}), QVariant(false), QVariant(QStringLiteral("Right")), 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        values.clear();
        m_model.select(c.selection);
        EXPECT_EQ(m_model.value(0), c.locked);
        EXPECT_EQ(m_model.value(1), c.groupName);
        EXPECT_EQ(values.count(), c.emitted);
    }
}

TEST_F(CommonValueTest, AnEditReachesTheValueOnlyThroughTheForwardedChange)
{
    EXPECT_FALSE(m_model.setValue(0, QVariant(true))) << "nothing selected: no command";
    EXPECT_EQ(m_stack.count(), 0);

    m_model.select(groups({1, 2}));
    // The spy starts after the selection, so the signals of select are not counted.
    QSignalSpy values(&m_model, &AbstractPropertyModel::valueChanged);
    EXPECT_TRUE(m_model.setValue(0, QVariant(true)));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(m_model.value(0), QVariant(false)) << "the cache waits for the change";
    EXPECT_EQ(values.count(), 0);
    // Both groups are locked now, so the fold goes from false to true. The names still differ as
    // before, which leaves one signal.
    m_model.onGroupArrayChange();
    EXPECT_EQ(m_model.value(0), QVariant(true));
    EXPECT_EQ(values.count(), 1);
}

} // namespace CommonValueTestCases
