/*
 * Tracks which configured fixtures cannot take the correction, separately for the canvas and for
 * each group that has its own colour parameters. Each such scope keeps its set of fixtures and,
 * while the correction is enabled there, the unsupported subset with a summary state. Preset
 * changes create, drop and switch scopes; fixture, configuration and panel changes move fixtures
 * between scopes or flip their support. Touched scopes gather in m_pending and the handlers send
 * them as one supportChanged at their end. Nothing is tracked until onProjectOpened has run.
 */
#include "halcyte_support_tracker.h"

#include "solvenor_fixture_error_helper.h"

#include <models/presets/preset_editor.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/device_parameters/pid.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/panel/panel.h>

#include <archive/array_change.h>
#include <archive/object_access.h>

#include <QObject>

#include <utility>

namespace {

// Stands in for a fixture id in the two error checks and makes them act on the whole unsupported
// set.
constexpr quint32 solvenorAllFixtures = 0xFFFFFFFF;
constexpr quint32 solvenorNoPanel = ConfiguredFixtures::noId;
// The template parameter of a fixture type that can take the correction.
constexpr PID solvenorParameterPid{215, 0};
// The panel's report that it cannot take the correction now.
constexpr PID solvenorPanelErrorPid{2369, 0};

// Scope sets share this full-capacity size, so a fixture id is used directly as a bit index and
// sets of different scopes can be combined.
bitvector emptySolvenorFixtureSet()
{
    return bitvector(Halcyte::FIXTURE_CAPACITY);
}

// Only fixtures and sub-devices played by a panel count as configured.
bool solvenorEntryCounts(ConfiguredFixtures::FixtureData const& data)
{
    return data.fixtureClass == FixtureClass::Fixture || data.fixtureClass == FixtureClass::Subdevice;
}

bool solvenorIsConfigured(ConfiguredFixtures::FixtureData const& data)
{
    // Both conditions are needed: a sub-device whose panelId is noId is of the right class but
    // still does not count.
    return solvenorEntryCounts(data) && data.panelId != solvenorNoPanel;
}

Archive::ConstObjectPtr<Fixture> solvenorFixture(unsigned int fixtureId)
{
    return Archive::ConstObjectPtr<Fixture>(
        Archive::get(Halcyte::FIXTURE_ARRAY_ID, fixtureId, Archive::CurrentDatabase));
}

Archive::ConstObjectPtr<Panel> solvenorPanel(unsigned int panelId)
{
    if (panelId == solvenorNoPanel)
        return Archive::ConstObjectPtr<Panel>();
    return Archive::ConstObjectPtr<Panel>(Archive::get(Halcyte::PANEL_ARRAY_ID, panelId, Archive::CurrentDatabase));
}

bool solvenorPanelReportsError(Panel const& panel)
{
    // The error may sit in any of the sets, and one hit is enough.
    for (unsigned int set = 0; set < Panel::errorSetCount; ++set) {
        if (panel.errors(set).count(solvenorPanelErrorPid) != 0)
            return true;
    }
    return false;
}

bool solvenorBitSet(bitvector const& bits, std::size_t bit)
{
    // A bit past the end reads as unset, so test is never asked for an index out of range.
    return bit < bits.size() && bits.test(bit);
}

} // namespace

namespace Solvenor {

HalcyteSupportTracker::HalcyteSupportTracker(PresetEditor& editor)
    : m_editor(editor)
{
    m_canvas.fixtures = emptySolvenorFixtureSet();
}

HalcyteSupportTracker::~HalcyteSupportTracker() = default;

// Support rules.

bool HalcyteSupportTracker::isFixtureTypeSupported(unsigned int fixtureTypeId) const
{
    Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate(
        Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixtureTypeId, Archive::CurrentDatabase));
    // A template that cannot be found makes the type unsupported.
    return fixtureTemplate && fixtureTemplate->parameter(solvenorParameterPid) != nullptr;
}

bool HalcyteSupportTracker::isPanelSupported(Panel const& panel) const
{
    return !solvenorPanelReportsError(panel);
}

