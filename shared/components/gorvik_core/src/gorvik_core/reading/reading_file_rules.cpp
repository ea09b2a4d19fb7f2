#include "reading_file_rules.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// Rights of later versions than the system's headers may know, by the
// kernel's own values.
#ifndef LANDLOCK_ACCESS_FS_REFER
#define LANDLOCK_ACCESS_FS_REFER (1ULL << 13)
#endif
#ifndef LANDLOCK_ACCESS_FS_TRUNCATE
#define LANDLOCK_ACCESS_FS_TRUNCATE (1ULL << 14)
#endif
#ifndef LANDLOCK_ACCESS_FS_IOCTL_DEV
#define LANDLOCK_ACCESS_FS_IOCTL_DEV (1ULL << 15)
#endif

namespace {

constexpr std::uint64_t landlockNetBindTcp = 1ULL << 0;
constexpr std::uint64_t landlockNetConnectTcp = 1ULL << 1;
constexpr std::uint64_t landlockScopeAbstractUnixSocket = 1ULL << 0;
constexpr std::uint64_t landlockScopeSignal = 1ULL << 1;

// The ruleset's attributes as the kernel reads them: later versions add
// fields at the end, which an older kernel takes when left zero.
struct ReadingRuleset
{
    std::uint64_t handledAccessFs = 0;
    std::uint64_t handledAccessNet = 0;
    std::uint64_t scoped = 0;
};

constexpr std::uint64_t readRights = LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR;
constexpr std::uint64_t fileOnlyRights = LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE
                                         | LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_TRUNCATE
                                         | LANDLOCK_ACCESS_FS_IOCTL_DEV;
constexpr std::uint64_t writeRights = readRights | LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR
                                      | LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_DIR
                                      | LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_REFER
                                      | LANDLOCK_ACCESS_FS_TRUNCATE;

QString readingRulesError(char const* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// Of the process's own /proc folder, the one file a read reads (the memory
// it holds, which its limits count from): not its mounts, nor the network's
// connections and sockets, which the folder shows of the program's too.
constexpr char readingOwnStatus[] = "/proc/self/status";

// What the decoders load, which the read may read beneath.
QStringList readingReadablePaths()
{
    QStringList paths{QStringLiteral("/usr"), QStringLiteral("/lib"), QStringLiteral("/lib32"),
                      QStringLiteral("/lib64"), QStringLiteral("/etc/fonts"), QStringLiteral("/etc/ld.so.cache"),
                      QStringLiteral("/etc/localtime"), QStringLiteral("/var/cache/fontconfig"),
                      QStringLiteral("/dev/null"), QStringLiteral("/dev/urandom"),
                      QStringLiteral("/sys/devices/system/cpu"), QLatin1String(readingOwnStatus)};
    paths << QStandardPaths::standardLocations(QStandardPaths::FontsLocation)
          << QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/fonts")
          << QDir::homePath() + QStringLiteral("/.fonts")
          << QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/fontconfig");
    paths << QCoreApplication::libraryPaths() << QLibraryInfo::location(QLibraryInfo::PluginsPath)
          << QLibraryInfo::location(QLibraryInfo::LibrariesPath);
    // The program's own libraries, beside it or in the folder next to it.
    QString const programFolder
        = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!programFolder.isEmpty())
        paths << programFolder << QDir::cleanPath(programFolder + QStringLiteral("/../lib"));
    return paths;
}

// The paths of readingReadablePaths, worked out by locate(); none before.
std::optional<QStringList> readingLocated;

// Adds a rule for the path with the rights the handled ones allow; a path
// that is not there is left out.
bool readingAddRule(int ruleset, QString const& path, std::uint64_t rights, std::uint64_t handled, QString& error)
{
    QByteArray const name = QFile::encodeName(path);
    int const fd = ::open(name.constData(), O_PATH | O_CLOEXEC);
    if (fd < 0)
        return true;
    struct stat file{};
    bool ok = ::fstat(fd, &file) == 0;
    if (ok) {
        landlock_path_beneath_attr rule{};
        rule.allowed_access = rights & handled & (S_ISDIR(file.st_mode) ? ~std::uint64_t(0) : fileOnlyRights);
        rule.parent_fd = fd;
        ok = rule.allowed_access == 0
             || ::syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0;
        if (!ok)
            error = readingRulesError(name.constData());
    }
    ::close(fd);
    return ok;
}

// A ruleset with the rules for what decoders load, and the kernel's
// version of the rules.
struct ReadingRulesMade
{
    int ruleset = -1;
    long abi = 0;
    std::uint64_t handledAccessFs = 0;
};

ReadingRulesMade readingRulesPrepared;

// Makes the ruleset and its rules for what decoders load; Partial without
// the rules in the kernel.
ReadingFileRules::Outcome readingRulesMake(ReadingRulesMade& made, QString& error)
{
    long const abi = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    if (abi < 0) {
        bool const absent = errno == ENOSYS || errno == EOPNOTSUPP;
        error = absent ? QStringLiteral("the kernel has no file rules (Landlock): the read may open any file the "
                                        "system call filter allows")
                       : readingRulesError("the file rules' version");
        return absent ? ReadingFileRules::Outcome::Partial : ReadingFileRules::Outcome::Failed;
    }
    ReadingRuleset attributes;
    attributes.handledAccessFs = (LANDLOCK_ACCESS_FS_MAKE_SYM << 1) - 1;
    std::size_t size = sizeof attributes.handledAccessFs;
    if (abi >= 2)
        attributes.handledAccessFs |= LANDLOCK_ACCESS_FS_REFER;
    if (abi >= 3)
        attributes.handledAccessFs |= LANDLOCK_ACCESS_FS_TRUNCATE;
    if (abi >= 4) {
        attributes.handledAccessNet = landlockNetBindTcp | landlockNetConnectTcp;
        size += sizeof attributes.handledAccessNet;
    }
    if (abi >= 5)
        attributes.handledAccessFs |= LANDLOCK_ACCESS_FS_IOCTL_DEV;
    if (abi >= 6) {
        attributes.scoped = landlockScopeAbstractUnixSocket | landlockScopeSignal;
        size += sizeof attributes.scoped;
    }
    int const ruleset = int(::syscall(SYS_landlock_create_ruleset, &attributes, size, 0));
    if (ruleset < 0) {
        error = readingRulesError("the file rules");
        return ReadingFileRules::Outcome::Failed;
    }
    bool ok = true;
    for (QString const& path : readingLocated ? *readingLocated : readingReadablePaths()) {
        if (ok && !path.isEmpty())
            ok = readingAddRule(ruleset, path, readRights, attributes.handledAccessFs, error);
    }
    if (!ok) {
        ::close(ruleset);
        return ReadingFileRules::Outcome::Failed;
    }
    made.ruleset = ruleset;
    made.abi = abi;
    made.handledAccessFs = attributes.handledAccessFs;
    return ReadingFileRules::Outcome::Confined;
}

} // namespace

