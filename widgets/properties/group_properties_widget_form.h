#pragma once

class ColourButton;
class ControlledPropertyLabel;
class PositionSpinBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;
class RotationSpinBox;

namespace Ui {

// The group panel's rows: name and colour; the lock, offsets and rotation
// of the group's position; and the rotation centre, typed or snapped to one
// of nine points of the group's bounding rectangle, in a section of its own
// that hides with the rotation.
class GroupPropertiesWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    QLabel* nameLabel = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLabel* colourLabel = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    ColourButton* colourButton = nullptr;
    QFrame* line = nullptr;
    QLabel* positionLabel = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QToolButton* lockButton = nullptr;
    ControlledPropertyLabel* offsetXLabel = nullptr;
    QHBoxLayout* horizontalLayout_11 = nullptr;
    PositionSpinBox* offsetXEdit = nullptr;
    ControlledPropertyLabel* offsetYLabel = nullptr;
    PositionSpinBox* offsetYEdit = nullptr;
    ControlledPropertyLabel* rotationLabel = nullptr;
    QWidget* rotationContainer = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    RotationSpinBox* rotationEdit = nullptr;
    QLabel* label = nullptr;

    QWidget* rotationCenterContainer = nullptr;
    QGridLayout* rotationCenterContainerLayout = nullptr;
    QFrame* line_2 = nullptr;
    QLabel* anchorLabel = nullptr;
    QLabel* anchorXLabel = nullptr;
    QHBoxLayout* horizontalLayout_7 = nullptr;
    PositionSpinBox* anchorXEdit = nullptr;
    QLabel* anchorYLabel = nullptr;
    PositionSpinBox* anchorYEdit = nullptr;
    QLabel* snapToLabel = nullptr;
    QWidget* anchorSnapContainer = nullptr;
    QGridLayout* gridLayout_4 = nullptr;
    QToolButton* snapTopLeftButton = nullptr;
    QToolButton* snapTopButton = nullptr;
    QToolButton* snapTopRightButton = nullptr;
    QToolButton* snapLeftButton = nullptr;
    QToolButton* snapCenterButton = nullptr;
    QToolButton* snapRightButton = nullptr;
    QToolButton* snapBottomLeftButton = nullptr;
    QToolButton* snapBottomButton = nullptr;
    QToolButton* snapBottomRightButton = nullptr;
};

} // namespace Ui
