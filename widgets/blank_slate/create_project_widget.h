#pragma once

#include "create_project_widget_form.h"

#include <gorvik_widgets/translation/translatable_widget.h>
#include <halcyte_objects/data_model/canvas_capacity.h>
#include <halcyte_objects/data_model/new_project_data.h>

#include <QLocale>
#include <QString>
#include <QWidget>

#include <memory>

class CableRedundancyEditWidget;
class CanvasCapacityModel;
class PlatformConfiguration;
class PlatformDefinition;
class ProjectManagementDelegate;

// The form in which the user describes a new project: the processor model
// (offline editor only), name and location, canvas, on-screen colour
// adjustment corrections, redundant cable loops and the failover default
// state. What it offers follows the platform definition. Create checks the
// entries, asks before overwriting an existing project and hands the filled
// description to the delegate; the form never creates files itself.
// GUI thread only.
class CreateProjectWidget : public TranslatableWidget<QWidget, Ui::CreateProjectWidget>
{
    Q_OBJECT

public:
    // canCreateProject's answers.
    enum Check {
        Ready = 0,
        LocationMissing = 1,
        NameMissing = 2,
        TooManyPixels = 3,
        TooTall = 4,
    };

    explicit CreateProjectWidget(ProjectManagementDelegate& delegate, QWidget* parent = nullptr);
    ~CreateProjectWidget() override;

    // Called by the start page on every configuration change; none makes the
    // form an offline form for the KV70.
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration);
    // Applies a platform; the definition must outlive its use by the form
    // (the configuration's, or the form's own).
    void setPlatformDefinition(PlatformDefinition const& definition);
    // Back to the current platform's defaults, keeping the typed name when
    // asked to.
    void reset(bool keepName);

    QString getPath() const;
    int canCreateProject() const;
    bool validate();

    NewProjectData const& newProjectData() const { return m_data; }
    QString const& defaultName() const { return m_defaultName; }
    CableRedundancyEditWidget* cableRedundancyEdit() const { return m_cableRedundancyEdit; }
    bool isOffline() const { return m_offline; }

public slots:
    void onPlatformChanged(int index);
    void onNameChange();
    void onBrowseClicked();
    void setCanvasSize(int index);
    void setCanvasCapacity(CanvasCapacity const& capacity);
    void accept();
    void reject();

signals:
    void accepted();
    void rejected();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refreshLowLatencyWidget();
    void applyWarningText();
    PlatformDefinition const* currentDefinition() const;

    std::shared_ptr<PlatformConfiguration> m_configuration;
    QString m_defaultName;
    bool m_nameGiven = false;
    CanvasCapacity m_nominalCapacity;
    std::unique_ptr<CanvasCapacityModel> m_capacityModel;
    CableRedundancyEditWidget* m_cableRedundancyEdit = nullptr;
    NewProjectData m_data;
    bool m_offline = false;
    std::shared_ptr<PlatformDefinition> m_chosenDefinition;
    // The definition applied last: the configuration's or the chosen one,
    // kept alive for the capacity model that reads it.
    PlatformDefinition const* m_appliedDefinition = nullptr;
    ProjectManagementDelegate& m_delegate;
    QLocale m_locale;
};
