#pragma once

#include <QString>

// The registration record of one streamable class.
struct RegData {
    using Factory = void* (*)();

    unsigned int tag = 0;
    QString name;
    // Creates a new object of the class; null for abstract classes and plain value types.
    Factory factory = nullptr;
};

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
    static void setFactory(unsigned int tag, RegData::Factory factory);

    // Each throws std::runtime_error when the tag or name is unknown.
    static QString getString(unsigned int tag);
    static unsigned int getNum(QString const& name);
    // The caller owns the returned object.
    static void* makeObject(QString& name);
    static void* makeObject(unsigned int tag);

    static bool isRegistered(unsigned int tag);
};

// Registers one class at static initialisation: one static object per class.
class TagRegistrar
{
public:
    TagRegistrar(unsigned int tag, QString const& name, RegData::Factory factory);
};

// Gives a registered (or later registered) tag its factory at static
// initialisation: one static object per class.
class TagFactoryRegistrar
{
public:
    TagFactoryRegistrar(unsigned int tag, RegData::Factory factory);
};
