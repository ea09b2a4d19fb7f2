#pragma once

#include "deselectable_view.h"
#include "profile_file_check.h"

#include <gorvik_core/scoped_connection.h>
#include <gorvik_widgets/translation/translatable_widget.h>

#include <QPointer>
#include <QTableView>
#include <QWidget>

#include <boost/shared_ptr.hpp>

#include <functional>
#include <utility>

class MountGuard;
class QProgressDialog;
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
// as a change of the profiles model. A file to add is checked off the GUI
// thread (ProfileFileCheck) with a busy progress window that can cancel it;
// Add waits until that check has ended. GUI thread only.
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

    // Asks for a file and starts checking it; the rest follows once the
    // check has ended (addFinished).
    void addProfile();
    void removeProfile();
    void uploadProfile();
    void updateButtonAccess();
    void handleNewProfile(quint32 profileFixTemplateKey);

    // How chosen files are checked; ProfileFileCheck::loadBundleFile unless
    // a test holds the load with its own.
    void setProfileLoader(ProfileFileCheck::Loader loader) { m_profileLoader = std::move(loader); }
    // Asks for the file to add and may fill the guard of its medium; an
    // empty path for none.
    using ProfileChooser = std::function<QString(QWidget* parent, boost::shared_ptr<MountGuard>* medium)>;
    // How the file to add is chosen; FilePicker::browseForSolvenorProfile
    // unless a test hands out a medium of its own.
    void setProfileChooser(ProfileChooser chooser) { m_profileChooser = std::move(chooser); }
    // The busy window of a check still running; null otherwise.
    QProgressDialog* profileCheckProgress() const;

signals:
    void uploadStarted();
    void cancelled();
    // An Add that got a file has ended: handed to the delegate (true), or
    // refused, warned about or cancelled (false).
    void addFinished(bool added);

protected:
    void retranslate() override;

private:
    void profileChecked(bool loaded, QString const& error);
    void cancelProfileCheck();
    // Ends the running check and its dialog; the check lets the file's
    // medium go once its load has ended.
    void endProfileCheck();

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
    ProfileFileCheck::Loader m_profileLoader;
    ProfileChooser m_profileChooser;
    ProfileFileCheck* m_check = nullptr;
    QPointer<QProgressDialog> m_checkProgress;
};

} // namespace Widgets
} // namespace Solvenor

Q_DECLARE_OPERATORS_FOR_FLAGS(Solvenor::Widgets::ProfileTableWidget::Flags)