bool HalcyteSupportTracker::isSupportedOn(Fixture const& fixture, unsigned int panelId) const
{
    if (!isFixtureTypeSupported(fixture.templateId()))
        return false;
    // No panel, or one missing from the archive, gives a null pointer and so no support, even for
    // a suitable fixture type.
    Archive::ConstObjectPtr<Panel> const panel = solvenorPanel(panelId);
    return panel && isPanelSupported(*panel);
}

bool HalcyteSupportTracker::isFixtureSupported(Fixture const& fixture) const
{
    if (!m_configured)
        return false;
    // The panel comes from m_configured, not from the fixture, so the answer is only as current as
    // that object. This is why onConfiguredFixturesChange reads it anew before anything else.
    return isSupportedOn(fixture, m_configured->getConfiguredPanel(fixture.getObjectId()));
}

bitvector HalcyteSupportTracker::getConfiguredFixtures() const
{
    // Returns a set of size zero here, not a full-size set without bits; onProjectOpened tests for
    // that size and puts a usable set in its place.
    if (!m_configured)
        return bitvector();
    bitvector fixtures = emptySolvenorFixtureSet();
    for (auto const& [fixtureId, data] : m_configured->fixtures()) {
        if (solvenorIsConfigured(data) && fixtureId < fixtures.size())
            fixtures.set(fixtureId);
    }
    return fixtures;
}

SupportType HalcyteSupportTracker::getSupportType(bitvector const& fixtures, bitvector const& unsupported)
{
    // With fixtures {1,2,3}, unsupported {1,2,3} gives Unsupported, {} gives Supported and {2}
    // gives PartiallySupported. The equality test comes first, so a scope without fixtures, where
    // both sets are empty, counts as Unsupported.
    if (unsupported == fixtures)
        return Unsupported;
    if (unsupported.none())
        return Supported;
    return PartiallySupported;
}

SupportData HalcyteSupportTracker::getSupportData(bitvector const& fixtures) const
{
    SupportData data;
    // Despite its name, panels holds the ids of unsupported fixtures. It gets the size of the
    // input so that getSupportType can compare the two sets.
    data.panels = bitvector(fixtures.size());
    for (std::size_t fixtureId : make_bitvector_range(fixtures)) {
        Archive::ConstObjectPtr<Fixture> const fixture = solvenorFixture(unsigned(fixtureId));
        // A fixture that is in the set but not in the archive is counted as unsupported.
        if (!fixture || !isFixtureSupported(*fixture))
            data.panels.set(fixtureId);
    }
    data.state = getSupportType(fixtures, data.panels);
    return data;
}

// Scopes.

ScopeSupportData HalcyteSupportTracker::getGlobalSupportData() const
{
    return m_canvas.supportData;
}

ScopeSupportData HalcyteSupportTracker::getGroupSupportData(unsigned int groupId) const
{
    auto const found = m_groups.find(groupId);
    // Null has two meanings here: the group has no scope of its own, or its correction is switched
    // off. The overload of getSupportData that takes a group id falls back to the canvas in the
    // first case.
    return found == m_groups.end() ? std::nullopt : found->second.supportData;
}

ScopeSupportData HalcyteSupportTracker::getSupportData(unsigned int groupId) const
{
    return getScopeCache(groupId).supportData;
}

unsigned int HalcyteSupportTracker::getScopeId(unsigned int groupId) const
{
    // A group without its own cache belongs to the canvas scope, so different group ids can share
    // one scope.
    return m_groups.count(groupId) != 0 ? groupId : canvasScopeId;
}

HalcyteSupportTracker::ScopeCache const& HalcyteSupportTracker::getScopeCache(unsigned int groupId) const
{
    auto const found = m_groups.find(groupId);
    return found == m_groups.end() ? m_canvas : found->second;
}

HalcyteSupportTracker::ScopeCache& HalcyteSupportTracker::scopeCache(unsigned int groupId)
{
    auto const found = m_groups.find(groupId);
    return found == m_groups.end() ? m_canvas : found->second;
}

HalcyteSupportTracker::ScopeCache& HalcyteSupportTracker::fixtureScope(Fixture const& fixture)
{
    // The group is read from the object passed in, so an old version of a fixture leads to the
    // scope it used to be in.
    return scopeCache(fixture.groupId());
}

// Fixture errors.

