/*
 * Declares the widget pointers that make up the processor properties page, together with the two
 * calls that create them and set their texts. The pointers are null until setupUi() has run, and
 * afterwards they refer to objects owned by the form, so they must not be used once the form is
 * gone.
 */
#pragma once

// Forward declarations suffice for pointers; code that calls into one of these widgets has to
// include its header itself.
class IPAddressEdit;
class IpConfigurationWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace DirectConnect {
class PortEdit;
} // namespace DirectConnect

namespace Ui {

// The processor properties page: a label column and an editor column in
// sections (identification, network, logging, general), then the commit
// and reset rows.
class ProcessorPropertiesWidget
{
public:
    void setupUi(QWidget* form);
    // Valid only after setupUi(), because it writes through the pointers without checking them.
    void retranslateUi(QWidget* form);

    QGridLayout* topLayout = nullptr;
    QLabel* identificationLabel = nullptr;
    QLabel* nameLabel = nullptr;
    QLineEdit* userNameEdit = nullptr;
    QFrame* line = nullptr;
    QLabel* networkLabel = nullptr;
    QGridLayout* networkLayout = nullptr;
    IpConfigurationWidget* ipConfigurationWidget = nullptr;
    QLabel* ipConfigurationErrorLabel = nullptr;
    QLabel* portLabel = nullptr;
    DirectConnect::PortEdit* portEdit = nullptr;
    QFrame* line_2 = nullptr;
    QLabel* loggingLabel = nullptr;
    QLabel* logLevelLabel = nullptr;
    QComboBox* logLevelRaw = nullptr;
    // Parent of the four syslog widgets; its visibility and enabled state carry over to them.
    QWidget* syslogContainer = nullptr;
    QGridLayout* syslogLayout = nullptr;
    QLabel* label_8 = nullptr;
    QCheckBox* syslogEdit = nullptr;
    QLabel* syslogServerLabel = nullptr;
    IPAddressEdit* syslogAddressEdit = nullptr;
    QFrame* line_3 = nullptr;
    QLabel* generalLabel = nullptr;
    QLabel* autoLoadLabel = nullptr;
    QCheckBox* autoLoadEdit = nullptr;
    QLabel* autoLoadAfterLabel = nullptr;
    QSpinBox* autoLoadTimeoutEdit = nullptr;
    QLabel* keyboardLayoutLabel = nullptr;
    QComboBox* keyboardLayoutRaw = nullptr;
    QLabel* label = nullptr;
    QComboBox* resolutionRaw = nullptr;
    QLabel* label_5 = nullptr;
    QCheckBox* watchdogEdit = nullptr;
    QFrame* line_4 = nullptr;
    QPushButton* commitButton = nullptr;
    QPushButton* discardButton = nullptr;
    QLabel* commitWarningLabel = nullptr;
    QPushButton* resetToDefaultsButton = nullptr;
    QLabel* resetToDefaultWarningLabel = nullptr;
};

} // namespace Ui
