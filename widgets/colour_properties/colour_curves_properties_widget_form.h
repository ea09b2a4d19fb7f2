#pragma once

class CurveView;
class QComboBox;
class QGridLayout;
class QLabel;
class QToolButton;
class QWidget;

namespace Ui {

// The colour curves panel's body: the choice of curve with the reset of the
// current one above the curve view.
class ColourCurvesPropertiesWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    QLabel* curveLabel = nullptr;
    QComboBox* curveEdit = nullptr;
    QToolButton* resetCurrentButton = nullptr;
    CurveView* curveView = nullptr;
};

} // namespace Ui
