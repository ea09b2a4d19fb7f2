#pragma once

#include <QtGlobal>

class QString;

// Millisecond clocks and duration texts. Callable from any thread.
namespace Time {

// Milliseconds since the machine booted; 0 when the boot time cannot be read.
// The boot instant is taken once as a time of day, and every reading measures
// the time of day against it: setting the system clock moves this clock.
qint64 millisecsSinceBoot();
// The same clock in microseconds.
qint64 microsecsSinceBoot();
// Milliseconds since the first call of getCurrent in the process (which
// returns 0 or close to it), on the boot clock.
qint64 getCurrent();

// A duration as [h]h:mm:ss with an optional fraction. digits 1 to 3 give
// that many decimals of a second; with asFrames, digits is a frame rate and
// the fraction is the two-digit frame number. compact drops leading zero
// fields and leading zeros: 61000 gives 1:01, where the full form is 00:01:01.
QString millisecsToText(qint64 milliseconds, unsigned int digits, bool asFrames, bool compact);
// A duration with unit letters and only its non-zero units, such as
// "1d 2h 3m 4.5s", rounded to the given decimals of a second. showZero
// writes the seconds even when they and their fraction are zero.
QString millisecsToExactText(qint64 milliseconds, unsigned int digits, bool showZero);

} // namespace Time
