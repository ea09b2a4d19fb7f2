#pragma once

#include <halcyte_objects/vocabulary/domain_enums.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QtGlobal>

#include <optional>

class BaseFixture;

// What the fixture topology needs of a fixture's template.
struct FixtureTypeFacts {
    FixTemplateKey key;
    FixtureClass fixtureClass = FixtureClass::Fixture;
    quint16 outputPortCount = 0;
};

// Finds the template a stored fixture is an instance of. The topology asks it
// for every fixture it adds and for every fixture whose template changes.
// Called on the GUI thread with the project database current.
class FixtureTypeLookup
{
public:
    virtual ~FixtureTypeLookup() = default;

    // Nothing when the fixture's template cannot be found.
    virtual std::optional<FixtureTypeFacts> typeFacts(BaseFixture const& fixture) const = 0;
};
