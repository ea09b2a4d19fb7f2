#pragma once

#include "ivra_adjacency_progress.h"
#include "ivra_adjacency_progress_dialog_form.h"

#include <gorvik_widgets/translation/translatable_widget.h>

class QPushButton;
class QTimer;

namespace Archive {
class ObjectChangeSignal;
} // namespace Archive

// The warning shown before the on-screen adjustment mode is entered, with
// the processor's progress on the fixture adjacencies: Ok is enabled once
// the work is complete or after the panel-communications time-out, Cancel
// at any time. Made on the stack by the remote client; follows the
// application object's adjacency changes from initialise() until closed.
// GUI thread only.
class IvraAdjacencyProgressDialog
    : public TranslatableWidget<IvraAdjacencyProgress, Ui::IvraAdjacencyProgressDialog>
{
    Q_OBJECT

public:
    explicit IvraAdjacencyProgressDialog(QWidget* parent);
    ~IvraAdjacencyProgressDialog() override;

    // Installs the factory that makes this dialog for the remote client.
    static void install();

    void initialise() override;
    // Shows the work done of extra + total, and enables Ok when complete.
    void processProgressBar(unsigned long extra, int done, int total);
    void setProgressBarVisible(bool visible);
    QPushButton* okButton() const;
    // The panel-communications time-out, 10 s; tests shorten it.
    void setPanelCommsTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    QTimer* panelCommsTimer() const { return m_timer; }

public slots:
    void onIvraAdjacentFixturesChange(Archive::ObjectChangeSignal const& signal);
    void onPanelCommsTimerTimeout();
    void accept() override;
    void reject() override;

private:
    QTimer* m_timer;
    bool m_tracking = false;
    bool m_timedOut = false;
    int m_timeoutMs = 10000;
};
