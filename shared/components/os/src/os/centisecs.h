#pragma once

class QString;

// Durations counted in centiseconds (hundredths of a second) in 32-bit
// integers, as the duration fields of the interface show and read them: one
// hour is 360000, one minute 6000, one second 100. Callable from any thread.
namespace Time {

// The longest duration that parsing yields: 24 hours.
constexpr unsigned int MaxParsedCentisecs = 8640000;

// Reads the text of a duration field without its final seconds' unit, such
// as "1h 2m 3.5", "90" or "2m 0" ("s" is appended before reading); the hours
// and minutes are optional. Seconds may carry a fraction, kept to the
// hundredth. A text of another shape, or a part that is not a number, counts
// as 0; the result is limited to MaxParsedCentisecs.
unsigned int _stringToCentisecs(QString const& text);
// hours * 360000 + minutes * 6000 + seconds * 100 + tenths * 10.
unsigned int _hMSDToCentisecs(unsigned int hours, unsigned int minutes, unsigned int seconds, unsigned int tenths);
// The other way; the hundredths are dropped.
void _centisecsToHMSD(int centisecs, unsigned int& hours, unsigned int& minutes, unsigned int& seconds,
                      unsigned int& tenths);
// "1h 2m 3.45s": zero hours and minutes are left out, and the seconds when
// something was written before them and they are whole zero; 0 gives "0s".
QString _centisecsToString(int centisecs);

} // namespace Time
