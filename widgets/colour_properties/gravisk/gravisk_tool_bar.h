#pragma once

#include <QToolBar>

// The tool bar of dynamic calibration: undo and redo, the chart's zoom, the
// standard-gamut switch and the focus on each colour's points. The chart
// makes its actions, so it must exist first. Made once by the main widget;
// GUI thread only.
class GraviskToolBar : public QToolBar
{
    Q_OBJECT

public:
    // offline makes no difference to the bar.
    GraviskToolBar(bool offline, QWidget* parent = nullptr);
    ~GraviskToolBar() override;

private:
    void createActions(bool offline);
};
