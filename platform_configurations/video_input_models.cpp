/*
 * Makes the genlock and video input models in dependency order, each proxy after its source and
 * the selection model after the proxy it works on.
 */
#include "video_input_models.h"

#include <models/canvas/genlock_frame_rate_model.h>
#include <models/canvas/genlock_frame_rate_proxy_model.h>
#include <models/video_input/video_input_model.h>
#include <models/video_input/video_input_proxy_model.h>
#include <models/video_input/video_input_selection_model.h>

void VideoInputModels::create(QObject* parent)
{
    m_genlockFrameRateModel = new GenlockFrameRateModel(parent);
    m_genlockFrameRateProxyModel = new GenlockFrameRateProxyModel(parent);
    // The genlock proxy gets its source by this call, while the input proxy takes its own in the
    // constructor.
    m_genlockFrameRateProxyModel->setSourceModel(m_genlockFrameRateModel);
    m_videoInputModel = new VideoInputModel(parent);
    m_videoInputProxyModel = new VideoInputProxyModel(*m_videoInputModel, parent);
    m_videoInputSelectionModel = new VideoInputSelectionModel(m_videoInputProxyModel, parent);
}
