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

std::map<QString, RegData>& byName()
{
    static std::map<QString, RegData> map;
    return map;
}

[[noreturn]] void fail(char const* text, QString const& argument)
{
    throw std::runtime_error(QString::fromLatin1(text).arg(argument).toStdString());
}

struct BasicTypeRegistration {
    BasicTypeRegistration()
    {
        static char const* const names[BasicTagCount] = {
            "int32",   "int16",     "int8",     "uint32",    "uint16",      "uint8",      "vector",
            "list",    "map",       "set",      "float",     "double",      "bool",       "string",
            "QUuid",   "RGBColour", "pair",     "QPoint",    "NULL",        "bitset",     "QHash",
            "QByteArray", "QDateTime", "QDate", "bitvector", "QTime",       "QRect",      "QSize",
            "uint64",  "QPointF",   "QSizeF",   "QList",     "QVariant",    "QStringList", "array",
            "DateTime", "int64",    "optional", "QRectF",    "variant",     "duration"};
        for (unsigned int tag = 0; tag < BasicTagCount; ++tag)
            TagRegistrar(tag, QString::fromLatin1(names[tag]), nullptr);
    }
};

const BasicTypeRegistration s_basicTypes;

} // namespace

void TagRegistry::registerClass(RegData& data)
{
    if (byTag().count(data.tag) != 0)
        throw std::logic_error(QStringLiteral("Duplicate registration for code %1").arg(data.tag).toStdString());
    byTag().emplace(data.tag, data);
    byName().emplace(data.name, data); // keeps an earlier record of the same name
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
    return it->second.tag;
}

void* TagRegistry::makeObject(QString& name)
{
    auto const it = byName().find(name);
    if (it == byName().end())
        fail("Bad registry lookup, tag %1", name);
    if (!it->second.factory)
        fail("Trying to make an abstract object, id %1", QString::number(it->second.tag));
    return it->second.factory();
}

void* TagRegistry::makeObject(unsigned int tag)
{
    auto const it = byTag().find(tag);
    if (it == byTag().end())
        fail("Bad registry lookup, id %1", QString::number(tag));
    if (!it->second.factory)
        fail("Trying to make an abstract object, id %1", QString::number(tag));
    return it->second.factory();
}

bool TagRegistry::isRegistered(unsigned int tag)
{
    return byTag().count(tag) != 0;
}

TagRegistrar::TagRegistrar(unsigned int tag, QString const& name, RegData::Factory factory)
{
    RegData data;
    data.tag = tag;
    data.name = name;
    data.factory = factory;
    TagRegistry::registerClass(data);
}