void HalcyteSupportTracker::checkAddFixtureErrors(ScopeSupportData const& data, unsigned int fixtureId)
{
    // Single fixtures are flagged only while their scope is partly supported; when all or none of
    // them are supported there are no errors to show. The test reads the state stored in data, so
    // callers must store a new state before adding errors for it.
    if (!m_errorHelper || !data || data->state != PartiallySupported)
        return;
    if (fixtureId == solvenorAllFixtures)
        m_errorHelper->addErrors(data->panels);
    else
        m_errorHelper->addError(fixtureId);
}

void HalcyteSupportTracker::checkClearFixtureErrors(ScopeSupportData const& data, unsigned int fixtureId)
{
    // The mirror of the add check: it also reads the stored state, so it has to run before the
    // state or the unsupported set is overwritten, or the old errors would stay.
    if (!m_errorHelper || !data || data->state != PartiallySupported)
        return;
    if (fixtureId == solvenorAllFixtures)
        m_errorHelper->clearErrors(data->panels);
    else
        m_errorHelper->clearError(fixtureId);
}

void HalcyteSupportTracker::markScope(quint32 scopeId)
{
    // A set, so a scope touched several times in one change is reported once.
    m_pending.insert(scopeId);
}

void HalcyteSupportTracker::emitSupportChanged()
{
    if (m_pending.empty())
        return;
    Archive::ObjectIdSet scopeIds;
    // Emptied before the signal goes out, so scopes marked by a receiver land in a fresh set
    // instead of the one being delivered.
    scopeIds.swap(m_pending);
    emit notifier()->supportChanged(scopeIds);
}

// Fixture moves.

void HalcyteSupportTracker::addFixtureSupport(Fixture const& fixture, bool supported)
{
    unsigned int const fixtureId = fixture.getObjectId();
    ScopeCache& scope = fixtureScope(fixture);
    // An id beyond the capacity or already in the scope is ignored, so adding twice has no effect.
    if (fixtureId >= scope.fixtures.size() || scope.fixtures.test(fixtureId))
        return;
    // Membership is kept even while the correction is off, because updateScopeCache works out the
    // support data from it when it is switched on.
    scope.fixtures.set(fixtureId);
    if (!scope.supportData)
        return;
    SupportData& data = *scope.supportData;
    if (!supported) {
        data.panels.set(fixtureId);
        checkAddFixtureErrors(scope.supportData, fixtureId);
    }
    SupportType const type = getSupportType(scope.fixtures, data.panels);
    // Adding can start a partly supported state but not end one, so there is nothing to clear. For
    // example {1,2} is Supported and unsupported 3 joins: the single add above does nothing yet,
    // the state becomes PartiallySupported, and the call below then flags {3}.
    if (type != data.state) {
        data.state = type;
        checkAddFixtureErrors(scope.supportData, solvenorAllFixtures);
        markScope(scope.scopeId);
    } else if (!supported) {
        markScope(scope.scopeId);
    }
}

void HalcyteSupportTracker::removeFixtureSupport(Fixture const& fixture)
{
    unsigned int const fixtureId = fixture.getObjectId();
    ScopeCache& scope = fixtureScope(fixture);
    if (!solvenorBitSet(scope.fixtures, fixtureId))
        return;
    scope.fixtures.reset(fixtureId);
    if (!scope.supportData)
        return;
    SupportData& data = *scope.supportData;
    bool const wasUnsupported = solvenorBitSet(data.panels, fixtureId);
    if (wasUnsupported) {
        // The error goes while the type still says partly supported.
        checkClearFixtureErrors(scope.supportData, fixtureId);
        data.panels.reset(fixtureId);
    }
    SupportType const type = getSupportType(scope.fixtures, data.panels);
    // Removing can end a partly supported state but not start one. With fixtures {1,2} and
    // unsupported {2}, removing 1 leaves {2} and {2}, which is Unsupported, so the error on 2 is
    // cleared while the old state is still stored.
    if (type != data.state) {
        checkClearFixtureErrors(scope.supportData, solvenorAllFixtures);
        data.state = type;
        markScope(scope.scopeId);
    } else if (wasUnsupported) {
        markScope(scope.scopeId);
    }
}

