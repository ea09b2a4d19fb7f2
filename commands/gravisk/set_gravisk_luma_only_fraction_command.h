#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QtGlobal>

#include <map>
#include <set>

// Sets the luma-only fraction of a set of fixture types, as one undo step; a
// type without dynamic-calibration properties gets the defaults with the
// fraction, which undo removes again. Consecutive edits over the same changed
// types merge.
class SetGraviskLumaOnlyFractionCommand : public ArchiveCommand
{
public:
    struct Record {
        bool hadProperties = true;
        quint8 fraction = 0;
    };

    SetGraviskLumaOnlyFractionCommand(std::set<FixTemplateKey> const& keys, unsigned char fraction,
                                      QUndoCommand* parent = nullptr);

    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;
    // False, silently, when every type holds the fraction already.
    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();

    std::map<FixTemplateKey, Record> m_records;
};
