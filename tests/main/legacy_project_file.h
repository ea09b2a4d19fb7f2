#pragma once

// Project files as older software wrote them, for the open's migration of
// their images: a frame naming its image file among the file's resources,
// and the legacy frame image held in the project itself.

#include <main/project/archive_meta_data.h>
#include <main/project/halcyte_project.h>
#include <main/project/project_session.h>

#include <archive/archive_class_tags.h>
#include <archive/database_registry.h>
#include <archive/edit_context.h>
#include <archive/folder_save.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/open_initialiser.h>
#include <gorvik_core/io/binary_out_stream.h>
#include <gorvik_core/io/owned_object_stream.h>
#include <gorvik_core/io/stream_containers.h>
#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/data_model/new_project_data.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>
#include <halcyte_objects/frame_store/frame_store_directory.h>

#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <gtest/gtest.h>

namespace LegacyProjectFile {

// A frame as software of format version 432 stored it: no format, and the
// image named by a file name instead of held in the project.
struct FrameNamingItsImage {
    QByteArray reference;
    unsigned int getInstanceTag() const { return FrameImageMetadata::_getClassTag(); }
    void save(OutStream& out) const
    {
        out << FrameImageMetadata::Origin(QStringLiteral("Old frame")) << reference << QSize(2, 2) << true;
    }
};

// Replaces the frame store's array file in the database folder with one that
// holds the frame at id 0, in the layout of format version 432.
inline void writeOlderFrameStore(QString const& databaseFolder, FrameNamingItsImage const& frame)
{
    QStringList const files = QDir(databaseFolder).entryList({QStringLiteral("frame_store.*")}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
    BinaryOutStream out(432, true);
    out.open(QDir(databaseFolder).filePath(files.first()), nullptr);
    out.writeStartTag(Archive::_TAG_ArchiveArray, true);
    out << quint32(1);
    out.writeStartTag(Archive::_TAG_ArchiveObject, true);
    out << quint32(0) << quint32(1) << quint32(0);
    writeOwnedObject(out, &frame);
    out.writeEndTag(Archive::_TAG_ArchiveObject);
    out.writeEndTag(Archive::_TAG_ArchiveArray);
    out.close();
}

// What an older project holds of images; each left out when empty.
struct LegacyImages {
    // The file "frame1.png" among the file's resources, which the project's
    // one frame names.
    QByteArray referenced;
    // The legacy frame image (the settings array's object 8).
    QByteArray frameImage;
};

// Writes a project file at path holding the images, through the session (no
// project open in it), which initialises the database as a new project's.
inline void write(ProjectSession& session, QString const& path, LegacyImages const& images)
{
    HalcyteProject project;
    ASSERT_TRUE(project.createWorkingFolder(QUuid::createUuid(), path, nullptr));
    Archive::OpenInitialiser opening;
    opening.path = project.workingFolder() + QStringLiteral("/staging.hfb");
    opening.maxVersion = Halcyte::archiveVersion;
    opening.existing = false;
    QDataStream meta(&opening.metadata, QIODevice::WriteOnly);
    meta << ArchiveMetaData::current();
    Archive::openDatabase(opening, 0);
    NewProjectData data;
    ASSERT_TRUE(session.initialiseDatabase(opening, &data));
    {
        Archive::EditContext context(false, Archive::CurrentDatabase);
        if (!images.referenced.isEmpty()) {
            Archive::ObjectId id = 0;
            Archive::ObjectPtr<FrameStoreDirectory>(Archive::getMod(Halcyte::frameStoreDirectoryTag))
                ->insert(1, Archive::ObjectPtr<FrameImageMetadata>(new FrameImageMetadata), id);
        }
        if (!images.frameImage.isEmpty()) {
            auto* legacy = new ArchiveImageData;
            legacy->imageData = images.frameImage;
            Archive::ObjectId id = 8;
            Archive::addObject(Halcyte::MISC_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(legacy),
                               Archive::CurrentDatabase);
        }
        context.commit();
    }
    QString const database = project.workingFolder() + QStringLiteral("/archive.hfb");
    Archive::saveDatabaseCopy(database, Halcyte::archiveVersion, Archive::BinaryDiskFormat, Archive::FolderArchive,
                              nullptr, 0);
    Archive::closeDatabase(0);
    if (!images.referenced.isEmpty()) {
        ASSERT_NO_FATAL_FAILURE(writeOlderFrameStore(database, FrameNamingItsImage{"frame1.png"}));
        QDir const folder(project.workingFolder());
        ASSERT_TRUE(folder.mkdir(QStringLiteral("resources")));
        QFile image(folder.filePath(QStringLiteral("resources/frame1.png")));
        ASSERT_TRUE(image.open(QIODevice::WriteOnly));
        ASSERT_EQ(image.write(images.referenced), images.referenced.size());
        image.close();
    }
    ASSERT_TRUE(project.compressWorkingFolder(path, nullptr));
}

} // namespace LegacyProjectFile
