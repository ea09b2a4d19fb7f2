#pragma once

// The user-interface core's add-fixture part is the add-fixture proxy model
// itself; the application object passes it the project's hooks.
#include <appengine/fixture_types/add_fixture_proxy_model.h>
