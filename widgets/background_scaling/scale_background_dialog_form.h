#pragma once

class ImageScalerWidget;
class PositionSpinBox;
class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QSpacerItem;

namespace Ui {

// The scaling dialog's form: the instruction, the length row (label, length
// field, pixel count), what the length may be when it asks for a scale out of
// range, the scrolled image with its measuring line, and OK and Cancel.
class ScaleBackgroundDialogForm
{
public:
    void setupUi(QDialog* form);
    void retranslateUi(QDialog* form);

    QGridLayout* gridLayout = nullptr;
    QLabel* label_2 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label = nullptr;
    PositionSpinBox* dimensionSpinBox = nullptr;
    QLabel* imagePixelLabel = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QLabel* scaleRangeLabel = nullptr;
    QScrollArea* scrollArea = nullptr;
    ImageScalerWidget* imageScaler = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

} // namespace Ui
