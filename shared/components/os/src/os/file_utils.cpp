/*
 * Checks and cleans file names against one shared pattern, finds a name that is still free in a
 * folder, and turns file error codes into translated text.
 */
#include "file_utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

#include <iterator>

namespace {

QRegularExpression const& invalidFileNameChars()
{
    // Matches whatever is not an ASCII letter, digit, dot, underscore or hyphen, so spaces and
    // accented letters count as invalid. The plus sign makes a run of such characters a single
    // match.
    static QRegularExpression const pattern(QStringLiteral("[^0-9a-zA-Z\\._-]+"));
    return pattern;
}

// Indexed by QFileDevice::FileError; translated when asked for, so that the
// language in use then applies.
char const* const kErrorTexts[] = {
    QT_TRANSLATE_NOOP("FileUtils", "No error occurred"),
    QT_TRANSLATE_NOOP("FileUtils", "An error occurred when reading from the file"),
    QT_TRANSLATE_NOOP("FileUtils", "An error occurred when writing to the file"),
    QT_TRANSLATE_NOOP("FileUtils", "A fatal error occurred"),
    QT_TRANSLATE_NOOP("FileUtils", "Out of resources"),
    QT_TRANSLATE_NOOP("FileUtils", "The file could not be opened"),
    QT_TRANSLATE_NOOP("FileUtils", "The operation was aborted"),
    QT_TRANSLATE_NOOP("FileUtils", "A timeout occurred"),
    QT_TRANSLATE_NOOP("FileUtils", "An unspecified error occurred"),
    QT_TRANSLATE_NOOP("FileUtils", "The file could not be removed"),
    QT_TRANSLATE_NOOP("FileUtils", "The file could not be renamed"),
    QT_TRANSLATE_NOOP("FileUtils", "The position in the file could not be changed"),
    QT_TRANSLATE_NOOP("FileUtils", "The file could not be resized"),
    QT_TRANSLATE_NOOP("FileUtils", "The file could not be accessed"),
    QT_TRANSLATE_NOOP("FileUtils", "The file could not be copied"),
};

} // namespace

namespace Gorvik {

bool hasFileNameInvalidChars(QString const& text)
{
    return invalidFileNameChars().match(text).hasMatch();
}

void replaceInvalidFileNameChars(QString& text, QString const& replacement)
{
    // Built by hand: QString::replace would read "\1" in the replacement as a back-reference.
    QString result;
    int copied = 0;
    auto matches = invalidFileNameChars().globalMatch(text);
    while (matches.hasNext()) {
        auto const match = matches.next();
        result += text.midRef(copied, match.capturedStart() - copied);
        result += replacement;
        copied = match.capturedEnd();
    }
    result += text.midRef(copied);
    // Assigned only now, because the match offsets refer to the unchanged text.
    text = result;
}

// Returns a bare name without the folder and creates nothing, so the name is free only as of the
// test. With base "report" and extension "txt" or ".txt" it tries report.txt, report(1).txt,
// report(2).txt and so on.
QString createUniqueFileName(QString const& base, QString const& extension, QString const& folder)
{
    QString suffix;
    if (!extension.isEmpty())
        suffix = extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
    QString name = base + suffix;

    QDir const dir(folder);
    // Nothing can clash in a folder that does not exist, so the plain name will do.
    if (!dir.exists())
        return name;
    QString const prefix = dir.absolutePath() + QDir::separator();
    auto const taken = [&](QString const& candidate) {
        QFileInfo const info(prefix + candidate);
        return info.exists() || info.isSymLink();
    };
    // One arg() call fills in all three texts at once, so a "%2" inside base stays as it is
    // instead of being taken for a place marker.
    for (int n = 1; taken(name); ++n)
        name = QStringLiteral("%1(%2)%3").arg(base, QString::number(n), suffix);
    return name;
}

QString getFileErrorString(int code)
{
    // The table holds 15 texts, so codes 0 to 14 are looked up, while -1 or 15 gives the
    // unknown-error text.
    if (code < 0 || code >= int(std::size(kErrorTexts)))
        return QCoreApplication::translate("FileUtils", "Unknown error");
    return QCoreApplication::translate("FileUtils", kErrorTexts[code]);
}

} // namespace Gorvik
