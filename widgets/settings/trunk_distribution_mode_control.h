#pragma once

#include <archive/object_ptr.h>

#include <QWidget>

class PanelNetworkState;
class QLabel;
class SegmentedControl;

// One output trunk's row on the developer page: "Trunk A" and so on, the
// forced modes and automatic detection as three segments, and the mode the
// processor uses now. Only a click by the operator is announced; showing the
// stored state never is. GUI thread only.
class TrunkDistributionModeControl : public QWidget
{
    Q_OBJECT

public:
    // Segment indices, which are also the mode indices of the signal.
    enum Segment : int { ForcedYx = 0, ForcedVq = 1, Autodetect = 2 };

    TrunkDistributionModeControl(QWidget* parent, int trunkIndex);

    void setupUI();
    // Makes the same connection the constructor makes.
    void connectSignals();
    void setControlIndex(int index);
    // With detection off and no stored mode no segment is selected.
    void updateState(Archive::ConstObjectPtr<PanelNetworkState> const& state);

    int trunkIndex() const { return m_trunkIndex; }
    SegmentedControl* segments() const { return m_control; }
    QLabel* trunkLabel() const { return m_trunkLabel; }
    QLabel* currentModeLabel() const { return m_currentModeLabel; }

signals:
    void trunkModeChangedManually(int trunkIndex, int modeIndex);

private:
    QLabel* m_trunkLabel = nullptr;
    SegmentedControl* m_control = nullptr;
    QLabel* m_currentModeLabel = nullptr;
    int m_trunkIndex;
};
