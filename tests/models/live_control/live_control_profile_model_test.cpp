#include "live_control_database.h"

#include <models/live_control/live_control_profile_model.h>

#include <commands/live_controls/set_live_control_enabled_command.h>

#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/video/video_input_key.h>

#include <platform_configurations/create_platform_definition.h>
#include <platform_configurations/platform_configuration.h>

#include "../../platform_configurations/test_platform_configuration.h"

#include <halcyte_objects/vocabulary/platform.h>

#include <modal_answer.h>
#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <memory>

namespace LiveControlProfileModelTestCases {

using C = ProfileControl;

ProfileControl groupControl(quint8 set, quint8 property = Controllable::XOffset)
{
    return {property, set, Controllable::Group, 8, LiveControlDef::BigEndian};
}

ProfileControl inputControl(quint8 set, quint8 property = Controllable::Hue)
{
    return {property, set, Controllable::VideoInput, 8, LiveControlDef::BigEndian};
}

// The top-level rows, each as its column-0 text and, for a set row, its
// children's channel texts: "text[child,child]".
QString outline(QAbstractItemModel const& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QModelIndex const top = model.index(row, 0);
        QString text = top.data().toString();
        if (model.rowCount(top) > 0) {
            QStringList children;
            for (int child = 0; child < model.rowCount(top); ++child)
                children << model.index(child, 0, top).data().toString();
            text += QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
        }
        rows << text;
    }
    return rows.join(QLatin1Char('|'));
}

// The ranges of the spied dataChanged signals as "row,column-row,column;...",
// a child's row prefixed with its parent's ("1.0,2").
QString ranges(QSignalSpy const& spy)
{
    auto const cell = [](QModelIndex const& index) {
        QString const row = index.parent().isValid()
                                ? QStringLiteral("%1.%2").arg(index.parent().row()).arg(index.row())
                                : QString::number(index.row());
        return row + QLatin1Char(',') + QString::number(index.column());
    };
    QStringList texts;
    for (QList<QVariant> const& arguments : spy)
        texts << cell(arguments.at(0).toModelIndex()) + QLatin1Char('-') + cell(arguments.at(1).toModelIndex());
    return texts.join(QLatin1Char(';'));
}

class LiveControlProfileModelTest : public LiveControlDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LiveControlDatabaseTest::SetUp());
        m_definition = createPlatformDefinition(Platform::W6);
        m_model = std::make_unique<LiveControlProfileModel>();
        m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
        watch(Halcyte::liveControlProfileTag,
              [this](Archive::ObjectChangeSignal const& s) { m_model->onLiveControlProfileChange(s); });
        watchArray(Halcyte::GROUP_ARRAY_ID,
                   [this](Archive::ArrayChangeSignal const& s) { m_model->onGroupArrayChange(s); });
    }
    void TearDown() override
    {
        m_tester.reset();
        m_model.reset();
        LiveControlDatabaseTest::TearDown();
    }

    // Stores a profile of the controls and opens the project on it.
    void open(std::vector<ProfileControl> const& controls, QString const& name = QStringLiteral("Profile"))
    {
        storeProfile({}, [&](LiveControlProfile& p) { p = profileTemplateOf(name, controls); });
        m_model->onProjectOpened(*m_definition);
        m_stack.clear();
    }

    std::shared_ptr<PlatformDefinition> m_definition;
    std::unique_ptr<LiveControlProfileModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(LiveControlProfileModelTest, AProfileWithoutControlsHasNoRows)
{
    open({});
    EXPECT_EQ(m_model->rowCount(), 0);
    EXPECT_FALSE(m_model->index(0, 0).isValid());
    EXPECT_EQ(m_model->columnCount(), 4);
    QStringList headers;
    for (int column = 0; column < 4; ++column)
        headers << m_model->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers.join(QLatin1Char(',')), QStringLiteral("Channel,Property,Minimum,Maximum"));
    EXPECT_FALSE(m_model->headerData(0, Qt::Vertical).isValid());
}

