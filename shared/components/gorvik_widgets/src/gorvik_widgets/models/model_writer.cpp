/*
 * Exports a model by choosing the visible columns once and then sending the header and each row
 * through the same writeLine(), so every line has the same fields in the same order. Each field
 * passes through commaSeparatedField(), which copies text into quotes only when needsQuotes()
 * finds a character that requires it.
 */
#include "model_writer.h"

#include <gorvik_core/bitvector.h>
#include <os/debug.h>

#include <QAbstractItemModel>
#include <QIODevice>
#include <QTextStream>

#include <functional>
#include <vector>

namespace {

bool needsQuotes(QString const& text)
{
    for (QChar const c : text) {
        ushort const u = c.unicode();
        if (u == ',' || u == '"' || u == '\r' || u == '\n')
            return true;
    }
    return false;
}

// The text in quotes, inner quotes doubled, appended a stretch between
// quotes at a time.
void appendQuoted(QString& line, QString const& text)
{
    line += QLatin1Char('"');
    int from = 0;
    for (int quote = text.indexOf(QLatin1Char('"')); quote >= 0; quote = text.indexOf(QLatin1Char('"'), from)) {
        // The stretch includes the quote that was found, and the next line adds its double. For
        // a"b this appends a" and then ", and the b follows after the loop.
        line.append(text.constData() + from, quote + 1 - from);
        line += QLatin1Char('"');
        from = quote + 1;
    }
    line.append(text.constData() + from, text.size() - from);
    line += QLatin1Char('"');
}

void writeLine(QTextStream& stream, std::vector<int> const& columns, std::function<QString(int)> const& textOf)
{
    bool first = true;
    for (int column : columns) {
        if (!first)
            stream << ',';
        first = false;
        stream << ModelWriter::commaSeparatedField(textOf(column));
    }
    stream << '\n';
}

} // namespace

QString ModelWriter::commaSeparatedField(QString text)
{
    if (!needsQuotes(text))
        return text;
    QString field;
    // Room for the two outer quotes; doubled inner quotes may still make the string grow.
    field.reserve(text.size() + 2);
    appendQuoted(field, text);
    return field;
}

void ModelWriter::appendCommaSeparatedField(QString& line, QString const& text)
{
    if (needsQuotes(text))
        appendQuoted(line, text);
    else
        line += text;
}

void ModelWriter::write(QIODevice* device, QAbstractItemModel* model, Format format, bitvector const& hiddenColumns,
                        int role)
{
    if (format != CommaSeparated)
        return;
    if (!G_LOGIC_ASSERT(device && device->isWritable() && model))
        return;

    std::vector<int> columns;
    int const columnCount = model->columnCount();
    for (int column = 0; column < columnCount; ++column) {
        // An empty set shows every column. With 4 columns and a set of size 3 whose bit 1 is set,
        // columns 0 and 2 are written; the size check also keeps test() within range.
        bool const shown = hiddenColumns.size() == 0 ||
                           (static_cast<std::size_t>(column) < hiddenColumns.size() && !hiddenColumns.test(column));
        if (shown)
            columns.push_back(column);
    }

    // The stream buffers its output and flushes what is left to the device when it is destroyed at
    // the end of this function.
    QTextStream stream(device);
    stream.setCodec("UTF-8");
    writeLine(stream, columns, [model](int column) {
        return model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    });
    int const rowCount = model->rowCount();
    for (int row = 0; row < rowCount; ++row) {
        writeLine(stream, columns, [model, row, role](int column) {
            return model->data(model->index(row, column), role).toString();
        });
    }
}
