#pragma once

#include <QtGlobal>

// The kinds of the test reading program's reads (test_reader_main.cpp).
// Its read that tries what the confinement refuses.
constexpr quint32 testReaderKind = 100;
// Answers "own <its pid>" when its request says so (a bool false);
// otherwise, as a decoder taken over would, answers "lingering <its pid>",
// sends a Ready, a Taken and a Result "stolen" of its own ahead of the next
// request, and then answers every request that reaches it with "stolen",
// never saying it was served.
constexpr quint32 testReaderLingerKind = 101;
// Answers "forged" under another number than its request's: another
// read's (its own plus one) when its request says so (a bool true),
// otherwise 0, all a read's process that has not seen its request has.
constexpr quint32 testReaderForgeKind = 102;
// Clears its parent-death signal and leaves its process group, answers the
// error of each and its pid (quint32s), and waits, never leaving by itself.
constexpr quint32 testReaderOutliveKind = 103;
// Opens the terminal (/dev/tty) and answers the error (a quint32; 0 where
// it opened).
constexpr quint32 testReaderTerminalKind = 104;
