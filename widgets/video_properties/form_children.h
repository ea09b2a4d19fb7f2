#pragma once

// The small pieces the video panels' forms are built from: named children,
// right-aligned row labels, horizontal lines and a control that keeps its
// own width beside an expanding spacer. Object names are the ones tests and
// style sheets look the children up by.

#include <widgets/style/styled_frame.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QString>
#include <QWidget>

namespace FormChildren {

template <class Widget>
Widget* makeChild(QWidget* parent, char const* name)
{
    auto* const widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

inline QLabel* makeRowLabel(QWidget* parent, char const* name)
{
    auto* const label = makeChild<QLabel>(parent, name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

inline QFrame* makeLine(QWidget* parent, char const* name)
{
    QFrame* const line = makeChild<StyledFrame>(parent, name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

inline QHBoxLayout* makeEditRow(QWidget* control, char const* name, int spacerWidth = 0)
{
    auto* const row = new QHBoxLayout;
    row->setObjectName(QString::fromLatin1(name));
    row->addWidget(control);
    row->addItem(new QSpacerItem(spacerWidth, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return row;
}

} // namespace FormChildren
