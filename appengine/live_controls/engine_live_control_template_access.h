#pragma once

#include <models/live_control/live_control_template_access.h>

class LiveControlLibrary;

// The engine's side of what the live-control property model needs: a
// library's templates and import, the file picker's dialogs and the action
// of the live-control panel. Over one library, or over the process's library
// as it is at each call. GUI thread only.
class EngineLiveControlTemplateAccess : public LiveControlTemplateAccess
{
public:
    // Null: the process's library (none before it is made).
    explicit EngineLiveControlTemplateAccess(LiveControlLibrary* library = nullptr);
    ~EngineLiveControlTemplateAccess() override;

    // Installs, for the rest of the process, one over the process's library.
    static void installProcessWide();

    std::optional<LiveControlProfileTemplate> profileTemplate(QString const& name) const override;
    bool hasProfileTemplate(QString const& fileName) const override;
    void importProfileTemplates(QStringList const& paths, MessageHandler* handler) override;
    QStringList browseForProfileTemplates(QWidget* parent, boost::shared_ptr<MountGuard>* guard) override;
    int canOverwrite(QWidget* parent, QString const& fileName, bool offerSkip) override;
    QAction* showLiveControlPropertiesAction() const override;

private:
    LiveControlLibrary* library() const;

    LiveControlLibrary* m_library;
};
