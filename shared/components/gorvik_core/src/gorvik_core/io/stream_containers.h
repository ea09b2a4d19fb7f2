#pragma once

// The container forms of the object streams: each container is framed by its
// tag; vector, list, map, set and array carry a 32-bit element count, a map
// each key before its value. Readers clear the container first and take the
// elements one by one, so a damaged count fails on the missing data rather
// than allocating for it.

#include "in_stream.h"
#include "out_stream.h"
#include "stream_tags.h"

#include <array>
#include <cstddef>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <variant>
#include <vector>

namespace StreamDetail {

template <typename Container>
void writeSequence(OutStream& out, unsigned int tag, Container const& items)
{
    out.writeStartTag(tag, true);
    out << quint32(items.size());
    for (auto const& item : items)
        out << item;
    out.writeEndTag(tag);
}

template <typename T, typename Append>
void readSequence(InStream& in, unsigned int tag, Append append)
{
    in.readStartTag(tag);
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        T item{};
        in >> item;
        append(std::move(item));
    }
    in.readEndTag(tag);
}

// A map's form, with the values written and read by the given functions
// (the keys always by their stream operators). A key that repeats keeps its
// last value.
template <typename Map, typename WriteValue>
void writeMap(OutStream& out, Map const& items, WriteValue writeValue)
{
    out.writeStartTag(_TAG_map, true);
    out << quint32(items.size());
    for (auto const& entry : items) {
        out << entry.first;
        writeValue(out, entry.second);
    }
    out.writeEndTag(_TAG_map);
}

template <typename Map, typename ReadValue>
void readMap(InStream& in, Map& items, ReadValue readValue)
{
    items.clear();
    in.readStartTag(_TAG_map);
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        typename Map::key_type key{};
        typename Map::mapped_type value{};
        in >> key;
        readValue(in, value);
        items.insert_or_assign(std::move(key), std::move(value));
    }
    in.readEndTag(_TAG_map);
}

template <typename Variant, std::size_t Index = 0>
void readAlternative(InStream& in, Variant& value, std::size_t index)
{
    if constexpr (Index < std::variant_size_v<Variant>) {
        if (index == Index) {
            std::variant_alternative_t<Index, Variant> item{};
            in >> item;
            value.template emplace<Index>(std::move(item));
            return;
        }
        readAlternative<Variant, Index + 1>(in, value, index);
    }
}

} // namespace StreamDetail

template <typename T, typename A>
OutStream& operator<<(OutStream& out, std::vector<T, A> const& items)
{
    StreamDetail::writeSequence(out, _TAG_vector, items);
    return out;
}

template <typename T, typename A>
InStream& operator>>(InStream& in, std::vector<T, A>& items)
{
    items.clear();
    StreamDetail::readSequence<T>(in, _TAG_vector, [&](T&& item) { items.push_back(std::move(item)); });
    return in;
}

template <typename T, typename A>
OutStream& operator<<(OutStream& out, std::list<T, A> const& items)
{
    StreamDetail::writeSequence(out, _TAG_list, items);
    return out;
}

template <typename T, typename A>
InStream& operator>>(InStream& in, std::list<T, A>& items)
{
    items.clear();
    StreamDetail::readSequence<T>(in, _TAG_list, [&](T&& item) { items.push_back(std::move(item)); });
    return in;
}

template <typename T, typename C, typename A>
OutStream& operator<<(OutStream& out, std::set<T, C, A> const& items)
{
    StreamDetail::writeSequence(out, _TAG_set, items);
    return out;
}

template <typename T, typename C, typename A>
InStream& operator>>(InStream& in, std::set<T, C, A>& items)
{
    items.clear();
    StreamDetail::readSequence<T>(in, _TAG_set, [&](T&& item) { items.insert(std::move(item)); });
    return in;
}

template <typename K, typename V, typename C, typename A>
OutStream& operator<<(OutStream& out, std::map<K, V, C, A> const& items)
{
    StreamDetail::writeMap(out, items, [](OutStream& o, V const& value) { o << value; });
    return out;
}

// A key that repeats keeps its last value.
template <typename K, typename V, typename C, typename A>
InStream& operator>>(InStream& in, std::map<K, V, C, A>& items)
{
    StreamDetail::readMap(in, items, [](InStream& i, V& value) { i >> value; });
    return in;
}

template <typename T, std::size_t N>
OutStream& operator<<(OutStream& out, std::array<T, N> const& items)
{
    StreamDetail::writeSequence(out, _TAG_array, items);
    return out;
}

// Elements beyond the stored count keep their values; stored elements beyond
// the array's size are read and dropped.
template <typename T, std::size_t N>
InStream& operator>>(InStream& in, std::array<T, N>& items)
{
    std::size_t index = 0;
    StreamDetail::readSequence<T>(in, _TAG_array, [&](T&& item) {
        if (index < N)
            items[index] = std::move(item);
        ++index;
    });
    return in;
}

template <typename A, typename B>
OutStream& operator<<(OutStream& out, std::pair<A, B> const& value)
{
    out.writeStartTag(_TAG_pair, true);
    out << value.first << value.second;
    out.writeEndTag(_TAG_pair);
    return out;
}

template <typename A, typename B>
InStream& operator>>(InStream& in, std::pair<A, B>& value)
{
    in.readStartTag(_TAG_pair);
    in >> value.first >> value.second;
    in.readEndTag(_TAG_pair);
    return in;
}

template <typename T>
OutStream& operator<<(OutStream& out, std::optional<T> const& value)
{
    out.writeStartTag(_TAG_optional, true);
    out << bool(value.has_value());
    if (value)
        out << *value;
    out.writeEndTag(_TAG_optional);
    return out;
}

template <typename T>
InStream& operator>>(InStream& in, std::optional<T>& value)
{
    in.readStartTag(_TAG_optional);
    bool present = false;
    in >> present;
    if (present) {
        T item{};
        in >> item;
        value = std::move(item);
    } else {
        value.reset();
    }
    in.readEndTag(_TAG_optional);
    return in;
}

template <typename... Ts>
OutStream& operator<<(OutStream& out, std::variant<Ts...> const& value)
{
    out.writeStartTag(_TAG_variant, true);
    out << quint32(value.index());
    std::visit([&out](auto const& alternative) { out << alternative; }, value);
    out.writeEndTag(_TAG_variant);
    return out;
}

// An index that names no alternative reads nothing more and leaves the value.
template <typename... Ts>
InStream& operator>>(InStream& in, std::variant<Ts...>& value)
{
    in.readStartTag(_TAG_variant);
    quint32 index = 0;
    in >> index;
    StreamDetail::readAlternative(in, value, index);
    in.readEndTag(_TAG_variant);
    return in;
}
