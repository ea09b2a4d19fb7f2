#include "model_writer.h"

#include <gorvik_core/bitvector.h>
#include <os/debug.h>

#include <QAbstractItemModel>
#include <QIODevice>
#include <QTextStream>

#include <functional>
#include <vector>

QString ModelWriter::commaSeparatedField(QString text)
{
    static QString const special = QStringLiteral(",\"\r\n");
    bool needsQuotes = false;
    for (QChar const c : text)
        needsQuotes = needsQuotes || special.contains(c);
    if (!needsQuotes)
        return text;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

namespace {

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
        bool const shown = hiddenColumns.size() == 0 ||
                           (static_cast<std::size_t>(column) < hiddenColumns.size() && !hiddenColumns.test(column));
        if (shown)
            columns.push_back(column);
    }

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
