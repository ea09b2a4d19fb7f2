/*
 * Works out new dynamic-calibration targets for a set of keys and exchanges them with those in the
 * edit preset. The constructor reads the committed preset and applies the modifier; each later run
 * writes the held targets and keeps the ones it replaced, so the same code serves redo and undo.
 * What differs between inputs and outputs sits in the two store specialisations, which the shared
 * template code picks by its Side parameter.
 */
#include <commands/colour/colour_space_targets_command.h>

#include <commands/gravisk/gravisk_preset_access_p.h>

#include <halcyte_objects/usage/fixture_usage_tracker.h>

namespace {

// How the edit preset's dynamic-calibration part stores each side's
// properties, and which keys a run may write.
template <class Side>
struct ColourSpaceTargetsStore;

template <>
struct ColourSpaceTargetsStore<InputColourSpaceSide> {
    using Properties = Gravisk::InputProperties;

    static Properties const& defaults() { return Gravisk::defaultInputProperties; }
    static std::optional<Properties> get(GraviskPreset const& gravisk, VideoInputKey const& key)
    {
        return gravisk.getInputProperties(key);
    }
    static void set(GraviskPreset& gravisk, VideoInputKey const& key, Properties const& properties)
    {
        gravisk.setInputProperties(key, properties);
    }
    static void remove(GraviskPreset& gravisk, VideoInputKey const& key) { gravisk.removeInputProperties(key); }

    // Every input is written.
    struct Writer {
        bool writes(VideoInputKey const&) const { return true; }
    };
};

template <>
struct ColourSpaceTargetsStore<OutputColourSpaceSide> {
    using Properties = Gravisk::OutputProperties;

    static Properties const& defaults() { return Gravisk::defaultOutputProperties; }
    static std::optional<Properties> get(GraviskPreset const& gravisk, FixTemplateKey const& key)
    {
        return gravisk.getOutputProperties(key);
    }
    static void set(GraviskPreset& gravisk, FixTemplateKey const& key, Properties const& properties)
    {
        gravisk.setOutputProperties(key, properties);
    }
    static void remove(GraviskPreset& gravisk, FixTemplateKey const& key) { gravisk.removeOutputProperties(key); }

    // Only fixture types with a template state in the project are written.
    struct Writer {
        // Fetched once per run, when the writer is built, and then used for each key. If there is
        // no tracker, writes() is false for every key and the run changes no outputs.
        Archive::ObjectPtr<FixtureUsageTracker> const usage{Archive::getMod(Halcyte::fixtureUsageTag)};

        bool writes(FixTemplateKey const& key) const
        {
            return usage && usage->getFixtureTemplateStateId(key) != 0xFFFFFFFFu;
        }
    };
};

} // namespace

// The targets are fixed here, not at the run, so a change made to the preset between building and
// running the command does not enter into them. Without a committed dynamic-calibration part, each
// key starts from the side's defaults.
template <class Side>
ColourSpaceTargetsCommand<Side>::ColourSpaceTargetsCommand(std::set<Key> const& keys, Modifier const& modifier,
                                                           TitleFunction const& text, QUndoCommand* parent)
    : ArchiveCommand(text, parent)
{
    using Store = ColourSpaceTargetsStore<Side>;
    Archive::ConstObjectPtr<Preset> holder;
    GraviskPreset const* const gravisk = GraviskPresetAccess::committed(holder);
    for (Key const& key : keys) {
        Gravisk::Targets targets = Store::defaults().targets;
        if (gravisk) {
            if (std::optional<typename Store::Properties> const properties = Store::get(*gravisk, key))
                targets = properties->targets;
        }
        // Works on this key's own copy, so a relative change gives each key its own result: adding
        // 5 to stored values 10 and 20 gives 15 and 25.
        modifier(targets);
        m_targets.emplace(key, targets);
    }
}

// Merges only when both commands hold the same keys; the target values play no part. Say A is
// stored, this command wrote B and the newer one C: this one still holds A, so undo writes A and
// picks up C for redo.
template <class Side>
bool ColourSpaceTargetsCommand<Side>::mergeWith(QUndoCommand const* other)
{
    auto const* newer = dynamic_cast<ColourSpaceTargetsCommand const*>(other);
    if (!newer || newer->m_targets.size() != m_targets.size())
        return false;
    // Both maps are sorted by key, so walking them in step compares the key sets. The size check
    // above keeps this iterator from running past the end.
    auto theirs = newer->m_targets.begin();
    for (auto const& entry : m_targets) {
        if (!(entry.first == (theirs++)->first))
            return false;
    }
    // This command keeps the targets from before the first edit.
    return true;
}

template <class Side>
bool ColourSpaceTargetsCommand<Side>::prepare()
{
    return !m_targets.empty();
}

template <class Side>
void ColourSpaceTargetsCommand<Side>::archiveEdit()
{
    using Store = ColourSpaceTargetsStore<Side>;
    typename Store::Writer const writer;
    Archive::ObjectPtr<Preset> holder;
    GraviskPreset& gravisk = GraviskPresetAccess::modifiable(holder);
    for (auto& [key, targets] : m_targets) {
        // Read before anything is written, as this copy supplies both the properties to build on
        // and the targets to keep for the next run.
        std::optional<typename Store::Properties> const current = Store::get(gravisk, key);
        if (writer.writes(key)) {
            // No targets to store: the key had no properties before the run
            // being reversed.
            if (!targets) {
                Store::remove(gravisk, key);
            } else {
                // Only the targets are replaced; the other properties of the key stay as stored,
                // or come from the defaults if it had none.
                typename Store::Properties properties = current ? *current : Store::defaults();
                properties.targets = *targets;
                Store::set(gravisk, key, properties);
            }
        }
        // Also done for keys the writer skipped. An empty value records that the key had no
        // properties, which makes the next run remove them again.
        targets = current ? std::optional<Gravisk::Targets>(current->targets) : std::nullopt;
    }
}

// The member templates are defined only in this source file and the header declares these
// instantiations extern, so a further side needs its own line here as well as a store
// specialisation.
template class ColourSpaceTargetsCommand<InputColourSpaceSide>;
template class ColourSpaceTargetsCommand<OutputColourSpaceSide>;
