#pragma once

#include <halcyte_objects/fixture_template/fixture_template.h>

#include <archive/object_ptr.h>

#include <list>

// The fixture templates an edit removed from the project, in removal order.
struct FixtureTemplateUndoData {
    std::list<Archive::ConstObjectPtr<FixtureTemplate>> templates;
};