void HalcyteSupportTracker::updateFixtureSupport(Fixture const& fixture, bool supported)
{
    unsigned int const fixtureId = fixture.getObjectId();
    ScopeCache& scope = fixtureScope(fixture);
    if (!solvenorBitSet(scope.fixtures, fixtureId) || !scope.supportData)
        return;
    SupportData& data = *scope.supportData;
    // The bit means unsupported, so when it differs from supported the record already agrees and
    // nothing needs doing.
    if (solvenorBitSet(data.panels, fixtureId) != supported)
        return;
    if (supported) {
        checkClearFixtureErrors(scope.supportData, fixtureId);
        data.panels.reset(fixtureId);
    } else {
        data.panels.set(fixtureId);
        checkAddFixtureErrors(scope.supportData, fixtureId);
    }
    SupportType const type = getSupportType(scope.fixtures, data.panels);
    // A flip can go either way, so old errors are cleared under the old state and new ones added
    // under the new. With fixtures {1,2} and unsupported {1}, losing 2 flags it first, then the
    // state turns Unsupported and both errors are cleared.
    if (type != data.state) {
        checkClearFixtureErrors(scope.supportData, solvenorAllFixtures);
        data.state = type;
        checkAddFixtureErrors(scope.supportData, solvenorAllFixtures);
    }
    // Marked even when the state is the same, since the unsupported set has changed.
    markScope(scope.scopeId);
}

void HalcyteSupportTracker::addFixtureSupport(unsigned int fixtureId, unsigned int panelId)
{
    if (panelId == solvenorNoPanel)
        return;
    Archive::ConstObjectPtr<Fixture> const fixture = solvenorFixture(fixtureId);
    if (fixture)
        addFixtureSupport(*fixture, isSupportedOn(*fixture, panelId));
}

void HalcyteSupportTracker::updateFixtureSupport(unsigned int fixtureId, unsigned int panelId)
{
    // A fixture without a panel is not unsupported but leaves its scope altogether.
    if (panelId == solvenorNoPanel) {
        removeFixtureSupport(fixtureId);
        return;
    }
    Archive::ConstObjectPtr<Fixture> const fixture = solvenorFixture(fixtureId);
    if (fixture)
        updateFixtureSupport(*fixture, isSupportedOn(*fixture, panelId));
}

void HalcyteSupportTracker::removeFixtureSupport(unsigned int fixtureId)
{
    // Looks the fixture up by id, so it does nothing for one already gone from the archive;
    // onFixtureArrayChange removes those through the objects it is given.
    Archive::ConstObjectPtr<Fixture> const fixture = solvenorFixture(fixtureId);
    if (fixture)
        removeFixtureSupport(*fixture);
}

// Scope switches.

void HalcyteSupportTracker::updateScopeCache(unsigned int groupId, bool enabled)
{
    ScopeCache& scope = scopeCache(groupId);
    // The presence of support data is itself the on/off switch. A repeated preset signal with the
    // same setting ends here without recalculation.
    if (scope.supportData.has_value() == enabled)
        return;
    if (enabled) {
        scope.supportData = getSupportData(scope.fixtures);
        checkAddFixtureErrors(scope.supportData, solvenorAllFixtures);
    } else {
        // Needs the data to know which errors to clear, so it comes before the reset.
        checkClearFixtureErrors(scope.supportData, solvenorAllFixtures);
        scope.supportData.reset();
    }
    markScope(scope.scopeId);
}

void HalcyteSupportTracker::refreshCanvasSupport()
{
    if (!m_canvas.supportData)
        return;
    SupportData const fresh = getSupportData(m_canvas.fixtures);
    if (fresh == *m_canvas.supportData)
        return;
    // The old data names the errors to take away, so it is used before being replaced.
    checkClearFixtureErrors(m_canvas.supportData, solvenorAllFixtures);
    m_canvas.supportData = fresh;
    markScope(canvasScopeId);
    checkAddFixtureErrors(m_canvas.supportData, solvenorAllFixtures);
}

