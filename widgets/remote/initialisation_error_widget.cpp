/*
 * Shows which components failed at boot and can hold its caller in a member event loop until the
 * user answers. setPlatformConfiguration() stores the result code, showEvent() turns it into text,
 * and exec() waits. OK, Escape and hiding the page all quit the same loop.
 */
#include "initialisation_error_widget.h"

#include <halcyte_objects/processor/processor_status_texts.h>
#include <widgets/controls/device_render_label.h>
#include <widgets/style/styled_frame.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

InitialisationErrorWidget::InitialisationErrorWidget(QWidget* parent)
    : InitialisationErrorPage(parent)
{
    QFont title = font();
    title.setPointSizeF(14.0);
    title.setWeight(QFont::Bold);
    QFont body = font();
    body.setPointSizeF(12.0);

    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_renderLabel = new DeviceRenderLabel(this);
    layout->addWidget(m_renderLabel, 0, Qt::AlignCenter);
    auto* const line = new StyledFrame(this);
    line->setFrameStyle(QFrame::HLine);
    layout->addWidget(line);
    auto* const heading = new QLabel(tr("Hardware Failure"), this);
    heading->setFont(title);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    m_componentsLabel = new QLabel(this);
    m_listLabel = new QLabel(this);
    for (QLabel* label : {m_componentsLabel, m_listLabel}) {
        label->setFont(body);
        layout->addWidget(label, 0, Qt::AlignHCenter);
    }
    auto* const limited = new QLabel(tr("Processor functionality may be limited."), this);
    limited->setFont(body);
    layout->addWidget(limited, 0, Qt::AlignHCenter);
    m_okButton = new QPushButton(tr("OK"), this);
    layout->addWidget(m_okButton, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    connect(m_okButton, &QPushButton::clicked, &m_loop, &QEventLoop::quit);
}

InitialisationErrorWidget::~InitialisationErrorWidget() = default;

// Call it before the page is shown: the picture is handed over at once, but the list of failures
// is only built from the stored code in showEvent().
void InitialisationErrorWidget::setPlatformConfiguration(unsigned int initResult,
                                                         std::shared_ptr<PlatformConfiguration> const& configuration)
{
    m_initResult = initResult;
    m_renderLabel->setPlatformConfiguration(configuration);
}

// Only waits; it does not show the page, so the caller must have done that, or there is no button
// to press.
void InitialisationErrorWidget::exec()
{
    m_loop.exec();
}

void InitialisationErrorWidget::showEvent(QShowEvent* event)
{
    QStringList const failures = Hardware::toStringList(Hardware::InitResult(m_initResult));
    int const count = int(failures.size());
    // The count selects the singular or plural form of the translation.
    m_componentsLabel->setText(tr("The following components had problems while booting:", nullptr, count));
    if (count > 1) {
        m_listLabel->setWordWrap(true);
        m_listLabel->setText(failures.join(QLatin1Char('\n')));
    } else if (count == 1) {
        m_listLabel->setWordWrap(false);
        m_listLabel->setText(failures.first());
    }
    // With the focus on OK, Space answers the page; a key the button ignores, such as Escape,
    // travels up to keyPressEvent().
    m_okButton->setFocus();
    InitialisationErrorPage::showEvent(event);
}

void InitialisationErrorWidget::hideEvent(QHideEvent* event)
{
    // If the page is hidden by something other than its button, exec() must still return;
    // otherwise its caller would stay blocked behind an invisible page.
    if (m_loop.isRunning())
        m_loop.quit();
    InitialisationErrorPage::hideEvent(event);
}

void InitialisationErrorWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_loop.isRunning())
            m_loop.quit();
        // Escape is accepted even when no loop runs, so it goes no further up to the parent
        // widgets.
        event->accept();
        return;
    }
    InitialisationErrorPage::keyPressEvent(event);
}
