/*
 * Fills a standard item model with a fixed table of rates and keeps at most one further row for a
 * canvas rate the table lacks. Opening a project and changing its canvas properties both lead to
 * refreshCanvasProperties, which adds, rewrites or removes that row. The member pointer to the
 * extra item is the only state beyond the rows, and is null exactly when the row is absent.
 */
#include "genlock_frame_rate_model.h"

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/frame_rate.h>
#include <halcyte_objects/data_model/well_known_tags.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <QStandardItem>

#include <iterator>

namespace {

// The rates the processor genlocks to, in the order they are offered.
FrameRate const genlockRates[GenlockFrameRateModel::FixedRowCount] = {
    {24, true},  {24, false},  {25, false},  {30, true},   {30, false},  {48, true},   {48, false},  {50, false},
    {60, true},  {60, false},  {72, true},   {72, false},  {75, false},  {90, false},  {96, true},   {96, false},
    {100, false}, {120, true}, {120, false}, {144, true},  {144, false}, {150, true},  {150, false}, {175, false},
    {180, true}, {180, false}, {192, true},  {192, false}, {200, false}, {240, true},  {240, false}, {250, false},
};

void showRate(QStandardItem* item, FrameRate const& rate)
{
    item->setData(rate.toString(), Qt::DisplayRole);
    item->setData(QVariant::fromValue(rate), GenlockFrameRateModel::FrameRateRole);
}

// Both fields must match exactly: 24 fractional and 24 whole are separate entries, and a whole
// rate of 59.94 does not match 60 fractional.
bool isListed(FrameRate const& rate)
{
    for (FrameRate const& listed : genlockRates)
        if (listed.rate == rate.rate && listed.fractional == rate.fractional)
            return true;
    return false;
}

} // namespace

GenlockFrameRateModel::GenlockFrameRateModel(QObject* parent)
    : QStandardItemModel(parent)
{
    for (FrameRate const& rate : genlockRates) {
        auto* item = new QStandardItem;
        showRate(item, rate);
        appendRow(item);
    }
}

GenlockFrameRateModel::~GenlockFrameRateModel() = default;

void GenlockFrameRateModel::onProjectOpened()
{
    Archive::ConstObjectPtr<CanvasProperties> const properties = Archive::get(Halcyte::canvasPropertiesTag);
    if (properties)
        refreshCanvasProperties(*properties);
}

void GenlockFrameRateModel::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    // The cast gives null for a missing new object or one of another type, and the rows then stay
    // as they are.
    if (auto const* properties = dynamic_cast<CanvasProperties const*>(signal.newObject.object()))
        refreshCanvasProperties(*properties);
}

void GenlockFrameRateModel::onProjectClosed()
{
    if (!m_extraRow)
        return;
    // Removing the row deletes its item, so the pointer is cleared at once; otherwise the next
    // refresh would write to freed memory.
    removeRows(m_extraRow->row(), 1);
    m_extraRow = nullptr;
}

void GenlockFrameRateModel::refreshCanvasProperties(CanvasProperties const& properties)
{
    FrameRate const& canvasRate = properties.capacity.frameRate;
    if (isListed(canvasRate)) {
        onProjectClosed();
        return;
    }
    // An extra row that already exists is rewritten in place: going from an unlisted 23 to an
    // unlisted 47 changes row 32 and adds none.
    if (!m_extraRow) {
        m_extraRow = new QStandardItem;
        appendRow(m_extraRow);
    }
    showRate(m_extraRow, canvasRate);
}
