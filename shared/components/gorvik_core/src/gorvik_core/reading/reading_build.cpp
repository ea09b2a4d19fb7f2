#include "reading_build.h"

#include <QList>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <dirent.h>
#include <dlfcn.h>
#include <elf.h>
#include <link.h>

namespace {

struct ReadingBuildLibraries
{
    // The folder of the build's libraries, with its last '/'.
    std::string folder;
    std::vector<std::string> lines;
};

// The GNU build identity of a loaded object, in hexadecimal; empty when its
// linker wrote none.
std::string readingBuildNote(struct dl_phdr_info const* object)
{
    static char const digits[] = "0123456789abcdef";
    for (int i = 0; i < object->dlpi_phnum; ++i) {
        ElfW(Phdr) const& segment = object->dlpi_phdr[i];
        if (segment.p_type != PT_NOTE)
            continue;
        char const* note = reinterpret_cast<char const*>(object->dlpi_addr + segment.p_vaddr);
        char const* const end = note + segment.p_memsz;
        while (note + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) header;
            std::memcpy(&header, note, sizeof header);
            std::size_t const name = (header.n_namesz + 3) & ~std::size_t(3);
            std::size_t const description = (header.n_descsz + 3) & ~std::size_t(3);
            char const* const nameAt = note + sizeof header;
            char const* const descriptionAt = nameAt + name;
            if (descriptionAt + description > end)
                break;
            if (header.n_type == NT_GNU_BUILD_ID && header.n_namesz == 4 && std::memcmp(nameAt, "GNU", 4) == 0) {
                std::string hex;
                for (std::size_t b = 0; b < header.n_descsz; ++b) {
                    unsigned char const byte = static_cast<unsigned char>(descriptionAt[b]);
                    hex += digits[byte >> 4];
                    hex += digits[byte & 15];
                }
                return hex;
            }
            note = descriptionAt + description;
        }
    }
    return std::string();
}

int readingBuildVisit(struct dl_phdr_info* object, std::size_t, void* data)
{
    auto* const libraries = static_cast<ReadingBuildLibraries*>(data);
    // The main program (no name) is not one of the libraries: the program
    // and its reading program differ.
    std::string const path = object->dlpi_name ? object->dlpi_name : "";
    if (path.size() <= libraries->folder.size() || path.compare(0, libraries->folder.size(), libraries->folder) != 0
        || path.find('/', libraries->folder.size()) != std::string::npos)
        return 0;
    libraries->lines.push_back(path.substr(libraries->folder.size()) + '=' + readingBuildNote(object));
    return 0;
}

QByteArray readingBuildIdentity()
{
    ReadingBuildLibraries libraries;
    Dl_info self{};
    if (::dladdr(reinterpret_cast<void*>(&readingBuildIdentity), &self) == 0 || !self.dli_fname)
        return QByteArray();
    std::string const path = self.dli_fname;
    std::size_t const slash = path.rfind('/');
    if (slash == std::string::npos)
        return QByteArray();
    libraries.folder = path.substr(0, slash + 1);
    ::dl_iterate_phdr(readingBuildVisit, &libraries);
    std::sort(libraries.lines.begin(), libraries.lines.end());
    QByteArray identity;
    for (std::string const& line : libraries.lines)
        identity += QByteArray::fromStdString(line) + '\n';
    return identity;
}

std::map<QByteArray, QByteArray> readingBuildParse(QByteArray const& identity)
{
    std::map<QByteArray, QByteArray> libraries;
    for (QByteArray const& line : identity.split('\n')) {
        int const equals = line.indexOf('=');
        if (equals > 0)
            libraries[line.left(equals)] = line.mid(equals + 1);
    }
    return libraries;
}

// The longest identity a process of this build can tell: a line for each
// library in the build's folder, its identity of the most bytes a linker
// writes as hexadecimal.
struct ReadingBuildBound
{
    int bytes = 0;
    int lines = 0;
};

ReadingBuildBound readingBuildBound()
{
    // A build identity is a hash of 16 or 20 bytes, or one a linker was
    // given, which real ones keep within 64.
    constexpr int mostIdentityBytes = 64;
    ReadingBuildBound bound;
    Dl_info self{};
    if (::dladdr(reinterpret_cast<void*>(&readingBuildBound), &self) == 0 || !self.dli_fname)
        return bound;
    std::string const path = self.dli_fname;
    DIR* const folder = ::opendir(path.substr(0, path.rfind('/') + 1).c_str());
    if (!folder)
        return bound;
    while (struct dirent const* entry = ::readdir(folder)) {
        if (std::strstr(entry->d_name, ".so") == nullptr)
            continue;
        bound.bytes += int(std::strlen(entry->d_name)) + 2 + 2 * mostIdentityBytes;
        ++bound.lines;
    }
    ::closedir(folder);
    return bound;
}

// The name of the library that holds this file, as identity() lists it.
QByteArray readingBuildOwnName()
{
    Dl_info self{};
    if (::dladdr(reinterpret_cast<void*>(&readingBuildOwnName), &self) == 0 || !self.dli_fname)
        return QByteArray();
    QByteArray const path(self.dli_fname);
    return path.mid(path.lastIndexOf('/') + 1);
}

} // namespace

QByteArray ReadingBuild::identity()
{
    // Libraries loaded later (plug-ins) are not the build's own.
    static QByteArray const identity = readingBuildIdentity();
    return identity;
}

bool ReadingBuild::matches(QByteArray const& readerIdentity, QString& difference)
{
    // Each read's process tells the same identity: one that matched is
    // not compared again. Kept by each thread, so that no lock is held
    // across a fork of the program.
    thread_local QByteArray matched;
    if (!matched.isEmpty() && readerIdentity == matched)
        return true;
    static std::map<QByteArray, QByteArray> const own = readingBuildParse(identity());
    static QByteArray const name = readingBuildOwnName();
    // A build whose libraries are not shared has none to compare.
    if (own.find(name) == own.end())
        return true;
    // A reading process of this build names some of the build's libraries,
    // a line each: one that says more than all of them could is of another
    // build, and what it says is not parsed, so that its size costs
    // nothing here.
    static ReadingBuildBound const most = readingBuildBound();
    if (readerIdentity.size() > most.bytes || readerIdentity.count('\n') > most.lines) {
        difference = QStringLiteral("its build identity is longer than this build's");
        return false;
    }
    std::map<QByteArray, QByteArray> const reader = readingBuildParse(readerIdentity);
    if (reader.find(name) == reader.end()) {
        difference = QStringLiteral("it names no %1").arg(QString::fromLocal8Bit(name));
        return false;
    }
    for (auto const& [library, build] : own) {
        auto const other = reader.find(library);
        if (other != reader.end() && other->second != build) {
            difference = QStringLiteral("its %1 is not the program's").arg(QString::fromLocal8Bit(library));
            return false;
        }
    }
    matched = readerIdentity;
    return true;
}
