#pragma once

#include <halcyte_objects/vocabulary/domain_enums.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QtGlobal>

#include <optional>

class FixtureLibrary;

// What the topology needs to know of a fixture type.
struct FixtureTemplateFacts {
    FixtureClass fixtureClass = FixtureClass::Fixture;
    quint16 portCount = 0;
};

// The facts of the project's template for the key (found through the
// fixture usage tracker of the current database), else of the fixture
// library's template; nothing when neither knows the key. `library` may be
// null. GUI thread, outside or inside an edit context (reads committed data).
std::optional<FixtureTemplateFacts> lookUpFixtureTemplate(FixTemplateKey const& key, FixtureLibrary const* library);
