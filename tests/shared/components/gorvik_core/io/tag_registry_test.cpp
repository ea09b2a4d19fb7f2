/*
 * Exercises the registry that maps numeric tags to names and factories, and the owned-object
 * functions that use it to store and rebuild polymorphic objects. Registrar objects at namespace
 * scope fill the registry during static initialisation, before the tests start. On reading, the
 * tag from the stream selects a factory, the type recorded with the registration is checked
 * against the requested base, and the new object then loads its own fields. The registry is shared
 * by the whole process and no test takes an entry back, so tests that add entries use tag numbers
 * of their own.
 */
#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/owned_object_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>

#include "exception_text.h"
#include "qt_printers.h"
#include "stream_test_helpers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {


// A small streamable class hierarchy registered the way stored classes are.
class Shape
{
public:
    // Objects are deleted through unique_ptr<Shape>, which needs a virtual destructor to reach the
    // derived class.
    virtual ~Shape() = default;
    virtual unsigned int getInstanceTag() const = 0;
    virtual void save(OutStream& out) const = 0;
    virtual void load(InStream& in) = 0;
};

constexpr unsigned int kCircleTag = 9100;

// Saves only its radius. The tag in front of it in the stream comes from writeOwnedObject, so save
// and load must not handle it.
class Circle : public Shape
{
public:
    unsigned int getInstanceTag() const override { return kCircleTag; }
    void save(OutStream& out) const override { out << radius; }
    void load(InStream& in) override { in >> radius; }
    qint32 radius = 0;
};

void* createCircle()
{
    // The pointer becomes a Shape* before it turns into void*, because callers cast the void* back
    // to Shape*. Both casts must name the same type, and it must match the typeid given at
    // registration.
    return static_cast<Shape*>(new Circle);
}

// The last argument records which pointer type the factory's void* stands for;
// readOwnedObject<Shape> relies on it.
TagRegistrar const _CircleRegObject(kCircleTag, QStringLiteral("TestCircle"), &createCircle, &typeid(Shape));

TEST(TagRegistry, BasicTypesAreAllRegistered)
{
    // The position in this table is the tag, so int32 is 0 and duration is 40. A new basic type
    // belongs at the end, since these numbers are written into streams.
    char const* const names[] = {"int32", "int16", "int8", "uint32", "uint16", "uint8", "vector", "list", "map",
                                 "set", "float", "double", "bool", "string", "QUuid", "RGBColour", "pair", "QPoint",
                                 "NULL", "bitset", "QHash", "QByteArray", "QDateTime", "QDate", "bitvector",
                                 "QTime", "QRect", "QSize", "uint64", "QPointF", "QSizeF", "QList", "QVariant",
                                 "QStringList", "array", "DateTime", "int64", "optional", "QRectF", "variant",
                                 "duration"};
    static_assert(sizeof names / sizeof *names == BasicTagCount);
    for (unsigned int tag = 0; tag < BasicTagCount; ++tag) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(TagRegistry::getString(tag), QLatin1String(names[tag]));
        EXPECT_EQ(TagRegistry::getNum(QLatin1String(names[tag])), tag);
    }
    // Literal pairs that do not depend on the table: if the table and the registry were reordered
    // together, the loop would still pass but these would fail.
    EXPECT_EQ(TagRegistry::getNum(QStringLiteral("int64")), 36u);
    EXPECT_EQ(TagRegistry::getString(17), QStringLiteral("QPoint"));
}

TEST(TagRegistry, LookupErrors)
{
    QString unknown = QStringLiteral("NoSuchClass");
    // Basic tags run from 0 to 40, so 41 is the first number without an entry. The wording differs
    // by call: number, string, tag or id.
    EXPECT_EQ(errorOf([] { TagRegistry::getString(41); }), "Bad registry lookup, number 41");
    EXPECT_EQ(errorOf([&] { TagRegistry::getNum(unknown); }), "Bad registry lookup, string NoSuchClass");
    EXPECT_EQ(errorOf([&] { TagRegistry::makeObject(unknown); }), "Bad registry lookup, tag NoSuchClass");
    EXPECT_EQ(errorOf([] { TagRegistry::makeObject(41u); }), "Bad registry lookup, id 41");
    // Tag 0 is registered but has no factory, which is a different error from an unknown tag.
    EXPECT_EQ(errorOf([] { TagRegistry::makeObject(0u); }), "Trying to make an abstract object, id 0");
    QString int32 = QStringLiteral("int32");
    // The name is resolved to its tag first, so the message gives id 0 and not the name.
    EXPECT_EQ(errorOf([&] { TagRegistry::makeObject(int32); }), "Trying to make an abstract object, id 0");
}

