#pragma once

#include <QByteArray>

// A processor's stream of list edits, hostile ones among them (rows past
// either end, huge counts, rows missing roles, repeated names), each edit a
// whole packet; the unit tests feed it and the seed writer writes it as a
// seed of the packet fuzz target. Without the feeder's leading byte.
QByteArray sharedListEditStream();
