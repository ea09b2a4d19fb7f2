#pragma once

// The pieces only the video panels' forms are built from, beside the widget
// kit's form builder: styled horizontal lines and a control that keeps its
// own width beside an expanding spacer. Object names are the ones tests and
// style sheets look the children up by.

#include <widgets/style/styled_frame.h>

#include <gorvik_widgets/layout/form_builder.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QString>
#include <QWidget>

namespace FormChildren {

inline QFrame* makeLine(QWidget* parent, char const* name)
{
    QFrame* const line = FormBuilder::child<StyledFrame>(parent, name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

inline QHBoxLayout* makeEditRow(QWidget* control, char const* name, int spacerWidth = 0)
{
    auto* const row = new QHBoxLayout;
    row->setObjectName(QString::fromLatin1(name));
    row->addWidget(control);
    row->addItem(FormBuilder::rowSpacer(spacerWidth));
    return row;
}

} // namespace FormChildren
