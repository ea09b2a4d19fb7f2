#include "device_settings_database.h"

#include <commands/live_controls/enable_module_cms_command.h>
#include <commands/live_controls/enable_seam_correction_command.h>
#include <commands/live_controls/hide_adjustments_command.h>
#include <commands/live_controls/ivra_fine_controls_command.h>
#include <commands/live_controls/set_blackout_fade_time_command.h>
#include <commands/live_controls/set_buttons_enabled_command.h>
#include <commands/live_controls/set_freeze_button_behaviour_command.h>
#include <commands/live_controls/set_freeze_button_frame_command.h>
#include <commands/live_controls/set_redundant_network_loops_command.h>

#include <qt_printers.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace ProjectSettingsCommandsTestCases {

class ProjectSettingsCommandsTest : public DeviceSettingsDatabaseTest
{
protected:
    static Archive::ConstObjectPtr<ProjectProperties> properties()
    {
        return stored<ProjectProperties>(Halcyte::projectPropertiesTag);
    }
    static QByteArray bytesOf(Archive::ObjectTag const& tag)
    {
        return snapshot({tag.getArrayId()}).at({tag.getArrayId(), tag.getObjId()});
    }
};

TEST_F(ProjectSettingsCommandsTest, FadeTimeIsStoredInRoundedClampedTenths)
{
    struct Case {
        char const* name;
        float seconds;
        quint8 tenths;
    };
    Case const cases[] = {
        {"a quarter rounds up", 0.25f, 3},
        {"just below a quarter rounds down", 0.24f, 2},
        {"a typed 0.35 rounds up", 0.35f, 4},
        {"the largest", 25.5f, 255},
        {"beyond the field", 30.0f, 255},
        {"infinity", std::numeric_limits<float>::infinity(), 255},
        {"negative", -1.0f, 0},
        {"zero", 0.0f, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        change<ProjectProperties>(Halcyte::projectPropertiesTag, [](ProjectProperties& p) { p.blackoutFadeTime = 7; });
        ASSERT_TRUE(run(std::make_unique<SetBlackoutFadeTimeCommand>(c.seconds)));
        EXPECT_EQ(m_stack.command(0)->text(), QStringLiteral("Set Blackout Fade Time"));
        EXPECT_EQ(properties()->blackoutFadeTime, c.tenths);
        m_stack.undo();
        EXPECT_EQ(properties()->blackoutFadeTime, 7);
        m_stack.redo();
        EXPECT_EQ(properties()->blackoutFadeTime, c.tenths);
        m_stack.clear();
    }
}

TEST_F(ProjectSettingsCommandsTest, FadeTimeShownOrNotANumberIsRefused)
{
    for (quint8 tenths : {quint8(0), quint8(2), quint8(3), quint8(7), quint8(255)}) {
        SCOPED_TRACE(int(tenths));
        change<ProjectProperties>(Halcyte::projectPropertiesTag,
                                  [&](ProjectProperties& p) { p.blackoutFadeTime = tenths; });
        EXPECT_FALSE(run(std::make_unique<SetBlackoutFadeTimeCommand>(float(tenths) / 10.0f)));
    }
    EXPECT_FALSE(run(std::make_unique<SetBlackoutFadeTimeCommand>(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(ProjectSettingsCommandsTest, LoopMaskAsksOnceBeforeItIsPushed)
{
    change<ProjectProperties>(Halcyte::projectPropertiesTag,
                              [](ProjectProperties& p) { p.redundantNetworkLoops = 0x5; });
    struct Question {
        unsigned int stored;
        unsigned int requested;
        QString text;
    };
    std::vector<Question> questions;
    bool answer = false;
    auto const make = [&](unsigned int mask) {
        return std::make_unique<SetRedundantNetworkLoopsCommand>(
            mask, [&](unsigned int stored, unsigned int requested, QString const& text) {
                questions.push_back({stored, requested, text});
                return answer;
            });
    };
    EXPECT_FALSE(run(make(0x5)));
    EXPECT_TRUE(questions.empty());

    EXPECT_FALSE(run(make(0x80000001)));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(properties()->redundantNetworkLoops, 0x5u);

    answer = true;
    ASSERT_TRUE(run(make(0x80000001)));
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[1].stored, 0x5u);
    EXPECT_EQ(questions[1].requested, 0x80000001u);
    EXPECT_EQ(questions[1].text, QStringLiteral("Set Redundant Network Loops"));
    EXPECT_TRUE(properties()->isRedundantNetworkLoopEnabled(31));
    m_stack.undo();
    EXPECT_EQ(properties()->redundantNetworkLoops, 0x5u);
    m_stack.redo();
    EXPECT_EQ(properties()->redundantNetworkLoops, 0x80000001u);
    EXPECT_EQ(questions.size(), 2u);

    EXPECT_FALSE(run(std::make_unique<SetRedundantNetworkLoopsCommand>(0u, nullptr)));
}

TEST_F(ProjectSettingsCommandsTest, ButtonCommandsAreStepsEvenWhenUnchanged)
{
    change<ProjectProperties>(Halcyte::projectPropertiesTag, [](ProjectProperties& p) { p.freezeButtonFrame = 4; });
    QByteArray const before = bytesOf(Halcyte::projectPropertiesTag);
    EXPECT_TRUE(run(std::make_unique<SetButtonsEnabledCommand>(true)));
    EXPECT_EQ(bytesOf(Halcyte::projectPropertiesTag), before);

    struct Case {
        char const* name;
        std::function<ArchiveCommand*()> make;
        QString title;
    };
    Case const cases[] = {
        {"buttons", [] { return new SetButtonsEnabledCommand(false); }, QStringLiteral("Set Buttons Enabled")},
        {"behaviour",
         [] { return new SetFreezeButtonBehaviourCommand(ProjectProperties::FreezeButtonBehaviour::Frame); },
         QStringLiteral("Set Freeze Button Behaviour")},
        {"frame cleared", [] { return new SetFreezeButtonFrameCommand(std::nullopt); },
         QStringLiteral("Set Freeze Button Frame")},
        {"frame chosen", [] { return new SetFreezeButtonFrameCommand(9u); }, QStringLiteral("Set Freeze Button Frame")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_stack.clear();
        ASSERT_TRUE(run(std::unique_ptr<ArchiveCommand>(c.make())));
        EXPECT_EQ(m_stack.command(0)->text(), c.title);
        QByteArray const after = bytesOf(Halcyte::projectPropertiesTag);
        EXPECT_NE(after, before);
        m_stack.undo();
        EXPECT_EQ(bytesOf(Halcyte::projectPropertiesTag), before);
        m_stack.redo();
        EXPECT_EQ(bytesOf(Halcyte::projectPropertiesTag), after);
        m_stack.undo();
    }
    // A cleared frame comes back with its id.
    EXPECT_EQ(properties()->freezeButtonFrame, std::optional<quint32>(4));
}

TEST_F(ProjectSettingsCommandsTest, AdjustmentSwitchesChangeOnlyTheirFlag)
{
    struct Case {
        char const* name;
        std::function<ArchiveCommand*(bool)> make;
        bool IvraModeData::*flag;
        QString title;
    };
    Case const cases[] = {
        {"seam correction", [](bool on) { return new EnableSeamCorrectionCommand(on); },
         &IvraModeData::seamCorrection, QStringLiteral("Enable Seam Correction")},
        {"module CMS", [](bool on) { return new EnableModuleCMSCommand(on); }, &IvraModeData::moduleCms,
         QStringLiteral("Enable Module CMS")},
        {"hide adjustments", [](bool on) { return new HideAdjustmentsCommand(on); }, &IvraModeData::hideAdjustments,
         QStringLiteral("Hide Adjustments")},
        {"fine controls", [](bool on) { return new IvraFineControlsCommand(on); }, &IvraModeData::fineControls,
         QStringLiteral("Toggle IVRA Fine Controls")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray const before = bytesOf(Halcyte::ivraModePropertiesTag);
        bool const initial = (*stored<IvraModeData>(Halcyte::ivraModePropertiesTag)).*c.flag;
        EXPECT_FALSE(run(std::unique_ptr<ArchiveCommand>(c.make(initial))));

        ASSERT_TRUE(run(std::unique_ptr<ArchiveCommand>(c.make(!initial))));
        EXPECT_EQ(m_stack.command(0)->text(), c.title);
        IvraModeData expected = *stored<IvraModeData>(Halcyte::ivraModePropertiesTag);
        EXPECT_EQ(expected.*c.flag, !initial);
        expected.*c.flag = initial;
        EXPECT_EQ(streamBytes([&](BinaryOutStream& out) { expected.save(out); }), before);

        m_stack.undo();
        EXPECT_EQ(bytesOf(Halcyte::ivraModePropertiesTag), before);
        m_stack.redo();
        EXPECT_EQ((*stored<IvraModeData>(Halcyte::ivraModePropertiesTag)).*c.flag, !initial);
        m_stack.undo();
        m_stack.clear();
    }
}

} // namespace ProjectSettingsCommandsTestCases