void ReadingFileRules::locate()
{
    // Each path as the system resolves it, once: one that is not there is
    // left out, and one beneath another is that one's rule's already, as
    // every rule here gives the same rights. The process's own /proc
    // status is each read's process's own.
    QStringList resolved;
    for (QString const& path : readingReadablePaths()) {
        QString const found = path == QLatin1String(readingOwnStatus) ? path : QFileInfo(path).canonicalFilePath();
        if (!found.isEmpty())
            resolved << found;
    }
    resolved.sort();
    resolved.removeDuplicates();
    QStringList located;
    for (QString const& path : resolved) {
        bool const beneath = std::any_of(located.cbegin(), located.cend(), [&path](QString const& above) {
            return above == QLatin1String("/") || path.startsWith(above + QLatin1Char('/'));
        });
        if (!beneath)
            located << path;
    }
    readingLocated = located;
}

void ReadingFileRules::prepare()
{
    if (readingRulesPrepared.ruleset >= 0)
        return;
    QString ignored;
    readingRulesMake(readingRulesPrepared, ignored);
}

ReadingFileRules::Outcome ReadingFileRules::restrict(QString const& writable, QString& error)
{
    ReadingRulesMade made = readingRulesPrepared;
    readingRulesPrepared = ReadingRulesMade();
    if (made.ruleset < 0) {
        Outcome const outcome = readingRulesMake(made, error);
        if (outcome != Outcome::Confined)
            return outcome;
    }
    bool ok = writable.isEmpty() || readingAddRule(made.ruleset, writable, writeRights, made.handledAccessFs, error);
    if (ok && ::syscall(SYS_landlock_restrict_self, made.ruleset, 0) != 0) {
        error = readingRulesError("the file rules could not be applied");
        ok = false;
    }
    ::close(made.ruleset);
    if (!ok)
        return Outcome::Failed;
    // Rights past the kernel's version are what it cannot refuse.
    if (made.abi < 3) {
        error = QStringLiteral("the kernel's file rules (Landlock version %1) cannot refuse truncating a file")
                    .arg(made.abi);
        return Outcome::Partial;
    }
    return Outcome::Confined;
}
