#pragma once

#include <gorvik_core/io/file_archive.h>

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <map>

class ProgressHandler;
class QByteArray;
class QIODevice;

namespace Solvenor {

// Packs or unpacks one profile bundle (a gzip-compressed tar) through a
// private temporary folder: reading unpacks every member there, writing
// stages each member there before adding it to the archive. The folder and
// everything in it go away with the helper. Extraction goes through
// FileArchive, so members with absolute names, ".." or links that lead out
// are refused and nothing is written outside the folder. Lives for one load
// or save, on one thread.
class BundleHelper
{
    Q_DISABLE_COPY(BundleHelper)

public:
    BundleHelper();
    ~BundleHelper();

    // Opens the device (read-only or write-only; a device that is already
    // open in that direction is used as it is) and the archive on it; when
    // reading, also unpacks every member. False when the folder could not
    // be made, the device or archive does not open, or unpacking fails.
    // The device must outlive the helper.
    bool open(FileArchive::Mode mode, QIODevice& device);
    // Finishes a written archive and closes the device if open() opened it.
    bool close();
    // Unpacking reports to the handler and stops once it is cancelled. Set
    // before open(); the handler must outlive the helper's open archive.
    void setProgressHandler(ProgressHandler* progress);

    // Where the member of that name is staged.
    QString filePath(QString const& name) const;
    // Hands the staged member, open read-only, to the reader; false when it
    // cannot be opened, else the reader's result.
    bool read(QString const& name, std::function<bool(QIODevice&)> const& reader);
    // Lets the writer fill the staged member and adds it to the archive
    // under its file name alone; false when the file cannot be made, the
    // writer fails or the member cannot be added.
    bool write(QString const& name, std::function<bool(QIODevice&)> const& writer);
    // Every staged file below the folder, subfolders included, by its path
    // relative to the folder.
    std::map<QString, QByteArray> readAll() const;

    // Why the last failing operation failed.
    QString errorString() const { return m_error; }
    // Whether the unpacking stopped at its total while the member of that
    // name was unpacked, or at its header, whose size took the total past
    // the bound.
    bool refusedPastTotalAt(QString const& name) const;

private:
    bool fail(QString const& text);

    QTemporaryDir m_folder;
    FileArchive m_archive;
    QIODevice* m_openedDevice = nullptr;
    QString m_error;
};

} // namespace Solvenor
