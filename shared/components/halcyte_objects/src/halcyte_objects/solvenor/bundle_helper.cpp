#include "bundle_helper.h"
#include "profile_bundle.h"

#include <gorvik_core/io/archive_read_bounds.h>
#include <gorvik_core/io/archive_read_limits.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QObject>

namespace Solvenor {

namespace {

// A profile holds two members, its metadata and its curve data, each with a
// bound of its own; the unpacking stops a little past their sum, so that a
// member past its bound is still refused by name while no more than that is
// ever unpacked. That total is tight, so no bound relative to the file's
// size is needed, and none is set: gzip shrinks regular curve data (the same
// correction for every pixel) about a thousand times, and such a profile
// must load like any other.
ArchiveReadLimits profileReadLimits()
{
    ArchiveReadLimits limits;
    limits.maxEntries = 64;
    limits.maxPathBytes = 255;
    limits.maxDepth = 4;
    limits.maxBytes = quint64(ProfileBundle::maximumCurveDataBytes() + ProfileBundle::maximumMetadataBytes())
                      + (quint64(1) << 20);
    return limits;
}

} // namespace

BundleHelper::BundleHelper() = default;

BundleHelper::~BundleHelper()
{
    // The archive must let go of the device before the device is closed.
    m_archive.close();
    if (m_openedDevice)
        m_openedDevice->close();
}

bool BundleHelper::fail(QString const& text)
{
    m_error = text;
    return false;
}

bool BundleHelper::open(FileArchive::Mode mode, QIODevice& device)
{
    if (!m_folder.isValid())
        return fail(QObject::tr("Cannot create a temporary folder: %1").arg(m_folder.errorString()));
    if (m_archive.isOpen())
        return fail(QObject::tr("The bundle is already open."));

    QIODevice::OpenModeFlag const direction = mode == FileArchive::Read ? QIODevice::ReadOnly : QIODevice::WriteOnly;
    if (device.isOpen()) {
        if (!(device.openMode() & direction))
            return fail(QObject::tr("The device is open in the wrong direction."));
    } else {
        if (!device.open(direction))
            return fail(QObject::tr("Cannot open the device: %1").arg(device.errorString()));
        m_openedDevice = &device;
    }

    // The archive's own texts already name the step that failed ("Cannot
    // open the archive for reading: ...", "Cannot extract ...: ..."): said
    // again here, the reason would read twice.
    if (!m_archive.open(mode, device, FileArchive::TarGz, FileArchive::DefaultCompression))
        return fail(m_archive.errorString());
    if (mode == FileArchive::Read)
        m_archive.setReadLimits(profileReadLimits());
    if (mode == FileArchive::Read && !m_archive.readContents(m_folder.path()))
        return fail(m_archive.errorString());
    return true;
}

bool BundleHelper::refusedPastTotalAt(QString const& name) const
{
    // The refusal that the unpacking's bounds give at their total in that
    // member, made by the bounds themselves.
    ArchiveReadLimits const limits = profileReadLimits();
    ArchiveReadBounds bounds(limits, 0);
    bounds.passEntry(name, qint64(limits.maxBytes) + 1);
    return !m_error.isEmpty() && m_error == bounds.refusal();
}

bool BundleHelper::close()
{
    bool const closed = m_archive.close();
    if (!closed)
        m_error = m_archive.errorString().isEmpty() ? QObject::tr("Cannot finish the archive.")
                                                    : m_archive.errorString();
    if (m_openedDevice) {
        m_openedDevice->close();
        m_openedDevice = nullptr;
    }
    return closed;
}

void BundleHelper::setProgressHandler(ProgressHandler* progress)
{
    m_archive.setProgressHandler(progress);
}

QString BundleHelper::filePath(QString const& name) const
{
    return m_folder.path() + QLatin1Char('/') + name;
}

bool BundleHelper::read(QString const& name, std::function<bool(QIODevice&)> const& reader)
{
    QFile file(filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return fail(QObject::tr("Cannot open %1: %2").arg(name, file.errorString()));
    return reader(file);
}

bool BundleHelper::write(QString const& name, std::function<bool(QIODevice&)> const& writer)
{
    QString const path = filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QObject::tr("Cannot create %1: %2").arg(name, file.errorString()));
    if (!writer(file))
        return fail(QObject::tr("Cannot write %1.").arg(name));
    if (!file.flush())
        return fail(QObject::tr("Cannot write %1: %2").arg(name, file.errorString()));
    file.close();
    if (!m_archive.addEntry(path, QFileInfo(name).fileName()))
        return fail(QObject::tr("Cannot add %1 to the archive: %2").arg(name, m_archive.errorString()));
    return true;
}

std::map<QString, QByteArray> BundleHelper::readAll() const
{
    std::map<QString, QByteArray> files;
    QDir const root(m_folder.path());
    QDirIterator it(m_folder.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString const path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files.emplace(root.relativeFilePath(path), file.readAll());
    }
    return files;
}

} // namespace Solvenor
