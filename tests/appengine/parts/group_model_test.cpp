#include "operations/project_database.h"

#include <appengine/parts/group_model.h>
#include <appengine/parts/group_proxy_model.h>

#include <archive/array_transponder.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QStringList>

#include <memory>

namespace GroupModelTestCases {

class GroupModelTest : public ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProjectDatabaseTest::SetUp());
        m_proxy.setSourceModel(&m_model);
        m_watch = std::make_unique<Archive::ArrayTransponder>(Halcyte::GROUP_ARRAY_ID, Archive::CurrentDatabase);
        QObject::connect(m_watch.get(), &Archive::ArrayTransponder::arrayChanged,
                         [this](Archive::ArrayChangeSignal const& s) { m_model.onGroupArrayChange(s); });
    }
    void TearDown() override
    {
        m_watch.reset();
        ProjectDatabaseTest::TearDown();
    }

    // A group under exactly that id.
    void groupWithId(unsigned int id, QString const& name = QString())
    {
        edit([&] {
            auto* group = new Group;
            group->setName(name);
            unsigned int placed = id;
            Archive::addObject(Halcyte::GROUP_ARRAY_ID, placed, Archive::ObjectPtr<Archive::ObjectBase>(group),
                               Archive::CurrentDatabase);
            ASSERT_EQ(placed, id);
        });
    }

    static QStringList rows(QAbstractItemModel const& model)
    {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row) {
            QModelIndex const index = model.index(row, 0);
            texts << QStringLiteral("%1:%2")
                         .arg(index.data(ArchiveObjectModel::ObjectIdRole).toUInt())
                         .arg(index.data().toString());
        }
        return texts;
    }

    GroupModel m_model;
    GroupProxyModel m_proxy;
    QAbstractItemModelTester m_modelTester{&m_model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester m_proxyTester{&m_proxy, QAbstractItemModelTester::FailureReportingMode::Fatal};
    std::unique_ptr<Archive::ArrayTransponder> m_watch;
};

TEST_F(GroupModelTest, NoneComesFirstThenDefaultNamesInNaturalOrder)
{
    EXPECT_EQ(m_model.rowCount(), 0) << "empty before a project opens";
    groupWithId(9);
    groupWithId(0);
    groupWithId(1);
    m_model.onProjectOpened();
    EXPECT_EQ(rows(m_model), QStringList({"4294967295:None", "0:Group 1", "1:Group 2", "9:Group 10"}));
    EXPECT_EQ(rows(m_proxy), QStringList({"4294967295:None", "0:Group 1", "1:Group 2", "9:Group 10"}));
    EXPECT_EQ(GroupModel::getIndex(&m_proxy, 0xFFFFFFFF).row(), 0);
    EXPECT_EQ(m_model.headerData(0, Qt::Horizontal), QVariant(QStringLiteral("Name")));
}

TEST_F(GroupModelTest, RenamesAndNewGroupsSortIntoPlace)
{
    groupWithId(0);
    groupWithId(1);
    m_model.onProjectOpened();
    edit([] {
        Archive::ObjectPtr<Group>(Archive::getMod(Halcyte::GROUP_ARRAY_ID, 0, Archive::CurrentDatabase))->setName(QStringLiteral("Zone"));
    });
    EXPECT_EQ(rows(m_proxy), QStringList({"4294967295:None", "1:Group 2", "0:Zone"}));
    groupWithId(5, QStringLiteral("Arch"));
    EXPECT_EQ(rows(m_model), QStringList({"4294967295:None", "0:Zone", "1:Group 2", "5:Arch"}));
    EXPECT_EQ(rows(m_proxy), QStringList({"4294967295:None", "5:Arch", "1:Group 2", "0:Zone"}));
    edit([] {
        Archive::removeObject(Halcyte::GROUP_ARRAY_ID,
                              Archive::getFromContext(Halcyte::GROUP_ARRAY_ID, 1, Archive::CurrentDatabase),
                              Archive::CurrentDatabase);
    });
    EXPECT_EQ(rows(m_proxy), QStringList({"4294967295:None", "5:Arch", "0:Zone"}));
    edit([] { Archive::ObjectPtr<Group>(Archive::getMod(Halcyte::GROUP_ARRAY_ID, 0, Archive::CurrentDatabase))->setName(QString()); });
    EXPECT_EQ(rows(m_proxy), QStringList({"4294967295:None", "5:Arch", "0:Group 1"}));
}

TEST_F(GroupModelTest, ClosingEmptiesBothModels)
{
    m_model.onProjectOpened();
    EXPECT_EQ(rows(m_proxy), QStringList({"4294967295:None"})) << "a project without groups";
    m_model.onProjectClosed();
    EXPECT_EQ(m_model.rowCount(), 0);
    EXPECT_EQ(m_proxy.rowCount(), 0);
}

TEST_F(GroupModelTest, TheProcessWideProxySortsTheProcessWideModel)
{
    EXPECT_EQ(GroupProxyModel::get()->sourceModel(), GroupModel::get());
    GroupModel::setInstance(&m_model);
    EXPECT_EQ(GroupModel::get(), &m_model);
    GroupModel::setInstance(nullptr);
    EXPECT_NE(GroupModel::get(), &m_model);
}

} // namespace GroupModelTestCases
