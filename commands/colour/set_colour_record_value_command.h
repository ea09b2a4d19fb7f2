#pragma once

#include <commands/colour/colour_command_support_p.h>

#include <commands/archive_command.h>

#include <QtGlobal>

#include <optional>
#include <utility>

// Sets one field of a whole-canvas record of the colour part (the colour
// corrector, colour replace, the LUT settings). A value equal to the stored
// one is refused, even where the command would also switch the record on.
// With an enabled flag, a run also exchanges it with the record's own, so
// that a value edit switches the record on and undo restores the flag.
// Leaves that merge override id(); mergeWith (asked only when the ids
// match) takes the same merge key, and the older command keeps its values.
template <typename Record, typename T> class SetColourRecordValueCommand : public ArchiveCommand
{
public:
    using RecordMember = Record ColourPreset::*;
    using Field = T Record::*;

    bool prepare() override
    {
        Archive::ConstObjectPtr<Preset> const preset = ColourCommandSupport::committedEditPreset();
        ColourPreset const* colour = ColourCommandSupport::committedColour(preset);
        return colour && !((colour->*m_record).*m_field == m_value);
    }

    bool mergeWith(QUndoCommand const* other) override
    {
        auto const* newer = dynamic_cast<SetColourRecordValueCommand const*>(other);
        return newer && newer->m_mergeKey == m_mergeKey;
    }

    T const& value() const { return m_value; }
    std::optional<bool> const& enabled() const { return m_enabled; }

protected:
    SetColourRecordValueCommand(TitleFunction title, RecordMember record, Field field, T value,
        std::optional<bool> enabled, quint32 mergeKey = 0xFFFFFFFF)
        : ArchiveCommand(std::move(title))
        , m_record(record)
        , m_field(field)
        , m_value(std::move(value))
        , m_enabled(enabled)
        , m_mergeKey(mergeKey)
    {
    }

    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit()
    {
        Archive::ObjectPtr<Preset> const preset = ColourCommandSupport::modifiedEditPreset();
        Record& stored = ColourCommandSupport::modifiedColour(preset).*m_record;
        std::swap(stored.*m_field, m_value);
        if (m_enabled)
            std::swap(stored.enabled, *m_enabled);
    }

    RecordMember m_record;
    Field m_field;
    T m_value;
    std::optional<bool> m_enabled;
    quint32 m_mergeKey;
};
