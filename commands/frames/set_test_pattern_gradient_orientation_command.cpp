#include <commands/frames/set_test_pattern_gradient_orientation_command.h>

#include <QObject>

SetTestPatternGradientOrientation::SetTestPatternGradientOrientation(Qt::Orientation value)
    : TestPatternPropertyCommand([] { return QObject::tr("Set Test Pattern Gradient Direction"); },
                                 &TestPatternProperties::gradientOrientation, value)
{
}

SetTestPatternGradientOrientation::~SetTestPatternGradientOrientation() = default;

bool SetTestPatternGradientOrientation::prepare()
{
    return differs();
}

int SetTestPatternGradientOrientation::id() const
{
    static int const mergeId = nextMergeId();
    return mergeId;
}

bool SetTestPatternGradientOrientation::mergeWith(QUndoCommand const*)
{
    // After its run this command holds the direction from before the
    // sequence's first change.
    Archive::ConstObjectPtr<TestPatternProperties> const properties = committedProperties();
    setObsolete(properties && properties->gradientOrientation == heldValue());
    return true;
}
