#include "upload_dialog.h"

#include "available_profiles_model.h"
#include "profile_table_widget.h"

#include <appengine/solvenor/operation_delegate.h>
#include <gorvik_gui/dpi.h>

#include <QVBoxLayout>

namespace Solvenor::Widgets {

UploadDialog::UploadDialog(OperationDelegate& delegate, QWidget* parent)
    : QDialog(parent)
    , m_table(new ProfileTableWidget(delegate, ProfileTableWidget::UploadButton | ProfileTableWidget::CancelButton,
                                     this))
{
    setWindowTitle(tr("Upload profiles"));
    m_table->setModel(Models::AvailableProfilesModel::of(delegate.profilesModel()));
    m_table->setFilter(delegate.selectedPanelsKey());
    auto* const layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    connect(m_table, &ProfileTableWidget::uploadStarted, this, &QDialog::accept);
    connect(m_table, &ProfileTableWidget::cancelled, this, &QDialog::reject);
}

UploadDialog::~UploadDialog() = default;

QSize UploadDialog::minimumSizeHint() const
{
    return QSize(int(Gorvik::dpiScaled(500)), int(Gorvik::dpiScaled(500)));
}

UploadDialog* UploadDialog::spawn(OperationDelegate& delegate, QWidget* parent)
{
    auto* const dialog = new UploadDialog(delegate, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->open();
    return dialog;
}

} // namespace Solvenor::Widgets
