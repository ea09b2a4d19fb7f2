#pragma once

#include <QVariant>

#include <utility>

// One property's value over a selection of objects, in one of three states:
// none (nothing selected, or no selected object carries the value), mixed
// (the selected objects differ) or single (all carry the same value, which
// is kept). Views are given the value in the single state and an invalid
// QVariant in the other two. A plain value, passed by copy.
template <typename T>
class CommonValue
{
public:
    enum class State { None, Mixed, Single };

    CommonValue() = default;
    static CommonValue single(T value) { return CommonValue(State::Single, std::move(value)); }
    static CommonValue mixed() { return CommonValue(State::Mixed, T()); }

    // Takes one more selected object's value: the first starts the fold,
    // an equal one keeps it, a different one makes it mixed for good.
    void fold(T const& value)
    {
        if (m_state == State::None)
            *this = single(value);
        else if (m_state == State::Single && !(m_value == value))
            *this = mixed();
    }

    State state() const { return m_state; }
    bool isSingle() const { return m_state == State::Single; }
    bool isMixed() const { return m_state == State::Mixed; }
    bool isNone() const { return m_state == State::None; }
    // Meaningful in the single state only.
    T const& value() const { return m_value; }
    // The value in the single state, else the given stand-in for "none or
    // mixed" (a model's own marker such as an invalid id).
    T valueOr(T fallback) const { return isSingle() ? m_value : fallback; }

    QVariant toVariant() const { return isSingle() ? QVariant::fromValue(m_value) : QVariant(); }

    // By state and, in the single state, by value.
    friend bool operator==(CommonValue const& a, CommonValue const& b)
    {
        return a.m_state == b.m_state && (a.m_state != State::Single || a.m_value == b.m_value);
    }
    friend bool operator!=(CommonValue const& a, CommonValue const& b) { return !(a == b); }

private:
    CommonValue(State state, T value)
        : m_state(state)
        , m_value(std::move(value))
    {
    }

    State m_state = State::None;
    T m_value{};
};
