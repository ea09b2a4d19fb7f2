#pragma once

#include <halcyte_objects/ivra/ivra_key_table.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QPointer>
#include <QWidget>

class IvraModeTool;
class IvraModeToolNotifier;
class QLabel;
class QTimer;
class QToolButton;
class ThumbWheelWidget;

// One column of the adjustment panel: the title and key of one adjustment,
// a thumb wheel that turns it for the selected seams or modules, and its
// reset button. It never knows the adjusted value: the wheel's steps, summed
// for at most 30 ms, go to the adjustment tool as one relative step, and the
// column is framed while the tool has its adjustment active (its key held).
// Made by the panel's form, which gives it its type and the tool once. GUI
// thread only.
class IvraModeAdjustmentControl : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // How long the wheel's steps are gathered before they are sent.
    static constexpr int CommitIntervalMs = 30;

    explicit IvraModeAdjustmentControl(QWidget* parent = nullptr);
    ~IvraModeAdjustmentControl() override;

    // Follows the tool's active adjustments, nudges and seam selection and
    // sends to it from now on; null sends nothing. Not owned.
    void setIvraModeTool(IvraModeTool* tool);
    // Stores the type and shows its title and key.
    void setAdjustmentType(Halcyte::IvraAdjustmentType type);
    Halcyte::IvraAdjustmentType adjustmentType() const { return m_type; }
    // The native text of the type's key; empty when it has none.
    static QString getAdjustmentShortcut(Halcyte::IvraAdjustmentType type);

    // The wheel moved by steps (a turn by hand or a nudge): gathered for the
    // commit timer.
    void onThumbWheelMoved(int steps);
    void reset();
    // Sends the gathered steps, if they do not sum to 0.
    void commit();
    void indicateAdjustmentMask();
    void handleNudge(Halcyte::IvraAdjustmentType type, int steps);
    void onSeamSelectionChanged(bool verticalSelected, bool horizontalSelected);

    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* shortcutLabel() const { return m_shortcutLabel; }
    ThumbWheelWidget* thumbWheel() const { return m_thumbWheel; }
    QToolButton* resetButton() const { return m_resetButton; }
    QTimer* commitTimer() const { return m_commitTimer; }
    int pendingSteps() const { return m_pendingSteps; }
    // Whether the frame of an active adjustment is drawn.
    bool isMarked() const { return m_masked; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void retranslate() override;

private:
    QLabel* m_titleLabel;
    QLabel* m_shortcutLabel;
    ThumbWheelWidget* m_thumbWheel;
    QTimer* m_commitTimer;
    QToolButton* m_resetButton;
    // The tool dies with the canvas scene, possibly before the panel; its
    // notifier, a part of it, tells whether it still lives.
    IvraModeTool* m_tool = nullptr;
    QPointer<IvraModeToolNotifier> m_notifier;
    // 15, no type, until set.
    Halcyte::IvraAdjustmentType m_type = static_cast<Halcyte::IvraAdjustmentType>(15);
    int m_pendingSteps = 0;
    bool m_masked = false;
};