TEST_F(LiveControlProfileModelTest, ControlSetsBecomeRowsWithTheirControlsAsChildren)
{
    open({C{}, groupControl(3), groupControl(3, Controllable::YOffset), C{}, inputControl(5)});

    EXPECT_EQ(outline(*m_model), QStringLiteral("1|No assigned group[2,3]|4|No assigned video input[5]"));
    QModelIndex const set = m_model->index(1, 0);
    EXPECT_EQ(m_model->index(1, 1, set).data().toString(), QStringLiteral("Y Offset"));
    EXPECT_EQ(m_model->index(1, 0, set).parent(), set);
    EXPECT_FALSE(m_model->index(0, 0).parent().isValid());
    EXPECT_EQ(m_model->indexToControlIdx(m_model->index(1, 0, set)), 2);
    EXPECT_EQ(m_model->indexToControlIdx(set), -1);
    EXPECT_EQ(m_model->indexToControlIdx(m_model->index(2, 3)), 3);
    EXPECT_EQ(m_model->controlIdxToIndex(4, 2), m_model->index(0, 2, m_model->index(3, 0)));
    EXPECT_EQ(m_model->controlIdxToIndex(3, 1), m_model->index(2, 1));
    EXPECT_FALSE(m_model->controlIdxToIndex(5, 1).isValid());
    // A set row shows only its target, a control row no target at all.
    EXPECT_FALSE(m_model->index(1, 1).data().isValid());
    EXPECT_EQ(m_model->index(3, 0).data(Qt::EditRole).value<VideoInputKey>(), LiveControlProfile::noSourceKey);
    EXPECT_EQ(m_model->index(1, 0).data(Qt::EditRole), QVariant(uint(LiveControlProfile::noGroup)));
}

TEST_F(LiveControlProfileModelTest, ChannelsCountFromOneWithTheMostSignificantByteFirst)
{
    struct Case {
        char const* name;
        quint8 size;
        quint8 byteOrder;
        char const* channel;
    };
    Case const cases[] = {
        {"16-bit big-endian", 16, LiveControlDef::BigEndian, "5/6"},
        {"16-bit little-endian", 16, LiveControlDef::LittleEndian, "6/5"},
        {"8-bit", 8, LiveControlDef::BigEndian, "5"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Two 16-bit controls put the control under test at offset 4.
        ProfileControl wide;
        wide.size = 16;
        ProfileControl tested;
        tested.size = c.size;
        tested.byteOrder = c.byteOrder;
        open({wide, wide, tested}, QString::fromLatin1(c.name));
        EXPECT_EQ(m_model->index(2, 0).data().toString(), QString::fromLatin1(c.channel));
    }
}

TEST_F(LiveControlProfileModelTest, SwitchControlsHaveNoLimits)
{
    open({C{Controllable::Freeze}, C{Controllable::Brightness}});
    for (int column : {2, 3}) {
        SCOPED_TRACE(column);
        QModelIndex const freeze = m_model->index(0, column);
        EXPECT_FALSE(freeze.data().isValid());
        EXPECT_FALSE(freeze.flags() & Qt::ItemIsEditable);
        EXPECT_FALSE(m_model->setData(freeze, 5));
        EXPECT_TRUE(m_model->index(1, column).flags() & Qt::ItemIsEditable);
    }
    EXPECT_EQ(m_model->index(0, 1).data().toString(), QStringLiteral("Freeze"));
    EXPECT_EQ(m_model->index(1, 2).data(), QVariant(-32768));
    EXPECT_EQ(m_model->index(1, 3).data(), QVariant(32767));
}

TEST_F(LiveControlProfileModelTest, TypedLimitsAreClampedToSixteenBitsAndEachIsOneUndoStep)
{
    open({C{}, C{}});
    struct Case {
        char const* name;
        int column;
        int typed;
        int stored;
    };
    // The limits start at the ends of the range: each case moves away first.
    Case const cases[] = {
        {"maximum within the range", 3, 1200, 1200},
        {"maximum beyond the range", 3, 40000, 32767},
        {"minimum within the range", 2, 5, 5},
        {"minimum below the range", 2, -40000, -32768},
    };
    int steps = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
        EXPECT_TRUE(m_model->setData(m_model->index(1, c.column), c.typed));
        EXPECT_EQ(m_stack.count(), ++steps);
        int const stored = c.column == 2 ? profile()->minimum(1) : profile()->maximum(1);
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(m_model->index(1, c.column).data(), QVariant(c.stored));
        EXPECT_EQ(ranges(changed), QStringLiteral("1,%1-1,%1").arg(c.column));
    }
    m_stack.undo();
    EXPECT_EQ(m_model->index(1, 2).data(), QVariant(5));
}

