#pragma once

class QGridLayout;
class QWidget;
class ShrinkWrappedListView;

namespace Ui {

// The layers panel's one list, filling its grid.
class LayersWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    ShrinkWrappedListView* layersList = nullptr;
};

} // namespace Ui
