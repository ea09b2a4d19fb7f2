#include "test_objects.h"

#include <gorvik_core/io/tag_registry.h>

// The test classes are created by tag when array and single-object files are read.
namespace {

TagRegistrar const _TestValueRegObject(TestValue::Tag, QStringLiteral("TestValue"),
                                       &createAs<Archive::ObjectBase, TestValue>, &typeid(Archive::ObjectBase));
TagRegistrar const _TestOtherRegObject(TestOther::Tag, QStringLiteral("TestOther"),
                                       &createAs<Archive::ObjectBase, TestOther>, &typeid(Archive::ObjectBase));

} // namespace