TEST_F(LiveControlProfileModelTest, ARefusedLimitReportsFalse)
{
    open({C{}});
    refuseCommands = true;
    EXPECT_FALSE(m_model->setData(m_model->index(0, 3), 10));
    EXPECT_FALSE(m_model->setData(m_model->index(0, 3), 10, Qt::DisplayRole));
    EXPECT_EQ(profile()->maximum(0), 32767);
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(LiveControlProfileModelTest, RenamingAShownGroupRefreshesOnlyItsRow)
{
    unsigned int const shown = addNamedGroup(QStringLiteral("Left"));
    unsigned int const other = addNamedGroup(QStringLiteral("Right"));
    open({C{}, groupControl(3), groupControl(4)});
    edit([&] {
        Archive::ObjectPtr<LiveControlProfile>(Archive::getMod(Halcyte::liveControlProfileTag))
            ->assignGroup({2}, shown);
    });
    EXPECT_EQ(outline(*m_model), QStringLiteral("1|No assigned group[2]|Left[3]"));

    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    renameGroup(other, QStringLiteral("Far right"));
    EXPECT_EQ(changed.count(), 0);
    renameGroup(shown, QStringLiteral("Far left"));
    EXPECT_EQ(ranges(changed), QStringLiteral("2,0-2,0"));
    EXPECT_EQ(m_model->index(2, 0).data().toString(), QStringLiteral("Far left"));
}

TEST_F(LiveControlProfileModelTest, TheEnableSwitchChangesSetRowFlagsWithoutAReset)
{
    open({groupControl(1), C{}, groupControl(2), inputControl(3), C{}, groupControl(4)});
    QModelIndex const set = m_model->index(0, 0);
    EXPECT_TRUE(set.flags() & Qt::ItemIsEditable);

    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy resets(m_model.get(), &QAbstractItemModel::modelReset);
    ASSERT_TRUE(ArchiveCommand::execute(std::make_unique<SetLiveControlEnabledCommand>(true)));
    EXPECT_EQ(resets.count(), 0);
    // One signal per run of set rows, column 0 only.
    EXPECT_EQ(ranges(changed), QStringLiteral("0,0-0,0;2,0-3,0;5,0-5,0"));
    EXPECT_FALSE(m_model->index(0, 0).flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(m_model->index(0, 0).flags() & Qt::ItemIsEnabled);
}

TEST_F(LiveControlProfileModelTest, AnotherTemplateResetsTheModel)
{
    open({C{}, C{}});
    QSignalSpy resets(m_model.get(), &QAbstractItemModel::modelReset);
    storeProfile({}, [](LiveControlProfile& p) { p = profileTemplateOf(QStringLiteral("Other"), {C{}}); });
    EXPECT_GE(resets.count(), 1);
    EXPECT_EQ(m_model->rowCount(), 1);

    m_model->onProjectClosed();
    EXPECT_EQ(m_model->rowCount(), 0);
    EXPECT_FALSE(m_model->index(0, 0).isValid());
}

TEST_F(LiveControlProfileModelTest, AssigningAGroupBindsTheWholeSetAsOneStep)
{
    unsigned int const group = addNamedGroup(QStringLiteral("Wall"));
    open({groupControl(3), groupControl(3, Controllable::YOffset)});
    QModelIndex const child = m_model->index(1, 0, m_model->index(0, 0));

    // A control row assigns its whole set too.
    EXPECT_TRUE(m_model->setData(child, group));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Set Control Group"));
    EXPECT_EQ(profile()->groupId(0), group);
    EXPECT_EQ(profile()->groupId(1), group);
    EXPECT_EQ(m_model->index(0, 0).data().toString(), QStringLiteral("Wall"));
    EXPECT_EQ(child.data().toString(), QStringLiteral("2"));
    // The same group again is refused without a word.
    EXPECT_FALSE(m_model->setData(m_model->index(0, 0), QVariant(qulonglong(group))));
    EXPECT_EQ(m_stack.count(), 1);
}

TEST_F(LiveControlProfileModelTest, AssignmentsThatWouldDriveAPropertyTwiceAreRefusedWithTheirText)
{
    unsigned int const group = addNamedGroup(QStringLiteral("Wall"));
    VideoInputKey const dvi{VideoInputType::Dvi, 0};
    open({groupControl(1), groupControl(2), inputControl(3), inputControl(4)});
    ASSERT_TRUE(m_model->setData(m_model->index(0, 0), group));
    ASSERT_TRUE(m_model->setData(m_model->index(2, 0), QVariant::fromValue(dvi)));
    EXPECT_EQ(m_model->index(2, 0).data(Qt::EditRole).value<VideoInputKey>(), dvi);
    EXPECT_EQ(m_stack.count(), 2);

    struct Case {
        char const* name;
        int row;
        QVariant value;
        char const* title;
        char const* text;
    };
    Case const cases[] = {
        {"group", 1, QVariant(group), "Set Control Group",
         "Properties of the group are already assigned to a control."},
        {"video input", 3, QVariant::fromValue(dvi), "Set Control Video Input",
         "Properties of the video input are already assigned to a control."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString title;
        QString text;
        ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            ModalAnswer::click(box, box->button(QMessageBox::Ok));
        });
        QString const before = outline(*m_model);
        EXPECT_FALSE(m_model->setData(m_model->index(c.row, 0), c.value));
        EXPECT_EQ(title, QString::fromLatin1(c.title));
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        EXPECT_EQ(outline(*m_model), before);
    }
    EXPECT_EQ(m_stack.count(), 2);
    EXPECT_EQ(profile()->groupId(1), LiveControlProfile::noGroup);
}

// A configuration allowed to open projects, so that it makes its shared
// models, the profile tree among them.
class OpeningConfiguration : public PlatformConfiguration
{
public:
    OpeningConfiguration()
        : PlatformConfiguration(true, true, testConfigurationEngine(), createPlatformDefinition(Platform::W6), nullptr)
    {
    }
    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }
};

