#pragma once

#include <archive/object_ptr.h>

#include <list>

class FixtureTemplate;

// The fixture templates an edit removed from the project, in removal order.
struct FixtureTemplateUndoData {
    std::list<Archive::ConstObjectPtr<FixtureTemplate>> templates;
};
