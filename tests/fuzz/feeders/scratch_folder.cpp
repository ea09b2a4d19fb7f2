/*
 * Gives the feeders files on disk and recognises binary object streams by their first eight bytes.
 * Failures to make the folder or write a file are thrown, not returned.
 */
#include "scratch_folder.h"

#include <gorvik_core/io/binary_stream_format.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

QString ScratchFolder::path()
{
    static QTemporaryDir const folder;
    if (!folder.isValid())
        throw std::logic_error("no scratch folder");
    return folder.path();
}

QString ScratchFolder::writeFile(char const* name, std::uint8_t const* data, std::size_t size)
{
    QString const file = QDir(path()).filePath(QString::fromLatin1(name));
    QFile out(file);
    // Truncating drops what an earlier input left under the same name; a short write counts as
    // failure.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || out.write(reinterpret_cast<char const*>(data), qint64(size)) != qint64(size))
        throw std::logic_error("cannot write the scratch file");
    return file;
}

bool startsWithBinaryMagic(std::uint8_t const* data, std::size_t size)
{
    if (size < 8)
        return false;
    quint64 magic = 0;
    // The first byte ends up highest: 0x01 then 0x02 gives 0x0102.
    for (int i = 0; i < 8; ++i)
        magic = (magic << 8) | data[i];
    return magic == BinaryStreamFormat::Magic || magic == BinaryStreamFormat::LegacyMagic;
}