TEST(TagRegistry, DuplicateTagIsRefusedAndNamesKeepTheirFirstRecord)
{
    RegData again;
    again.tag = 36;
    again.name = QStringLiteral("somethingElse");
    try {
        TagRegistry::registerClass(again);
        FAIL() << "no exception";
    } catch (std::logic_error const& e) {
        EXPECT_STREQ(e.what(), "Duplicate registration for code 36");
    }
    // The refused record must leave no trace: tag 36 keeps its name, and the new name was not
    // entered either.
    EXPECT_EQ(TagRegistry::getString(36), QStringLiteral("int64"));
    EXPECT_THROW(TagRegistry::getNum(QStringLiteral("somethingElse")), std::runtime_error);

    RegData sameName;
    // A repeated name under a new tag is accepted. Tag 9101 then answers with that name, while the
    // name still leads to the first tag, 9100.
    sameName.tag = 9101;
    sameName.name = QStringLiteral("TestCircle");
    TagRegistry::registerClass(sameName);
    EXPECT_EQ(TagRegistry::getString(9101), QStringLiteral("TestCircle"));
    EXPECT_EQ(TagRegistry::getNum(QStringLiteral("TestCircle")), kCircleTag);
}

TEST(TagRegistry, MakeObjectUsesTheFactory)
{
    QString name = QStringLiteral("TestCircle");
    // makeObject returns an owning void*, so the unique_ptr takes over deletion.
    std::unique_ptr<Shape> byName(static_cast<Shape*>(TagRegistry::makeObject(name)));
    std::unique_ptr<Shape> byTag(static_cast<Shape*>(TagRegistry::makeObject(kCircleTag)));
    EXPECT_EQ(byName->getInstanceTag(), kCircleTag);
    EXPECT_EQ(byTag->getInstanceTag(), kCircleTag);
}

// A factory given apart from the registration: before it (a class whose unit
// initialises first) and after it (a row of a table entered ahead of its class).
constexpr unsigned int kEarlyFactoryTag = 9110;
constexpr unsigned int kLateFactoryTag = 9111;
// Objects in one source file are initialised in the order they are declared, so this factory
// arrives while tag 9110 has no row yet and has to wait for it. Swapping it with the next line
// would lose the case being tested.
TagFactoryRegistrar const s_earlyFactory(kEarlyFactoryTag, &createCircle);
TagRegistrar const s_earlyRow(kEarlyFactoryTag, QStringLiteral("TestEarly"), nullptr);
TagRegistrar const s_lateRow(kLateFactoryTag, QStringLiteral("TestLate"), nullptr);

TEST(TagRegistry, FactoryGivenApartFromTheRegistration)
{
    std::unique_ptr<Shape> early(static_cast<Shape*>(TagRegistry::makeObject(kEarlyFactoryTag)));
    EXPECT_EQ(early->getInstanceTag(), kCircleTag);

    // The row exists without a factory, so the tag counts as abstract until setFactory supplies
    // one.
    EXPECT_EQ(errorOf([] { TagRegistry::makeObject(kLateFactoryTag); }), "Trying to make an abstract object, id 9111");
    TagRegistry::setFactory(kLateFactoryTag, &createCircle);
    QString name = QStringLiteral("TestLate");
    std::unique_ptr<Shape> byName(static_cast<Shape*>(TagRegistry::makeObject(name)));
    EXPECT_EQ(byName->getInstanceTag(), kCircleTag);

    // A second factory for one tag, registered or waiting, is refused.
    EXPECT_EQ(errorOf([] { TagRegistry::setFactory(kLateFactoryTag, &createCircle); }),
              "Duplicate factory for code 9111");
    EXPECT_EQ(errorOf([] { TagRegistry::setFactory(kCircleTag, &createCircle); }), "Duplicate factory for code 9100");
    // Tag 9112 has no row, so this factory is left waiting and a second one conflicts with it.
    TagRegistry::setFactory(9112, &createCircle);
    EXPECT_EQ(errorOf([] { TagRegistry::setFactory(9112, &createCircle); }), "Duplicate factory for code 9112");
    RegData withOwnFactory;
    withOwnFactory.tag = 9112;
    withOwnFactory.name = QStringLiteral("TestWaiting");
    withOwnFactory.factory = &createCircle;
    // The record brings its own factory while another is waiting. The whole registration is
    // refused, so the tag stays unregistered.
    EXPECT_EQ(errorOf([&] { TagRegistry::registerClass(withOwnFactory); }), "Duplicate factory for code 9112");
    EXPECT_FALSE(TagRegistry::isRegistered(9112));

    // A null factory is refused outright, and the failed call does not make the tag known: the
    // next lookup reports a missing entry, not an abstract one.
    EXPECT_EQ(errorOf([] { TagRegistry::setFactory(9113, nullptr); }), "Null factory for code 9113");
    EXPECT_EQ(errorOf([] { TagRegistry::makeObject(9113u); }), "Bad registry lookup, id 9113");
}

