#pragma once

class GenlockFrameRateModel;
class GenlockFrameRateProxyModel;
class QObject;
class VideoInputModel;
class VideoInputProxyModel;
class VideoInputSelectionModel;

// The models of the project's video inputs every family shares: the genlock
// frame rates the output may follow (the model and its proxy), the inputs,
// the view of them without "None", and the selection that ties that view to
// the selected inputs. Made by the platform configuration while project
// opening is allowed (all null before); each model is a QObject child of
// the configuration. GUI thread only.
class VideoInputModels
{
public:
    void create(QObject* parent);

    GenlockFrameRateModel* genlockFrameRateSourceModel() const { return m_genlockFrameRateModel; }
    // The proxy, whose source is the genlock frame-rate model.
    GenlockFrameRateProxyModel* getGenlockFrameRateModel() const { return m_genlockFrameRateProxyModel; }
    VideoInputModel* videoInputModel() const { return m_videoInputModel; }
    VideoInputProxyModel* videoInputProxyModel() const { return m_videoInputProxyModel; }
    VideoInputSelectionModel* videoInputSelectionModel() const { return m_videoInputSelectionModel; }

private:
    GenlockFrameRateModel* m_genlockFrameRateModel = nullptr;
    GenlockFrameRateProxyModel* m_genlockFrameRateProxyModel = nullptr;
    VideoInputModel* m_videoInputModel = nullptr;
    VideoInputProxyModel* m_videoInputProxyModel = nullptr;
    VideoInputSelectionModel* m_videoInputSelectionModel = nullptr;
};
