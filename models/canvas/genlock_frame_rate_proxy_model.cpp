/*
 * Filters and orders the genlock rates by their real frequency, hiding those faster than the
 * canvas. Project opening and canvas changes both feed refreshCanvasProperties, which stores the
 * limit that filterAcceptsRow then compares each source row with. Filter and sorting share the
 * same two helpers, so they agree on what a row's rate is.
 */
#include "genlock_frame_rate_proxy_model.h"

#include "genlock_frame_rate_model.h"

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/well_known_tags.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

namespace {

// A fractional rate runs at 1000/1001 of its nominal value: 60 fractional gives about 59.94.
double effectiveRate(FrameRate const& rate)
{
    return rate.fractional ? rate.rate * 1000.0 / 1001.0 : rate.rate;
}

// A row without a readable rate counts as 60 Hz.
FrameRate rateOf(QModelIndex const& index)
{
    QVariant const value = index.data(GenlockFrameRateModel::FrameRateRole);
    if (value.userType() == qMetaTypeId<FrameRate>())
        return value.value<FrameRate>();
    if (value.canConvert<FrameRate>())
        return value.value<FrameRate>();
    return FrameRate{60.0, false};
}

} // namespace

GenlockFrameRateProxyModel::GenlockFrameRateProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setSortRole(GenlockFrameRateModel::FrameRateRole);
    // Source changes, such as an added or rewritten row, are filtered again without a call from
    // here; ordering applies once sort() has been called.
    setDynamicSortFilter(true);
}

GenlockFrameRateProxyModel::~GenlockFrameRateProxyModel() = default;

void GenlockFrameRateProxyModel::onProjectOpened()
{
    Archive::ConstObjectPtr<CanvasProperties> const properties = Archive::get(Halcyte::canvasPropertiesTag);
    if (properties)
        refreshCanvasProperties(*properties);
}

void GenlockFrameRateProxyModel::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* properties = dynamic_cast<CanvasProperties const*>(signal.newObject.object()))
        refreshCanvasProperties(*properties);
}

void GenlockFrameRateProxyModel::refreshCanvasProperties(CanvasProperties const& properties)
{
    FrameRate candidate = properties.capacity.frameRate;
    // The limit never drops below 60 whole: a canvas at 24, or at 60 fractional (59.94), still
    // leaves every rate up to 60 on offer.
    if (effectiveRate(candidate) < 60.0)
        candidate = FrameRate{60.0, false};
    if (candidate.rate == m_limit.rate && candidate.fractional == m_limit.fractional)
        return;
    m_limit = candidate;
    // Filtering runs again from here, so the new limit has to be stored first.
    invalidateFilter();
}

bool GenlockFrameRateProxyModel::filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const
{
    QModelIndex const index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
        return false;
    // The limit itself passes. For a canvas at 120 fractional (about 119.88) that rate stays,
    // while 120 whole is hidden.
    return effectiveRate(rateOf(index)) <= effectiveRate(m_limit);
}

bool GenlockFrameRateProxyModel::lessThan(QModelIndex const& left, QModelIndex const& right) const
{
    return effectiveRate(rateOf(left)) < effectiveRate(rateOf(right));
}
