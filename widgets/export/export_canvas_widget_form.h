#pragma once

class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QSpacerItem;
class QVBoxLayout;

namespace Ui {

// The canvas image export's form: the eight drawing options, one check box
// each, and OK and Cancel.
class ExportCanvasWidget
{
public:
    void setupUi(QDialog* form);
    void retranslateUi(QDialog* form);

    QVBoxLayout* verticalLayout_2 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QCheckBox* fixtureOutlineCheckBox = nullptr;
    QCheckBox* showRootNodesCheckBox = nullptr;
    QCheckBox* showActiveAreaCheckBox = nullptr;
    QCheckBox* colourByGroupCheckBox = nullptr;
    QCheckBox* showGroupsCheckBox = nullptr;
    QCheckBox* showGroupNamesCheckBox = nullptr;
    QCheckBox* showTopologyCheckBox = nullptr;
    QCheckBox* rearViewCheckBox = nullptr;
    QSpacerItem* verticalSpacer = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

} // namespace Ui
