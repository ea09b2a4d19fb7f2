#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace SLP {

struct Attribute;

// The search filter of a service request, in the LDAPv3 string form that
// SLP version 2 uses: "(&...)", "(|...)", "(!...)", and items "(tag=value)"
// (text with "*" wildcards matches as a substring), "(tag=*)" (present),
// "(tag~=value)", "(tag<=value)" and "(tag>=value)". Tags and text compare
// case-insensitively with white space folded, numbers as numbers, bools by
// their words; a keyword matches only "present". A value type; any thread.
class Predicate
{
public:
    Predicate();
    ~Predicate();
    Predicate(Predicate const& other);
    Predicate& operator=(Predicate const& other);

    // False, with *error set and the predicate unchanged, for text that is
    // not a filter. An empty (or blank) text matches every attribute list.
    bool parse(QString const& text, QString* error = nullptr);
    bool matches(std::vector<Attribute> const& attributes) const;

    struct Node;

private:
    std::shared_ptr<Node const> m_root;
};

// Whether a tag is named by the tag list of an attribute request: names
// separated by commas, each possibly with "*" wildcards, compared
// case-insensitively. An empty list names every tag.
bool tagListNames(QString const& tagList, QString const& tag);

} // namespace SLP
