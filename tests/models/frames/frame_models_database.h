#pragma once

#include "../../commands/frames/frame_store_database.h"

#include <models/frames/frame_file_services.h>

#include <commands/frames/set_frame_name_command.h>
#include <commands/frames/set_frame_user_number_command.h>
#include <commands/frames/store_frames_command.h>

#include <archive/array_transponder.h>
#include <archive/object_change_signal.h>
#include <archive/object_transponder.h>

#include <gorvik_core/progress_handler.h>

#include <QAbstractItemModel>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

// The file dialogs and the progress display of the frame-store models, as
// a test scripts them: each dialog gives the answer set beforehand.
class ScriptedFrameFileServices : public FrameFileServices
{
public:
    QStringList browseForImages(QWidget*, boost::shared_ptr<MountGuard>*) override
    {
        ++imageDialogs;
        return images;
    }
    QString browseForExistingDirectory(QWidget*, QString const& caption, QString const&,
                                       boost::shared_ptr<MountGuard>*) override
    {
        captions.append(caption);
        return folder;
    }
    QString browseForSavePath(QWidget*, QString const& caption, QString const&, QString const& extension,
                              QString const& defaultName, QString const&, boost::shared_ptr<MountGuard>*) override
    {
        captions.append(caption);
        extensions.append(extension);
        defaultNames.append(defaultName);
        return savePath;
    }
    ProgressHandler* progressHandler() override { return &progress; }

    QStringList images;
    QString folder;
    QString savePath;
    int imageDialogs = 0;
    QStringList captions;
    QStringList extensions;
    QStringList defaultNames;
    ProgressHandler progress;
};

// The frame store project of the command tests, with the changes of the
// frame-store arrays, the directory and the live video mode passed to the
// handlers a test gives, as the platform configuration passes them on.
class FrameModelsDatabaseTest : public FrameStoreDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FrameStoreDatabaseTest::SetUp());
        FrameFileServices::install(&m_services);
    }
    void TearDown() override
    {
        FrameFileServices::install(nullptr);
        m_objectWatches.clear();
        m_arrayWatches.clear();
        FrameStoreDatabaseTest::TearDown();
    }

    void watchArray(unsigned int arrayId, std::function<void(Archive::ArrayChangeSignal const&)> handler)
    {
        auto transponder = std::make_unique<Archive::ArrayTransponder>(arrayId, Archive::CurrentDatabase);
        QObject::connect(transponder.get(), &Archive::ArrayTransponder::arrayChanged, std::move(handler));
        m_arrayWatches.push_back(std::move(transponder));
    }
    void watchObject(Archive::ObjectTag const& tag, std::function<void(Archive::ObjectChangeSignal const&)> handler)
    {
        auto transponder = std::make_unique<Archive::ObjectTransponder>(tag.getArrayId(), tag.getObjId(),
                                                                        Archive::CurrentDatabase);
        QObject::connect(transponder.get(), &Archive::ObjectTransponder::objectChanged, std::move(handler));
        m_objectWatches.push_back(std::move(transponder));
    }

    // Stores frames through the command, as the import does; their ids.
    std::vector<unsigned int> store(std::vector<QString> const& names, QByteArray const& bytes = pngBytes())
    {
        std::vector<FrameImage> frames;
        for (QString const& name : names)
            frames.push_back(frame(name, std::nullopt, bytes));
        auto command = std::make_unique<StoreFramesCommand>(std::move(frames));
        StoreFramesCommand const* const storing = command.get();
        // A command that failed is gone with its run: it has stored nothing.
        if (!run(std::move(command))) {
            ADD_FAILURE() << "the frames were not stored";
            return {};
        }
        return storing->frameIds();
    }

    // Runs act, then waits until the model has set the thumbnails of count
    // rows (each a change of the decoration role), which a frame the
    // project's open did not read gets off the window's thread; false when
    // fewer came. everyRow: as many as the model has rows once act is done
    // (for frames that all have bytes).
    static constexpr int everyRow = -1;
    static bool thumbnailsArrive(QAbstractItemModel& model, int count, std::function<void()> const& act)
    {
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        act();
        if (count == everyRow)
            count = model.rowCount();
        auto const arrived = [&changes] {
            int thumbnails = 0;
            for (QList<QVariant> const& change : changes)
                thumbnails += change.at(2).value<QVector<int>>().contains(Qt::DecorationRole) ? 1 : 0;
            return thumbnails;
        };
        while (arrived() < count) {
            if (!changes.wait(30000))
                return false;
        }
        return true;
    }

    // The bytes of an image file of the format ("PNG", "JPEG", ...).
    static QByteArray imageBytes(char const* format, int width = 5, int height = 4, bool alpha = false)
    {
        QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        image.fill(alpha ? QColor(10, 200, 30, 100) : QColor(Qt::darkCyan));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }

    static QString writeFile(QString const& path, QByteArray const& bytes)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QByteArray readFile(QString const& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QStringList filesIn(QString const& folder)
    {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }

    ScriptedFrameFileServices m_services;

private:
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> m_arrayWatches;
    std::vector<std::unique_ptr<Archive::ObjectTransponder>> m_objectWatches;
};
