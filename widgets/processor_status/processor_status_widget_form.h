#pragma once

class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QWidget;

namespace Ui {

// The processor status page: the "Refresh" and "Export" buttons above a
// frameless scroll area that holds the platform's status form.
class ProcessorStatusWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QPushButton* refreshButton = nullptr;
    QPushButton* exportButton = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
};

} // namespace Ui
