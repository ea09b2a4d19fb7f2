#pragma once

class DragValWidget;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QStackedWidget;
class QWidget;

namespace Ui {

// The colour-target form: the overall type of the primaries on top, then a
// row per primary (type, x, y) and the white row, whose cell switches
// between x and y, a colour temperature and nothing.
class GraviskTargetsWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QComboBox* targetsTypeEdit = nullptr;
    QLabel* redLabel = nullptr;
    QComboBox* redTargetTypeEdit = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* redXLabel = nullptr;
    DragValWidget* redXEdit = nullptr;
    QLabel* redYLabel = nullptr;
    DragValWidget* redYEdit = nullptr;
    QLabel* greenLabel = nullptr;
    QComboBox* greenTargetTypeEdit = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QLabel* greenXLabel = nullptr;
    DragValWidget* greenXEdit = nullptr;
    QLabel* greenYLabel = nullptr;
    DragValWidget* greenYEdit = nullptr;
    QLabel* blueLabel = nullptr;
    QComboBox* blueTargetTypeEdit = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    QLabel* blueXLabel = nullptr;
    DragValWidget* blueXEdit = nullptr;
    QLabel* blueYLabel = nullptr;
    DragValWidget* blueYEdit = nullptr;
    QLabel* whiteLabel = nullptr;
    QComboBox* whiteTargetTypeEdit = nullptr;
    QStackedWidget* whiteEditStack = nullptr;
    QWidget* whiteTargetPage = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QLabel* whiteXLabel = nullptr;
    DragValWidget* whiteXEdit = nullptr;
    QLabel* whiteYLabel = nullptr;
    DragValWidget* whiteYEdit = nullptr;
    QWidget* whiteTemperaturePage = nullptr;
    QGridLayout* gridLayout_4 = nullptr;
    DragValWidget* whiteTemperatureEdit = nullptr;
    QWidget* noWhitePage = nullptr;
};

} // namespace Ui
