#pragma once

class QString;

// Comparison of texts in natural order, in which runs of digits compare by
// their numeric value (panel2 before panel10). Thread-safe.
namespace Gorvik {

// -1, 0 or +1 as a sorts before, equal to or after b. Digit runs that start
// with 0 (fractions, zero-padded numbers) compare digit by digit from the
// left; other digit runs compare by value. Runs of spaces shared by both
// texts are skipped, and right after them a space sorts after any other
// character.
int naturalOrdering(QString const& a, QString const& b);
// The same, with characters outside digit runs compared in upper case.
int naturalOrderingCaseInsensitive(QString const& a, QString const& b);

} // namespace Gorvik

enum CaseSensitivity {
    CaseInsensitive = 0,
    CaseSensitive = 1,
    // Case-insensitive, except that of two runs that differ only in case the
    // one with the upper-case letter comes first.
    CaseInsensitiveUpperFirst = 2,
};

// Compares texts run by run, a run being a stretch of digits or of other
// characters: runs that read as decimal ints compare by value, others as
// text. 1 when a sorts before b, 0 otherwise (also when they are equal).
int strCmpNumSensitive(QString const& a, QString const& b, CaseSensitivity cs);
