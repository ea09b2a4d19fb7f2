/*
 * Lays the values of live controls over the colour override model. cacheControlIds() derives one
 * state for the colour properties and one for the gains from the overrides model, collects the
 * groups behind the selection, and walks the control values to mark the matching properties as
 * controlled. refresh() redoes this and then signals everything; it runs on selection changes that
 * touch fixtures or groups and on changes of the overrides model's properties 0 to 3. Opening a
 * project takes over the enabled state of the live control profile, and closing it drops the
 * controlled values.
 */
#include "colour_override_proxy_property_model.h"

#include "colour_override_property_model.h"

#include <appengine/halcyte_selection_manager.h>

#include <commands/live_control_tracker.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_value.h>

#include <gorvik_widgets/selection/id_change_set.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <cstddef>
#include <set>
#include <utility>

namespace {

// The capacity of the group array.
constexpr std::size_t colourOverrideProxyGroupCapacity = 200;

enum ColourOverrideProxyState : int {
    // The global controls apply.
    FollowGlobal = 0,
    // The controls of the selected groups apply.
    FollowGroups = 1,
    // No control applies.
    FollowNone = 2,
};

// The overrides model's switch 1 (colour) or 3 (gains) for the context.
int colourOverrideProxyState(OverrideContext context, QVariant const& overridden)
{
    // The switch reads the opposite way in the two contexts. In the Global context true gives
    // FollowGroups, while false or an invalid value gives FollowGlobal. In the Group context a
    // valid false gives FollowGroups, while true or an invalid value ends in FollowNone.
    bool const on = overridden.isValid() && overridden.toBool();
    if (context == OverrideContext::Global)
        return on ? FollowGroups : FollowGlobal;
    if (context == OverrideContext::Group && overridden.isValid() && !overridden.toBool())
        return FollowGroups;
    return FollowNone;
}

} // namespace

ColourOverrideProxyPropertyModel::ColourOverrideProxyPropertyModel(ColourOverridePropertyModel* source,
                                                                   OverridesPropertyModel const* overrides,
                                                                   QObject* parent)
    : ColourProxyPropertyModel(parent)
    , m_overrides(overrides)
{
    setSourceModel(source);
    // Without an overrides model the context is Undetermined and both switches are invalid, so
    // cacheControlIds() arrives at FollowNone and marks nothing.
    if (m_overrides) {
        connect(m_overrides, &AbstractPropertyModel::valueChanged, this, [this](int propertyId, QVariant const&) {
            // The context and the three colour switches; the marker switch
            // (4) changes no control.
            if (propertyId >= 0 && propertyId <= 3)
                refresh();
        });
    }
}

ColourOverrideProxyPropertyModel::~ColourOverrideProxyPropertyModel() = default;

void ColourOverrideProxyPropertyModel::onProjectOpened()
{
    // Without a profile object the enabled state is left as it was.
    if (Archive::ConstObjectPtr<LiveControlProfile> const profile{Archive::get(Halcyte::liveControlProfileTag)})
        setLiveControlEnabled(profile->enabled);
}

void ColourOverrideProxyPropertyModel::onProjectClosed()
{
    resetControlValues();
}

void ColourOverrideProxyPropertyModel::handleSelectionChange(IdChangeSet const& deselected,
                                                             IdChangeSet const& selected)
{
    auto const touches = [](IdChangeSet const& set) {
        return set.contains(Halcyte::FIXTURE_ARRAY_ID) || set.contains(Halcyte::GROUP_ARRAY_ID);
    };
    if (touches(deselected) || touches(selected))
        refresh();
}

void ColourOverrideProxyPropertyModel::refresh()
{
    // Listeners may read values back during emitAll(), so the cache has to be rebuilt first.
    cacheControlIds();
    emitAll();
}

OverrideContext ColourOverrideProxyPropertyModel::getOverrideContext() const
{
    QVariant const context = m_overrides ? m_overrides->value(0) : QVariant();
    // An invalid variant would convert to the enum's zero value; the check gives Undetermined
    // instead.
    return context.isValid() ? context.value<OverrideContext>() : OverrideContext::Undetermined;
}

void ColourOverrideProxyPropertyModel::cacheControlIds()
{
    // The walk below only adds controlled values, so the marks and callbacks of the previous
    // context have to go first.
    resetControlValues();
    LiveControlTracker::get().clearCallbacks(this);
    OverrideContext const context = getOverrideContext();
    auto const overridden = [this](int propertyId) {
        return m_overrides ? m_overrides->value(propertyId) : QVariant();
    };
    int const colourState = colourOverrideProxyState(context, overridden(1));
    int const gainsState = colourOverrideProxyState(context, overridden(3));

    bitvector groups(colourOverrideProxyGroupCapacity);
    std::size_t groupCount = 0;
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    if ((colourState == FollowGroups || gainsState == FollowGroups) && selection) {
        unsigned int const kind = selection->selectedArrayId();
        if (kind == Halcyte::FIXTURE_ARRAY_ID) {
            bitvector const& fixtures = selection->getSelection(Halcyte::FIXTURE_ARRAY_ID);
            for (std::size_t id = fixtures.find_first(); id != bitvector::npos; id = fixtures.find_next(id)) {
                Archive::ConstObjectPtr<Fixture> const fixture(
                    Archive::get(Halcyte::FIXTURE_ARRAY_ID, unsigned(id), Archive::CurrentDatabase));
                // Several fixtures of one group set the same bit, so three fixtures in group 4
                // count as one group. Ids from 200 up have no bit and are skipped.
                if (fixture && fixture->groupId() < groups.size())
                    groups.set(fixture->groupId());
            }
        } else if (kind == Halcyte::GROUP_ARRAY_ID || kind == Halcyte::PANEL_ARRAY_ID) {
            bitvector const& selected = selection->getSelection(Halcyte::GROUP_ARRAY_ID);
            for (std::size_t id = selected.find_first(); id != bitvector::npos && id < groups.size();
                 id = selected.find_next(id))
                groups.set(id);
        }
        groupCount = groups.count();
    }

    Archive::TypedObjectIterator<LiveControlValue> values(
        Archive::getIterator(Halcyte::CONTROL_ARRAY_ID, Archive::CurrentDatabase));
    while (values.next()) {
        LiveControlValue const& control = *values;
        int const propertyId = controllableToPropertyId(Controllable::Property(control.property));
        // Controls that map to no property of this model are passed over.
        if (propertyId == -1)
            continue;
        bool const isGain = isGainProperty(propertyId);
        int const state = isGain ? gainsState : colourState;
        // A state of FollowNone matches neither branch, so the property stays uncontrolled.
        if (state == FollowGlobal && control.target == Controllable::Global) {
            setControlled(propertyId, control.value, control.getObjectId());
        } else if (state == FollowGroups && control.target == Controllable::Group && control.groupId < groups.size()
                   && groups.test(control.groupId)) {
            // With one group, the control's value and id can be shown. With two or more, the empty
            // set marks the property without claiming a single value.
            if (groupCount == 1)
                setControlled(propertyId, control.value, control.getObjectId());
            else
                setControlled(propertyId, std::set<std::pair<double, unsigned int>>());
        }
    }
}
