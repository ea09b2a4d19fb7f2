#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/video/test_pattern_properties.h>

#include <archive/archive_error.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <utility>

// A command on one field of the project's test pattern properties: the same
// edit serves redo and undo by exchanging the held value with the stored
// one. prepare is the base's (always); a class that must refuse an unchanged
// value returns differs() from its own prepare.
template <typename T>
class TestPatternPropertyCommand : public ArchiveCommand
{
public:
    using Field = T TestPatternProperties::*;

protected:
    TestPatternPropertyCommand(TitleFunction title, Field field, T value)
        : ArchiveCommand(std::move(title))
        , m_field(field)
        , m_value(std::move(value))
    {
    }

    // The committed properties, null without them.
    static Archive::ConstObjectPtr<TestPatternProperties> committedProperties()
    {
        return Archive::ConstObjectPtr<TestPatternProperties>(Archive::get(Halcyte::testPatternPropertiesTag));
    }

    // Whether the held value differs from the committed one; false without
    // the properties.
    bool differs() const
    {
        Archive::ConstObjectPtr<TestPatternProperties> const properties = committedProperties();
        return properties && (*properties).*m_field != m_value;
    }

    T const& heldValue() const { return m_value; }

    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit()
    {
        Archive::ObjectPtr<TestPatternProperties> const properties(Archive::getMod(Halcyte::testPatternPropertiesTag));
        if (!properties) {
            throw Archive::archive_exception(Archive::FindError, Halcyte::testPatternPropertiesTag.getObjId(),
                                             Halcyte::testPatternPropertiesTag.getArrayId(), Archive::CurrentDatabase);
        }
        std::swap((*properties).*m_field, m_value);
    }

    Field m_field;
    T m_value;
};
