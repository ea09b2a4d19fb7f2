#include "error_meta_types.h"

#include <halcyte_objects/device_parameters/pid.h>

namespace ErrorModels {

void registerMetaTypes()
{
    // A function-local static is initialised once, even with several threads.
    static bool const registered = [] {
        qRegisterMetaType<PID>("PID");
        qRegisterMetaType<SeverityLevel>("SeverityLevel");
        qRegisterMetaType<FixtureErrorType>("FixtureErrorType");
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace ErrorModels
