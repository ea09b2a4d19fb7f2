/*
 * Numbers the basic value types a stream can hold. Each constant is also an index into the name
 * table in tag_registry.cpp, which gives the tag its registered name, and the text reader compares
 * that name with the tags it finds around an element. The numbers run without a gap from 0 to 40,
 * so adding or moving one means changing that table at the same position.
 */
#pragma once

// Class tags of the basic value types; the program's own classes use 50 and above.
constexpr unsigned int _TAG_int32 = 0;
constexpr unsigned int _TAG_int16 = 1;
constexpr unsigned int _TAG_int8 = 2;
constexpr unsigned int _TAG_uint32 = 3;
constexpr unsigned int _TAG_uint16 = 4;
constexpr unsigned int _TAG_uint8 = 5;
constexpr unsigned int _TAG_vector = 6;
constexpr unsigned int _TAG_list = 7;
constexpr unsigned int _TAG_map = 8;
constexpr unsigned int _TAG_set = 9;
constexpr unsigned int _TAG_float = 10;
constexpr unsigned int _TAG_double = 11;
constexpr unsigned int _TAG_bool = 12;
constexpr unsigned int _TAG_string = 13;
constexpr unsigned int _TAG_QUuid = 14;
constexpr unsigned int _TAG_RGBColour = 15;
constexpr unsigned int _TAG_pair = 16;
constexpr unsigned int _TAG_QPoint = 17;
// Stands in place of a class tag for an absent object.
constexpr unsigned int _TAG_NULL = 18;
constexpr unsigned int _TAG_bitset = 19;
constexpr unsigned int _TAG_QHash = 20;
constexpr unsigned int _TAG_QByteArray = 21;
constexpr unsigned int _TAG_QDateTime = 22;
constexpr unsigned int _TAG_QDate = 23;
constexpr unsigned int _TAG_bitvector = 24;
constexpr unsigned int _TAG_QTime = 25;
constexpr unsigned int _TAG_QRect = 26;
constexpr unsigned int _TAG_QSize = 27;
constexpr unsigned int _TAG_uint64 = 28;
constexpr unsigned int _TAG_QPointF = 29;
constexpr unsigned int _TAG_QSizeF = 30;
constexpr unsigned int _TAG_QList = 31;
constexpr unsigned int _TAG_QVariant = 32;
constexpr unsigned int _TAG_QStringList = 33;
constexpr unsigned int _TAG_array = 34;
constexpr unsigned int _TAG_DateTime = 35;
constexpr unsigned int _TAG_int64 = 36;
constexpr unsigned int _TAG_optional = 37;
constexpr unsigned int _TAG_QRectF = 38;
constexpr unsigned int _TAG_variant = 39;
constexpr unsigned int _TAG_duration = 40;

// One above the highest basic tag, 40. It sizes the name table and ends the loop that registers
// the basic types, so it has to grow with each tag added at the end.
constexpr unsigned int BasicTagCount = 41;
