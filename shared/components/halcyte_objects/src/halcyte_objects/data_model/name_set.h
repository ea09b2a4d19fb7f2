#pragma once

#include <QString>

#include <array>

class InStream;
class OutStream;

// The display names of one thing in five forms: the full name (entry 0) and
// four shorter variants for narrower displays. A plain value. Texts set
// through the normalising operations are trimmed and cut to 63 characters;
// the single-name constructor and load keep their input as given.
class NameSet
{
public:
    static constexpr unsigned int entryCount = 5;
    static constexpr int maximumLength = 63;

    // All five entries become `name`, unchanged.
    explicit NameSet(QString const& name = QString());
    // Each entry normalised.
    explicit NameSet(std::array<QString, entryCount> const& names);

    static unsigned int _getClassTag() { return 266; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // Removes white space at both ends, then keeps at most the first 63
    // characters (UTF-16 code units).
    static void cleanString(QString& text);

    // Stores the normalised text at index 0 to 4; a larger index changes nothing.
    void setEntry(QString const& text, unsigned int index);
    // An empty text for an index beyond 4.
    QString entry(unsigned int index) const;
    std::array<QString, entryCount> const& entries() const { return m_entries; }

    // The number of empty entries, 0 to 5.
    int missingCount() const;

    // Five strings, entry 0 first, untagged and as they are.
    void load(InStream& in);
    void save(OutStream& out) const;

private:
    std::array<QString, entryCount> m_entries;
};

bool operator==(NameSet const& a, NameSet const& b);
bool operator!=(NameSet const& a, NameSet const& b);

// The type registry's factory: a name set of five empty entries owned by the caller.
void* createNameSet();
