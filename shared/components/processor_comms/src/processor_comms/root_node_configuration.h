#pragma once

#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QByteArray>

#include <array>

// The configuration block a root node takes: which fixture type sits on each
// of its 255 outputs. 1024 bytes: the number of non-empty entries as an
// unsigned 32-bit little-endian number, then 255 entries of 4 bytes, each a
// key as product id, family id and manufacturer id (16 bits little-endian).
// The block travels as raw bytes inside a byte array, not in the stream's
// big-endian forms.
namespace RootNodeConfiguration {

constexpr int EntryCount = 255;
constexpr int BlockSize = 4 + EntryCount * 4;

using Entries = std::array<FixTemplateKey, EntryCount>;

// An entry names no fixture type when its manufacturer id is 0xFFFF or its
// family or product id is 255.
bool isEmpty(FixTemplateKey const& key);

QByteArray toBlock(Entries const& entries);
// The entries of a block; false, leaving `entries` alone, when the block is
// not BlockSize bytes long. The count word is not trusted: it is worked out
// again from the entries whenever a block is written.
bool fromBlock(QByteArray const& block, Entries& entries);

} // namespace RootNodeConfiguration
