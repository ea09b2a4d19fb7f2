/*
 * Clears the background by swapping its bytes with a member that starts empty, so redo and undo
 * share one edit and have to alternate. After a redo the command holds the removed bytes, after an
 * undo the empty array again.
 */
#include <commands/canvas/clear_canvas_background_command.h>

#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/data_model/well_known_tags.h>

#include <archive/archive_error.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QObject>

#include <utility>

ClearCanvasBackgroundCommand::ClearCanvasBackgroundCommand()
    : ArchiveCommand([] { return QObject::tr("Clear Canvas Background"); })
{
}

ClearCanvasBackgroundCommand::~ClearCanvasBackgroundCommand() = default;

void ClearCanvasBackgroundCommand::doArchiveEdit()
{
    archiveEdit();
}

void ClearCanvasBackgroundCommand::undoArchiveEdit()
{
    archiveEdit();
}

void ClearCanvasBackgroundCommand::archiveEdit()
{
    Archive::ObjectPtr<ArchiveImageData> const background(Archive::getMod(Halcyte::canvasBackgroundTag));
    // A missing background object throws before the swap, so the held bytes stay unchanged.
    if (!background) {
        throw Archive::archive_exception(Archive::FindError, Halcyte::canvasBackgroundTag.getObjId(),
                                         Halcyte::canvasBackgroundTag.getArrayId(), Archive::CurrentDatabase);
    }
    std::swap(background->imageData, m_imageData);
}
