#pragma once

#include "../../models/frames/frame_models_database.h"

#include <models/frames/frame_store_model.h>

#include <halcyte_objects/frame_store/frame_image_metadata.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <memory>
#include <vector>

// A project with a frame store whose item model follows the database as the
// platform configuration makes it follow, and a shown window for the
// widgets under test.
class FrameStoreWidgetsTest : public FrameModelsDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrameModelsDatabaseTest::SetUp());
        watchArray(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, [this](Archive::ArrayChangeSignal const& s) {
            if (m_frames)
                m_frames->onFrameStoreArrayChange(s);
        });
        watchObject(Halcyte::frameStoreDirectoryTag, [this](Archive::ObjectChangeSignal const& s) {
            if (m_frames)
                m_frames->onFrameStoreDirectoryChange(s);
        });
        m_frames = std::make_unique<FrameStoreModel>(false, HalcyteOperations::platformDefinition(), nullptr);
        m_frames->onProjectOpened(true);
        m_window = std::make_unique<QWidget>();
        m_window->resize(500, 400);
    }
    void TearDown() override
    {
        m_window.reset();
        m_frames.reset();
        FrameModelsDatabaseTest::TearDown();
    }

    // Stores frames through the command, and waits for their thumbnails,
    // read off the window's thread; a frame asks for a backdrop when its
    // image has transparency.
    std::vector<unsigned int> storeFrames(std::vector<QString> const& names, bool transparent = false)
    {
        std::vector<FrameImage> frames;
        for (QString const& name : names) {
            frames.push_back(frame(name, std::nullopt, transparent ? imageBytes("PNG", 5, 4, true) : pngBytes()));
            frames.back().metadata->hasAlpha = transparent;
        }
        auto command = std::make_unique<StoreFramesCommand>(std::move(frames));
        StoreFramesCommand const* const storing = command.get();
        std::vector<unsigned int> ids;
        EXPECT_TRUE(thumbnailsArrive(*m_frames, int(names.size()), [&] {
            if (run(std::move(command)))
                ids = storing->frameIds();
        }));
        EXPECT_EQ(ids.size(), names.size());
        return ids;
    }

    void showWindow()
    {
        m_window->show();
        QApplication::processEvents();
    }

    std::unique_ptr<FrameStoreModel> m_frames;
    std::unique_ptr<QWidget> m_window;
};