void HalcyteSupportTracker::addGroupScopeCache(unsigned int groupId, bool enabled)
{
    bitvector members = emptySolvenorFixtureSet();
    Archive::ConstObjectPtr<Group> const group(
        Archive::get(Halcyte::GROUP_ARRAY_ID, groupId, Archive::CurrentDatabase));
    if (group) {
        bitvector ids = group->fixtureIds();
        ids.resize(members.size());
        // Takes only fixtures the canvas currently holds, which leaves out unconfigured group
        // members. Canvas {1,2,3,4} and group {3,4,9} give members {3,4} and leave {1,2} on the
        // canvas.
        members = m_canvas.fixtures & ids;
    }
    // The canvas gives up the members and refreshes its errors before the group adds any. Both
    // scopes use the same error helper, so the other order would let the canvas wipe out errors
    // the group had just set.
    m_canvas.fixtures -= members;
    if (members.any())
        refreshCanvasSupport();

    ScopeCache scope;
    scope.scopeId = groupId;
    scope.fixtures = members;
    if (enabled)
        scope.supportData = getSupportData(members);
    ScopeCache const& stored = m_groups[groupId] = std::move(scope);
    markScope(groupId);
    checkAddFixtureErrors(stored.supportData, solvenorAllFixtures);
}

void HalcyteSupportTracker::removeGroupScopeCache(unsigned int groupId)
{
    auto const found = m_groups.find(groupId);
    if (found == m_groups.end())
        return;
    ScopeCache const& scope = found->second;
    if (scope.fixtures.any()) {
        // The fixtures go back to the canvas, whose own setting now decides. The group's errors
        // are cleared before the canvas refresh, which may flag the same fixtures again.
        m_canvas.fixtures |= scope.fixtures;
        checkClearFixtureErrors(scope.supportData, solvenorAllFixtures);
        refreshCanvasSupport();
    }
    m_groups.erase(found);
    markScope(groupId);
}

// Events.

void HalcyteSupportTracker::onProjectOpened()
{
    // The order counts: getConfiguredFixtures reads m_configured, and onColourPresetChange returns
    // at once without an error helper. The canvas starts with every configured fixture, and the
    // preset's groups then take theirs out of it.
    m_configured = Archive::ConstObjectPtr<ConfiguredFixtures>(Archive::get(Halcyte::configuredFixturesTag));
    m_errorHelper = std::make_unique<FixtureErrorHelper>();
    m_canvas.fixtures = getConfiguredFixtures();
    if (m_canvas.fixtures.size() == 0)
        m_canvas.fixtures = emptySolvenorFixtureSet();
    onColourPresetChange();
    m_editorConnection = QObject::connect(m_editor.notifier(), &PresetEditorNotifier::changed, [this](unsigned int flags) {
        if (flags & PresetEditor::ColourParametersChange)
            onColourPresetChange();
    });
}

void HalcyteSupportTracker::onColourPresetChange()
{
    if (!m_errorHelper)
        return;
    ColourPreset const* const preset = m_editor.getEditColourPreset();
    // Without a colour part nothing is switched on.
    updateScopeCache(canvasScopeId, preset && preset->globalColourParameters.solvenorEnabled);
    // With no preset the group map is empty, so the walk below removes every group scope.
    ColourPreset::ParametersMap const empty;
    ColourPreset::ParametersMap const& groups = preset ? preset->groupColourParameters() : empty;

    // Walks both maps together in order of group id. With caches {2,5} and preset groups {5,7}, 2
    // is removed, 5 is updated and 7 is added.
    auto cache = m_groups.begin();
    auto entry = groups.begin();
    while (cache != m_groups.end() || entry != groups.end()) {
        if (entry == groups.end() || (cache != m_groups.end() && cache->first < entry->first)) {
            // The id is copied and the iterator moved on first, because removeGroupScopeCache
            // erases the element it pointed to.
            unsigned int const groupId = cache->first;
            ++cache;
            removeGroupScopeCache(groupId);
        } else if (cache == m_groups.end() || entry->first < cache->first) {
            // The new cache sorts before `cache`, which stays valid.
            addGroupScopeCache(entry->first, entry->second.solvenorEnabled);
            ++entry;
        } else {
            updateScopeCache(entry->first, entry->second.solvenorEnabled);
            ++cache;
            ++entry;
        }
    }
    emitSupportChanged();
}

