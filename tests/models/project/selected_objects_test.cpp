/*
 * Checks how selectedObjects turns a selection of ids into stored objects. The fixture commits
 * groups 1 and 3 to a database; namesOf marks ids in an IdChangeSet, applies it to an
 * ArraySelection and collects the names of what comes back. Id 2 is left free so that a selection
 * can name an object that does not exist.
 */
#include <models/project/selected_objects.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/project_arrays.h>

#include <gorvik_widgets/selection/id_change_set.h>

#include <archive/archive_database.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <qt_printers.h>
#include <test_database.h>

#include <gtest/gtest.h>

#include <QStringList>

namespace SelectedObjectsTestCases {

class SelectedObjectsTest : public TestDatabaseFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(
            openDatabase(testDatabaseDescription(QStringLiteral("project"), 502), Halcyte::projectArrayTable()));
        // Both groups are added between createContext and commitContext, so one commit stores them
        // before a test reads.
        m_db->createContext();
        for (auto const& [id, name] : {std::pair{1u, "One"}, std::pair{3u, "Three"}}) {
            auto* group = new Group;
            group->setName(QString::fromLatin1(name));
            unsigned int objectId = id;
            Archive::addObject(Halcyte::GROUP_ARRAY_ID, objectId, Archive::ObjectPtr<Archive::ObjectBase>(group),
                               Archive::CurrentDatabase);
        }
        m_db->commitContext();
    }

    // The names of the selected groups, in the order the helper gives them.
    QStringList namesOf(std::initializer_list<unsigned int> ids) const
    {
        IdChangeSet selected;
        bitvector& bits = selected.modIds(Halcyte::GROUP_ARRAY_ID);
        for (unsigned int id : ids) {
            // A bit can be set only inside the vector's size. For {3, 2, 1} the first id brings
            // the size to at least 4, and 2 and 1 then fit.
            if (bits.size() <= id)
                bits.resize(id + 1);
            bits.set(id);
        }
        ArraySelection selection(Halcyte::GROUP_ARRAY_ID);
        selection.apply(IdChangeSet(), selected);
        QStringList names;
        for (Archive::ConstObjectPtr<Group> const& group : selectedObjects<Group>(selection))
            names << group->name();
        return names;
    }
};

TEST_F(SelectedObjectsTest, GivesTheStoredObjectsInIdOrderAndPassesOverMissingOnes)
{
    // The ids go in descending, yet One comes before Three: bits keep no order of insertion.
    EXPECT_EQ(namesOf({3, 2, 1}), QStringList({QStringLiteral("One"), QStringLiteral("Three")}))
        << "id 2 names no group";
    EXPECT_EQ(namesOf({7}), QStringList()) << "only a missing id";
    EXPECT_EQ(namesOf({}), QStringList());
}

} // namespace SelectedObjectsTestCases
