#pragma once

#include <QFileDevice>

class QString;

// Helpers for the names of generated files and the texts of file errors.
// Texts are translated in the context "FileUtils".
namespace Gorvik {

// True when the text holds a character other than ASCII letters and digits,
// ".", "_" and "-".
bool hasFileNameInvalidChars(QString const& text);
// Replaces each run of such characters by `replacement`, taken literally.
void replaceInvalidFileNameChars(QString& text, QString const& replacement);
// A file name (not a path) for base and extension ("png" or ".png") that no
// entry of `folder` has yet: base.ext, else base(1).ext, base(2).ext, ...
// A folder that does not exist gives base.ext.
QString createUniqueFileName(QString const& base, QString const& extension, QString const& folder);
// The translated text of a file error code (a QFileDevice::FileError, which
// converts); "Unknown error" for any other number. The number is checked
// before it is taken as an error: an unknown one is no valid FileError.
QString getFileErrorString(int code);

} // namespace Gorvik
