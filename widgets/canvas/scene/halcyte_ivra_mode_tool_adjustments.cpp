/*
 * Turns held adjustment keys and wheel steps into colour correction events, which go out through
 * IvraApplicationLink. A mask with one entry per adjustment kind records which kinds are held;
 * changing it also pushes or pops a status tip and, while adjustments are hidden, sends an
 * interrupt event. Nudges and resets walk a copy of that mask and act on each kind that is set.
 * Seam kinds and module kinds travel in different adjustment events, and each adjustment is
 * dropped while its own correction action is off or no link exists.
 */
#include "halcyte_ivra_mode_tool.h"

#include "canvas_scene_private.h"

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_ivra_actions.h>
#include <appengine/parts/ivra_application_link.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/ivra/ivra_mode_data.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

#include <algorithm>

namespace {

constexpr int ivraAdjustmentsKinds = 15;

// Missing mode properties count as not hidden, so no interrupt events are sent in that case.
bool ivraAdjustmentsHideOn()
{
    Archive::ConstObjectPtr<IvraModeData> const data(Archive::get(Halcyte::ivraModePropertiesTag));
    return data && data->hideAdjustments;
}

void ivraAdjustmentsInterrupt(bool interrupt)
{
    if (IvraApplicationLink* const link = IvraApplicationLink::get()) {
        IvraInterruptData data;
        data.interrupt = interrupt;
        link->sendIvraInterruptEvent(data);
    }
}

// Relies on the seam kinds standing side by side in the enum. A seam kind placed outside this
// range would be sent as a module adjustment.
bool ivraAdjustmentsIsSeamType(Halcyte::IvraAdjustmentType type)
{
    int const value = int(type);
    return value >= int(Halcyte::IvraAdjustmentType::SeamLuminance)
        && value <= int(Halcyte::IvraAdjustmentType::SeamEndLuminance);
}

} // namespace

bool HalcyteIvraModeTool::seamCorrectionOn() const
{
    // The action pointer may still be null; that counts as switched off.
    return HalcyteActions::enableSeamCorrection && HalcyteActions::enableSeamCorrection->isChecked();
}

bool HalcyteIvraModeTool::moduleCorrectionOn() const
{
    return HalcyteActions::enableModuleCms && HalcyteActions::enableModuleCms->isChecked();
}

Halcyte::IvraAdjustmentType HalcyteIvraModeTool::adjustmentForKey(int key) const
{
    // Both the mode bits and the matching action must agree. With mode 0x4, 0x4 & 0x3c is
    // non-zero, so seams follows the seam action, while 0x4 & 0x3 is zero and modules stays false.
    int const bits = int(m_mode);
    bool const seams = (bits & 0x3c) != 0 && seamCorrectionOn();
    bool const modules = (bits & 0x3) != 0 && moduleCorrectionOn();
    return Halcyte::adjustmentFor(static_cast<Qt::Key>(key), seams, modules, m_currentColour == White);
}

void HalcyteIvraModeTool::onColourAdjustment(Halcyte::IvraAdjustmentType type, int steps)
{
    IvraApplicationLink* const link = IvraApplicationLink::get();
    if (!link)
        return;
    qint32 const amount = ivraAdjustmentAmount(type, steps);
    if (ivraAdjustmentsIsSeamType(type)) {
        if (!seamCorrectionOn())
            return;
        IvraSeamAdjustmentData data;
        data.amount = amount;
        data.adjustment = type;
        link->sendIvraSeamAdjustmentEvent(data);
        return;
    }
    if (!moduleCorrectionOn())
        return;
    IvraModuleAdjustmentData data;
    data.amount = amount;
    data.adjustment = type;
    // The type applies to the adjustments of the colour the panels show.
    QColor const shown = m_currentColour >= 0 ? patternColour(m_currentColour) : QColor(Qt::black);
    data.red = quint32(shown.red());
    data.green = quint32(shown.green());
    data.blue = quint32(shown.blue());
    link->sendIvraModuleAdjustmentEvent(data);
}

