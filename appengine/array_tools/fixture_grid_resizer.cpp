/*
 * Turns fixture ids into grid objects for the base class, reading each fixture from the current
 * database and taking its size from a cache kept per template.
 */
#include "fixture_grid_resizer.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <gorvik_core/bitvector.h>

namespace GridManipulation {

FixtureGridResizer::FixtureGridResizer(bitvector const& fixtures)
{
    for (auto id = fixtures.find_first(); id != bitvector::npos; id = fixtures.find_next(id)) {
        Archive::ConstObjectPtr<Fixture> const fixture(
            Archive::get(Halcyte::FIXTURE_ARRAY_ID, unsigned(id), Archive::CurrentDatabase));
        // A set bit need not have a readable fixture; skipping it keeps the null pointer from
        // being dereferenced below.
        if (!fixture)
            continue;
        ItemData item;
        item.position = fixture->position();
        item.size = getTemplateSize(fixture->templateId());
        item.rotation = fixture->rotation();
        addItem(unsigned(id), item);
    }
}

QSizeF FixtureGridResizer::getTemplateSize(unsigned int templateId)
{
    // Fixtures sharing a template cost one database read; a failed read is cached too, so its (0,
    // 0) is not looked up again.
    auto const cached = m_templateSizes.find(templateId);
    if (cached != m_templateSizes.end())
        return cached->second;
    QSizeF size(0, 0);
    Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate(
        Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId, Archive::CurrentDatabase));
    if (fixtureTemplate)
        size = QSizeF(fixtureTemplate->horizontalPixels(), fixtureTemplate->verticalPixels());
    m_templateSizes.emplace(templateId, size);
    return size;
}

} // namespace GridManipulation
