/*
 * Keeps the one chooser in a function-local static, empty until install() assigns it; installed()
 * hands out a reference to it.
 */
#include "fixture_type_chooser.h"

#include <utility>

namespace FixtureTypeChooser {

namespace {
    Function& fixtureTypeChooserSlot()
    {
        static Function function;
        return function;
    }
} // namespace

void install(Function function)
{
    fixtureTypeChooserSlot() = std::move(function);
}

Function const& installed()
{
    return fixtureTypeChooserSlot();
}

} // namespace FixtureTypeChooser
