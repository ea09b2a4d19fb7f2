/*
 * Checks the Gorvik file name helpers and error texts with tables of cases, each run under a trace
 * that names the failing row. The character tests compare the query and the replacement on the
 * same input, so the two must agree on what is invalid. The unique name test first fills a
 * temporary folder with names that are already taken and then asks for new ones.
 */
#include <os/file_utils.h>

#include "qt_printers.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FileUtils, InvalidFileNameCharacters)
{
    struct Case {
        char const* name;
        QString input;
        bool invalid;
        QString replaced;
    };
    // A run of neighbouring invalid characters becomes a single replacement: the two spaces and
    // the slash in "a  /b" give one "#", as do the two non-ASCII letters in "grüße". Runs at the
    // start and end are replaced too, not trimmed.
    Case const cases[] = {
        {"AllowedOnly", QStringLiteral("Frame-01_a.png"), false, QStringLiteral("Frame-01_a.png")},
        {"Empty", QString(), false, QString()},
        {"RunBecomesOneReplacement", QStringLiteral("a  /b"), true, QStringLiteral("a#b")},
        {"NonAscii", QStringLiteral("grüße"), true, QStringLiteral("gr#e")},
        {"AtBothEnds", QStringLiteral(" a "), true, QStringLiteral("#a#")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Gorvik::hasFileNameInvalidChars(c.input), c.invalid);
        // The replacement works in place, so the case's input is copied first.
        QString text = c.input;
        Gorvik::replaceInvalidFileNameChars(text, QStringLiteral("#"));
        EXPECT_EQ(text, c.replaced);
    }
    // The replacement is literal text, not a pattern.
    QString text = QStringLiteral("a b");
    Gorvik::replaceInvalidFileNameChars(text, QStringLiteral("\\1$0"));
    EXPECT_EQ(text, QStringLiteral("a\\1$0b"));
}

TEST(FileUtils, CreateUniqueFileName)
{
    QTemporaryDir dir;
    for (char const* name : {"frame.png", "frame(1).png", "plain"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A folder occupies its name just as a file does, which is why folder.d leads to folder(1).d
    // below.
    QDir().mkdir(dir.filePath(QStringLiteral("folder.d")));
    QString const missing = dir.filePath(QStringLiteral("missing"));

    struct Case {
        char const* name;
        QString base;
        QString extension;
        QString folder;
        QString expected;
    };
    // Numbers start at 1 and go before the extension: frame.png and frame(1).png exist, so
    // frame(2).png is next. The result is a bare file name without the folder. The base "a%2" must
    // come through unchanged, although QString::arg would read %2 as a place marker.
    Case const cases[] = {
        {"NextFreeNumber", QStringLiteral("frame"), QStringLiteral("png"), dir.path(), QStringLiteral("frame(2).png")},
        {"ExtensionWithDot", QStringLiteral("frame"), QStringLiteral(".png"), dir.path(), QStringLiteral("frame(2).png")},
        {"MissingFolder", QStringLiteral("frame"), QStringLiteral("png"), missing, QStringLiteral("frame.png")},
        {"Free", QStringLiteral("other"), QStringLiteral("png"), dir.path(), QStringLiteral("other.png")},
        {"NoExtension", QStringLiteral("plain"), QString(), dir.path(), QStringLiteral("plain(1)")},
        {"FolderCounts", QStringLiteral("folder"), QStringLiteral("d"), dir.path(), QStringLiteral("folder(1).d")},
        {"PercentInBase", QStringLiteral("a%2"), QStringLiteral("png"), dir.path(), QStringLiteral("a%2.png")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Gorvik::createUniqueFileName(c.base, c.extension, c.folder), c.expected);
    }
}

TEST(FileUtils, FileErrorStrings)
{
    struct Case {
        int code;
        char const* text;
    };
    // Codes are plain ints so that values outside the enum can be passed. CopyError is 14, so 15
    // is the first code past the end; it, 42 and -1 all get the fallback text.
    Case const cases[] = {
        {QFileDevice::NoError, "No error occurred"},
        {QFileDevice::ReadError, "An error occurred when reading from the file"},
        {QFileDevice::WriteError, "An error occurred when writing to the file"},
        {QFileDevice::FatalError, "A fatal error occurred"},
        {QFileDevice::ResourceError, "Out of resources"},
        {QFileDevice::OpenError, "The file could not be opened"},
        {QFileDevice::AbortError, "The operation was aborted"},
        {QFileDevice::TimeOutError, "A timeout occurred"},
        {QFileDevice::UnspecifiedError, "An unspecified error occurred"},
        {QFileDevice::RemoveError, "The file could not be removed"},
        {QFileDevice::RenameError, "The file could not be renamed"},
        {QFileDevice::PositionError, "The position in the file could not be changed"},
        {QFileDevice::ResizeError, "The file could not be resized"},
        {QFileDevice::PermissionsError, "The file could not be accessed"},
        {QFileDevice::CopyError, "The file could not be copied"},
        {15, "Unknown error"},
        {42, "Unknown error"},
        {-1, "Unknown error"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Gorvik::getFileErrorString(c.code), QString::fromLatin1(c.text));
    }
}

} // namespace
