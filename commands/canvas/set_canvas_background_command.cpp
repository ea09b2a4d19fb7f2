/*
 * Exchanges the background's bytes and visibility, and its scale and position if the placement
 * asks for it, with values held in the command, so one edit serves redo and undo. The constructor
 * decides whether the bytes come from the caller or from a video snapshot. prepare derives the
 * other values from the committed project and has to run before the first edit, which would
 * otherwise swap in the members' defaults.
 */
#include <commands/canvas/set_canvas_background_command.h>

#include <commands/snapshot_operations.h>

#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/video/video_snapshot_state.h>

#include <archive/archive_error.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/object_tag.h>

#include <QObject>

#include <utility>

namespace {

// Turns a missing object into a find error, so callers can use the result unchecked.
template <typename T>
Archive::ObjectPtr<T> setCanvasBackgroundModify(Archive::TypedObjectTag<T> const& tag)
{
    Archive::ObjectPtr<T> object(Archive::getMod(tag));
    if (!object)
        throw Archive::archive_exception(Archive::FindError, tag.getObjId(), tag.getArrayId(),
                                         Archive::CurrentDatabase);
    return object;
}

} // namespace

SetCanvasBackgroundCommand::SetCanvasBackgroundCommand()
    : ArchiveCommand([] { return QObject::tr("Set Canvas Background"); })
{
    Archive::ConstObjectPtr<VideoSnapshotState> const snapshot(Archive::get(Halcyte::videoSnapshotStateTag));
    // A snapshot requested for another purpose, or one still without an image, leaves the bytes
    // empty, and prepare then refuses the command.
    if (snapshot && snapshot->requestType == VideoSnapshotState::CanvasBackground && !snapshot->image.isNull()) {
        m_imageData = snapshot->saveImage();
        m_resetSnapshot = true;
    }
}

SetCanvasBackgroundCommand::SetCanvasBackgroundCommand(QByteArray const& imageData, Placement placement)
    : ArchiveCommand([] { return QObject::tr("Set Canvas Background"); })
    , m_imageData(imageData)
    , m_placement(placement)
{
}

SetCanvasBackgroundCommand::~SetCanvasBackgroundCommand() = default;

bool SetCanvasBackgroundCommand::prepare()
{
    if (m_imageData.isEmpty())
        return false;
    Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
    Archive::ConstObjectPtr<ArchiveImageData> const background(Archive::get(Halcyte::canvasBackgroundTag));
    if (!canvas || !background)
        return false;
    m_backgroundVisible = background->imageData.isEmpty() || canvas->backgroundVisible;
    // The scale is in canvas units an image pixel; a canvas pixel is the
    // pixel pitch wide on an interpolated canvas, else one unit.
    m_backgroundScale = canvas->interpolated ? canvas->pixelPitch : 1.0;
    m_backgroundPosition = QPointF();
    return true;
}

void SetCanvasBackgroundCommand::doArchiveEdit()
{
    archiveEdit();
}

void SetCanvasBackgroundCommand::undoArchiveEdit()
{
    archiveEdit();
}

void SetCanvasBackgroundCommand::archiveEdit()
{
    // Dropping the flag after the first run keeps later undos and redos from resetting a newer
    // snapshot.
    if (m_resetSnapshot) {
        HalcyteOperations::resetSnapshot(false);
        m_resetSnapshot = false;
    }
    std::swap(setCanvasBackgroundModify<ArchiveImageData>(Halcyte::canvasBackgroundTag)->imageData, m_imageData);
    Archive::ObjectPtr<CanvasProperties> const canvas
        = setCanvasBackgroundModify<CanvasProperties>(Halcyte::canvasPropertiesTag);
    std::swap(canvas->backgroundVisible, m_backgroundVisible);
    // On an interpolated canvas with pitch 2.5 and stored scale 1, redo leaves 2.5 in the canvas
    // and 1 here, and undo swaps them back.
    if (m_placement == Placement::FillsCanvas) {
        std::swap(canvas->backgroundScale, m_backgroundScale);
        std::swap(canvas->backgroundPosition, m_backgroundPosition);
    }
}
