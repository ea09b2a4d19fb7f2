/*
 * Keeps the process-wide lookup between class tags, names and factories in three maps: records by
 * tag, tags by name, and factories that arrived before their tag. Registrar objects fill them
 * during static initialisation, and a registration and its factory find each other in either
 * order. Lookups by name first resolve to a tag and then follow the path for tags. Mistakes in
 * registering throw std::logic_error, while failed lookups throw std::runtime_error.
 */
#include "tag_registry.h"
#include "stream_tags.h"

#include <map>
#include <stdexcept>

namespace {

// Function-local statics: registrations may come from the static
// initialisers of any library in any order.
std::map<unsigned int, RegData>& byTag()
{
    static std::map<unsigned int, RegData> map;
    return map;
}

// A name resolves to the tag of its first registration.
std::map<QString, unsigned int>& byName()
{
    static std::map<QString, unsigned int> map;
    return map;
}

// Factories given before their tag was registered.
struct WaitingFactory {
    RegData::Factory factory;
    std::type_info const* madeAs;
};

std::map<unsigned int, WaitingFactory>& waitingFactories()
{
    static std::map<unsigned int, WaitingFactory> map;
    return map;
}

[[noreturn]] void duplicateFactory(unsigned int tag)
{
    throw std::logic_error(QStringLiteral("Duplicate factory for code %1").arg(tag).toStdString());
}

[[noreturn]] void fail(char const* text, QString const& argument)
{
    throw std::runtime_error(QString::fromLatin1(text).arg(argument).toStdString());
}

struct BasicTypeRegistration {
    BasicTypeRegistration()
    {
        // The position is the tag: entry 0 is "int32" and entry 40 is "duration". The order must
        // match the constants in stream_tags.h, since nothing else ties a name to its number.
        static char const* const names[BasicTagCount] = {
            "int32",   "int16",     "int8",     "uint32",    "uint16",      "uint8",      "vector",
            "list",    "map",       "set",      "float",     "double",      "bool",       "string",
            "QUuid",   "RGBColour", "pair",     "QPoint",    "NULL",        "bitset",     "QHash",
            "QByteArray", "QDateTime", "QDate", "bitvector", "QTime",       "QRect",      "QSize",
            "uint64",  "QPointF",   "QSizeF",   "QList",     "QVariant",    "QStringList", "array",
            "DateTime", "int64",    "optional", "QRectF",    "variant",     "duration"};
        // The null factory means a basic type can be looked up by tag or name but not created:
        // makeObject(0) throws although tag 0 is registered.
        for (unsigned int tag = 0; tag < BasicTagCount; ++tag)
            TagRegistrar(tag, QString::fromLatin1(names[tag]), nullptr);
    }
};

// Its constructor enters tags 0 to 40 during static initialisation. If another registration had
// already taken one of them, the exception would leave a static initialiser and end the program
// before main.
const BasicTypeRegistration s_basicTypes;

} // namespace

void TagRegistry::registerClass(RegData& data)
{
    // Checked before anything is changed, so a refused registration leaves the maps as they were.
    if (byTag().count(data.tag) != 0)
        throw std::logic_error(QStringLiteral("Duplicate registration for code %1").arg(data.tag).toStdString());
    // Works on a copy, so a waiting factory is added to the stored record and the caller's data
    // stays unchanged.
    RegData record = data;
    auto const waiting = waitingFactories().find(data.tag);
    if (waiting != waitingFactories().end()) {
        if (record.factory)
            duplicateFactory(data.tag);
        record.factory = waiting->second.factory;
        record.madeAs = waiting->second.madeAs;
        // Once taken over, the factory must stop waiting. The map then holds only tags that have
        // no record yet.
        waitingFactories().erase(waiting);
    }
    byTag().emplace(record.tag, record);
    byName().emplace(record.name, record.tag); // keeps an earlier record of the same name
}

void TagRegistry::setFactory(unsigned int tag, RegData::Factory factory, std::type_info const* madeAs)
{
    if (!factory)
        throw std::logic_error(QStringLiteral("Null factory for code %1").arg(tag).toStdString());
    auto const it = byTag().find(tag);
    if (it == byTag().end()) {
        // emplace does not overwrite, so a second early factory for the same tag is reported
        // instead of replacing the first.
        if (!waitingFactories().emplace(tag, WaitingFactory{factory, madeAs}).second)
            duplicateFactory(tag);
        return;
    }
    if (it->second.factory)
        duplicateFactory(tag);
    it->second.factory = factory;
    it->second.madeAs = madeAs;
}

QString TagRegistry::getString(unsigned int tag)
{
    auto const it = byTag().find(tag);
    if (it == byTag().end())
        fail("Bad registry lookup, number %1", QString::number(tag));
    return it->second.name;
}

unsigned int TagRegistry::getNum(QString const& name)
{
    auto const it = byName().find(name);
    if (it == byName().end())
        fail("Bad registry lookup, string %1", name);
    return it->second;
}

void* TagRegistry::makeObject(QString& name)
{
    auto const it = byName().find(name);
    if (it == byName().end())
        fail("Bad registry lookup, tag %1", name);
    return makeObject(it->second);
}

void* TagRegistry::makeObject(unsigned int tag)
{
    auto const it = byTag().find(tag);
    if (it == byTag().end())
        fail("Bad registry lookup, id %1", QString::number(tag));
    // Value types and abstract classes have a record but no factory, which is a different error
    // from an unknown tag.
    if (!it->second.factory)
        fail("Trying to make an abstract object, id %1", QString::number(tag));
    return it->second.factory();
}

void* TagRegistry::makeObjectAs(unsigned int tag, std::type_info const& madeAs)
{
    auto const it = byTag().find(tag);
    if (it == byTag().end())
        fail("Bad registry lookup, id %1", QString::number(tag));
    if (!it->second.factory)
        fail("Trying to make an abstract object, id %1", QString::number(tag));
    // A factory registered without a class is refused too, because its void* could not be matched
    // to any expected type. The type_info objects are compared by value, not by address, since one
    // type may have several of them across shared libraries.
    if (!it->second.madeAs || *it->second.madeAs != madeAs)
        fail("Unexpected class for id %1", QString::number(tag));
    return it->second.factory();
}

bool TagRegistry::isRegistered(unsigned int tag)
{
    return byTag().count(tag) != 0;
}

TagRegistrar::TagRegistrar(unsigned int tag, QString const& name, RegData::Factory factory,
                           std::type_info const* madeAs)
{
    RegData data;
    data.tag = tag;
    data.name = name;
    data.factory = factory;
    data.madeAs = madeAs;
    TagRegistry::registerClass(data);
}

TagFactoryRegistrar::TagFactoryRegistrar(unsigned int tag, RegData::Factory factory, std::type_info const* madeAs)
{
    TagRegistry::setFactory(tag, factory, madeAs);
}
