#pragma once

#include <gorvik_widgets/chart/colour_targets_layer_model.h>

#include <halcyte_objects/gravisk/gravisk_state.h>
#include <halcyte_objects/stacking/stack_group.h>
#include <halcyte_objects/video/test_pattern_type.h>

#include <archive/object_ptr.h>

#include <QBrush>
#include <QLineF>
#include <QPen>

#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

class GraviskGamut;
namespace Archive {
class ObjectChangeSignal;
}

// What the two colour-space target layers of the dynamic-calibration chart
// share: targets cannot be dragged while this processor is a stacking member
// whose stack group is active (their outline turns dark grey and a press is
// reported as disabledTargetClicked), holding a primary target shows that
// primary as a test pattern on the wall as the Gravisk state's drag option
// asks, and the error bars (white points outside their gamut, each with the
// point it is moved to) are kept for the chart item. The subclasses supply
// the targets and their edits. Owned by the platform configuration, which
// passes on the project's life cycle and the changes; GUI thread only.
class ColourSpaceTargetsLayerModel : public ColourTargetsLayerModel
{
    Q_OBJECT

public:
    ColourSpaceTargetsLayerModel(StackGroup group, QObject* parent);
    ~ColourSpaceTargetsLayerModel() override;

    bool setTargetPos(unsigned long index, QPointF const& pos) override;
    void setMouseDown(unsigned long index, bool down) override;
    QPen getTargetPen(unsigned int index) const override;
    bool isTargetDraggable(unsigned long index) const override;

    virtual void onProjectOpened();
    virtual void onProjectClosed();

    void onGraviskStateChange(Archive::ObjectChangeSignal const& signal);
    void onStackingMemberStateChange(Archive::ObjectChangeSignal const& signal);
    void onStackingPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void refreshStackingActiveState();
    void setStackingActiveState(bool active);
    bool isStackingMember() const;
    bool isStackingActive() const;
    bool stackingActive() const { return m_stackingActive; }
    StackGroup stackGroup() const { return m_group; }

    // Rebuilds the error bars and reports them when they changed.
    void refreshErrorBars();
    std::vector<QLineF> const& errorBars() const { return m_errorBars; }

    // The default marker brush and pen of the chart.
    static QBrush defaultTargetBrush();
    static QPen defaultTargetPen();
    // The brush of red (0), green (1), blue (2) or white (3); white above.
    QBrush targetBrush(unsigned int colour) const;

signals:
    void disabledTargetClicked(std::size_t index);
    void errorBarsChanged();

protected:
    virtual void setMouseDownInternal(unsigned long index, bool down);
    virtual bool setTargetPosInternal(unsigned long index, QPointF const& pos);
    virtual std::vector<QLineF> buildErrorBars() const;

    // Shows the primary of a held target (TestPatternType 2 to 4) on the
    // wall, or puts the wall back when type is 0 (released), as the drag
    // option of the Gravisk state asks. A live edit, never an undo step.
    void setTestPattern(TestPatternType type);

    // The line from a gamut's white to its valid white, when they differ.
    static std::optional<QLineF> errorBarOf(GraviskGamut const& gamut);

private:
    static bool writeVideoModeTestPattern(TestPatternTypeOrFrame const& pattern, bool enabled);

    Archive::ConstObjectPtr<GraviskState> m_graviskState;
    std::optional<std::pair<TestPatternTypeOrFrame, bool>> m_savedTestPattern;
    std::vector<QLineF> m_errorBars;
    bool m_stackingActive = false;
    StackGroup m_group;
    QPen m_disabledTargetPen;
    std::array<QBrush, 4> m_targetBrushes;
};
