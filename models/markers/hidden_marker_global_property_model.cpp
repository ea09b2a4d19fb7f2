/*
 * Shows the project-wide tracking-marker record to the views and hands their edits to undoable
 * commands. Edits and values travel separately: setValue() passes a change to
 * HiddenMarkerEdit::apply(), which calls the matching GlobalEdit method, and leaves the model's
 * own copy alone. That copy, m_record, is updated in refreshVideoProperties(), which compares it
 * field by field with the incoming properties and announces the fields that differ. value() reads
 * the copy, so views see an edit once the changed properties have come back.
 */
#include "hidden_marker_global_property_model.h"

#include "hidden_marker_edit.h"
#include "hidden_marker_meta_types.h"

#include <commands/markers/hidden_marker_param_commands.h>
#include <commands/markers/reset_hidden_marker_controls_command.h>

#include <halcyte_objects/hardware/led_colour.h>
#include <halcyte_objects/video/hidden_marker_parameters.h>
#include <halcyte_objects/video/video_properties.h>

#include <gorvik_core/bitvector.h>

namespace HiddenMarkerGlobalEdits {

namespace Command = HiddenMarker::Command;

// The edits of the global record.
class GlobalEdit : public HiddenMarkerEdit
{
public:
    bool markersMode(HiddenMarker::MarkersMode mode) override { return Command::setMarkersMode(mode); }
    bool controlsEnabled(bool enabled) override { return Command::setControlsEnabled(enabled); }
    bool outputFrames(bitvector const& frames) override { return Command::setOutputFrames(frames); }
    bool backgroundGain(int gain) override { return Command::setBackgroundGain(gain); }
    bool blackoutHidesMarkers(bool hides) override { return Command::setBlackoutHidesMarkers(hides); }
    bool closedShutterMarkers(bool closedOnly) override { return Command::setClosedShutterMarkers(closedOnly); }
    bool imageFile(CustomMarkersImage const& image) override { return Command::setImageFile(image); }
    bool scalingMode(Gorvik::ScaleMode mode) override { return Command::setScalingMode(mode); }
    bool doroVavuvidEnabled(Colour colour, bool enabled) override
    {
        return Command::setDoroVavuvidColourControlsEnabled(colour, enabled);
    }
    bool doroVavuvidTrackerDistance(Colour colour, double distance) override
    {
        return Command::setDoroVavuvidColourTrackerDistance(colour, distance);
    }
    bool doroVavuvidMarkerSize(Colour colour, int size) override
    {
        return Command::setDoroVavuvidColourMarkerSize(colour, size);
    }
    bool doroVavuvidMarkerGain(Colour colour, int gain) override
    {
        return Command::setDoroVavuvidColourMarkerGain(colour, gain);
    }
    bool doroVavuvidMarkerSeed(Colour colour, unsigned short seed) override
    {
        return Command::setDoroVavuvidColourMarkerSeed(colour, seed);
    }
    bool customColourGain(Colour colour, int gain) override { return Command::setCustomMarkerColourGain(colour, gain); }
    bool redSpyTrackerDistance(double distance) override { return Command::setRedSpyTrackerDistance(distance); }
    bool redSpyMarkerSize(int size) override { return Command::setRedSpyMarkerSize(size); }
    bool redSpyMarkerGain(int gain) override { return Command::setRedSpyMarkerGain(gain); }
    bool redSpyMarkerSeed(unsigned short seed) override { return Command::setRedSpyMarkerSeed(seed); }
};

} // namespace HiddenMarkerGlobalEdits

// The copy starts with default values, so the first refresh announces just the fields in which the
// project differs from them.
HiddenMarkerGlobalPropertyModel::HiddenMarkerGlobalPropertyModel(QObject* parent)
    : HiddenMarkerPropertyModel(parent)
    , m_record(std::make_unique<HiddenMarkerParameters>())
{
}

// Defaulted here, where HiddenMarkerParameters is complete: the header only declares it, and the
// unique_ptr needs the full type to delete it.
HiddenMarkerGlobalPropertyModel::~HiddenMarkerGlobalPropertyModel() = default;

QVariant HiddenMarkerGlobalPropertyModel::value(int propertyId) const
{
    switch (propertyId) {
    case FrameCountProperty:
        return frameCount();
    case ClosedShutterMarkersProperty:
        // Reads false while the shutter rule is unmet, even if the record's flag is set; the flag
        // itself stays in the record.
        return shutterRuleMet() && m_record->closedShutterMarkers;
    case CustomImageProperty:
        return QVariant::fromValue(CustomMarkersImage{m_record->image.fileName, QByteArray()});
    default:
        return recordValue(*m_record, propertyId);
    }
}

bool HiddenMarkerGlobalPropertyModel::setValue(int propertyId, QVariant const& value)
{
    HiddenMarkerGlobalEdits::GlobalEdit edit;
    return HiddenMarkerEdit::apply(edit, propertyId, value);
}

void HiddenMarkerGlobalPropertyModel::refreshVideoProperties(VideoProperties const& properties)
{
    // The base goes first and may announce the closed-shutter property while m_record is still
    // old; if the flag changed too, the loop below announces it again with the new value.
    HiddenMarkerPropertyModel::refreshVideoProperties(properties);
    HiddenMarkerParameters const& record = properties.cameraSettings().hiddenMarkerParameters;
    for (int const propertyId : refreshOrder()) {
        if (sameField(*m_record, record, propertyId))
            continue;
        // Copied before the signal, so a listener that calls value() at once gets the new field.
        copyField(*m_record, record, propertyId);
        emitValueChanged(propertyId);
    }
}

void HiddenMarkerGlobalPropertyModel::onResetToDefaultsTrigger()
{
    HiddenMarker::Command::resetControls();
}
