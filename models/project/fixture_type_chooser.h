#pragma once

#include "common_value.h"

#include <halcyte_objects/vocabulary/domain_enums.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <functional>

class FixtureLibrary;
class QWidget;

// How the fixture properties ask the user for another fixture type: the
// change-type dialog of the placement widgets installs its modal chooser at
// start-up. It is given the current type, the class the offered types must
// have and the parent window, and returns the chosen key or the unset key
// when the user cancels. Process-wide, GUI thread only.
namespace FixtureTypeChooser {

using Function = std::function<FixTemplateKey(FixTemplateKey const& current, CommonValue<FixtureClass> classFilter,
                                              FixtureLibrary& library, QWidget* parent)>;

// An empty function uninstalls.
void install(Function function);
// Empty while none is installed.
Function const& installed();

} // namespace FixtureTypeChooser
