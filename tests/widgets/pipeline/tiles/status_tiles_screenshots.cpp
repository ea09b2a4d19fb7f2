// bin/status_tiles_screenshots <file.png>: the network, camera, failover and
// control tiles in a row of typical states each, drawn three times their
// size onto one picture for a person to look at.
#include "status_tile_model.h"

#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/property_widget_list.h>
#include <widgets/pipeline/tiles/camera_tile.h>
#include <widgets/pipeline/tiles/control_tile.h>
#include <widgets/pipeline/tiles/failover_tile.h>
#include <widgets/pipeline/tiles/network_tile.h>
#include <appengine/state_machine.h>
#include <appengine/undo_stack.h>
#include <models/failover/failover_processor_status.h>
#include <models/failover/failover_property_model.h>
#include <models/live_control/live_control_profile_property_model.h>
#include <models/output/output_meta_types.h>
#include <models/output/output_property_model.h>
#include <models/stages/stacking_meta_types.h>
#include <platform_configurations/create_platform_definition.h>
#include <platform_configurations/platform_configuration.h>

#include <halcyte_objects/failover/failover_role.h>
#include <halcyte_objects/platform/cable_redundancy_state.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Failover = FailoverPropertyModel;
using Live = LiveControlProfilePropertyModel;
using Output = OutputPropertyModel;

// Makes the abstract configuration concrete with empty tile groups, because main builds its tiles
// by hand and needs a configuration just to construct the network tiles.
class ShotConfiguration : public PlatformConfiguration
{
public:
    // The platform picks the definition, and so what a network tile built on this configuration is
    // told about its processor; main makes one for W6 and one for KV70.
    ShotConfiguration(HalcyteAppEngine& engine, Platform platform)
        : PlatformConfiguration(false, false, engine, createPlatformDefinition(platform), nullptr)
    {
    }
    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }
};

// Owns a tile together with the model it shows. Members are destroyed in reverse order, so the
// tile goes before the model whose raw pointer it was given; swapping the two fields would reverse
// that.
struct Shot {
    std::unique_ptr<StatusTileModel> model;
    std::unique_ptr<PipelineTile> tile;
};

} // namespace

