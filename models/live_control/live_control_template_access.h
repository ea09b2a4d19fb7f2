#pragma once

#include <halcyte_objects/live_control/live_control_profile_template.h>

#include <boost/shared_ptr.hpp>

#include <QStringList>

#include <optional>

class MessageHandler;
class MountGuard;
class QAction;
class QString;
class QWidget;

// What the live-control property model needs of the application engine: the
// program's library of profile templates, the file dialogs of its import and
// the action that brings up the live-control panel. The engine sits above the
// models, so it installs its implementation here once the library exists;
// until then there is none and the model offers no templates and imports
// nothing. GUI thread only.
class LiveControlTemplateAccess
{
public:
    virtual ~LiveControlTemplateAccess();

    // Null until the engine installs one; not owned.
    static LiveControlTemplateAccess* get();
    // Replaces the installed one (null removes it); the caller keeps
    // ownership and removes it before destroying it.
    static void install(LiveControlTemplateAccess* access);

    // A copy of the library's template of that name; none when the library
    // holds no template of that name.
    virtual std::optional<LiveControlProfileTemplate> profileTemplate(QString const& name) const = 0;
    // Whether the library's user folder holds a file of that name.
    virtual bool hasProfileTemplate(QString const& fileName) const = 0;
    // Copies the files into the user folder and loads them; every failure
    // goes to the handler.
    virtual void importProfileTemplates(QStringList const& paths, MessageHandler* handler) = 0;
    // The template files the user picks; empty when cancelled. The guard may
    // be set to keep a removable volume mounted.
    virtual QStringList browseForProfileTemplates(QWidget* parent, boost::shared_ptr<MountGuard>* guard) = 0;
    // Asks whether the library's file of that name may be replaced: 0
    // overwrite, 1 skip (offered only with offerSkip), 2 cancel or closed.
    virtual int canOverwrite(QWidget* parent, QString const& fileName, bool offerSkip) = 0;
    // The action that shows the live-control panel; null while nobody has
    // made it.
    virtual QAction* showLiveControlPropertiesAction() const = 0;
};
