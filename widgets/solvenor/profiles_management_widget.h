#pragma once

#include "deselectable_view.h"
#include "profile_table_widget.h"

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QTreeView>
#include <QWidget>

class QLabel;

namespace Solvenor {

class OperationDelegate;

namespace Models {
class AvailableProfilesModel;
class ProfiledTypesModel;
} // namespace Models

namespace Widgets {

// The settings page of the profiles: the profiled fixture types on the left
// filter the profile table on the right (a manufacturer by manufacturer, a
// type by exact type, no selection shows every profile).
class ProfilesManagementWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    ProfilesManagementWidget(OperationDelegate& delegate, ProfileTableWidget::Flags flags, QWidget* parent = nullptr);
    ~ProfilesManagementWidget() override;

    // Either may be null while no project is open.
    void setModels(Models::AvailableProfilesModel* profiles, Models::ProfiledTypesModel* types);
    void updateFilter();

    QTreeView* typeView() const { return m_types; }
    ProfileTableWidget* table() const { return m_table; }

signals:
    void cancelled();

protected:
    void retranslate() override;

private:
    QLabel* m_title;
    DeselectableView<QTreeView>* m_types;
    ProfileTableWidget* m_table;
};

} // namespace Widgets
} // namespace Solvenor
