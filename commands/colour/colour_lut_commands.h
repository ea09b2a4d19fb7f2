#pragma once

#include <commands/archive_command.h>
#include <commands/colour/set_colour_record_value_command.h>

#include <halcyte_objects/colour_processing/colour_lut.h>
#include <halcyte_objects/colour_processing/colour_lut_data.h>

#include <archive/object_ptr.h>

// The commands of the loaded lookup table: its data object and the LUT
// settings of the edit preset's colour part.

// Replaces the stored LUT data object with new data; refused when both are
// empty or the object to replace does not exist.
class ReplaceColourLutDataCommand : public ArchiveCommand
{
public:
    ReplaceColourLutDataCommand(quint32 objectId, Archive::ConstObjectPtr<ColourLutData> data);

    bool prepare() override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    quint32 m_objectId;
    // The new data until the first run, then the replaced one.
    Archive::ConstObjectPtr<ColourLutData> m_data;
};

// Switches the LUT on or off; refused when already so.
class SetColourLutEnabledCommand : public ArchiveCommand
{
public:
    explicit SetColourLutEnabledCommand(bool enabled);

    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();

    bool m_enabled;
};

// Sets the LUT strength; when a table is loaded it also switches the LUT on.
// The commits of one edit (same merge key) merge.
class SetColourLutStrengthCommand : public SetColourRecordValueCommand<ColourLut, quint16>
{
public:
    SetColourLutStrengthCommand(quint16 strength, quint32 mergeKey);

    int id() const override;
};

// Puts the LUT settings back to their defaults and empties the table.
// Refused when both already are so, or when there is no data object.
class ResetColourLutCommand : public ArchiveCommand
{
public:
    ResetColourLutCommand();

    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();

    ColourLut m_settings;
    Archive::ConstObjectPtr<ColourLutData> m_data;
};
