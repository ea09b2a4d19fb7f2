#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/well_known_tags.h>

#include <archive/archive_error.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <utility>

// A value-swap command on one field of the project's canvas properties: the
// same edit serves redo and undo by exchanging the held value with the
// stored one. prepare is the base's (always); a class that must refuse an
// unchanged value returns differs() from its own prepare.
template <typename T>
class CanvasPropertyCommand : public ArchiveCommand
{
public:
    using Field = T CanvasProperties::*;

protected:
    CanvasPropertyCommand(TitleFunction title, Field field, T value)
        : ArchiveCommand(std::move(title))
        , m_field(field)
        , m_value(std::move(value))
    {
    }

    // The committed canvas properties, null without them.
    static Archive::ConstObjectPtr<CanvasProperties> committedCanvas()
    {
        return Archive::ConstObjectPtr<CanvasProperties>(Archive::get(Halcyte::canvasPropertiesTag));
    }

    // Whether the held value differs from the committed one; false without
    // canvas properties.
    bool differs() const
    {
        Archive::ConstObjectPtr<CanvasProperties> const canvas = committedCanvas();
        return canvas && !((*canvas).*m_field == m_value);
    }

    T const& value() const { return m_value; }

    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit()
    {
        Archive::ObjectPtr<CanvasProperties> const canvas(Archive::getMod(Halcyte::canvasPropertiesTag));
        if (!canvas) {
            throw Archive::archive_exception(Archive::FindError, Halcyte::canvasPropertiesTag.getObjId(),
                                             Halcyte::canvasPropertiesTag.getArrayId(), Archive::CurrentDatabase);
        }
        std::swap((*canvas).*m_field, m_value);
    }

    Field m_field;
    T m_value;
};
