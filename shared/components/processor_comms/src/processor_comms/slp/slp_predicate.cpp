/*
 * Turns a filter's text into a tree of nodes and tests that tree against a service's attributes. A
 * recursive-descent reader consumes the text from left to right; its result becomes the
 * predicate's root only when the whole text has been read, and matching then walks the tree
 * without changing it. Tags and wildcard segments are unescaped and folded while reading, but a
 * plain value stays as written, because how it compares depends on the type of the attribute value
 * it meets. The same segment matching serves the wildcards in tag lists.
 */
#include "slp_predicate.h"

#include "slp_attribute_list.h"

namespace SLP {

// And, Or and Not use only the children; the other kinds use the tag and, except Present, the
// value or segments. The reader relies on the Equal default to tell a plain "=" from the other
// comparisons.
struct Predicate::Node
{
    enum Kind { And, Or, Not, Equal, Approximately, AtLeast, AtMost, Present, Substring };
    Kind kind = Equal;
    QString tag;
    // The value as written (escaped, trimmed); for a substring, its segments
    // between the stars, unescaped and folded.
    QString value;
    QStringList segments;
    std::vector<Node> children;
};

namespace {

// Deep enough for any filter a person writes; a hostile one cannot exhaust the stack.
constexpr int kPredicateMaxDepth = 32;

// Keeps a reference to the text, so the string must outlive the reader. Each step leaves m_pos
// just after what it consumed.
class PredicateReader
{
public:
    explicit PredicateReader(QString const& text) : m_text(text) {}

    bool read(Predicate::Node* root)
    {
        if (!filter(root, 0))
            return false;
        skipSpace();
        if (m_pos != m_text.size())
            return fail(QStringLiteral("text after the end of the filter"));
        return true;
    }
    QString const& error() const { return m_error; }

private:
    // Keeps the first failure only; the position is the zero-based index where reading stopped.
    // Returning false lets callers fail in one statement.
    bool fail(QString const& why)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1 at position %2").arg(why).arg(m_pos);
        return false;
    }
    void skipSpace()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }
    // False at the end of the text, so a true result also means that m_text.at(m_pos) is in range.
    bool at(char c) const { return m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(c); }

    // Reads one parenthesised filter. For "(&(a=1)(b=2))" it sees "&" at depth 0, calls itself at
    // depth 1 for each item, then takes the last ")".
    bool filter(Predicate::Node* node, int depth)
    {
        // The outermost filter has depth 0, so 33 nested levels are accepted and the 34th is
        // refused. This also bounds the recursion when matching.
        if (depth > kPredicateMaxDepth)
            return fail(QStringLiteral("filter nested too deeply"));
        skipSpace();
        if (!at('('))
            return fail(QStringLiteral("\"(\" expected"));
        ++m_pos;
        skipSpace();
        if (at('&') || at('|') || at('!')) {
            char const op = char(m_text.at(m_pos).unicode());
            ++m_pos;
            node->kind = op == '&' ? Predicate::Node::And : op == '|' ? Predicate::Node::Or : Predicate::Node::Not;
            skipSpace();
            while (at('(')) {
                Predicate::Node child;
                if (!filter(&child, depth + 1))
                    return false;
                node->children.push_back(std::move(child));
                skipSpace();
            }
            // Matching a Not node takes its first child unchecked, so exactly one must be ensured
            // here.
            if (node->children.empty() || (op == '!' && node->children.size() != 1))
                return fail(QStringLiteral("wrong number of filters after \"%1\"").arg(QLatin1Char(op)));
        } else if (!item(node)) {
            return false;
        }
        if (!at(')'))
            return fail(QStringLiteral("\")\" expected"));
        ++m_pos;
        return true;
    }

    bool item(Predicate::Node* node)
    {
        int const start = m_pos;
        while (m_pos < m_text.size() && !at('=') && !at('~') && !at('<') && !at('>') && !at('(') && !at(')'))
            ++m_pos;
        node->tag = foldAttributeText(unescapeAttributeText(m_text.mid(start, m_pos - start)));
        if (node->tag.isEmpty())
            return fail(QStringLiteral("attribute tag expected"));
        if (at('~') || at('<') || at('>')) {
            char const op = char(m_text.at(m_pos).unicode());
            ++m_pos;
            if (!at('='))
                return fail(QStringLiteral("\"=\" expected"));
            node->kind = op == '~' ? Predicate::Node::Approximately
                                   : op == '<' ? Predicate::Node::AtMost : Predicate::Node::AtLeast;
        } else if (!at('=')) {
            return fail(QStringLiteral("comparison expected"));
        }
        ++m_pos;
        int const valueStart = m_pos;
        // Only parentheses end a value, so "(a=b=c)" has the value "b=c"; a literal parenthesis
        // has to be escaped.
        while (m_pos < m_text.size() && !at(')') && !at('('))
            ++m_pos;
        node->value = m_text.mid(valueStart, m_pos - valueStart).trimmed();
        if (node->kind != Predicate::Node::Equal || !node->value.contains(QLatin1Char('*')))
            return true;
        // Only a lone star means present. "**" becomes three empty segments, which match any text
        // value but no number, bool or keyword.
        if (node->value == QLatin1String("*")) {
            node->kind = Predicate::Node::Present;
            return true;
        }
        node->kind = Predicate::Node::Substring;
        // Splitting comes before unescaping, so a star written as an escape stays literal text and
        // is no wildcard.
        for (QString const& segment : node->value.split(QLatin1Char('*')))
            node->segments << foldAttributeText(unescapeAttributeText(segment));
        return true;
    }

