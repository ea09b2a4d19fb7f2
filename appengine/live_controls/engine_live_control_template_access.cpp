/*
 * Answers the property model's requests by passing them on: template queries and imports to a
 * LiveControlLibrary, file dialogs to FilePicker, the action to HalcyteActions. Each library call
 * fetches its library anew through library() and copes with there being none, so an instance may
 * be installed before the library exists.
 */
#include "engine_live_control_template_access.h"

#include "live_control_library.h"

#include <appengine/files/file_picker.h>
#include <appengine/halcyte_actions.h>

#include <QModelIndex>

EngineLiveControlTemplateAccess::EngineLiveControlTemplateAccess(LiveControlLibrary* library)
    : m_library(library)
{
}

EngineLiveControlTemplateAccess::~EngineLiveControlTemplateAccess()
{
    // Another access may have been installed since; without this test, destroying this one would
    // uninstall its successor.
    if (LiveControlTemplateAccess::get() == this)
        LiveControlTemplateAccess::install(nullptr);
}

void EngineLiveControlTemplateAccess::installProcessWide()
{
    // Lives as long as the process, as the library does.
    static EngineLiveControlTemplateAccess access;
    LiveControlTemplateAccess::install(&access);
}

std::optional<LiveControlProfileTemplate> EngineLiveControlTemplateAccess::profileTemplate(QString const& name) const
{
    LiveControlLibrary const* const source = library();
    if (!source)
        return std::nullopt;
    QModelIndex const index = source->nameToIndex(name);
    // The template is copied into the result, so the caller holds no pointer into the library; a
    // null pointer gives nullopt.
    if (LiveControlProfileTemplate const* const found = source->getProfileTemplate(index))
        return *found;
    return std::nullopt;
}

bool EngineLiveControlTemplateAccess::hasProfileTemplate(QString const& fileName) const
{
    LiveControlLibrary const* const source = library();
    return source && source->hasProfileTemplate(fileName);
}

void EngineLiveControlTemplateAccess::importProfileTemplates(QStringList const& paths, MessageHandler* handler)
{
    // Without a library the import is dropped and handler is not told.
    if (LiveControlLibrary* const target = library())
        target->importProfileTemplates(paths, handler);
}

QStringList EngineLiveControlTemplateAccess::browseForProfileTemplates(QWidget* parent,
                                                                       boost::shared_ptr<MountGuard>* guard)
{
    return FilePicker::browseForLiveControlProfileTemplates(parent, guard);
}

int EngineLiveControlTemplateAccess::canOverwrite(QWidget* parent, QString const& fileName, bool offerSkip)
{
    return FilePicker::canOverwrite(parent, fileName, offerSkip);
}

QAction* EngineLiveControlTemplateAccess::showLiveControlPropertiesAction() const
{
    return HalcyteActions::showLiveControlProperties;
}

LiveControlLibrary* EngineLiveControlTemplateAccess::library() const
{
    // A library given to the constructor wins over the process's one.
    return m_library ? m_library : LiveControlLibrary::get();
}
