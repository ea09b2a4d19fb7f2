/*
 * Changes the fraction while remembering, per fixture type, the earlier fraction and whether
 * properties existed at all. The constructor picks the types from the committed preset, and the
 * shared edit swaps each record with the preset's state. Merging relies on that swap: the next
 * undo picks up the newest fraction from the preset by itself.
 */
#include <commands/gravisk/set_gravisk_luma_only_fraction_command.h>

#include <commands/gravisk/gravisk_preset_access_p.h>

#include <QObject>

SetGraviskLumaOnlyFractionCommand::SetGraviskLumaOnlyFractionCommand(std::set<FixTemplateKey> const& keys,
                                                                     unsigned char fraction, QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Set Gravisk Luma Only Fraction"); }, parent)
{
    Archive::ConstObjectPtr<Preset> holder;
    GraviskPreset const* const gravisk = GraviskPresetAccess::committed(holder);
    if (!gravisk)
        return;
    for (FixTemplateKey const& key : keys) {
        std::optional<Gravisk::OutputProperties> const properties = gravisk->getOutputProperties(key);
        // A type without properties is recorded even when the default fraction equals the wanted
        // one.
        if (!properties || properties->lumaOnlyFraction != fraction)
            m_records.emplace(key, Record{true, fraction});
    }
}

int SetGraviskLumaOnlyFractionCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

bool SetGraviskLumaOnlyFractionCommand::mergeWith(QUndoCommand const* other)
{
    auto const* newer = dynamic_cast<SetGraviskLumaOnlyFractionCommand const*>(other);
    if (!newer || newer->m_records.size() != m_records.size())
        return false;
    // Both maps sort by key and have equal sizes here, so walking them in step compares the key
    // sets without running past the end.
    auto theirs = newer->m_records.begin();
    for (auto const& entry : m_records) {
        if (!(entry.first == (theirs++)->first))
            return false;
    }
    // This command keeps the fractions from before the first edit.
    return true;
}

bool SetGraviskLumaOnlyFractionCommand::prepare()
{
    return !m_records.empty();
}

void SetGraviskLumaOnlyFractionCommand::archiveEdit()
{
    // The state still holds the previous run: 1 means this run is an undo.
    bool const isRedo = state() != 1;
    Archive::ObjectPtr<Preset> holder;
    GraviskPreset& gravisk = GraviskPresetAccess::modifiable(holder);
    for (auto& [key, record] : m_records) {
        std::optional<Gravisk::OutputProperties> const current = gravisk.getOutputProperties(key);
        // For a type without properties and a fraction of 40, the first run stores the defaults
        // with 40 and records {false, 0}; the undo then removes them and records {true, 40}, ready
        // for a redo.
        if (isRedo || record.hadProperties) {
            Gravisk::OutputProperties properties = current ? *current : Gravisk::defaultOutputProperties;
            properties.lumaOnlyFraction = record.fraction;
            gravisk.setOutputProperties(key, properties);
        } else {
            gravisk.removeOutputProperties(key);
        }
        record = Record{bool(current), current ? current->lumaOnlyFraction : quint8(0)};
    }
}
