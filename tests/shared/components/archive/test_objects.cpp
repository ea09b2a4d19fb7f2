#include "test_objects.h"

#include <gorvik_core/io/tag_registry.h>

// The test classes are created by tag when array and single-object files are read.
namespace {

TagRegistrar const _TestValueRegObject(TestValue::Tag, QStringLiteral("TestValue"),
                                       [] { return static_cast<void*>(static_cast<Archive::ObjectBase*>(new TestValue)); });
TagRegistrar const _TestOtherRegObject(TestOther::Tag, QStringLiteral("TestOther"),
                                       [] { return static_cast<void*>(static_cast<Archive::ObjectBase*>(new TestOther)); });

} // namespace
