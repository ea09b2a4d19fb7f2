#pragma once

#include <archive/object_base.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

// Two stored classes for the tests: a value holder that can be edited and a
// second class, so that typed access can tell them apart.
class TestValue : public Archive::ObjectBase
{
public:
    static constexpr unsigned int Tag = 9101;

    TestValue() = default;
    explicit TestValue(int value)
        : value(value)
    {
    }

    void load(InStream& in) override { in >> value; }
    void save(OutStream& out) const override { out << qint32(value); }
    unsigned int getInstanceTag() const override { return Tag; }
    Archive::ObjectBase* clone() const override { return new TestValue(*this); }

    qint32 value = 0;
};

class TestOther : public Archive::ObjectBase
{
public:
    static constexpr unsigned int Tag = 9102;

    unsigned int getInstanceTag() const override { return Tag; }
    Archive::ObjectBase* clone() const override { return new TestOther(*this); }
};
