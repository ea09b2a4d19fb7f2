#pragma once

class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace Ui {

// The adjacency dialog's children in one grid: the warning icon beside the
// two texts, the progress bar and the Ok and Cancel buttons below.
class IvraAdjacencyProgressDialog
{
public:
    void setupUi(QDialog* form);
    void retranslateUi(QDialog* form);

    QGridLayout* gridLayout = nullptr;
    QLabel* iconLabel = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* label = nullptr;
    QLabel* adjacencyLabel = nullptr;
    QProgressBar* progressBar = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

} // namespace Ui
