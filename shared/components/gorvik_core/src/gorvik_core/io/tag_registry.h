#pragma once

#include <QString>

#include <typeinfo>

// The registration record of one streamable class.
struct RegData {
    using Factory = void* (*)();

    unsigned int tag = 0;
    QString name;
    // Creates a new object of the class; null for abstract classes and plain value types.
    Factory factory = nullptr;
    // The class whose pointer the factory returns (converted to void*). A
    // reader that creates objects from tags found in a file or a message only
    // takes objects made as the class it expects, so that a damaged stream
    // naming another class's tag cannot have that object misread.
    std::type_info const* madeAs = nullptr;
};

// A factory that makes a T and returns it as a pointer to its base class Base.
template <typename Base, typename T>
void* createAs()
{
    return static_cast<Base*>(new T);
}

// The process-wide table of class tags, registered names and factories. It
// is filled by static initialisers before main and only read afterwards, so
// it takes no lock.
class TagRegistry
{
public:
    // Throws std::logic_error for a tag registered already. A name registered
    // already keeps resolving to its first record.
    static void registerClass(RegData& data);
    // Gives a class its factory apart from its registration, so that a table
    // of registrations can be entered whole before every class exists. Either
    // may come first: a factory for a tag not yet registered waits for its
    // registration. Throws std::logic_error for a null factory and for a
    // second factory of one tag.
    static void setFactory(unsigned int tag, RegData::Factory factory, std::type_info const* madeAs = nullptr);

    // Each throws std::runtime_error when the tag or name is unknown.
    static QString getString(unsigned int tag);
    static unsigned int getNum(QString const& name);
    // The caller owns the returned object.
    static void* makeObject(QString& name);
    static void* makeObject(unsigned int tag);
    // As makeObject(tag), and throws std::runtime_error unless the factory
    // makes its objects as `madeAs`.
    static void* makeObjectAs(unsigned int tag, std::type_info const& madeAs);

    static bool isRegistered(unsigned int tag);
};

// Registers one class at static initialisation: one static object per class.
class TagRegistrar
{
public:
    TagRegistrar(unsigned int tag, QString const& name, RegData::Factory factory,
                 std::type_info const* madeAs = nullptr);
};

// Gives a registered (or later registered) tag its factory at static
// initialisation: one static object per class.
class TagFactoryRegistrar
{
public:
    TagFactoryRegistrar(unsigned int tag, RegData::Factory factory, std::type_info const* madeAs = nullptr);
};
