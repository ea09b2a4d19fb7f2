/*
 * Turns display commands into parameter writes for the panels. Shortcuts, page steps, toggles and
 * font changes all end in writeOsdParams, which gathers one parameter list per selected panel and
 * passes them to the writer in a single call. Switching off goes through disableOsd instead, which
 * takes a set of addresses and ignores the selection. Both paths then emit repaintOsdWidget, so
 * the two state flags must be up to date before that signal goes out.
 */
#include "halcyte_panel_osd_controller.h"

#include <appengine/halcyte_selection_manager.h>
#include <appengine/topology/panel_parameter_writer.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/panel/panel.h>

#include <archive/object_access.h>
#include <archive/typed_object_iterator.h>

#include <gorvik_core/bitvector.h>

#include <QAction>
#include <QKeySequence>

namespace {

namespace PanelOsdControllerDetail {

QByteArray osdByte(unsigned int value)
{
    // The result is one byte long even for 0, so "off" travels as a zero byte and not as an empty
    // array. Higher bits are dropped: 251 becomes 0xFB, while 256 would become 0.
    return QByteArray(1, char(value & 0xFF));
}

} // namespace PanelOsdControllerDetail

} // namespace

HalcytePanelOsdController::HalcytePanelOsdController(PanelParameterWriter& writer, QObject* parent)
    : QObject(parent)
    , m_writer(writer)
{
    createActions();
}

HalcytePanelOsdController::~HalcytePanelOsdController() = default;

void HalcytePanelOsdController::createActions()
{
    struct Shortcut {
        int key;
        unsigned int flags;
        unsigned int value;
    };
    static Shortcut const shortcuts[] = {
        {Qt::Key_0, Active, 0},          {Qt::Key_1, PageControl, 1},
        {Qt::Key_2, PageControl, 2},     {Qt::Key_3, PageControl, 3},
        {Qt::Key_4, PageControl, 4},     {Qt::Key_5, PageControl, 5},
        {Qt::Key_6, PageControl, 6},     {Qt::Key_7, PageControl, 7},
        {Qt::Key_8, PageControl, 8},     {Qt::Key_Equal, LargeFonts, 1},
        {Qt::Key_Minus, LargeFonts, 0},  {Qt::Key_Right, PageControl, NextPage},
        {Qt::Key_Left, PageControl, PreviousPage}, {Qt::Key_Down, PageControl, NextSubpage},
        {Qt::Key_Up, PageControl, PreviousSubpage},
    };
    for (Shortcut const& shortcut : shortcuts) {
        // The controller is the QObject parent and deletes the actions; m_actions and the list
        // from actions() hold plain pointers to them.
        auto* const action = new QAction(this);
        action->setShortcut(QKeySequence(int(Qt::CTRL) | int(Qt::ALT) | shortcut.key));
        // Holding the keys down gives one write, not a stream of page steps.
        action->setAutoRepeat(false);
        // The font shortcuts write the parameter only: the large-font flag
        // follows the display widgets' own toggles.
        unsigned int const flags = shortcut.flags;
        unsigned int const value = shortcut.value;
        connect(action, &QAction::triggered, this, [this, flags, value] { writeOsdParams(flags, value); });
        m_actions.append(action);
    }
}

QList<QAction*> HalcytePanelOsdController::actions() const
{
    return m_actions;
}

void HalcytePanelOsdController::toggleOsdMode()
{
    m_osdActive = !m_osdActive;
    writeOsdParams(Active, m_osdActive ? 1 : 0);
}

void HalcytePanelOsdController::writeOsdParams(unsigned int flags, unsigned int value)
{
    // Without a flag there is nothing to write, so neither the writer nor the repaint signal is
    // triggered.
    if (flags == 0)
        return;
    PanelParameterWriter::ParameterWritesByPanel writes;
    if (HalcyteSelectionManager* const selection = HalcyteSelectionManager::get()) {
        for (std::size_t id : make_bitvector_range(selection->getSelection(Halcyte::PANEL_ARRAY_ID))) {
            Archive::ConstObjectPtr<Panel> const panel =
                Archive::get(Halcyte::PANEL_ARRAY_ID, unsigned(id), Archive::CurrentDatabase);
            // A selected id may have no panel in the current database; it is skipped and the rest
            // are still written.
            if (!panel)
                continue;
            PanelParameterWriter::ParameterWrites& list = writes[panel->address()];
            if (flags & Active) {
                list.emplace_back(PID(ToskelProtocol::PID_OSD_ACTIVE), PanelOsdControllerDetail::osdByte(value));
                // Set inside the loop, so this assignment happens only if a selected panel was
                // found.
                m_osdActive = value != 0;
            }
            if (flags & PageControl) {
                list.emplace_back(PID(ToskelProtocol::PID_OSD_PAGE_CONTROL), PanelOsdControllerDetail::osdByte(value));
                // Stepping through sub-pages keeps the display as it is.
                if (value != NextSubpage && value != PreviousSubpage)
                    m_osdActive = value != 0;
            }
            if (flags & LargeFonts)
                list.emplace_back(PID(ToskelProtocol::PID_OSD_LARGE_FONTS), PanelOsdControllerDetail::osdByte(value));
        }
    }
    m_writer.setPanelParameters(writes, false);
    emit repaintOsdWidget();
}

void HalcytePanelOsdController::nextPage()
{
    writeOsdParams(PageControl, NextPage);
}

void HalcytePanelOsdController::previousPage()
{
    writeOsdParams(PageControl, PreviousPage);
}

void HalcytePanelOsdController::nextSubpage()
{
    writeOsdParams(PageControl, NextSubpage);
}

void HalcytePanelOsdController::previousSubpage()
{
    writeOsdParams(PageControl, PreviousSubpage);
}

void HalcytePanelOsdController::setCurrentPage(int page)
{
    // The range check must come before the cast, because only the low byte is sent: 507 would go
    // out as 251, which is NextPage.
    if (page < 0 || page > 8)
        return;
    writeOsdParams(PageControl, unsigned(page));
}

void HalcytePanelOsdController::toggleOsdFontSize()
{
    m_largeFont = !m_largeFont;
    writeOsdParams(LargeFonts, m_largeFont ? 1 : 0);
}

void HalcytePanelOsdController::setFontSize(bool large)
{
    m_largeFont = large;
    writeOsdParams(LargeFonts, large ? 1 : 0);
}

void HalcytePanelOsdController::setOsdDisabledOnAssociatedPanels(std::set<quint64> const& addresses)
{
    disableOsd(addresses);
}

void HalcytePanelOsdController::setOsdDisabledOnAllPanels()
{
    // disableOsd leaves this flag alone, so it is cleared here, before the repaint signal that
    // disableOsd emits.
    m_osdActive = false;
    std::set<NodeAddress> panels;
    // Walks the whole panel array, whatever is selected; the set keeps an address shared by
    // several panels to one entry.
    Archive::TypedObjectIterator<Panel> it = Archive::getIterator(Halcyte::PANEL_ARRAY_ID, Archive::CurrentDatabase);
    while (it.next())
        panels.insert(it->address());
    disableOsd(panels);
}

void HalcytePanelOsdController::disableOsd(std::set<quint64> const& panels)
{
    if (panels.empty())
        return;
    m_writer.setPanelParameter(panels, PID(ToskelProtocol::PID_OSD_ACTIVE), PanelOsdControllerDetail::osdByte(0), true);
    emit repaintOsdWidget();
}
