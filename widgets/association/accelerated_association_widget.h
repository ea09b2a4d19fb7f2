#pragma once

#include <QSize>
#include <QWidget>

class AcceleratedAssociationTool;

// The tool bar's view of the string-code tool: the code's places in a
// doubled font, typed digits in the text colour (red for a code that names
// no string) and untyped places in grey. Its window's digit and Backspace
// keys type into the tool. Made for each tool bar that shows the tool, by
// the maker AcceleratedAssociationWidgetMaker sets; GUI thread only.
class AcceleratedAssociationWidget : public QWidget
{
    Q_OBJECT

public:
    AcceleratedAssociationWidget(AcceleratedAssociationTool& tool, QWidget* parent);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AcceleratedAssociationTool& m_tool;
    mutable QSize m_minimumSize;
};
