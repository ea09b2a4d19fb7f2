/*
 * Checks the blackout and freeze models, whose switch writes its flag in the live VideoModeState
 * directly, without an undo step, while blackout's fade time is a project setting changed by
 * command. The table stages lets the shared tests run once for each model; open builds one and
 * connects it to live-state changes. A model must see its own write come back without writing
 * again, follow outside changes, and return its switch to the live state when a write fails.
 * Shared tests end each pass with TearDown and SetUp, so the next stage starts with a new database
 * and change count.
 */
#include "stage_database.h"

#include <models/stages/blackout_property_model.h>
#include <models/stages/freeze_property_model.h>

#include <platform_configurations/w6_platform_definition.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>

#include <functional>
#include <memory>

namespace LiveSwitchModelsTestCases {

// A platform with exactly the given first capability word.
class CapabilityPlatform : public W6PlatformDefinition
{
public:
    explicit CapabilityPlatform(quint64 flags) { setCapabilityFlags(flags); }
};

constexpr quint64 fadeBit = quint64(1) << 29;

// The two stages whose switch writes the live video mode state directly.
struct Stage {
    char const* name;
    char const* objectName;
    // A pointer to member lets live and setLive reach either flag with the same code.
    bool VideoModeState::*field;
    std::function<std::unique_ptr<StackingPropertyModel>(PlatformDefinition const&)> make;
    std::function<void(StackingPropertyModel&, Archive::ObjectChangeSignal const&)> onVideoModeStateChange;
};

// Each handler casts down to the class its own make builds, so a model may only be handed to the
// entry that made it. Freeze needs no definition and ignores it.
Stage const stages[] = {
    {"Blackout", "blackoutToggle", &VideoModeState::blackoutEnabled,
     [](PlatformDefinition const& d) { return std::make_unique<BlackoutPropertyModel>(d, nullptr); },
     [](StackingPropertyModel& m, Archive::ObjectChangeSignal const& s) {
         static_cast<BlackoutPropertyModel&>(m).onVideoModeStateChange(s);
     }},
    {"Freeze", "freezeToggle", &VideoModeState::freezeEnabled,
     [](PlatformDefinition const&) { return std::make_unique<FreezePropertyModel>(nullptr); },
     [](StackingPropertyModel& m, Archive::ObjectChangeSignal const& s) {
         static_cast<FreezePropertyModel&>(m).onVideoModeStateChange(s);
     }},
};

class LiveSwitchModelsTest : public StageDatabaseTest
{
protected:
    // The stage's model, told of every video-mode change.
    std::unique_ptr<StackingPropertyModel> open(Stage const& stage)
    {
        auto model = stage.make(m_definition);
        // The watch keeps this bare pointer, so the returned model has to stay alive while
        // live-state changes can still be committed.
        StackingPropertyModel* const raw = model.get();
        watch(Halcyte::videoModeStateTag,
              [raw, &stage](Archive::ObjectChangeSignal const& s) { stage.onVideoModeStateChange(*raw, s); });
        model->retranslate();
        return model;
    }
    static bool live(Stage const& stage) { return (*stored<VideoModeState>(Halcyte::videoModeStateTag)).*stage.field; }
    void setLive(Stage const& stage, bool on)
    {
        change<VideoModeState>(Halcyte::videoModeStateTag, [&](VideoModeState& s) { s.*stage.field = on; });
    }

