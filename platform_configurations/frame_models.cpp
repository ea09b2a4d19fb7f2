#include "frame_models.h"

#include <models/frames/frame_property_model.h>
#include <models/frames/frame_store_model.h>
#include <models/frames/frame_user_number_model.h>
#include <models/test_patterns/test_pattern_model.h>
#include <halcyte_objects/platform/platform_definition.h>

void FrameModels::create(bool offline, std::shared_ptr<PlatformDefinition> const& definition, QObject* parent)
{
    m_frameStoreModel = new FrameStoreModel(offline, definition, parent);
    m_frameUserNumberModel = new FrameUserNumberModel(parent);
    m_framePropertyModel = new FramePropertyModel(parent);
    m_testPatternModel = new TestPatternModel(*definition, parent);
}
