#pragma once

#include "../../models/stages/stage_database.h"

#include <models/stages/blackout_property_model.h>

#include <platform_configurations/w6_platform_definition.h>

#include <gtest/gtest.h>

// A real stacking property model (the blackout stage, group "Blackout")
// over a project database: the stacking role and the stacked state change
// through commits, as they do when the processor reports them, and the
// model follows them through the change dispatch.
class StackingModelFixture : public StageDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StageDatabaseTest::SetUp());
        watch(Halcyte::stackingPropertiesTag,
              [this](Archive::ObjectChangeSignal const& s) { m_model->onStackingPropertiesChange(s); });
        watch(Halcyte::stackingMemberStateTag,
              [this](Archive::ObjectChangeSignal const& s) { m_model->onStackingMemberStateChange(s); });
        m_model->onProjectOpened();
    }

    void TearDown() override
    {
        m_model.reset();
        StageDatabaseTest::TearDown();
    }

    void stackAs(StackingMode mode, bool enabled)
    {
        change<StackingProperties>(Halcyte::stackingPropertiesTag, [&](StackingProperties& p) {
            p.stackingMode = mode;
            p.setStackingEnabled(StackGroup::Blackout, enabled);
        });
    }

    void setStacked(bool active)
    {
        change<StackingMemberState>(Halcyte::stackingMemberStateTag,
                                    [&](StackingMemberState& s) { s.setStackingActive(StackGroup::Blackout, active); });
    }

    W6PlatformDefinition m_definition;
    std::unique_ptr<BlackoutPropertyModel> m_model = std::make_unique<BlackoutPropertyModel>(m_definition, nullptr);
};