// Builds sixteen tiles, four to a row, each over its own filled model, then paints them through
// one scaled painter and saves the image. Exits with 2 when no file name is given, 1 when saving
// fails and 0 on success.
int main(int argc, char** argv)
{
    // Comes first because Qt needs the application object before any pixmap or font is used.
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    // The meta types are registered before the first model is filled with values of such types.
    OutputMetaTypes::registerAll();
    registerStackingMetaTypes();
    // Everything from here to the configurations is declared before rows, so it is destroyed after
    // the tiles that were constructed with references to it.
    UndoStack undo(10);
    StateMachine machine(undo, nullptr);
    PropertyWidgetList list(machine);
    HalcyteAppEngine engine;
    ShotConfiguration w6(engine, Platform::W6);
    ShotConfiguration kv70(engine, Platform::KV70);

    // One inner vector per tile family. The row number passed to add indexes this directly and is
    // not checked, so a fifth family needs a larger count here as well as a taller image.
    std::vector<std::vector<Shot>> rows(4);
    // Fills the model before attaching it, so the tile meets a complete state at setPropertyModel
    // and not a series of changes. Both objects live on the heap, so the pointer the tile was
    // given stays good when the vector grows and moves its shots.
    auto add = [&](int row, std::unique_ptr<PipelineTile> tile, QString const& name,
                   std::function<void(StatusTileModel&)> const& fill) {
        auto model = std::make_unique<StatusTileModel>(name);
        fill(*model);
        tile->setPropertyModel(model.get());
        rows[std::size_t(row)].push_back({std::move(model), std::move(tile)});
    };

    // Network: a W6 with a loop and loads, a KV70 with trunks, overloaded, offline.
    add(0, std::make_unique<NetworkTile>(list, w6), QString(), [](StatusTileModel& m) {
        m.store(Output::NetworkBitDepthProperty, 10u);
        m.store(Output::OutputFrameRateProperty, 59.94);
        // A family is a block of property numbers, one per loop, trunk or output, addressed as
        // base plus a zero-based index.
        m.store(Output::LoopEnabledFamily + 0, true);
        m.store(Output::LoopStateFamily + 0, QVariant::fromValue(LoopCableRedundancyState(CableRedundancyState::Loop)));
        // Outputs 0, 1 and 2 are in use but just 0 and 2 get a load below, so the picture also has
        // an output in use with no load stored.
        for (int output : {0, 1, 2})
            m.store(Output::OutputInUseFamily + output, true);
        m.store(Output::OutputLoadFamily + 0, 0.6);
        m.store(Output::OutputLoadFamily + 2, 0.25);
    });
    add(0, std::make_unique<NetworkTile>(list, kv70), QString(), [](StatusTileModel& m) {
        m.store(Output::NetworkBitDepthProperty, 12u);
        m.store(Output::OutputFrameRateProperty, 120.0);
        m.store(Output::LoopEnabledFamily + 0, true);
        m.store(Output::LoopStateFamily + 0,
                QVariant::fromValue(LoopCableRedundancyState(CableRedundancyState::NoLoop)));
        for (int trunk : {0, 1, 2})
            m.store(Output::TrunkLinkFamily + trunk, true);
        m.store(Output::TrunkVqModeFamily + 2, true);
        // Loads every third output with a rising value: output 0 gets 0.1, output 3 gets 0.16, and
        // so on to output 39 with 0.1 + 39 / 50 = 0.88.
        for (int output = 0; output < 40; output += 3)
            m.store(Output::OutputLoadFamily + output, 0.1 + output / 50.0);
    });
    add(0, std::make_unique<NetworkTile>(list, w6), QString(), [](StatusTileModel& m) {
        m.store(Output::NetworkBitDepthProperty, 8u);
        m.store(Output::OutputFrameRateProperty, 23.98);
        // Flags are stored apart from the value, so the out-of-range and overloaded looks have to
        // be asked for here; storing a load of 1.3 alone does not set the flag in this model.
        m.storeFlags(Output::OutputFrameRateProperty, visibleWith(Output::OutOfRange));
        m.storeFlags(Output::ProcessorLoadProperty, visibleWith(Output::Overloaded));
        m.storeFlags(Output::OutputLoadFamily + 1, visibleWith(Output::Overloaded));
        m.store(Output::OutputInUseFamily + 1, true);
        m.store(Output::OutputLoadFamily + 1, 1.3);
    });
    add(0, std::make_unique<NetworkTile>(list, w6), QString(),
        [](StatusTileModel& m) { m.store(Output::OfflineProperty, true); });

    // Camera: plain, with a factor, with the shutter speed and angle.
    add(1, std::make_unique<CameraTile>(list), QString(),
        [](StatusTileModel& m) { m.store(Output::OutputFrameRateProperty, 59.94); });
    add(1, std::make_unique<CameraTile>(list), QString(), [](StatusTileModel& m) {
        m.store(Output::OutputFrameRateProperty, 59.94);
        m.store(Output::MultiplicationFactorProperty, 2u);
        // The stacking values use property numbers that the camera tile declares itself, unlike
        // the rest of this state, which uses those of the output model.
        m.store(CameraTile::StackingModeProperty, QVariant::fromValue(StackingMode::Leader));
        m.store(CameraTile::StackGroupEnabledProperty, true);
    });
    add(1, std::make_unique<CameraTile>(list), QString(), [](StatusTileModel& m) {
        m.store(Output::OutputFrameRateProperty, 50.0);
        // The viewer and the mode are stored together with the value that the mode names: the
        // speed here, the angle in the next state.
        m.store(Output::BlinkwardViewerProperty, QVariant::fromValue(BlinkwardSettings::Camera));
        m.store(Output::BlinkwardModeProperty, QVariant::fromValue(BlinkwardSettings::Speed));
        m.store(Output::ShutterSpeedProperty, 250.0);
    });
    add(1, std::make_unique<CameraTile>(list), QString(), [](StatusTileModel& m) {
        m.store(Output::OutputFrameRateProperty, 23.98);
        m.storeFlags(Output::OutputFrameRateProperty, visibleWith(Output::OutOfRange));
        m.store(Output::MultiplicationFactorProperty, 3u);
        m.store(Output::BlinkwardViewerProperty, QVariant::fromValue(BlinkwardSettings::Camera));
        m.store(Output::BlinkwardModeProperty, QVariant::fromValue(BlinkwardSettings::Angle));
        m.store(Output::ShutterAngleProperty, 180.0);
    });

    // Failover: primary active, backup standing by, disabled, offline.
    auto failover = [](FailoverRole role, FailoverProcessorStatus primary, FailoverProcessorStatus backup,
                       bool enabled, bool checked) {
        // Captures by copy because the returned function runs inside add, after this call has
        // ended and its parameters are gone; references would dangle.
        return [=](StatusTileModel& m) {
            m.addSwitch()->setChecked(checked);
            m.store(Failover::EnabledProperty, enabled);
            m.store(Failover::RoleProperty, QVariant::fromValue(role));
            m.store(Failover::PrimaryStatusProperty, QVariant::fromValue(primary));
            // The two video states are fixed, so the failover pictures made here differ in role,
            // processor states, enabling and switch alone.
            m.store(Failover::PrimaryVideoStatusProperty, QVariant::fromValue(FailoverProcessorStatus::Active));
            m.store(Failover::BackupStatusProperty, QVariant::fromValue(backup));
            m.store(Failover::BackupVideoStatusProperty, QVariant::fromValue(FailoverProcessorStatus::Lost));
        };
    };
    add(2, std::make_unique<FailoverTile>(list), QStringLiteral("Failover"),
        failover(FailoverRole::Primary, FailoverProcessorStatus::Active, FailoverProcessorStatus::Standby, true, true));
    // Differs from the state before in the role alone, so the two tiles side by side show what the
    // role changes.
    add(2, std::make_unique<FailoverTile>(list), QStringLiteral("Failover"),
        failover(FailoverRole::Backup, FailoverProcessorStatus::Active, FailoverProcessorStatus::Standby, true, true));
    add(2, std::make_unique<FailoverTile>(list), QStringLiteral("Failover"),
        failover(FailoverRole::Primary, FailoverProcessorStatus::None, FailoverProcessorStatus::None, false, false));
    // Filled by hand, since the helper would also store a role and processor states; here the
    // model holds nothing but the switch and the offline value.
    add(2, std::make_unique<FailoverTile>(list), QStringLiteral("Failover"), [](StatusTileModel& m) {
        m.addSwitch();
        m.store(Failover::OfflineProperty, 1u);
    });

    // Control: a message just in, member without a leader, leader, disabled.
    add(3, std::make_unique<ControlTile>(list), QStringLiteral("Control"), [](StatusTileModel& m) {
        m.store(Live::IpControlEnabledProperty, true);
        m.store(Live::LiveControlEnabledProperty, true);
        m.store(Live::InputIndicatorProperty, true);
        m.store(Live::LastMessageValidProperty, true);
        // Works together with the clock set on this tile further down, which reads 1100, so the
        // message is 100 clock units old in the picture.
        m.store(Live::LastMessageTimeProperty, qulonglong(1000));
        m.store(Live::StackingModeProperty, QVariant::fromValue(StackingMode::Member));
        m.store(Live::MemberConnectedProperty, true);
        m.store(Live::StackCountProperty, 4u);
    });
    // MemberConnectedProperty is left out here, in contrast to the first state; that is what makes
    // this the member without a leader.
    add(3, std::make_unique<ControlTile>(list), QStringLiteral("Control"), [](StatusTileModel& m) {
        m.store(Live::LiveControlEnabledProperty, true);
        m.store(Live::StackingModeProperty, QVariant::fromValue(StackingMode::Member));
        m.store(Live::StackCountProperty, 2u);
    });
    add(3, std::make_unique<ControlTile>(list), QStringLiteral("Control"), [](StatusTileModel& m) {
        m.store(Live::IpControlEnabledProperty, true);
        m.store(Live::StackingModeProperty, QVariant::fromValue(StackingMode::Leader));
        m.store(Live::StackCountProperty, 3u);
    });
    add(3, std::make_unique<ControlTile>(list), QStringLiteral("Control"), [](StatusTileModel&) {});
    // Replaces the clock of the first control tile with a fixed one, so the age of its message
    // does not depend on how long the program has been running. The cast is needed because a shot
    // holds its tile as the base type.
    static_cast<ControlTile&>(*rows[3][0].tile).setClock([] { return qint64(1100); });
    // All tiles share this list, so the selection is made once, after they exist and before any is
    // painted.
    list.handleSelection(PropertyId::Failover, PropertyWidgetList::Select);

    int const scale = 3;
    int const gap = 8;
    // Each side is 4 * (76 + 8) + 8 = 344 tile units, or 1032 pixels at scale 3. The grid is fixed
    // at four by four, so a fifth state in a row would be drawn outside the image.
    QImage image((4 * (76 + gap) + gap) * scale, (4 * (76 + gap) + gap) * scale, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the gaps between the tiles have to be filled
    // too.
    image.fill(QColor(40, 40, 42));
    QPainter painter(&image);
    // In the bar the tiles paint with the group widget's font, the tile font.
    painter.setFont(PipelineTile::font());
    painter.scale(scale, scale);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            // Restoring after each tile undoes the translation, which would otherwise add up from
            // tile to tile, along with any painter state the tile changed.
            painter.save();
            // The tile in column 3 starts at 8 + 3 * 84 = 260 and ends at 336, which leaves the
            // same gap of 8 at the right edge.
            painter.translate(gap + double(column) * (76 + gap), gap + double(row) * (76 + gap));
            rows[row][column].tile->render(painter);
            painter.restore();
        }
    }
    // Ends the painting before the image is read for saving.
    painter.end();
    // No format is passed, so Qt chooses it from the suffix of the file name.
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
