#pragma once

#include <QVariant>

#include <map>
#include <vector>

class SharedItemModelEditPacket;

// A list the client mirrors from the connected processor. Its rows are never
// edited locally: the processor's edits of its own list are replayed here.
// A row is its columns, each column its item data by role. GUI thread only.
class SharedItemModelClient
{
public:
    using Column = std::map<quint32, QVariant>;
    using Row = std::vector<Column>;
    using Rows = std::vector<Row>;

    virtual ~SharedItemModelClient() = default;

    // Rows were inserted before position `row`.
    virtual void handleInsertedRows(int row, Rows const& rows) = 0;
    // `count` rows were removed starting at position `row`.
    virtual void handleRemovedRows(int row, int count) = 0;
    // The whole list was replaced by `rows`.
    virtual void handleModelReset(Rows const& rows) = 0;

    // Replays one edit as the packet describes it; an edit code this client
    // does not know changes nothing. The packet's model field is not looked
    // at: the caller picks the list.
    void applyEdit(SharedItemModelEditPacket const& edit);
};
