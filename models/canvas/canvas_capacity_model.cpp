/*
 * Presents a platform definition's default capacities as a flat, one-column list, with an optional
 * last row for a custom one. Nothing is cached: each call asks the definition again, so row count,
 * data and custom row agree as long as the definition stays the same. The definition is held by
 * reference and must outlive the model.
 */
#include "canvas_capacity_model.h"

#include <halcyte_objects/data_model/canvas_capacity_definition.h>
#include <halcyte_objects/platform/platform_definition.h>

namespace {

constexpr quint64 customCapacityFlag = quint64(1) << 13;
// Affects the custom row's wording only; whether that row exists depends on the other flag.
constexpr quint64 ultraLowLatencyFlag = quint64(1) << PlatformDefinition::HighFrameRateCanvas;

} // namespace

CanvasCapacityModel::CanvasCapacityModel(PlatformDefinition const& definition, QObject* parent)
    : QAbstractItemModel(parent)
    , m_definition(definition)
{
}

CanvasCapacityModel::~CanvasCapacityModel() = default;

int CanvasCapacityModel::rowCount(QModelIndex const& parent) const
{
    if (parent.isValid())
        return 0;
    int const definitions = int(m_definition.getDefaultCanvasCapacities().size());
    // With 4 default capacities and the flag set there are 5 rows, 0 to 4, and the custom one is
    // row 4.
    return (m_definition.capabilityFlags() & customCapacityFlag) ? definitions + 1 : definitions;
}

int CanvasCapacityModel::columnCount(QModelIndex const&) const
{
    return 1;
}

QModelIndex CanvasCapacityModel::index(int row, int column, QModelIndex const& parent) const
{
    // Refusing a valid parent keeps the list flat, in step with rowCount, which reports no
    // children for any row.
    if (parent.isValid() || row < 0 || column != 0 || row >= rowCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex CanvasCapacityModel::parent(QModelIndex const&) const
{
    return QModelIndex();
}

QVariant CanvasCapacityModel::data(QModelIndex const& index, int role) const
{
    // An index of another model, such as a proxy on top of this one, gets no data; it has to be
    // mapped to this model first.
    if (!index.isValid() || index.model() != this)
        return QVariant();
    std::vector<CanvasCapacityDefinition> const definitions = m_definition.getDefaultCanvasCapacities();
    int const row = index.row();
    if (row < int(definitions.size())) {
        if (role == Qt::DisplayRole)
            return definitions[std::size_t(row)].displayName();
        if (role == CapacityRole)
            return QVariant::fromValue(definitions[std::size_t(row)].capacity);
        return QVariant();
    }
    // The custom row answers the display role alone, so asking it for CapacityRole gives an
    // invalid QVariant.
    if (row == int(definitions.size()) && (m_definition.capabilityFlags() & customCapacityFlag)
        && role == Qt::DisplayRole)
        return (m_definition.capabilityFlags() & ultraLowLatencyFlag) ? QObject::tr("Custom/Ultra Low Latency...")
                                                                        : QObject::tr("Custom...");
    return QVariant();
}

int CanvasCapacityModel::customRow() const
{
    if (!(m_definition.capabilityFlags() & customCapacityFlag))
        return -1;
    return int(m_definition.getDefaultCanvasCapacities().size());
}
