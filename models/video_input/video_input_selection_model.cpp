/*
 * Adapts the generic id-set selection bridge to the video input array: rows are turned into object
 * ids through ObjectIdRole, ids are looked up in the view's model, and selection requests go to
 * the installed VideoInputSelector. The selector is fetched anew for each request, so a request
 * made while none is installed does nothing.
 */
#include "video_input_selection_model.h"

#include "video_input_model.h"
#include "video_input_selector.h"

#include <gorvik_widgets/models/archive_object_model.h>
#include <halcyte_objects/data_model/project_arrays.h>

namespace {
constexpr unsigned int videoInputSelectionArray = Halcyte::VIDEO_INPUT_ARRAY_ID;
// The capacity of the video input array.
constexpr std::size_t videoInputSelectionCapacity = 20;
// objectIdOf has no special case for the "None" row: its id 0xFFFFFFFF must itself be the bridge's
// mark for no object.
static_assert(VideoInputModel::noneObjectId == IdSetSelectionBridge::noObjectId,
              "the None row has no object id");
} // namespace

VideoInputSelectionModel::VideoInputSelectionModel(QAbstractItemModel* model, QObject* parent)
    : IdSetSelectionBridge(model, videoInputSelectionArray, videoInputSelectionCapacity, parent)
{
}

VideoInputSelectionModel::~VideoInputSelectionModel() = default;

QModelIndex VideoInputSelectionModel::getIndex(unsigned int, unsigned int objectId)
{
    return ArchiveObjectModel::getIndex(viewModel(), objectId);
}

unsigned int VideoInputSelectionModel::objectIdOf(QModelIndex const& index) const
{
    QVariant id = index.data(ArchiveObjectModel::ObjectIdRole);
    // An invalid index yields an invalid QVariant, which does not convert, and so counts as no
    // object.
    if (id.userType() != QMetaType::UInt && !id.convert(QMetaType::UInt))
        return noObjectId;
    return id.toUInt();
}

void VideoInputSelectionModel::selectObject(unsigned int id, SelectionManager::Flags flags)
{
    if (VideoInputSelector* const selector = VideoInputSelector::get())
        selector->selectVideoInput(id, flags);
}

void VideoInputSelectionModel::selectObjects(bitvector const& ids, SelectionManager::Flags flags)
{
    if (VideoInputSelector* const selector = VideoInputSelector::get())
        selector->selectVideoInputs(ids, flags);
}

void VideoInputSelectionModel::clearObjects()
{
    if (VideoInputSelector* const selector = VideoInputSelector::get())
        selector->clearVideoInputs();
}
