/*
 * Edits the lookup table, which is a data object of its own, and the LUT settings, which sit in
 * the edit preset's colour part. Table edits go through exchangeColourLutData and settings edits
 * through a swap; both leave the replaced value in the command, so undo is the same step run
 * again. ResetColourLutCommand does both in one edit.
 */
#include <commands/colour/colour_lut_commands.h>

#include <commands/colour/colour_command_support_p.h>
#include <commands/colour/colour_lut_data_exchange.h>

#include <halcyte_objects/colour_processing/colour_lut_3d_data.h>

#include <QObject>

#include <utility>

namespace {

// The data object the LUT settings name by default.
constexpr quint32 colourLutDefaultDataId = 0;

QString titleSetColourLutStrengthCommand() { return QObject::tr("Set 3D LUT Strength"); }

} // namespace

ReplaceColourLutDataCommand::ReplaceColourLutDataCommand(quint32 objectId, Archive::ConstObjectPtr<ColourLutData> data)
    : ArchiveCommand([] { return QObject::tr("Replace LUT Data"); })
    , m_objectId(objectId)
    , m_data(std::move(data))
{
}

bool ReplaceColourLutDataCommand::prepare()
{
    // Null new data is refused here too, which keeps both the size call below and the exchange
    // from meeting a null pointer.
    if (!m_data || !storedColourLutData(m_objectId))
        return false;
    // Contents are not compared: replacing a loaded table by an equal one still runs, and empty
    // data is accepted when it clears a loaded table.
    return colourLutDataLoaded(m_objectId) || m_data->size() != 0;
}

void ReplaceColourLutDataCommand::doArchiveEdit() { exchangeColourLutData(m_objectId, m_data); }

void ReplaceColourLutDataCommand::undoArchiveEdit() { exchangeColourLutData(m_objectId, m_data); }

SetColourLutEnabledCommand::SetColourLutEnabledCommand(bool enabled)
    : ArchiveCommand([] { return QObject::tr("Set 3D LUT Enabled"); })
    , m_enabled(enabled)
{
}

bool SetColourLutEnabledCommand::prepare()
{
    Archive::ConstObjectPtr<Preset> const preset = ColourCommandSupport::committedEditPreset();
    ColourPreset const* colour = ColourCommandSupport::committedColour(preset);
    return colour && colour->colourLut.enabled != m_enabled;
}

void SetColourLutEnabledCommand::archiveEdit()
{
    Archive::ObjectPtr<Preset> const preset = ColourCommandSupport::modifiedEditPreset();
    // With the LUT off and m_enabled true, the first run stores true and keeps false; undo stores
    // that false again.
    std::swap(ColourCommandSupport::modifiedColour(preset).colourLut.enabled, m_enabled);
}

// Whether a table is loaded is looked up once, while the command is built. With no table the
// switch is left alone.
SetColourLutStrengthCommand::SetColourLutStrengthCommand(quint16 strength, quint32 mergeKey)
    : SetColourRecordValueCommand(titleSetColourLutStrengthCommand, &ColourPreset::colourLut, &ColourLut::strength,
        strength, colourLutDataLoaded(colourLutDefaultDataId) ? std::optional<bool>(true) : std::nullopt, mergeKey)
{
}

int SetColourLutStrengthCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

ResetColourLutCommand::ResetColourLutCommand()
    : ArchiveCommand([] { return QObject::tr("Reset 3D LUT To Default"); })
    , m_data(Archive::ObjectPtr<ColourLutData>(new ColourLut3dData))
{
}

bool ResetColourLutCommand::prepare()
{
    Archive::ConstObjectPtr<Preset> const preset = ColourCommandSupport::committedEditPreset();
    ColourPreset const* colour = ColourCommandSupport::committedColour(preset);
    if (!colour || !storedColourLutData(colourLutDefaultDataId))
        return false;
    // Settings already at their defaults are not enough to refuse: a loaded table still has to be
    // emptied.
    return colour->colourLut != m_settings || colourLutDataLoaded(colour->colourLut.lutDataNumber);
}

void ResetColourLutCommand::archiveEdit()
{
    // Comes first because it can throw; m_settings is then still unswapped.
    exchangeColourLutData(colourLutDefaultDataId, m_data);
    Archive::ObjectPtr<Preset> const preset = ColourCommandSupport::modifiedEditPreset();
    std::swap(ColourCommandSupport::modifiedColour(preset).colourLut, m_settings);
}
