#include "canvas_scene_fixture.h"

#include <models/project/canvas_background_images.h>
#include <models/project/canvas_background_reads.h>

#include <commands/archive_command.h>
#include <commands/canvas/set_canvas_background_command.h>
#include <commands/canvas/set_canvas_background_scale_command.h>

#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/canvas/canvas_properties.h>

#include <archive/object_transponder.h>

#include <fake_user_prompts.h>
#include <photo_png.h>
#include <qt_printers.h>
#include <window_thread_read_guard.h>

#include <QImage>
#include <QSignalSpy>
#include <QUndoStack>

#include <memory>
#include <vector>

namespace CanvasSceneBackgroundTestCases {

using CanvasSceneFixture::CanvasSceneTest;

// The scene open over a project whose background changes reach it after
// each commit, as the application passes them on, through commands on an
// undo stack; the window's thread (this one) must never wait for a reader.
class CanvasSceneBackgroundTest : public CanvasSceneTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CanvasSceneTest::SetUp());
        CanvasBackgroundImages::clear();
        if (!Archive::get(Halcyte::canvasBackgroundTag))
            edit([] { put(Halcyte::canvasBackgroundTag, new ArchiveImageData); });
        ArchiveCommand::setRunner([this](smart_ptr<ArchiveCommand>& command) {
            if (!command->prepare())
                return false;
            m_stack.push(command.release());
            return true;
        });
        watch(Halcyte::canvasBackgroundTag,
              [this](Archive::ObjectChangeSignal const& s) { scene->onCanvasBackgroundChange(s); });
        watch(Halcyte::canvasPropertiesTag,
              [this](Archive::ObjectChangeSignal const& s) { scene->onCanvasPropertiesChange(s); });
        open();
        reads = scene->findChild<CanvasBackgroundReads*>();
        ASSERT_NE(reads, nullptr);
    }
    void TearDown() override
    {
        m_stack.clear();
        ArchiveCommand::setRunner({});
        m_watches.clear();
        CanvasBackgroundImages::clear();
        CanvasSceneTest::TearDown();
    }

    void watch(Archive::ObjectTag const& tag, std::function<void(Archive::ObjectChangeSignal const&)> handler)
    {
        auto transponder =
            std::make_unique<Archive::ObjectTransponder>(tag.getArrayId(), tag.getObjId(), Archive::CurrentDatabase);
        QObject::connect(transponder.get(), &Archive::ObjectTransponder::objectChanged, std::move(handler));
        m_watches.push_back(std::move(transponder));
    }
    bool setBackground(QByteArray const& bytes)
    {
        bool const set = ArchiveCommand::execute(std::make_unique<SetCanvasBackgroundCommand>(bytes));
        settle();
        return set;
    }
    static QByteArray stored()
    {
        return Archive::ConstObjectPtr<ArchiveImageData>(Archive::get(Halcyte::canvasBackgroundTag))->imageData;
    }
    // Invalid while no background is drawn.
    QSize shown() { return d().backgroundPixmap.isNull() ? QSize() : d().backgroundPixmap.size(); }

    WindowThreadReadGuard guard;
    FakeUserPrompts prompts;
    QUndoStack m_stack;
    CanvasBackgroundReads* reads = nullptr;

private:
    std::vector<std::unique_ptr<Archive::ObjectTransponder>> m_watches;
};

// The picture the user chose was read on a worker, which kept its image: the
// canvas shows that image, and an undo and a redo show theirs at once.
TEST_F(CanvasSceneBackgroundTest, AChosenBackgroundShowsTheImageItsWorkerReadAndUndoRedoReadNothing)
{
    QByteArray const first = plainPng(QSize(40, 20), Qt::green);
    QByteArray const second = plainPng(QSize(30, 10), Qt::blue);
    CanvasBackgroundImages::keep(first, QImage::fromData(first));
    ASSERT_TRUE(setBackground(first));
    EXPECT_EQ(shown(), QSize(40, 20));
    CanvasBackgroundImages::keep(second, QImage::fromData(second));
    ASSERT_TRUE(setBackground(second));
    EXPECT_EQ(shown(), QSize(30, 10));

    m_stack.undo();
    settle();
    EXPECT_EQ(shown(), QSize(40, 20));
    m_stack.redo();
    settle();
    EXPECT_EQ(shown(), QSize(30, 10));
    EXPECT_FALSE(reads->isPending());
    EXPECT_TRUE(prompts.asked.empty());
}

// Bytes no worker read (a snapshot made the background, an undo to one of
// long ago) are read on the scene's worker and shown once read; a read that
// fails is told once, with its cause, and the picture stays stored.
TEST_F(CanvasSceneBackgroundTest, ABackgroundNotReadIsReadOnAWorkerAndOneThatFailsIsToldOnce)
{
    QByteArray const png = plainPng(QSize(40, 20), Qt::green);
    struct Case
    {
        char const* name;
        QByteArray bytes;
        QSize shown;
        // What the message says of the cause; empty: nothing is told.
        QString cause;
    };
    Case const cases[] = {
        {"an image", png, QSize(40, 20), QString()},
        {"a truncated PNG", png.left(png.size() / 2), QSize(), QStringLiteral("The image data is damaged")},
        {"not an image", QByteArrayLiteral("not an image"), QSize(), QStringLiteral("It is not an image.")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.asked.clear();
        QSignalSpy read(reads, &CanvasBackgroundReads::backgroundRead);
        ASSERT_TRUE(setBackground(c.bytes));
        EXPECT_TRUE(shown().isEmpty()) << "nothing is shown until it is read";
        ASSERT_TRUE(read.count() == 1 || read.wait(30000));
        EXPECT_EQ(read.at(0).at(0).toByteArray(), c.bytes);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(stored(), c.bytes);
        if (c.cause.isEmpty()) {
            EXPECT_TRUE(prompts.asked.empty());
        } else {
            ASSERT_EQ(prompts.asked.size(), 1u);
            EXPECT_EQ(prompts.asked[0].title, QStringLiteral("Pictures Not Shown"));
            EXPECT_TRUE(prompts.asked[0].text.startsWith(QStringLiteral("The canvas background could not be shown.")))
                << prompts.asked[0].text.toStdString();
            EXPECT_TRUE(prompts.asked[0].text.contains(c.cause)) << prompts.asked[0].text.toStdString();
        }

        // Shown again at another scale: neither read nor told again.
        ASSERT_TRUE(ArchiveCommand::execute(std::make_unique<SetCanvasBackgroundScaleCommand>(2.0)));
        settle();
        EXPECT_FALSE(reads->isPending());
        EXPECT_EQ(prompts.asked.size(), c.cause.isEmpty() ? 0u : 1u);
        m_stack.undo();
        settle();
    }
}

} // namespace CanvasSceneBackgroundTestCases
