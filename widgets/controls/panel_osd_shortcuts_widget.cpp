/*
 * Wires the form's buttons to the controller and writes the shortcut texts beside them. A click
 * passes through one signal mapper, which turns the button into a key character, and
 * handleButtonClicked() turns that character into a page or a font size. The constructor uses the
 * form's buttons at once, so it relies on the base class having built the form.
 */
#include "panel_osd_shortcuts_widget.h"

#include "device_panel_parts.h"

#include <appengine/panel_tools/halcyte_panel_osd_controller.h>

#include <gorvik_widgets/popovers/popover.h>

#include <QLabel>
#include <QPixmap>
#include <QSignalMapper>
#include <QToolButton>

#include <utility>
#include <vector>

namespace {

// The key of the platform's command modifier, as the controller's
// shortcuts use it: Command on the Mac, Ctrl elsewhere.
char const* panelOsdShortcutsModifier()
{
#ifdef Q_OS_MACOS
    // Only marked for translation here; retranslate() looks the word up under the class name given
    // as context.
    return QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "Command");
#else
    return QT_TRANSLATE_NOOP("PanelOsdShortcutsWidget", "Ctrl");
#endif
}

} // namespace

PanelOsdShortcutsWidget::PanelOsdShortcutsWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::PanelOsdShortcutsWidget>(parent)
    , m_mapper(new QSignalMapper(this))
{
    QPixmap spacer(1, disableOsdButton->sizeHint().height());
    spacer.fill(Qt::transparent);
    QIcon const spacerIcon(spacer);
    // The characters double as mapper ids: '5' travels as 53, and handleButtonClicked() subtracts
    // '0', which is 48, to get page 5.
    std::pair<QToolButton*, char> const entries[] = {
        {disableOsdButton, '0'}, {panelInfoButton, '1'}, {moduleInfoButton, '2'}, {netStatusButton, '3'},
        {vidStatusButton, '4'},  {calStatusButton, '5'}, {ioStatusButton, '6'},   {tempPlotsButton, '7'},
        {netErrPlotsButton, '8'}, {sFontsButton, '-'},   {lFontsButton, '='},
    };
    for (auto const& entry : entries) {
        m_mapper->setMapping(entry.first, int(entry.second));
        // The overload without arguments is chosen because the mapper finds the button by the
        // signal's sender.
        connect(entry.first, &QToolButton::clicked, m_mapper, QOverload<>::of(&QSignalMapper::map));
        entry.first->setIcon(spacerIcon);
        entry.first->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    connect(m_mapper, &QSignalMapper::mappedInt, this, &PanelOsdShortcutsWidget::handleButtonClicked);
    retranslate();
}

PanelOsdShortcutsWidget::~PanelOsdShortcutsWidget() = default;

void PanelOsdShortcutsWidget::handleButtonClicked(int key)
{
    HalcytePanelOsdController* const controller = DevicePanelParts::controller();
    // Without a controller a click has no effect.
    if (!controller)
        return;
    if (key >= '0' && key <= '8')
        controller->setCurrentPage(key - '0');
    else if (key == '-')
        controller->setFontSize(false);
    else if (key == '=')
        controller->setFontSize(true);
}

void PanelOsdShortcutsWidget::retranslate()
{
    QString const modifier = tr(panelOsdShortcutsModifier());
    std::pair<QLabel*, char const*> const labels[] = {
        {disableOsdLabel, QT_TR_NOOP(" %1+Alt+0")}, {panelInfoLabel, QT_TR_NOOP(" %1+Alt+1")},
        {moduleInfoLabel, QT_TR_NOOP(" %1+Alt+2")}, {netStatusLabel, QT_TR_NOOP(" %1+Alt+3")},
        {vidStatusLabel, QT_TR_NOOP(" %1+Alt+4")},  {calInfoLabel, QT_TR_NOOP(" %1+Alt+5")},
        {ioStatusLabel, QT_TR_NOOP(" %1+Alt+6")},   {tempPlotsLabel, QT_TR_NOOP(" %1+Alt+7")},
        {netErrPlotsLabel, QT_TR_NOOP(" %1+Alt+8")}, {sFontsLabel, QT_TR_NOOP(" %1+Alt+-")},
        {lFontsLabel, QT_TR_NOOP(" %1+Alt+=")},
    };
    // The text is translated before the modifier is filled in, so translators see the %1 pattern;
    // with Ctrl the fourth label reads " Ctrl+Alt+3".
    for (auto const& label : labels)
        label.first->setText(tr(label.second).arg(modifier, 0, QLatin1Char(' ')));
}

// The caller keeps the returned pointer to learn whether the popover is still open and to close
// it.
PopoverPointer PanelOsdShortcutsWidget::show(QWidget* widget, QWidget* anchor, QRect const& rect, Qt::Edge edge)
{
    return Popover::showWidgetInPopover(widget, anchor, rect, edge, true, nullptr);
}