void HalcyteIvraModeTool::onIvraResetAdjustment(Halcyte::IvraAdjustmentType type)
{
    IvraApplicationLink* const link = IvraApplicationLink::get();
    if (ivraAdjustmentsIsSeamType(type) && seamCorrectionOn()) {
        // The question box runs its own event loop, so key and mouse events can change the tool's
        // state before the answer arrives.
        QWidget* const parent = QApplication::activeWindow();
        QMessageBox::StandardButton const answer = QMessageBox::question(
            parent, QCoreApplication::translate("IvraModeTool", "Reset Selected Seams?"),
            QCoreApplication::translate("IvraModeTool",
                                        "This will reset adjustments on all selected seams. Do you want to proceed?"),
            QMessageBox::Yes | QMessageBox::Cancel);
        if (answer != QMessageBox::Yes || !link)
            return;
        IvraResetAdjustmentData data;
        data.adjustment = type;
        link->sendIvraResetAdjustmentEvent(data);
        return;
    }
    if (!moduleCorrectionOn() || !link)
        return;
    IvraResetAdjustmentData data;
    data.adjustment = type;
    // A negative colour index means no pattern colour is current; black is sent and patternColour
    // is not called.
    QColor const shown = m_currentColour >= 0 ? patternColour(m_currentColour) : QColor(Qt::black);
    data.red = quint32(shown.red());
    data.green = quint32(shown.green());
    data.blue = quint32(shown.blue());
    link->sendIvraResetAdjustmentEvent(data);
}

void HalcyteIvraModeTool::clearAdjustmentMask()
{
    // With nothing held there is no signal, no tip to pop and no interrupt event.
    if (std::find(m_adjustmentMask.begin(), m_adjustmentMask.end(), true) == m_adjustmentMask.end())
        return;
    // The mask keeps its full length when cleared, because updateAdjustmentMask indexes it after
    // checking the kind against this constant alone.
    m_adjustmentMask.assign(ivraAdjustmentsKinds, false);
    emit adjustmentMaskChanged();
    if (m_statusTipPushed) {
        m_scene->statusTips().pop();
        m_statusTipPushed = false;
    }
    if (ivraAdjustmentsHideOn())
        ivraAdjustmentsInterrupt(true);
}

void HalcyteIvraModeTool::updateAdjustmentMask(unsigned int type, bool on)
{
    // A negative kind converted to unsigned becomes a huge number and is rejected here. A repeat
    // of the current state also stops here, so it neither signals nor sends again.
    if (type >= unsigned(ivraAdjustmentsKinds) || m_adjustmentMask[type] == on)
        return;
    m_adjustmentMask[type] = on;
    emit adjustmentMaskChanged();
    // The flag pairs each push with one pop: holding a second kind does not stack a second tip.
    if (on && !m_statusTipPushed) {
        m_scene->statusTips().push([] {
            return QCoreApplication::translate(
                "IvraModeTool",
                "Press +/- to make adjustments, or use mouse wheel. Hold Cmd to toggle fine control.");
        });
        m_statusTipPushed = true;
    } else if (!on && m_statusTipPushed) {
        m_scene->statusTips().pop();
        m_statusTipPushed = false;
    }
    // With adjustments hidden the wall shows the plain picture while a key is held.
    if (ivraAdjustmentsHideOn())
        ivraAdjustmentsInterrupt(!on);
}

void HalcyteIvraModeTool::resetAdjustments()
{
    // The copy keeps the loop steady, since a reset may open the question box and a key released
    // meanwhile would alter the member.
    std::vector<bool> const mask = m_adjustmentMask;
    for (std::size_t type = 0; type < mask.size(); ++type)
        if (mask[type])
            onIvraResetAdjustment(static_cast<Halcyte::IvraAdjustmentType>(type));
}

void HalcyteIvraModeTool::nudgeAdjustmentMask(int steps)
{
    // Slots connected to the signal may change the mask while this loop runs, hence the copy.
    std::vector<bool> const mask = m_adjustmentMask;
    for (std::size_t type = 0; type < mask.size(); ++type)
        if (mask[type])
            emit nudgeThumbWheel(static_cast<Halcyte::IvraAdjustmentType>(type), steps);
}
