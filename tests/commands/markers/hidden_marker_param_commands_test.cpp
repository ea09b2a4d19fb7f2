#include "marker_database.h"

#include <commands/markers/hidden_marker_param_commands.h>
#include <commands/markers/set_hidden_marker_param_command.h>

#include <qt_printers.h>

#include <cmath>
#include <functional>
#include <limits>

namespace HiddenMarkerParamCommandsTestCases {

using HiddenMarkerParamTest = MarkerDatabaseTest;

TEST_F(HiddenMarkerParamTest, GlobalEditsChangeTheFieldAndUndoRestoresIt)
{
    struct Case {
        char const* name;
        std::function<bool()> edit;
        std::function<bool(HiddenMarkerParameters const&)> changed;
        char const* text;
    };
    Case const cases[] = {
        {"markers mode", [] { return HiddenMarker::Command::setMarkersMode(HiddenMarker::RedSpy); },
         [](auto const& p) { return p.markersMode == HiddenMarker::RedSpy; }, "Set Hidden Markers Markers mode"},
        {"scaling mode", [] { return HiddenMarker::Command::setScalingMode(Gorvik::ScaleMode(2)); },
         [](auto const& p) { return p.scalingMode == Gorvik::ScaleMode(2); }, "Set custom Markers scaling mode"},
        {"output frames", [] { return HiddenMarker::Command::setOutputFrames(boost::dynamic_bitset<>(4, 0x6)); },
         [](auto const& p) { return p.outputFrames == boost::dynamic_bitset<>(4, 0x6); },
         "Set Hidden Markers Output Frames"},
        {"closed shutter", [] { return HiddenMarker::Command::setClosedShutterMarkers(false); },
         [](auto const& p) { return !p.closedShutterMarkers; }, "Set Markers Appear Only When Shutter Closed"},
        {"green distance",
         [] { return HiddenMarker::Command::setDoroVavuvidColourTrackerDistance(Colour::Green, 7.5); },
         [](auto const& p) { return p.doroVavuvidColourControls[1].trackerDistance == 7.5; },
         "Set DoroVavuvid Green Tracker Distance"},
        {"blue controls", [] { return HiddenMarker::Command::setDoroVavuvidColourControlsEnabled(Colour::Blue, true); },
         [](auto const& p) { return p.doroVavuvidColourControls[2].enabled; }, "Set DoroVavuvid Blue Controls Enabled"},
        {"custom red gain", [] { return HiddenMarker::Command::setCustomMarkerColourGain(Colour::Red, 40); },
         [](auto const& p) { return p.customMarkerColourControls[0].markerGain == 40; }, "Set Custom Red Marker Gain"},
        {"single-set seed", [] { return HiddenMarker::Command::setRedSpyMarkerSeed(9); },
         [](auto const& p) { return p.redSpyControls.markerSeed == 9; }, "Set RedSpy Marker Seed"},
        {"single-set distance NaN",
         [] { return HiddenMarker::Command::setRedSpyTrackerDistance(std::numeric_limits<double>::quiet_NaN()); },
         [](auto const& p) { return std::isnan(p.redSpyControls.trackerDistance); }, "Set RedSpy Tracker Distance"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        HiddenMarkerParameters const before = global();
        ASSERT_TRUE(c.edit());
        EXPECT_TRUE(c.changed(global()));
        EXPECT_EQ(m_stack.text(m_stack.index() - 1), c.text);
        m_stack.undo();
        EXPECT_TRUE(global() == before);
        m_stack.redo();
        EXPECT_TRUE(c.changed(global()));
        m_stack.undo();
        EXPECT_TRUE(global() == before);
    }
}

TEST_F(HiddenMarkerParamTest, AnUnchangedValueOrARefusedChannelPushesNothing)
{
    struct Case {
        char const* name;
        std::function<bool()> edit;
    };
    Case const cases[] = {
        {"equal gain", [] { return HiddenMarker::Command::setBackgroundGain(100); }},
        {"equal image", [] { return HiddenMarker::Command::setImageFile(CustomMarkersImage{}); }},
        {"equal seed", [] { return HiddenMarker::Command::setDoroVavuvidColourMarkerSeed(Colour::Green, 200); }},
        {"fourth channel", [] { return HiddenMarker::Command::setDoroVavuvidColourMarkerGain(Colour::Fourth, 5); }},
        {"outside the channels",
         [] { return HiddenMarker::Command::setCustomMarkerColourGain(Colour(6), 5); }},
        {"override of a refused channel",
         [] { return HiddenMarker::Command::overrideDoroVavuvidColourMarkerSeed(groupSet({1}), Colour::Global, 5); }},
        {"groups without an override", [] { return HiddenMarker::Command::overrideBackgroundGain(groupSet({4}), 5); }},
        {"no groups", [] { return HiddenMarker::Command::overrideBackgroundGain(groupSet({}), 5); }},
    };
    editCamera([](CameraSettings& c) { c.groupHiddenMarkerParameters[1] = HiddenMarkerParameters(); });
    CameraSettings const before = camera();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.edit());
    }
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_TRUE(camera().hiddenMarkerParameters == before.hiddenMarkerParameters);
    EXPECT_TRUE(camera().groupHiddenMarkerParameters == before.groupHiddenMarkerParameters);
}

