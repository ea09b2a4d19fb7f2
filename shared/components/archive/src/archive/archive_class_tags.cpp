#include "archive_class_tags.h"

#include <gorvik_core/io/tag_registry.h>

// The outer elements of a single-file database, of an array's data and of a
// single-object file: registered by name only, nothing creates them.
namespace {

TagRegistrar const s_databaseTag(Archive::_TAG_ArchiveDatabase, QStringLiteral("ArchiveDatabase"), nullptr);
TagRegistrar const s_arrayTag(Archive::_TAG_ArchiveArray, QStringLiteral("ArchiveArray"), nullptr);
TagRegistrar const s_fileObjectTag(Archive::_TAG_ArchiveFileObjectPtr, QStringLiteral("ArchiveFileObjectPtr"), nullptr);

} // namespace
