#pragma once

#include "deselectable_view.h"

#include <gorvik_core/scoped_connection.h>
#include <gorvik_widgets/translation/translatable_widget.h>

#include <QTableView>
#include <QWidget>

class QPushButton;

namespace Solvenor {

class CachedProfile;
class OperationDelegate;

namespace Models {
class AvailableProfilesModel;
class FixTemplateKeyFilter;
} // namespace Models

namespace Widgets {

// The table of cached profiles with Add and Remove and, as the flags ask,
// Upload and Cancel; the core of the profiles page and the upload dialog.
// Every request goes to the operation delegate; its outcome shows up later
// as a change of the profiles model. GUI thread only.
class ProfileTableWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    enum Flag { UploadButton = 1, CancelButton = 2, FixtureTypeColumn = 4, ButtonsAtTop = 8 };
    Q_DECLARE_FLAGS(Flags, Flag)

    ProfileTableWidget(OperationDelegate& delegate, Flags flags, QWidget* parent = nullptr);
    ~ProfileTableWidget() override;

    void setModel(Models::AvailableProfilesModel* model);
    // Always clears the selection.
    void setFilter(quint32 key);
    // Null when nothing is selected or the row's profile is gone.
    CachedProfile const* getSelectedProfile() const;

    QTableView* view() const { return m_view; }
    QPushButton* uploadButton() const { return m_upload; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeButton() const { return m_remove; }
    QPushButton* cancelButton() const { return m_cancel; }

    void addProfile();
    void removeProfile();
    void uploadProfile();
    void updateButtonAccess();
    void handleNewProfile(quint32 profileFixTemplateKey);

signals:
    void uploadStarted();
    void cancelled();

protected:
    void retranslate() override;

private:
    Flags m_flags;
    DeselectableView<QTableView>* m_view;
    QPushButton* m_upload = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_cancel = nullptr;
    Models::AvailableProfilesModel* m_model = nullptr;
    Models::FixTemplateKeyFilter* m_filter;
    OperationDelegate& m_delegate;
    ScopedConnection m_newProfileConnection;
};

} // namespace Widgets
} // namespace Solvenor

Q_DECLARE_OPERATORS_FOR_FLAGS(Solvenor::Widgets::ProfileTableWidget::Flags)