    QString const& m_text;
    int m_pos = 0;
    QString m_error;
};

// Whether the folded text is the segments in order, the first at its start and
// the last at its end (segments between "*" wildcards).
bool predicateSegmentsMatch(QStringList const& segments, QString const& text)
{
    if (segments.size() == 1)
        return segments.front() == text;
    // For "a*b*c" and the text "axbc", the middle part must lie between index 1 and index 3; "b"
    // is found at 2 and ends at 3, so it matches.
    if (!text.startsWith(segments.front()) || !text.endsWith(segments.back()))
        return false;
    int pos = segments.front().size();
    int const end = text.size() - segments.back().size();
    // The first and last segments may not share characters: "ab*ba" does not match "aba", since
    // end is 1 and pos is 2.
    if (end < pos)
        return false;
    for (int i = 1; i + 1 < segments.size(); ++i) {
        // Taking the earliest occurrence leaves the most text for the segments that follow, so no
        // backtracking is needed.
        int const found = text.indexOf(segments.at(i), pos);
        if (found < 0 || found + segments.at(i).size() > end)
            return false;
        pos = found + segments.at(i).size();
    }
    return true;
}

bool predicateValueMatches(Predicate::Node const& node, QVariant const& value)
{
    switch (int(value.type())) {
    case QMetaType::Bool:
        if (node.kind != Predicate::Node::Equal && node.kind != Predicate::Node::Approximately)
            return false;
        return node.value.toCaseFolded() == (value.toBool() ? QLatin1String("true") : QLatin1String("false"));
    case QMetaType::Int: {
        if (node.kind == Predicate::Node::Substring)
            return false;
        // The wanted value goes through the attribute list reader, so both sides follow the same
        // rules for what is a number. Anything but a single integer, such as "1,2", matches
        // nothing. With "(x>=10)" an attribute of 9 fails, though as text "9" would sort after
        // "10".
        std::vector<Attribute> const wanted = readAttributeList(QStringLiteral("(x=%1)").arg(node.value));
        if (wanted.empty() || wanted.front().values.size() != 1 || wanted.front().values.front().type() != QVariant::Int)
            return false;
        int const a = value.toInt();
        int const b = wanted.front().values.front().toInt();
        return node.kind == Predicate::Node::AtLeast ? a >= b : node.kind == Predicate::Node::AtMost ? a <= b : a == b;
    }
    default: {
        QString const text = foldAttributeText(value.toString());
        if (node.kind == Predicate::Node::Substring)
            return predicateSegmentsMatch(node.segments, text);
        QString const wanted = foldAttributeText(unescapeAttributeText(node.value));
        if (node.kind == Predicate::Node::AtLeast)
            return text >= wanted;
        if (node.kind == Predicate::Node::AtMost)
            return text <= wanted;
        return text == wanted;
    }
    }
}

bool predicateNodeMatches(Predicate::Node const& node, std::vector<Attribute> const& attributes)
{
    switch (node.kind) {
    case Predicate::Node::And:
        for (Predicate::Node const& child : node.children)
            if (!predicateNodeMatches(child, attributes))
                return false;
        return true;
    case Predicate::Node::Or:
        for (Predicate::Node const& child : node.children)
            if (predicateNodeMatches(child, attributes))
                return true;
        return false;
    case Predicate::Node::Not:
        // True as well when the tag is absent, because the inner filter is then false.
        return !predicateNodeMatches(node.children.front(), attributes);
    default:
        break;
    }
    // One matching value is enough, and the search goes on past an entry that fails, so a tag
    // listed twice is tried both times.
    for (Attribute const& attribute : attributes) {
        if (foldAttributeText(attribute.tag) != node.tag)
            continue;
        if (node.kind == Predicate::Node::Present)
            return true;
        for (QVariant const& value : attribute.values)
            if (predicateValueMatches(node, value))
                return true;
    }
    return false;
}

} // namespace

Predicate::Predicate() = default;
Predicate::~Predicate() = default;
// Copies share one tree. A later parse() replaces the pointer in its own object only, so the other
// copies keep their filter.
Predicate::Predicate(Predicate const& other) = default;
Predicate& Predicate::operator=(Predicate const& other) = default;

bool Predicate::parse(QString const& text, QString* error)
{
    if (text.trimmed().isEmpty()) {
        m_root.reset();
        return true;
    }
    // Built apart from m_root so that a failure halfway leaves the earlier filter in force.
    auto root = std::make_shared<Node>();
    PredicateReader reader(text);
    if (!reader.read(root.get())) {
        if (error)
            *error = reader.error();
        return false;
    }
    m_root = root;
    return true;
}

bool Predicate::matches(std::vector<Attribute> const& attributes) const
{
    return !m_root || predicateNodeMatches(*m_root, attributes);
}

bool tagListNames(QString const& tagList, QString const& tag)
{
    if (tagList.trimmed().isEmpty())
        return true;
    QString const folded = foldAttributeText(tag);
    for (QString const& entry : tagList.split(QLatin1Char(','))) {
        QString const pattern = entry.trimmed();
        // Empty entries are skipped, so a list of just "," names no tag, unlike a blank list.
        if (pattern.isEmpty())
            continue;
        QStringList segments;
        for (QString const& segment : pattern.split(QLatin1Char('*')))
            segments << foldAttributeText(unescapeAttributeText(segment));
        // A name without a star gives one segment and must equal the whole tag; "*" gives two
        // empty ones and matches every tag.
        if (predicateSegmentsMatch(segments, folded))
            return true;
    }
    return false;
}

} // namespace SLP
