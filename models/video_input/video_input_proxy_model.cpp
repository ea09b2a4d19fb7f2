/*
 * Filters the source rows by object id, so that the row with noneObjectId alone depends on the
 * visibility flag. Key lookups go to the source first and are then mapped through the same filter.
 */
#include "video_input_proxy_model.h"

#include "video_input_model.h"

VideoInputProxyModel::VideoInputProxyModel(VideoInputModel& source, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_source(source)
{
    setSourceModel(&m_source);
    setDynamicSortFilter(true);
}

VideoInputProxyModel::~VideoInputProxyModel() = default;

void VideoInputProxyModel::setNoneVisible(bool visible)
{
    if (visible == m_noneVisible)
        return;
    m_noneVisible = visible;
    // The flag is no source data, so the dynamic filter does not notice its change; without this
    // call the old rows would stay.
    invalidateFilter();
}

QModelIndex VideoInputProxyModel::findInputKey(VideoInputKey const& key) const
{
    return mapFromSource(m_source.index(m_source.indexOf(key), 0));
}

bool VideoInputProxyModel::filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const
{
    QModelIndex const index = m_source.index(sourceRow, 0, sourceParent);
    if (!index.isValid())
        return false;
    QVariant id = m_source.data(index, ArchiveObjectModel::ObjectIdRole);
    // An id that cannot be read as an unsigned int cannot be the "None" id, so its row stays.
    if (id.userType() != QMetaType::UInt && !id.convert(QMetaType::UInt))
        return true;
    return id.toUInt() != VideoInputModel::noneObjectId || m_noneVisible;
}
