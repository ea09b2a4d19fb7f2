/*
 * Presents the edit preset's colour corrector as a run of integer properties. Reads come from the
 * copy in m_correction, while setValue passes the edit to the preset editor and leaves the copy
 * alone. refresh then takes over the editor's values and signals each one that differs. Ids are
 * decoded by arithmetic, three to a component or colour, so valueOf and setValue must split them
 * in the same way.
 */
#include "colour_correction_property_model.h"

#include <models/presets/preset_editor.h>

#include <commands/archive_command.h>
#include <commands/colour/colour_correction_commands.h>

#include <gorvik_widgets/actions/toggle_control_action.h>

#include <halcyte_objects/colour_processing/colour_preset.h>

#include <memory>

namespace {

constexpr int colourCorrectionOffsetCount = 3 * ColourCorrection::ComponentCount;

} // namespace

ColourCorrectionPropertyModel::ColourCorrectionPropertyModel(PresetEditor& editor, QObject* parent)
    : PresetColourStagePropertyModel(StackGroup::ColourCorrection, editor, PresetEditor::ColourCorrectionChange,
                                     QStringLiteral("colourCorrectToggle"), parent)
{
    // Sets the first texts. Called from the constructor, this resolves to this class's own
    // retranslate.
    retranslate();
}

ColourCorrectionPropertyModel::~ColourCorrectionPropertyModel() = default;

QString ColourCorrectionPropertyModel::name() const
{
    return tr("14-Way Colour Correct");
}

// The id must lie between FirstOffsetProperty and LastProperty, since nothing here checks it. Id 8
// gives index 4, so offsets[1] and its green; id 17 gives index 7, so colours[2] and its
// saturation.
qint16 ColourCorrectionPropertyModel::valueOf(ColourCorrection const& correction, int propertyId)
{
    if (propertyId < FirstSpectrumProperty) {
        int const index = propertyId - FirstOffsetProperty;
        ColourCorrection::RgbOffset const& offset = correction.offsets[std::size_t(index / 3)];
        int const channel = index % 3;
        return channel == 0 ? offset.red : (channel == 1 ? offset.green : offset.blue);
    }
    int const index = propertyId - FirstSpectrumProperty;
    ColourCorrection::Hsb const& colour = correction.colours[std::size_t(index / 3)];
    int const field = index % 3;
    return field == 0 ? colour.hue : (field == 1 ? colour.saturation : colour.brightness);
}

QVariant ColourCorrectionPropertyModel::value(int propertyId) const
{
    if (propertyId >= FirstOffsetProperty && propertyId <= LastProperty)
        return int(valueOf(m_correction, propertyId));
    return StackingPropertyModel::value(propertyId);
}

bool ColourCorrectionPropertyModel::setValue(int propertyId, QVariant const& value)
{
    if (propertyId < FirstOffsetProperty || propertyId > LastProperty)
        return StackingPropertyModel::setValue(propertyId, value);
    auto const v = qint16(value.toInt());
    if (propertyId < FirstSpectrumProperty) {
        int const index = propertyId - FirstOffsetProperty;
        // The quotient is cast straight to the enum, so the enum's order must match that of the
        // offsets array. Property 9 gives index 5: component 1, remainder 2, blue.
        auto const component = ColourCorrection::Component(index / 3);
        switch (index % 3) {
        case 0:
            m_editor.setColourCorrectionRed(component, v);
            break;
        case 1:
            m_editor.setColourCorrectionGreen(component, v);
            break;
        default:
            m_editor.setColourCorrectionBlue(component, v);
            break;
        }
        // True says that the id belongs to this model, not that the editor accepted the value.
        return true;
    }
    int const index = propertyId - FirstSpectrumProperty;
    auto const colour = ColourCorrection::Colour(index / 3);
    switch (index % 3) {
    case 0:
        m_editor.setColourCorrectionHue(colour, v);
        break;
    case 1:
        m_editor.setColourCorrectionSaturation(colour, v);
        break;
    default:
        m_editor.setColourCorrectionBrightness(colour, v);
        break;
    }
    return true;
}

void ColourCorrectionPropertyModel::retranslate()
{
    retranslateSwitchAndReset(tr("Enable Colour Correct"), tr("Reset the colour correct settings to defaults"));
}

void ColourCorrectionPropertyModel::refresh()
{
    ColourPreset const* const colour = m_editor.getEditColourPreset();
    // The old values are kept aside and the member replaced before any signal, so a slot that
    // calls value() on valueChanged already reads the new number.
    ColourCorrection const old = m_correction;
    // Without a colour preset to edit, the properties fall back to a default-constructed
    // corrector.
    m_correction = colour ? colour->colourCorrection : ColourCorrection();
    for (int id = FirstOffsetProperty; id < FirstOffsetProperty + colourCorrectionOffsetCount; ++id) {
        if (valueOf(old, id) != valueOf(m_correction, id))
            emit valueChanged(id, int(valueOf(m_correction, id)));
    }
    for (int id = FirstSpectrumProperty; id <= LastProperty; ++id) {
        if (valueOf(old, id) != valueOf(m_correction, id))
            emit valueChanged(id, int(valueOf(m_correction, id)));
    }
    // The switch's toggled reaches setEnabled, whose command then finds the
    // stored flag already so and is dropped without an undo step.
    if (old.enabled != m_correction.enabled)
        m_enable->setChecked(m_correction.enabled);
}

void ColourCorrectionPropertyModel::setEnabled(bool enabled)
{
    // m_correction.enabled is left as it is here; refresh brings it up to date.
    ArchiveCommand::execute(std::make_unique<SetColourCorrectionEnabledCommand>(enabled));
}

void ColourCorrectionPropertyModel::resetToDefaults()
{
    m_editor.resetColourCorrectionToDefaults();
}
