/*
 * Loads the project's fixture types into list rows when a project opens, empties them when it
 * closes and follows array changes in between. The base class keeps the rows and answers the
 * common roles, while data adds the key and class from the object held in each row.
 */
#include "fixture_template_model.h"

#include <fixture_library/models/library_model_roles.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <list>

namespace {

Archive::ConstObjectPtr<FixtureTemplate> storedFixtureTemplate(unsigned int templateId)
{
    return Archive::ConstObjectPtr<FixtureTemplate>(
        Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId, Archive::CurrentDatabase));
}

// Gives an empty name for an id with nothing stored, so it can serve as the name lookup that
// onFixtureTemplateArrayChange passes to the base.
QString storedFixtureTemplateName(unsigned int templateId)
{
    Archive::ConstObjectPtr<FixtureTemplate> const stored = storedFixtureTemplate(templateId);
    return stored ? stored->name() : QString();
}

} // namespace

FixtureTemplateModel::FixtureTemplateModel(QObject* parent)
    : ArchiveObjectModel(parent)
{
    LibraryModelRoles::registerMetaTypes();
}

FixtureTemplateModel::~FixtureTemplateModel() = default;

void FixtureTemplateModel::onProjectOpened()
{
    std::list<ObjectEntry> entries;
    Archive::TypedObjectIterator<FixtureTemplate> templates(
        Archive::getIterator(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, Archive::CurrentDatabase));
    while (templates.next()) {
        ObjectEntry entry;
        entry.objectId = templates->getObjectId();
        entry.name = templates->name();
        // The row keeps its own object pointer, which data reads later without another archive
        // lookup.
        entry.object = Archive::ConstObjectPtr<Archive::ObjectBase>(
            Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, entry.objectId, Archive::CurrentDatabase));
        entries.push_back(entry);
    }
    resetEntries(entries);
}

void FixtureTemplateModel::onProjectClosed()
{
    resetEntries({});
}

void FixtureTemplateModel::onFixtureTemplateArrayChange(Archive::ArrayChangeSignal const& signal)
{
    onArrayChange(signal, storedFixtureTemplateName, UpdateFunction());
}

QVariant FixtureTemplateModel::data(QModelIndex const& index, int role) const
{
    // Only the two roles added here need the full object; everything else, such as the name, is
    // left to the base.
    if (role != KeyRole && role != FixtureClassRole)
        return ArchiveObjectModel::data(index, role);
    if (!index.isValid() || index.row() < 0)
        return QVariant();
    ObjectEntry const* const row = entry(index.row());
    if (!row)
        return QVariant();
    // Rows hold the general object type, so a row with no object, or one of another type, ends in
    // an invalid QVariant.
    auto const* const stored = dynamic_cast<FixtureTemplate const*>(row->object.get());
    if (!stored)
        return QVariant();
    if (role == KeyRole)
        return QVariant::fromValue(stored->key());
    return QVariant::fromValue(stored->fixtureClass());
}
