#pragma once

#include <widgets/property_view/abstract_property_widget.h>

#include <gorvik_widgets/popovers/popover_pointer.h>
#include <gorvik_widgets/translation/translatable_widget.h>

#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class FramePropertyModel;
class FrameStoreArrayWidget;
class FrameUserNumberArrayWidget;
class GorvikToolButton;
class PlatformConfiguration;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QToolButton;
class SegmentedControl;

// The "Frame Store" tab of the test pattern panel: the stored frames as a
// scrolling array of buttons (a click selects a frame for editing, a double
// click puts it on the output or switches the output of the active frame
// off and on), the frame store's export, browse and capture buttons, and
// the form of the frame selected for editing, bound to the configuration's
// frame property model. The user number is picked in a popover. While frame
// toggling is off (the panel follows a stack leader) a double click only
// reports disabledActionAttempt(). Shown values never go back. Made by the
// test pattern panel, which binds and refreshes it; GUI thread only.
class FrameStoreWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    FrameStoreWidget(std::shared_ptr<PlatformConfiguration> const& configuration, QWidget* parent = nullptr);
    ~FrameStoreWidget() override;

    // Binds the widget (without refreshing it) and the export and remove
    // buttons to the model's actions.
    void setFramePropertyModel(FramePropertyModel* model);
    void setTestPatternEnabled(bool enabled);
    void setCurrentFrame(std::optional<unsigned int> frame);
    std::optional<unsigned int> currentFrame() const { return m_currentFrame; }
    void setFrameToggleEnabled(bool enabled);
    bool isFrameToggleEnabled() const { return m_toggleEnabled; }
    void refreshView();

    void selectFrame(unsigned int frame);
    void toggleFrame(unsigned int frame);
    static QString resolutionToString(QSize const& size);
    void updateAlphaOptions(bool atLeast10Bit);
    void updateFormatTooltip(bool enabled);

    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;

    QScrollArea* scrollArea() const { return m_scrollArea; }
    FrameStoreArrayWidget* frameArray() const { return m_frameArray; }
    GorvikToolButton* exportAllButton() const { return m_exportAllButton; }
    GorvikToolButton* browseButton() const { return m_browseButton; }
    GorvikToolButton* captureButton() const { return m_captureButton; }
    QWidget* form() const { return m_form; }
    QLineEdit* nameEdit() const { return m_nameEdit; }
    QLabel* resolutionDisplay() const { return m_resolutionDisplay; }
    GorvikToolButton* exportButton() const { return m_exportButton; }
    GorvikToolButton* removeButton() const { return m_removeButton; }
    QLabel* scalingModeLabel() const { return m_scalingModeLabel; }
    SegmentedControl* scalingModeEdit() const { return m_scalingModeEdit; }
    QLabel* alphaLabel() const { return m_alphaLabel; }
    SegmentedControl* alphaEdit() const { return m_alphaEdit; }
    QLabel* formatLabel() const { return m_formatLabel; }
    SegmentedControl* formatEdit() const { return m_formatEdit; }
    QLabel* maxCllOverrideLabel() const { return m_maxCllOverrideLabel; }
    QCheckBox* maxCllOverrideEdit() const { return m_maxCllOverrideEdit; }
    QSpinBox* maxCllEdit() const { return m_maxCllEdit; }
    SegmentedControl* colourSpaceEdit() const { return m_colourSpaceEdit; }
    QCheckBox* nativeColourSpaceEdit() const { return m_nativeColourSpaceEdit; }
    QToolButton* userNumberButton() const { return m_userNumberButton; }
    // Null before the user number button was first clicked.
    FrameUserNumberArrayWidget* userNumberArray() const { return m_userNumberArray; }
    PopoverPointer const& userNumberPopover() const { return m_userNumberPopover; }

signals:
    void disabledActionAttempt();

protected:
    void retranslate() override;

private:
    void buildForm();
    void connectControls();
    void sendValue(int property, QVariant const& value);
    void showName();
    void showUserNumberPopover();
    AbstractPropertyModel::Flags modelFlags(int property) const;

    std::shared_ptr<PlatformConfiguration> m_configuration;
    bool m_toggleEnabled = true;
    bool m_testPatternEnabled = false;
    std::optional<unsigned int> m_currentFrame;

    QScrollArea* m_scrollArea = nullptr;
    FrameStoreArrayWidget* m_frameArray = nullptr;
    GorvikToolButton* m_exportAllButton = nullptr;
    GorvikToolButton* m_browseButton = nullptr;
    GorvikToolButton* m_captureButton = nullptr;
    QWidget* m_form = nullptr;
    QGridLayout* m_formLayout = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QLabel* m_resolutionLabel = nullptr;
    QLabel* m_resolutionDisplay = nullptr;
    GorvikToolButton* m_exportButton = nullptr;
    GorvikToolButton* m_removeButton = nullptr;
    QLabel* m_scalingModeLabel = nullptr;
    SegmentedControl* m_scalingModeEdit = nullptr;
    QLabel* m_alphaLabel = nullptr;
    SegmentedControl* m_alphaEdit = nullptr;
    QLabel* m_formatLabel = nullptr;
    SegmentedControl* m_formatEdit = nullptr;
    QLabel* m_maxCllOverrideLabel = nullptr;
    QCheckBox* m_maxCllOverrideEdit = nullptr;
    QSpinBox* m_maxCllEdit = nullptr;
    QLabel* m_colourSpaceLabel = nullptr;
    SegmentedControl* m_colourSpaceEdit = nullptr;
    QCheckBox* m_nativeColourSpaceEdit = nullptr;
    QLabel* m_userNumberLabel = nullptr;
    QToolButton* m_userNumberButton = nullptr;
    FrameUserNumberArrayWidget* m_userNumberArray = nullptr;
    PopoverPointer m_userNumberPopover;
};