    CapabilityPlatform m_definition{fadeBit};
};

TEST_F(LiveSwitchModelsTest, TheSwitchWritesTheLiveStateWithoutAnUndoStep)
{
    for (Stage const& stage : stages) {
        SCOPED_TRACE(stage.name);
        auto model = open(stage);
        model->onProjectOpened();
        QAction* const toggle = model->action(0);
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(model->action(4), nullptr);
        EXPECT_EQ(toggle->objectName(), QLatin1String(stage.objectName));
        EXPECT_EQ(toggle->text(), QLatin1String(stage.name));
        EXPECT_EQ(model->name(), QLatin1String(stage.name));

        // The commit comes back to the model through the watch; a count of 1 shows that this echo
        // causes no second write.
        toggle->trigger();
        EXPECT_TRUE(live(stage));
        EXPECT_EQ(changesOf(Halcyte::videoModeStateTag), 1);
        EXPECT_TRUE(toggle->isChecked());
        EXPECT_EQ(m_stack.count(), 0);
        toggle->trigger();
        EXPECT_FALSE(live(stage));
        EXPECT_EQ(changesOf(Halcyte::videoModeStateTag), 2);
        // The framework runs TearDown once more after the test, which matches the SetUp that ends
        // the last pass.
        TearDown();
        SetUp();
    }
}

TEST_F(LiveSwitchModelsTest, AnOutsideChangeSetsTheSwitchWithoutWritingBack)
{
    for (Stage const& stage : stages) {
        SCOPED_TRACE(stage.name);
        auto model = open(stage);
        model->onProjectOpened();
        QSignalSpy toggled(model->action(0), &QAction::toggled);
        setLive(stage, true);
        EXPECT_TRUE(model->action(0)->isChecked());
        // toggled fires for a change from outside too, so a write tied to it alone would show as a
        // second change.
        EXPECT_EQ(toggled.count(), 1);
        EXPECT_EQ(changesOf(Halcyte::videoModeStateTag), 1) << "nothing written back";
        // The state it already has: no toggle, nothing written.
        setLive(stage, true);
        EXPECT_EQ(toggled.count(), 1);
        TearDown();
        SetUp();
    }
}

TEST_F(LiveSwitchModelsTest, SwitchingToTheLiveStateWritesNothing)
{
    for (Stage const& stage : stages) {
        SCOPED_TRACE(stage.name);
        // Done before open, so this change is not counted; only a write by the switch would raise
        // the 0 below. The trigger turns the switch on, which is what the live state already says.
        setLive(stage, true);
        auto model = open(stage); // not yet told of the project: the switch shows off
        model->action(0)->trigger();
        EXPECT_TRUE(live(stage));
        EXPECT_EQ(changesOf(Halcyte::videoModeStateTag), 0);
        TearDown();
        SetUp();
    }
}

TEST_F(LiveSwitchModelsTest, AFailedWritePutsTheSwitchBackToTheLiveState)
{
    for (Stage const& stage : stages) {
        SCOPED_TRACE(stage.name);
        auto model = open(stage);
        model->onProjectOpened();
        QAction* const toggle = model->action(0);
        // Another edit is under way, so the database refuses a second one.
        m_db->createContext();
        // trigger() moves the switch to on before the write fails; the live state still says off,
        // so the switch has to go back.
        toggle->trigger();
        m_db->cancelContext();
        EXPECT_FALSE(toggle->isChecked());
        EXPECT_FALSE(live(stage));
        EXPECT_EQ(changesOf(Halcyte::videoModeStateTag), 0);

        // Without any live state the switch goes back to where it was.
        edit([] {
            Archive::removeObject(Halcyte::videoModeStateTag.getArrayId(),
                                  Archive::get(Halcyte::videoModeStateTag), Archive::CurrentDatabase);
        });
        toggle->trigger();
        EXPECT_FALSE(toggle->isChecked());
        TearDown();
        SetUp();
    }
}

TEST_F(LiveSwitchModelsTest, TheBlackoutFadeTimeIsAProjectSettingInTenths)
{
    BlackoutPropertyModel model(m_definition, nullptr);
    watch(Halcyte::projectPropertiesTag,
          [&](Archive::ObjectChangeSignal const& s) { model.onProjectPropertiesChange(s); });
    change<ProjectProperties>(Halcyte::projectPropertiesTag, [](ProjectProperties& p) { p.blackoutFadeTime = 25; });
    model.onProjectOpened();
    QVariant const fade = model.value(4);
    EXPECT_EQ(fade.userType(), int(QMetaType::Float));
    EXPECT_FLOAT_EQ(fade.toFloat(), 2.5f);

    QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
    // 1.2 is stored as the whole number 12, just as 25 was read as 2.5. Unlike the switch, this
    // goes through one undoable command.
    EXPECT_TRUE(model.setValue(4, QVariant(1.2f)));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(stored<ProjectProperties>(Halcyte::projectPropertiesTag)->blackoutFadeTime, 12);
    EXPECT_FLOAT_EQ(model.value(4).toFloat(), 1.2f);
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values.at(0).at(0).toInt(), 4);
    // The stored time again is refused.
    EXPECT_FALSE(model.setValue(4, QVariant(1.2f)));
    EXPECT_EQ(m_stack.count(), 1);
}

TEST_F(LiveSwitchModelsTest, TheFadeTimeIsShownOnlyWherePlatformsFade)
{
    struct Case {
        quint64 capabilities;
        AbstractPropertyModel::Flags flags;
    };
    // The second case has every bit but 29 set, so the missing 0x2 in its flags can come from that
    // bit alone; the switch, value 0, keeps 3 in both.
    Case const cases[] = {{fadeBit, AbstractPropertyModel::Flags(3)},
                          {~fadeBit, AbstractPropertyModel::Flags(1)}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.capabilities);
        CapabilityPlatform const platform(c.capabilities);
        BlackoutPropertyModel const model(platform, nullptr);
        EXPECT_EQ(model.flags(4), c.flags);
        EXPECT_EQ(model.flags(0), AbstractPropertyModel::Flags(3));
    }
}

TEST_F(LiveSwitchModelsTest, FreezeHasNoPropertyOfItsOwn)
{
    // Built directly rather than through open, so retranslate has not run yet and the text is
    // still empty.
    FreezePropertyModel model(nullptr);
    EXPECT_FALSE(model.value(4).isValid());
    EXPECT_FALSE(model.setValue(4, QVariant(true)));
    // Texts come with the first retranslation.
    EXPECT_TRUE(model.action(0)->text().isEmpty());
    model.retranslate();
    EXPECT_EQ(model.action(0)->toolTip(), QStringLiteral("Enable Freeze"));
}

} // namespace LiveSwitchModelsTestCases
