#pragma once

#include <QDialog>

namespace Solvenor {

class OperationDelegate;

namespace Widgets {

class ProfileTableWidget;

// Picks a profile of the selected fixtures' type and uploads it to the
// selected panels; Upload and Cancel both close it. Opened modal with
// open() and deletes itself on close.
class UploadDialog : public QDialog
{
    Q_OBJECT

public:
    UploadDialog(OperationDelegate& delegate, QWidget* parent = nullptr);
    ~UploadDialog() override;

    QSize minimumSizeHint() const override;
    ProfileTableWidget* table() const { return m_table; }

    // Opens a dialog over the parent as every opener does.
    static UploadDialog* spawn(OperationDelegate& delegate, QWidget* parent);

private:
    ProfileTableWidget* m_table;
};

} // namespace Widgets
} // namespace Solvenor
