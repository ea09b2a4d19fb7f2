#pragma once

#include <memory>

class FramePropertyModel;
class FrameStoreModel;
class FrameUserNumberModel;
class PlatformDefinition;
class QObject;
class TestPatternModel;

// The models of the stored frames every family shares: the frames with
// their actions, the frame numbers, the selected and active frame, and the
// test patterns to pick from. Made by the platform configuration while
// project opening is allowed (all null before); each model is a QObject
// child of the configuration. GUI thread only.
class FrameModels
{
public:
    void create(bool offline, std::shared_ptr<PlatformDefinition> const& definition, QObject* parent);

    FrameStoreModel* frameStoreModel() const { return m_frameStoreModel; }
    FrameUserNumberModel* frameUserNumberModel() const { return m_frameUserNumberModel; }
    FramePropertyModel* framePropertyModel() const { return m_framePropertyModel; }
    TestPatternModel* testPatternModel() const { return m_testPatternModel; }

private:
    FrameStoreModel* m_frameStoreModel = nullptr;
    FrameUserNumberModel* m_frameUserNumberModel = nullptr;
    FramePropertyModel* m_framePropertyModel = nullptr;
    TestPatternModel* m_testPatternModel = nullptr;
};
