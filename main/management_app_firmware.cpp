/*
 * Asks the user to confirm a firmware reload, narrows the chosen panels to those that have
 * firmware, and passes the remainder to reloadPanelFirmwareInternal. The panel set arrives by
 * value and shrinks along the way, so what is left at the end is both the work handed over and the
 * basis of the result. The fixture library decides which panels stay, and the ones dropped for
 * want of a pack are named to the user afterwards.
 */
#include "management_app.h"
#include "app_texts.h"

#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <commands/operations/fixture_template_operations.h>
#include <fixture_library/fixture_library.h>
#include <gorvik_core/bitvector.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/vocabulary/domain_enums.h>
#include <widgets/main_window/main_window.h>

#include <QMessageBox>
#include <QStringList>

namespace {

// The maker's own device types of this family always carry firmware the
// processor can reload, whatever packs are installed.
constexpr quint8 managementAppFirmwareMakerFamily = 255;

// Any class outside 0 to 3 falls to the neutral title, so a new class still gets a usable heading.
QString managementAppFirmwareTitle(int fixtureClass)
{
    switch (fixtureClass) {
    case 0:
        return managementAppText("Reload Panel Firmware");
    case 1:
        return managementAppText("Reload Root Node Firmware");
    case 2:
        return managementAppText("Reload Sub-Fixture Firmware");
    case 3:
        return managementAppText("Reload YX Firmware");
    default:
        return managementAppText("Reload Firmware");
    }
}

} // namespace

// Returns false when the user cancels, when the library is empty, or when no panel survives the
// checks.
bool ManagementApp::reloadPanelFirmware(bitvector panelIds)
{
    int const fixtureClass = HalcyteOperations::getCommonFixtureClassForPanels(panelIds);
    // The count goes along with the class so that the wording can suit the number of devices; the
    // two messages below pass different counts.
    auto const classWord = [fixtureClass](std::size_t count) {
        return HalcyteOperations::getFixtureClassString(FixtureClass(fixtureClass), static_cast<unsigned long>(count));
    };

    QMessageBox confirm(QMessageBox::Question, managementAppFirmwareTitle(fixtureClass),
                        managementAppText(
                            "This will cause the affected devices to stop displaying video. Are you sure?"),
                        QMessageBox::Yes | QMessageBox::Cancel, MainWindow::get());
    // Escape also ends the box as Cancel, because a Cancel button is present.
    if (confirm.exec() == QMessageBox::Cancel)
        return false;

    QMessageBox failure(QMessageBox::NoIcon, managementAppText("Firmware Reload Failed"), QString(),
                        QMessageBox::Ok, MainWindow::get());

    FixtureLibrary const* const library = FixtureLibrary::pInstance.get();
    // A library that is absent is treated like one without packs: the user is told and no reload
    // starts.
    if (!library || library->allPackIds().empty()) {
        failure.setText(managementAppText("There is no firmware available for the selected %1 because the "
                                                  "fixture library is empty.\n\nPlease import the appropriate "
                                                  "fixture pack(s) before attempting to reload firmware.")
                            .arg(classWord(panelIds.count())));
        failure.exec();
        return false;
    }

    QStringList missing;
    // The loop walks this copy because its body resets bits in panelIds.
    bitvector const requested = panelIds;
    for (std::size_t id : make_bitvector_range(requested)) {
        Archive::ConstObjectPtr<Panel> const panel =
            Archive::get(Halcyte::PANEL_ARRAY_ID, unsigned(id), Archive::CurrentDatabase);
        // An id without a panel in the current database is dropped without being reported.
        if (!panel) {
            panelIds.reset(id);
            continue;
        }
        FixTemplateKey const& key = panel->templateKey();
        FixtureTemplate const* const fixtureTemplate = library->getFixtureTemplate(key);
        // With no template there is no name to report, so the panel stays in the set.
        if (!fixtureTemplate)
            continue;
        bool const makerFirmware = FixtureLibrary::isKestrandKey(key) && key.familyId == managementAppFirmwareMakerFamily;
        // Either condition keeps the panel. With no packs for its key, a maker's device of family
        // 255 stays, while one of family 254 is dropped and listed.
        if (!library->availablePacks(key).empty() || makerFirmware)
            continue;
        missing << fixtureTemplate->name();
        panelIds.reset(id);
    }

    // Runs before the failure box, whose exec() blocks until it is answered, so the remaining
    // panels do not wait for the user. The call is made even if the set is now empty.
    reloadPanelFirmwareInternal(panelIds);
    if (!missing.isEmpty()) {
        // Both values go into one arg() call, so a percent sign followed by a digit in a template
        // name is not taken for a placeholder.
        failure.setText(managementAppText("There is no firmware available for the following %1:\n%2\nPlease "
                                                  "import the appropriate fixture pack(s) before attempting to "
                                                  "reload firmware.")
                            .arg(classWord(std::size_t(missing.size())), missing.join(QLatin1Char('\n'))));
        failure.exec();
    }
    // With three panels chosen and one lacking a pack, two remain and the result is true, although
    // the failure box was shown.
    return panelIds.any();
}
