#pragma once

#include <gorvik_core/bitvector_fwd.h>

#include <Qt>

class QAbstractItemModel;
class QIODevice;
class QString;

// Writes the rows under the root of any item model as text for export: a
// header line of the horizontal header texts, then one line per row of the
// cells' texts under one role. Comma-separated text follows RFC 4180 (a
// field holding a comma, a double quote or a line break is quoted, inner
// quotes doubled), in UTF-8, lines ending in a line feed. Runs on the
// model's thread.
class ModelWriter
{
public:
    // A fixed type, so that another value is a valid one, which writes nothing.
    enum Format : int {
        CommaSeparated = 1,
    };

    ModelWriter() = delete;

    // The device must be open for writing. A set bit of `hiddenColumns` leaves
    // its column out; a non-empty set also leaves out the columns beyond its
    // size. Any other format writes nothing.
    static void write(QIODevice* device, QAbstractItemModel* model, Format format, bitvector const& hiddenColumns,
                      int role = Qt::DisplayRole);

    // One field of comma-separated text as write() puts it: quoted when it
    // holds a comma, a double quote, a carriage return or a line feed, with
    // inner quotes doubled; otherwise unchanged. For other writers of
    // comma-separated files, so that all quote alike.
    static QString commaSeparatedField(QString text);
    // The same field appended to `line`, for writers that build a whole line
    // or block of lines before writing it.
    static void appendCommaSeparatedField(QString& line, QString const& text);
};
