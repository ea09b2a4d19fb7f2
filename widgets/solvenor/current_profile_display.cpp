/*
 * Lays out a name label and a button in one line and opens the upload dialog on a click. The name
 * is whatever setProfileName was last given; nothing here changes it after the dialog.
 */
#include "current_profile_display.h"

#include "upload_dialog.h"

#include <gorvik_widgets/display/elided_label.h>

#include <QHBoxLayout>
#include <QPushButton>

namespace Solvenor::Widgets {

// The delegate is kept by reference for later clicks, so it has to outlive this widget.
CurrentProfileDisplay::CurrentProfileDisplay(OperationDelegate& delegate, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_delegate(delegate)
    , m_label(new ElidedLabel(this))
    , m_button(new QPushButton(this))
{
    m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* const layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);
    // The label takes all spare width, while the button keeps its preferred size.
    layout->addWidget(m_label, 1);
    layout->addWidget(m_button, 0);
    connect(m_button, &QPushButton::clicked, this, &CurrentProfileDisplay::spawnUploadDialog);
    // The button has no text until this call.
    retranslate();
}

CurrentProfileDisplay::~CurrentProfileDisplay() = default;

void CurrentProfileDisplay::setProfileName(QString const& name)
{
    m_label->setText(name);
}

QString CurrentProfileDisplay::profileName() const
{
    return m_label->text();
}

void CurrentProfileDisplay::spawnUploadDialog()
{
    UploadDialog::spawn(m_delegate, window());
}

void CurrentProfileDisplay::retranslate()
{
    m_button->setText(tr("Change..."));
}

} // namespace Solvenor::Widgets