TEST(InStream, OutOfBandSideTable)
{
    // The side table belongs to the stream object and not to its bytes, so an empty stream is
    // enough.
    readBytes(QByteArray(), [](BinaryInStream& in) {
        EXPECT_FALSE(in.getOOBData(0).isValid());
        in.setOOBData(5, QVariant(42));
        // Setting key 5 first must leave the lower keys reading as invalid, and filling key 1
        // later must not disturb key 5.
        for (int key = 0; key < 5; ++key)
            EXPECT_FALSE(in.getOOBData(key).isValid());
        EXPECT_EQ(in.getOOBData(5), QVariant(42));
        EXPECT_FALSE(in.getOOBData(6).isValid());
        in.setOOBData(1, QVariant(QStringLiteral("db")));
        EXPECT_EQ(in.getOOBData(1), QVariant(QStringLiteral("db")));
        EXPECT_EQ(in.getOOBData(5), QVariant(42));
    });
}

TEST(OwnedObjectStream, NullAndPresentObjectsRoundTrip)
{
    Circle circle;
    circle.radius = 3;
    QByteArray const bytes = streamBytes([&](BinaryOutStream& out) {
        writeOwnedObject<Shape>(out, nullptr);
        writeOwnedObject<Shape>(out, &circle);
    });
    // The null pointer is only tag 0012 (18, "NULL"). The circle is tag 238c (9100) followed by
    // its 32-bit radius.
    EXPECT_EQ(bytes, hexBytes("0012 238c 00000003"));
    readBytes(bytes, [](BinaryInStream& in) {
        EXPECT_EQ(readOwnedObject<Shape>(in), nullptr);
        std::unique_ptr<Shape> shape = readOwnedObject<Shape>(in);
        ASSERT_NE(shape, nullptr);
        // The cast to Circle is valid because tag 9100 leads to createCircle.
        EXPECT_EQ(static_cast<Circle*>(shape.get())->radius, 3);
    });
}

// Registered and creatable, but not as a Shape.
struct Label {
    QString text;
};
constexpr unsigned int kLabelTag = 9120;
constexpr unsigned int kUntypedTag = 9121;
TagRegistrar const _LabelRegObject(kLabelTag, QStringLiteral("TestLabel"), &createAs<Label, Label>, &typeid(Label));
// No type is given here. The factory does produce a Shape, but the registry cannot confirm it, so
// reading the tag as a Shape is refused.
TagRegistrar const _UntypedRegObject(kUntypedTag, QStringLiteral("TestUntyped"), &createCircle);

TEST(OwnedObjectStream, TagOfAnotherClassIsRefused)
{
    // 23a0 is 9120, registered as a Label, and 23a1 is 9121, registered without a type.
    for (char const* hex : {"23a0", "23a1"}) {
        SCOPED_TRACE(hex);
        readBytes(hexBytes(hex), [](BinaryInStream& in) {
            // Peeking leaves the tag in the stream, so readOwnedObject still finds it.
            unsigned int const tag = in.peekTag();
            EXPECT_EQ(errorOf([&] { readOwnedObject<Shape>(in); }),
                      "Unexpected class for id " + std::to_string(tag));
        });
    }
}

TEST(OwnedObjectStream, UnknownOrAbstractTagFails)
{
    // 2400 is 9216, which has no entry. The 0000 below is int32, which has an entry but no
    // factory, so the two fail with different messages.
    readBytes(hexBytes("2400"), [](BinaryInStream& in) {
        EXPECT_EQ(errorOf([&] { readOwnedObject<Shape>(in); }), "Bad registry lookup, id 9216");
    });
    readBytes(hexBytes("0000"), [](BinaryInStream& in) {
        EXPECT_EQ(errorOf([&] { readOwnedObject<Shape>(in); }), "Trying to make an abstract object, id 0");
    });
}

} // namespace
