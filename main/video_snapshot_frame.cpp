#include "video_snapshot_frame.h"

#include "management_app.h"

#include <appengine/halcyte_progress_handler.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <gorvik_core/progress_handler.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/usage/video_input_usage_tracker.h>
#include <halcyte_objects/video/video_input_state.h>
#include <halcyte_objects/video/video_snapshot_state.h>
#include <models/prompts/window_work.h>

#include <QCoreApplication>

#include <chrono>
#include <cmath>
#include <future>

namespace HalcyteOperations {

namespace {

// The colour targets of the video input state that the edit preset's
// current input maps to; the defaults when any of the objects is missing.
Gravisk::Targets videoSnapshotFrameInputTargets()
{
    Archive::ConstObjectPtr<Preset> const editPreset = Archive::get(Halcyte::editPresetTag);
    Archive::ConstObjectPtr<VideoInputUsageTracker> const tracker = Archive::get(Halcyte::videoInputUsageTag);
    if (!editPreset || !tracker)
        return Gravisk::Targets();
    quint32 const inputId = tracker->getVideoInputIdForKey(editPreset->currentInputKey());
    Archive::ConstObjectPtr<VideoInputState> const input =
        Archive::get(Halcyte::VIDEO_INPUT_ARRAY_ID, inputId, Archive::CurrentDatabase);
    return input ? input->graviskProperties().targets : Gravisk::Targets();
}

} // namespace

FrameImage createVideoSnapshotFrame(std::optional<double> frameNumber)
{
    ManagementApp* const app = ManagementApp::instance();
    HalcyteProgressHandler* const shown = app ? app->progressHandler() : nullptr;
    ProgressHandler local;
    ProgressHandler& progress = shown ? shown->handler() : local;
    progress.setText(QObject::tr("Saving Video Snapshot"));
    progress.startUnbounded();
    progress.increment(1);

    Archive::ConstObjectPtr<VideoSnapshotState> const snapshot = Archive::get(Halcyte::videoSnapshotStateTag);
    if (!snapshot) {
        progress.finish();
        return FrameImage();
    }
    Gravisk::Targets const inputTargets = videoSnapshotFrameInputTargets();
    QByteArray const encoded = snapshot->saveImage();

    // Compressed on its own thread while the GUI keeps handling events; each
    // wait blocks a few milliseconds so the loop does not spin.
    std::future<QByteArray> compression =
        std::async(std::launch::async, &FrameImageData::compressImageData, encoded);
    while (compression.wait_for(std::chrono::milliseconds(5)) == std::future_status::timeout)
        QCoreApplication::processEvents();
    QByteArray const compressed = compression.get();

    auto metadata = std::make_unique<FrameImageMetadata>();
    metadata->origin = static_cast<unsigned int>(snapshot->snapshotCount);
    metadata->format = VideoSnapshotState::getSuffix(snapshot->format);
    metadata->size = snapshot->image.size();
    metadata->hasAlpha = false;
    metadata->atLeast10Bit = true;
    metadata->nativeColourSpace = inputTargets;
    metadata->scalingMode = Gorvik::OneToOne;
    metadata->enableAlpha = false;
    metadata->hdrFormat = HdrFormat::Sdr;
    metadata->pqMaxCllOverride = false;
    metadata->pqMaxCll = 1000;
    metadata->useNativeColourSpace = true;

    auto data = std::make_unique<FrameImageData>();
    data->uncompressedSize = encoded.size();
    data->compressedData = compressed;

    std::optional<unsigned int> number;
    // Truncated to 32 bits like the stored word; a value no integer holds
    // gives no number rather than an undefined conversion.
    if (frameNumber && std::isfinite(*frameNumber) && std::fabs(*frameNumber) < 9.0e18)
        number = static_cast<unsigned int>(static_cast<quint32>(static_cast<qint64>(*frameNumber)));
    FrameImage frame(std::move(metadata), std::move(data), number);
    // The store checks that the bytes decode, in a reading process: checked
    // here on a worker while the window draws, the frame keeps the outcome
    // and the store, on the window's thread, reads nothing again. The
    // worker touches only the frame of this frame.
    WindowWork::current().run(QObject::tr("Saving Video Snapshot"),
                              [&frame](ProgressHandler&) { frame.checkImage(); });
    progress.finish();
    return frame;
}

} // namespace HalcyteOperations