void HalcyteSupportTracker::onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change)
{
    if (!m_configured)
        return;
    // Removal works on the objects in the change, which still carry their group.
    for (Archive::ConstObjectPtr<Fixture> const& removed : change.removed)
        removeFixtureSupport(*removed);
    ConfiguredFixtures::FixtureMap const& configured = m_configured->fixtures();
    for (auto const& [before, after] : change.changed) {
        auto const entry = configured.find(after->getObjectId());
        if (entry == configured.end() || !solvenorIsConfigured(entry->second))
            continue;
        // Compares scopes and not just group ids. If only group 5 has a cache, a move from 2 to 3
        // stays on the canvas and is skipped, while a move from 2 to 5 changes scope.
        if (before->groupId() != after->groupId() && getScopeId(before->groupId()) != getScopeId(after->groupId())) {
            // The old version finds the scope to leave and the new version the scope to join.
            removeFixtureSupport(*before);
            addFixtureSupport(*after, isFixtureSupported(*after));
        }
        if (before->templateId() != after->templateId()) {
            // Both versions have the same id and hence the same panel, so a difference can come
            // only from the type. If the fixture also changed scope, the add above has recorded
            // the new result and the update finds nothing to do.
            bool const supported = isFixtureSupported(*after);
            if (supported != isFixtureSupported(*before))
                updateFixtureSupport(*after, supported);
        }
    }
    emitSupportChanged();
}

void HalcyteSupportTracker::onConfiguredFixturesChange(ConfiguredFixtureChanges const& changes)
{
    // The error helper exists only between opening and closing, so it doubles as the sign of an
    // open project.
    if (!m_errorHelper)
        return;
    m_configured = Archive::ConstObjectPtr<ConfiguredFixtures>(Archive::get(Halcyte::configuredFixturesTag));
    for (auto const& [fixtureId, data] : changes.removed) {
        if (solvenorEntryCounts(data))
            removeFixtureSupport(fixtureId);
    }
    for (auto const& [fixtureId, data] : changes.added) {
        if (solvenorEntryCounts(data))
            addFixtureSupport(fixtureId, data.panelId);
    }
    for (auto const& [fixtureId, before, after] : changes.changed) {
        // A change of class can bring a fixture into the count or take it out, whatever happens to
        // its panel.
        bool const counted = solvenorEntryCounts(before);
        bool const counts = solvenorEntryCounts(after);
        if (counted != counts) {
            if (counts)
                addFixtureSupport(fixtureId, after.panelId);
            else
                removeFixtureSupport(fixtureId);
        } else if (counts && before.panelId != after.panelId) {
            // For a fixture that counts before and after, the panel decides: from none to 4 adds
            // it, from 4 to none removes it, and from 4 to 6 checks its support again.
            if (after.panelId == solvenorNoPanel)
                removeFixtureSupport(fixtureId);
            else if (before.panelId == solvenorNoPanel)
                addFixtureSupport(fixtureId, after.panelId);
            else
                updateFixtureSupport(fixtureId, after.panelId);
        }
    }
    emitSupportChanged();
}

void HalcyteSupportTracker::onPanelArrayChange(Archive::ArrayChange<Panel> const& change)
{
    if (!m_configured || change.changed.empty())
        return;
    for (auto const& [before, after] : change.changed) {
        bool const reported = solvenorPanelReportsError(*before);
        bool const reports = solvenorPanelReportsError(*after);
        // Panels change for many reasons; only a change in whether the error is reported matters
        // here.
        if (reported == reports)
            continue;
        unsigned int const fixtureId = m_configured->getConfiguredFixture(after->getObjectId());
        Archive::ConstObjectPtr<Fixture> const fixture = solvenorFixture(fixtureId);
        if (fixture)
            updateFixtureSupport(*fixture, !reports);
    }
    emitSupportChanged();
}

void HalcyteSupportTracker::onProjectClosed()
{
    // The connection goes first, so no preset change arrives while the state is taken apart.
    // Scopes still pending are dropped without a signal.
    m_editorConnection = ScopedConnection();
    m_pending.clear();
    m_groups.clear();
    m_canvas = ScopeCache();
    // A new ScopeCache has no full-size set, so the canvas gets one again, as in the constructor.
    m_canvas.fixtures = emptySolvenorFixtureSet();
    // With the helper and m_configured both null, the change handlers return early until the next
    // project is opened.
    m_errorHelper.reset();
    m_configured = Archive::ConstObjectPtr<ConfiguredFixtures>();
}

} // namespace Solvenor
