#include "video_input_selection_model.h"

#include "video_input_model.h"
#include "video_input_selector.h"

#include <gorvik_widgets/models/archive_object_model.h>

namespace {

constexpr unsigned int videoInputSelectionArray = 8;
// The capacity of the video input array.
constexpr std::size_t videoInputSelectionCapacity = 20;

unsigned int videoInputSelectionIdOf(QModelIndex const& index)
{
    QVariant id = index.data(ArchiveObjectModel::ObjectIdRole);
    if (id.userType() != QMetaType::UInt && !id.convert(QMetaType::UInt))
        return VideoInputModel::noneObjectId;
    return id.toUInt();
}

} // namespace

VideoInputSelectionModel::VideoInputSelectionModel(QAbstractItemModel* model, QObject* parent)
    : SelectionModelBridge(model, parent)
    , m_model(model)
    , m_ids(videoInputSelectionCapacity)
{
    if (m_model)
        connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                &VideoInputSelectionModel::onRowsAboutToBeRemoved);
}

VideoInputSelectionModel::~VideoInputSelectionModel() = default;

void VideoInputSelectionModel::onRowsAboutToBeRemoved(QModelIndex const& parent, int first, int last)
{
    if (!m_model)
        return;
    for (int row = first; row <= last; ++row)
        select(m_model->index(row, 0, parent), SelectionManager::Flags(SelectionManager::Deselect));
}

bool VideoInputSelectionModel::visit(unsigned int arrayId)
{
    return arrayId == videoInputSelectionArray;
}

QModelIndex VideoInputSelectionModel::getIndex(unsigned int, unsigned int objectId)
{
    return ArchiveObjectModel::getIndex(m_model, objectId);
}

void VideoInputSelectionModel::select(QModelIndex const& index, SelectionManager::Flags flags)
{
    if (VideoInputSelector* const selector = VideoInputSelector::get())
        selector->selectVideoInput(videoInputSelectionIdOf(index), flags);
}

void VideoInputSelectionModel::beginSelect()
{
    m_ids.reset();
}

bool VideoInputSelectionModel::addToSelect(QModelIndex const& index)
{
    unsigned int const id = videoInputSelectionIdOf(index);
    if (id == VideoInputModel::noneObjectId || id >= m_ids.size())
        return false;
    m_ids.set(id);
    return true;
}

void VideoInputSelectionModel::endSelect(SelectionManager::Flags& flags)
{
    if (VideoInputSelector* const selector = VideoInputSelector::get())
        selector->selectVideoInputs(m_ids, flags);
}

void VideoInputSelectionModel::clearSelection()
{
    if (VideoInputSelector* const selector = VideoInputSelector::get())
        selector->clearVideoInputs();
}
