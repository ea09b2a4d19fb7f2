// A picture program: draws the device panel for a panel, a display device and a
// distribution unit, the on-screen display remote in its states, its
// shortcuts list and the project list rows, bound to the real device and
// parameter models over a project database, in the application's look.
// QV_SCREENSHOT_DIR=<folder> bin/device_panel_screenshots.
#include "device_controls_database.h"
#include "panel_screenshot.h"

#include <widgets/controls/panel_osd_control_widget.h>
#include <widgets/controls/panel_osd_shortcuts_widget.h>
#include <widgets/controls/project_file_delegate.h>
#include <widgets/properties/panel_properties_widget.h>
#include <widgets/properties/quib_properties_widget.h>

#include <fixture_program.h>

#include <QApplication>
#include <QDateTime>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>

namespace DevicePanelScreenshots {

// The steps fill the project database or an item model with sample rows, attach one live widget
// and photograph it as the selection or pointer changes. openWith creates devices under small ids,
// and selectPanels then picks among those ids, so it has to come second. Keeping one widget alive
// between pictures means each shows how it follows the new selection. The class adds a way to pass
// the fixture's own configuration to widgets that expect a shared pointer.
class DevicePanelScreenshot : public PanelScreenshot<DeviceControlsTest>
{
protected:
    std::shared_ptr<PlatformConfiguration> configuration()
    {
        // The empty deleter means this pointer never frees the configuration: m_family stays the
        // owner, and holders of the pointer must be gone before m_family is.
        return std::shared_ptr<PlatformConfiguration>(m_family.get(), [](PlatformConfiguration*) {});
    }
};

FIXTURE_STEP(DevicePanelScreenshot, DevicePanels)
{
    // The map keys 1, 2 and 3 are the ids given to selectPanels below. The shift by 16 leaves the
    // low 16 bits of each address zero.
    openWith({{1, makeParamPanel(NodeAddress(0x1234560001ull) << 16,
                                 {{PID(100, 0), "Tile"}, {PID(101, 0), 40}, {PID(102, 0), 7500},
                                  {PID(103, 0), QVariant::fromValue(Qt::Checked)}, {PID(7, 0), 2}})},
              {2, makeOsdDevice(NodeAddress(0xABCDEF0002ull) << 16, true)},
              {3, makeDevice(Device(NodeAddress(0x0F00000003ull) << 16, FixTemplateKey::quibKey, {0, 1}))}});
    {
        PanelPropertiesWidget panel(configuration());
        panel.resize(460, 640);
        selectPanels({1});
        save(panel, "device_panel_parameters.png");
        selectPanels({2});
        save(panel, "device_panel_display.png");
        selectPanels({3});
        save(panel, "device_panel_distribution_unit.png");
        // Selects two devices of different kinds together, so the panel has to present a mixed
        // selection.
        selectPanels({1, 2});
        save(panel, "device_panel_mixed.png");
    }
}

FIXTURE_STEP(DevicePanelScreenshot, RemoteAndShortcuts)
{
    openWith({{1, makeOsdDevice(NodeAddress(1) << 16, true)}, {2, makeOsdDevice(NodeAddress(2) << 16, false)}});
    selectPanels({1});
    QWidget frame;
    frame.setAutoFillBackground(true);
    auto* const control = new PanelOsdControlWidget(&frame);
    control->move(8, 8);
    frame.resize(103, 85);
    control->setPropertyModel(&device());
    save(frame, "osd_remote_on.png", 4);
    frame.show();
    // The position is in the control's own coordinates and the event goes straight to it, so the
    // real mouse pointer plays no part.
    QMouseEvent move(QEvent::MouseMove, QPointF(58, 34), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &move);
    // Sending a move event does not set this attribute, which Qt normally maintains on enter and
    // leave, so it is set by hand for the control to count as hovered.
    control->setAttribute(Qt::WA_UnderMouse, true);
    save(frame, "osd_remote_hover_right.png", 4);
    QMouseEvent font(QEvent::MouseMove, QPointF(76, 10), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &font);
    save(frame, "osd_remote_hover_font.png", 4);
    // Cleared again so that the last remote picture has no hover state left in it.
    control->setAttribute(Qt::WA_UnderMouse, false);
    selectPanels({2});
    save(frame, "osd_remote_off.png", 4);

    PanelOsdShortcutsWidget shortcuts;
    save(shortcuts, "osd_shortcuts.png");
}

FIXTURE_STEP(DevicePanelScreenshot, ProjectList)
{
    QStandardItemModel model(4, 1);
    char const* const names[] = {"Main Stage", "Festival north wall with a very long name that must be shortened",
                                 "Studio B", "Broken date"};
    for (int row = 0; row < 4; ++row) {
        // The name and date go into user roles and the display role stays empty, so the text in
        // the list depends on the delegate reading these two roles.
        model.setData(model.index(row, 0), QString::fromLatin1(names[row]), Qt::UserRole + 1);
        // Three rows get real date-times, five minutes apart in time of day: row 2 gives 14:10:09.
        // The last gets plain text, to show how a value that is no date is drawn.
        if (row < 3)
            model.setData(model.index(row, 0), QDateTime(QDate(2026, 11, 3 + row), QTime(14, 5 * row, 9)),
                          Qt::UserRole + 2);
        else
            model.setData(model.index(row, 0), QStringLiteral("soon"), Qt::UserRole + 2);
    }
    QListView view;
    view.setModel(&model);
    // A view does not take ownership of its delegate, so the view is also made its parent and
    // deletes it.
    view.setItemDelegate(new ProjectFileDelegate(&view));
    view.setMouseTracking(true);
    view.resize(520, 200);
    // Must follow setModel, which gives the view a new selection and would drop the current row.
    view.setCurrentIndex(model.index(2, 0));
    save(view, "project_list.png");
}

} // namespace DevicePanelScreenshots