TEST_F(HiddenMarkerParamTest, AnOverrideChangesOnlyTheGroupsThatHaveOne)
{
    HiddenMarkerParameters own;
    own.redSpyControls.markerGain = 55;
    editCamera([&](CameraSettings& c) { c.groupHiddenMarkerParameters[5] = own; });

    ASSERT_TRUE(HiddenMarker::Command::overrideRedSpyMarkerGain(groupSet({3, 5}), 70));
    EXPECT_EQ(m_stack.text(0), "Override RedSpy Marker Gain");
    EXPECT_EQ(camera().groupHiddenMarkerParameters.count(3), 0u);
    EXPECT_EQ(camera().groupHiddenMarkerParameters.at(5).redSpyControls.markerGain, 70);
    EXPECT_EQ(global().redSpyControls.markerGain, 100);
    m_stack.undo();
    EXPECT_EQ(camera().groupHiddenMarkerParameters.count(3), 0u);
    EXPECT_EQ(camera().groupHiddenMarkerParameters.at(5).redSpyControls.markerGain, 55);
}

TEST_F(HiddenMarkerParamTest, EditsOfOneFieldInOneScopeMerge)
{
    editCamera([](CameraSettings& c) {
        c.groupHiddenMarkerParameters[1].backgroundGain = 11;
        c.groupHiddenMarkerParameters[2].backgroundGain = 22;
    });
    struct Case {
        char const* name;
        std::function<bool()> first;
        std::function<bool()> second;
        int steps;
    };
    Case const cases[] = {
        {"the red seed twice",
         [] { return HiddenMarker::Command::setDoroVavuvidColourMarkerSeed(Colour::Red, 5); },
         [] { return HiddenMarker::Command::setDoroVavuvidColourMarkerSeed(Colour::Red, 6); }, 1},
        {"red then green seed",
         [] { return HiddenMarker::Command::setDoroVavuvidColourMarkerSeed(Colour::Red, 5); },
         [] { return HiddenMarker::Command::setDoroVavuvidColourMarkerSeed(Colour::Green, 6); }, 2},
        {"gain of group 1 then group 2",
         [] { return HiddenMarker::Command::overrideBackgroundGain(groupSet({1}), 50); },
         [] { return HiddenMarker::Command::overrideBackgroundGain(groupSet({2}), 60); }, 1},
        {"global then override gain", [] { return HiddenMarker::Command::setBackgroundGain(50); },
         [] { return HiddenMarker::Command::overrideBackgroundGain(groupSet({1}), 60); }, 2},
        {"gain then single-set size (same value type)", [] { return HiddenMarker::Command::setBackgroundGain(50); },
         [] { return HiddenMarker::Command::setRedSpyMarkerSize(60); }, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        CameraSettings const before = camera();
        ASSERT_TRUE(c.first());
        ASSERT_TRUE(c.second());
        EXPECT_EQ(m_stack.count(), c.steps);
        while (m_stack.canUndo())
            m_stack.undo();
        EXPECT_TRUE(camera().hiddenMarkerParameters == before.hiddenMarkerParameters);
        EXPECT_TRUE(camera().groupHiddenMarkerParameters == before.groupHiddenMarkerParameters);
        m_stack.clear();
    }
}

TEST_F(HiddenMarkerParamTest, AMergedOverrideUndoesEveryGroupToItsFirstValue)
{
    editCamera([](CameraSettings& c) {
        c.groupHiddenMarkerParameters[1].backgroundGain = 11;
        c.groupHiddenMarkerParameters[2].backgroundGain = 22;
    });
    ASSERT_TRUE(HiddenMarker::Command::overrideBackgroundGain(groupSet({1}), 50));
    ASSERT_TRUE(HiddenMarker::Command::overrideBackgroundGain(groupSet({1, 2}), 60));
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(camera().groupHiddenMarkerParameters.at(1).backgroundGain, 60);
    EXPECT_EQ(camera().groupHiddenMarkerParameters.at(2).backgroundGain, 60);
    m_stack.undo();
    EXPECT_EQ(camera().groupHiddenMarkerParameters.at(1).backgroundGain, 11);
    EXPECT_EQ(camera().groupHiddenMarkerParameters.at(2).backgroundGain, 22);
}

TEST_F(HiddenMarkerParamTest, ImageTitlesTellAClearFromASet)
{
    editCamera([](CameraSettings& c) {
        c.hiddenMarkerParameters.image = {QStringLiteral("a.png"), QByteArray("x")};
        c.groupHiddenMarkerParameters[1].image = {QStringLiteral("a.png"), QByteArray("x")};
    });
    struct Case {
        char const* name;
        CustomMarkersImage image;
        bool override;
        char const* text;
    };
    Case const cases[] = {
        {"set", {QStringLiteral("b.png"), QByteArray("y")}, false, "Set custom markers image file"},
        {"no name", {QString(), QByteArray("y")}, false, "Clear custom markers image file"},
        {"no bytes", {QStringLiteral("b.png"), QByteArray()}, false, "Clear custom markers image file"},
        {"override set", {QStringLiteral("b.png"), QByteArray("y")}, true, "Override custom Markers image file"},
        {"override cleared", {QString(), QByteArray()}, true, "Override clear custom Markers image file"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.override ? HiddenMarker::Command::overrideImageFile(groupSet({1}), c.image)
                               : HiddenMarker::Command::setImageFile(c.image));
        EXPECT_EQ(m_stack.text(0), c.text);
        m_stack.undo();
        m_stack.clear();
    }
}

} // namespace HiddenMarkerParamCommandsTestCases
