#pragma once

#include <archive/object_ptr.h>

#include <QPointer>
#include <QWidget>

#include <vector>

class PanelNetworkState;
class QGridLayout;
class QLabel;
class QVBoxLayout;
class TrunkDistributionModeControl;

// The trunk distribution rows of the developer page, one per output trunk of
// the processor platform, under a title. The rows live in a layout installed
// on a host widget that outlives this one, so the widget takes its layout
// down again itself and the next project's rows can use the same host. GUI
// thread only.
class TrunkDistributionWidget : public QWidget
{
    Q_OBJECT

public:
    TrunkDistributionWidget(unsigned int trunkCount, QWidget* host);
    ~TrunkDistributionWidget() override;

    void updateTrunkModes(Archive::ConstObjectPtr<PanelNetworkState> const& state);
    void initTrunkModes(unsigned int count);
    void createTrunkModeRow(unsigned int trunkIndex);
    void addSpacerToLayout();
    // Takes the title, the rows and the layouts down, keeping the widget.
    void clearTrunkModes();

    std::vector<TrunkDistributionModeControl*> rows() const;
    QLabel* title() const;

signals:
    void trunkModeChanged(int trunkIndex, int modeIndex);

private:
    // Guarded: the host deletes its layout, and may delete its children,
    // before this widget.
    QPointer<QVBoxLayout> m_box;
    QPointer<QLabel> m_title;
    QPointer<QGridLayout> m_grid;
    std::vector<QPointer<TrunkDistributionModeControl>> m_rows;
};