TEST_F(LiveControlProfileModelTest, TheConfigurationDrivesItsProfileTree)
{
    unsigned int const group = addNamedGroup(QStringLiteral("Wall"));
    storeProfile({}, [&](LiveControlProfile& p) {
        p = profileTemplateOf(QStringLiteral("Profile"), {groupControl(1), C{}});
        p.assignGroup({0}, group);
    });
    OpeningConfiguration configuration;
    LiveControlProfileModel* const tree = configuration.liveControlProfileModel();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->QObject::parent(), &configuration);
    watch(Halcyte::liveControlProfileTag,
          [&](Archive::ObjectChangeSignal const& s) { configuration.onLiveControlProfileChange(s); });
    watchArray(Halcyte::GROUP_ARRAY_ID,
               [&](Archive::ArrayChangeSignal const& s) { configuration.onGroupArrayChange(s); });

    configuration.onProjectOpened(testConfigurationEngine());
    EXPECT_EQ(outline(*tree), QStringLiteral("Wall[1]|2"));
    QSignalSpy changed(tree, &QAbstractItemModel::dataChanged);
    renameGroup(group, QStringLiteral("Back wall"));
    EXPECT_EQ(ranges(changed), QStringLiteral("0,0-0,0"));
    EXPECT_EQ(outline(*tree), QStringLiteral("Back wall[1]|2"));
    storeProfile({}, [](LiveControlProfile& p) { p = profileTemplateOf(QStringLiteral("Other"), {C{}}); });
    EXPECT_EQ(outline(*tree), QStringLiteral("1"));
    configuration.onProjectClosed(testConfigurationEngine());
    EXPECT_EQ(tree->rowCount(), 0);

    // A configuration that may not open projects has no tree.
    TestConfiguration closed(Platform::W6, false);
    EXPECT_EQ(closed.liveControlProfileModel(), nullptr);
}

} // namespace LiveControlProfileModelTestCases
