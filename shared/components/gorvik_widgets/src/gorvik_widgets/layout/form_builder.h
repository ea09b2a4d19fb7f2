#pragma once

#include <QString>
#include <Qt>

class QFrame;
class QSpacerItem;
class QWidget;

// The pieces every hand-written form is built of: named children, labels,
// sunken lines and row spacers. Object names are Latin-1 (they name the
// piece for style sheets and tests). GUI thread only; the parent owns what
// is made, a spacer goes to the layout it is added to.
namespace FormBuilder {

// A child of the given type, named.
template <class Widget>
Widget* child(QWidget* parent, char const* name)
{
    auto* const widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A label (or a label type) aligned as given, by default as the label
// column of a form: right and vertically centred.
template <class Label>
Label* label(QWidget* parent, char const* name, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter)
{
    Label* const made = child<Label>(parent, name);
    made->setAlignment(alignment);
    return made;
}

// A sunken line across the form (horizontal) or between its columns
// (vertical); unnamed when the name is null.
QFrame* sunkenLine(QWidget* parent, char const* name, Qt::Orientation orientation = Qt::Horizontal);

// A spacer that takes the free width of a row, of the given size hint.
QSpacerItem* rowSpacer(int width = 0, int height = 20);

} // namespace FormBuilder
