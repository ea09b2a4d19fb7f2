/*
 * Shows how far the adjacency work has come and lets the user confirm once it is complete or a
 * time-out has passed. The constructor connects the buttons, the change signal and a single-shot
 * timer, but signals are ignored until initialise() has read the current state and set m_tracking.
 * From then on initialise() and the change signals feed processProgressBar(), which reads
 * completion off the bar itself. Closing the dialog either way ends the tracking.
 */
#include "ivra_adjacency_progress_dialog.h"

#include "management_app.h"

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/ivra/ivra_adjacent_fixtures.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

IvraAdjacencyProgressDialog::IvraAdjacencyProgressDialog(QWidget* parent)
    : TranslatableWidget(parent)
    , m_timer(new QTimer(this))
{
    int const iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    iconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(iconSize, iconSize));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &IvraAdjacencyProgressDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &IvraAdjacencyProgressDialog::reject);
    if (ManagementApp* const app = ManagementApp::instance())
        connect(app, &ManagementApp::ivraAdjacentFixturesChange, this,
                &IvraAdjacencyProgressDialog::onIvraAdjacentFixturesChange);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &IvraAdjacencyProgressDialog::onPanelCommsTimerTimeout);
}

IvraAdjacencyProgressDialog::~IvraAdjacencyProgressDialog() = default;

void IvraAdjacencyProgressDialog::install()
{
    IvraAdjacencyProgress::setFactory(
        [](QWidget* parent) -> IvraAdjacencyProgress* { return new IvraAdjacencyProgressDialog(parent); });
}

void IvraAdjacencyProgressDialog::initialise()
{
    Archive::ConstObjectPtr<IvraAdjacentFixtures> const adjacency(Archive::get(Halcyte::ivraAdjacentFixturesTag));
    // Without an adjacency object there is nothing to wait for: 0 of 0 hides the bar and enables
    // Ok, so the timer below is not started.
    if (adjacency)
        processProgressBar(static_cast<unsigned long>(adjacency->progressCountB), adjacency->progressDone,
                           adjacency->progressCountA);
    else
        processProgressBar(0, 0, 0);
    m_tracking = true;
    // Complete already: nothing left to wait for.
    if (!okButton()->isEnabled())
        m_timer->start(m_timeoutMs);
}

void IvraAdjacencyProgressDialog::onIvraAdjacentFixturesChange(Archive::ObjectChangeSignal const& signal)
{
    if (!m_tracking)
        return;
    Archive::ConstObjectPtr<IvraAdjacentFixtures> const adjacency(signal.newObject);
    if (adjacency)
        processProgressBar(static_cast<unsigned long>(adjacency->progressCountB), adjacency->progressDone,
                           adjacency->progressCountA);
}

void IvraAdjacencyProgressDialog::processProgressBar(unsigned long extra, int done, int total)
{
    // With extra 2, total 8 and done 7 the maximum is 10 and Ok stays disabled; done 10 completes
    // it. A sum of 0 also counts as complete, because value and maximum are then both 0.
    long long const sum = static_cast<long long>(extra) + total;
    setProgressBarVisible(sum != 0);
    progressBar->setMaximum(int(sum));
    progressBar->setValue(done);
    bool const complete = progressBar->value() >= progressBar->maximum();
    // After the time-out Ok stays enabled whatever the progress.
    okButton()->setEnabled(complete || m_timedOut);
    if (complete)
        m_timer->stop();
}

void IvraAdjacencyProgressDialog::setProgressBarVisible(bool visible)
{
    progressBar->setVisible(visible);
    adjacencyLabel->setVisible(visible);
    adjustSize();
    updateGeometry();
    adjustSize();
}

QPushButton* IvraAdjacencyProgressDialog::okButton() const
{
    return buttonBox->button(QDialogButtonBox::Ok);
}

void IvraAdjacencyProgressDialog::onPanelCommsTimerTimeout()
{
    m_timedOut = true;
    okButton()->setEnabled(true);
}

void IvraAdjacencyProgressDialog::accept()
{
    // The slot can also be called without a click on Ok, so the button's state is tested here too.
    if (!okButton()->isEnabled())
        return;
    m_tracking = false;
    QDialog::accept();
}

void IvraAdjacencyProgressDialog::reject()
{
    m_tracking = false;
    QDialog::reject();
}
