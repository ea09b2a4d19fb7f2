#pragma once

#include <appengine/parts/support_tracker.h>

#include <archive/object_id_set.h>
#include <archive/object_ptr.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_core/scoped_connection.h>

#include <QtGlobal>

#include <map>
#include <memory>

class ConfiguredFixtures;
class PresetEditor;

namespace Solvenor {

class FixtureErrorHelper;

// Keeps, for the canvas and for every group with colour parameters of its
// own in the edit colour preset, the configured fixtures that belong to it
// and, while the uniformity correction is on there, which of them cannot
// take it. A partly supported scope flags its unsupported fixtures with a
// fixture error and one notification counts them. Listeners learn of
// changed scopes through the notifier's supportChanged. Follows the edit
// colour preset through the editor and the project through the
// application's change dispatch. GUI thread only.
class HalcyteSupportTracker : public SupportTracker
{
public:
    static constexpr quint32 canvasScopeId = 0xFFFFFFFF;

    // The fixtures of one scope and, while the correction is on for it, its support.
    struct ScopeCache {
        quint32 scopeId = canvasScopeId;
        ScopeSupportData supportData;
        bitvector fixtures;
    };

    explicit HalcyteSupportTracker(PresetEditor& editor);
    ~HalcyteSupportTracker() override;
    HalcyteSupportTracker(HalcyteSupportTracker const&) = delete;
    HalcyteSupportTracker& operator=(HalcyteSupportTracker const&) = delete;

    void onProjectOpened() override;
    void onProjectClosed() override;
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change) override;
    void onPanelArrayChange(Archive::ArrayChange<Panel> const& change) override;
    void onConfiguredFixturesChange(ConfiguredFixtureChanges const& changes) override;
    // Switches scopes on and off, and makes and drops group scopes, as the
    // edit colour preset says.
    void onColourPresetChange();

    ScopeSupportData getGlobalSupportData() const override;
    // Empty when the group has no scope of its own.
    ScopeSupportData getGroupSupportData(unsigned int groupId) const override;
    // The support of the group's scope, which is the canvas scope for a
    // group without one and for 0xFFFFFFFF.
    ScopeSupportData getSupportData(unsigned int groupId) const;
    // The group id for a group with its own scope, else 0xFFFFFFFF.
    unsigned int getScopeId(unsigned int groupId) const;
    ScopeCache const& getScopeCache(unsigned int groupId) const;

    bool isFixtureSupported(Fixture const& fixture) const;
    bool isPanelSupported(Panel const& panel) const;
    bool isFixtureTypeSupported(unsigned int fixtureTypeId) const;
    // One bit per configured fixture; empty without a project.
    bitvector getConfiguredFixtures() const;
    static SupportType getSupportType(bitvector const& fixtures, bitvector const& unsupported);
    // The fixtures that no longer exist or are not supported, and the type.
    SupportData getSupportData(bitvector const& fixtures) const;

    // Null while no project is open.
    FixtureErrorHelper const* fixtureErrorHelper() const { return m_errorHelper.get(); }

private:
    ScopeCache& scopeCache(unsigned int groupId);
    ScopeCache& fixtureScope(Fixture const& fixture);
    bool isSupportedOn(Fixture const& fixture, unsigned int panelId) const;

    void addFixtureSupport(Fixture const& fixture, bool supported);
    void removeFixtureSupport(Fixture const& fixture);
    void updateFixtureSupport(Fixture const& fixture, bool supported);
    void addFixtureSupport(unsigned int fixtureId, unsigned int panelId);
    void updateFixtureSupport(unsigned int fixtureId, unsigned int panelId);
    void removeFixtureSupport(unsigned int fixtureId);

    void updateScopeCache(unsigned int groupId, bool enabled);
    void addGroupScopeCache(unsigned int groupId, bool enabled);
    void removeGroupScopeCache(unsigned int groupId);
    // Recomputes the canvas support after its fixtures changed, moving the errors along.
    void refreshCanvasSupport();

    void checkAddFixtureErrors(ScopeSupportData const& data, unsigned int fixtureId);
    void checkClearFixtureErrors(ScopeSupportData const& data, unsigned int fixtureId);
    void markScope(quint32 scopeId);
    void emitSupportChanged();

    PresetEditor& m_editor;
    ScopeCache m_canvas;
    std::map<unsigned int, ScopeCache> m_groups;
    ScopedConnection m_editorConnection;
    Archive::ConstObjectPtr<ConfiguredFixtures> m_configured;
    Archive::ObjectIdSet m_pending;
    std::unique_ptr<FixtureErrorHelper> m_errorHelper;
};

} // namespace Solvenor
