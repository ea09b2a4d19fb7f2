// The import of template files behind the live-control property model's
// action 0.

#include "live_control_profile_property_model.h"

#include "concatenating_message_handler.h"
#include "live_control_template_access.h"

#include <models/prompts/user_prompts.h>

#include <QFileInfo>
#include <QStringList>
#include <QWidget>

void LiveControlProfilePropertyModel::importProfileTemplates()
{
    LiveControlTemplateAccess* const access = LiveControlTemplateAccess::get();
    if (!access)
        return;
    UserPrompts& prompts = UserPrompts::current();
    QWidget* const parent = prompts.dialogParent();
    boost::shared_ptr<MountGuard> guard;
    // The guard stays in scope to the end of the method, so whatever the browse puts in it is held
    // until the import below has run.
    QStringList paths = access->browseForProfileTemplates(parent, &guard);
    if (paths.isEmpty())
        return;

    ConcatenatingMessageHandler handler;
    // The index moves on only past a file that stays in the list. With A, B and C and B declined
    // at i = 1, C slides into slot 1 and is looked at next.
    for (int i = 0; i < paths.size();) {
        QString const fileName = QFileInfo(paths.at(i)).fileName();
        if (!access->hasProfileTemplate(fileName)) {
            ++i;
            continue;
        }
        switch (access->canOverwrite(parent, fileName, true)) {
        case 0:
            ++i;
            break;
        case 1:
            paths.removeAt(i);
            break;
        default:
            // Cancel abandons the whole import, the files already agreed to
            // as well.
            return;
        }
    }

    // Reached only when each name clash has been answered; the list can be empty by then, if every
    // file was declined.
    access->importProfileTemplates(paths, &handler);
    if (!handler.messages().isEmpty())
        prompts.information(tr("Import Control Profiles"), handler.messages().join(QLatin1Char('\n')));
}
