#include "solvenor_parts.h"

#include "available_profiles_model.h"
#include "current_profile_display.h"
#include "profiled_types_model.h"

#include <appengine/engine_part_factories.h>
#include <appengine/halcyte_app_engine.h>
#include <widgets/controls/device_panel_parts.h>

void installSolvenorProfileModelFactories(EnginePartFactories& factories)
{
    factories.profiledTypes = [](HalcyteAppEngine& engine) -> std::unique_ptr<Solvenor::Models::ProfiledTypes> {
        if (!engine.fixtureLibrary)
            return nullptr;
        return std::make_unique<Solvenor::Models::ProfiledTypesModel>(*engine.fixtureLibrary);
    };
    factories.availableProfiles =
        [](HalcyteAppEngine& engine) -> std::unique_ptr<Solvenor::Models::AvailableProfiles> {
        if (!engine.fixtureLibrary)
            return nullptr;
        return std::make_unique<Solvenor::Models::AvailableProfilesModel>(*engine.fixtureLibrary);
    };
}

void installCurrentProfileDisplay(DevicePanelParts& parts)
{
    parts.currentProfileDisplay = [](Solvenor::OperationDelegate& delegate, QWidget* parent) -> QWidget* {
        return new Solvenor::Widgets::CurrentProfileDisplay(delegate, parent);
    };
    parts.setProfileName = [](QWidget* display, QString const& name) {
        if (auto* const current = qobject_cast<Solvenor::Widgets::CurrentProfileDisplay*>(display))
            current->setProfileName(name);
    };
}
