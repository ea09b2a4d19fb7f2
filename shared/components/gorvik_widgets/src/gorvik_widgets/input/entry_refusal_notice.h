#pragma once

class QString;
class QWidget;

// Says, just below an entry field, why the field refused what the user
// typed: a refused entry keeps the field's previous value, and without a
// word the user cannot tell a refusal from a slip. The note is a child
// window of the field's window, so that it outlives an item editor that
// closes with the refusal, and it hides itself after a few seconds; the
// next note of that window takes its place. GUI thread only.
class EntryRefusalNotice
{
public:
    // The note's object name, for finding it among its window's children.
    static char const* const objectName;
    static constexpr int shownMs = 6000;

    // Shows text below field, in place of an earlier note of the same field.
    static void show(QWidget* field, QString const& text);
};
