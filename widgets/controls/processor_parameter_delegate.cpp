/*
 * Sorts each cell by the type of its edit value: a profile goes to the functions held by
 * DevicePanelParts, anything else to the base delegate. createEditor and setEditorData make the
 * same test, so an editor is filled by the branch that made it.
 */
#include "processor_parameter_delegate.h"

#include "device_panel_parts.h"

#include <models/panels/parameter_edit_values.h>

#include <os/logging.h>

#include <QWidget>

namespace {

// Said once per process: a profile cell stays plain text.
void processorParameterDelegateNoDisplay()
{
    // A plain flag without a lock, which relies on all calls coming from one thread.
    static bool said = false;
    if (said)
        return;
    said = true;
    Logging::_gLog(134, "The current-profile display is not available; the profile is shown as text");
}

bool processorParameterDelegateIsProfile(QVariant const& value)
{
    // True for the profile type itself and for types with a registered conversion to it. The test
    // looks at the type only, so the conversion of a particular value can still fail.
    return value.canConvert<SolvenorProfileEditValue>();
}

} // namespace

ProcessorParameterDelegate::ProcessorParameterDelegate(Solvenor::OperationDelegate* operations, QObject* parent)
    : ParameterDelegate(parent)
    , m_operations(operations)
{
}

ProcessorParameterDelegate::~ProcessorParameterDelegate() = default;

QString ProcessorParameterDelegate::profileName(QVariant const& value)
{
    if (value.userType() == qMetaTypeId<SolvenorProfileEditValue>())
        return value.value<SolvenorProfileEditValue>().profileName;
    // convert() changes the variant in place, hence the copy. A failed conversion falls through to
    // the empty name.
    QVariant converted = value;
    if (converted.convert(qMetaTypeId<SolvenorProfileEditValue>()))
        return converted.value<SolvenorProfileEditValue>().profileName;
    return QString();
}

QWidget* ProcessorParameterDelegate::createEditor(QWidget* parent, QStyleOptionViewItem const& option,
                                                  QModelIndex const& index) const
{
    QVariant const value = index.data(Qt::EditRole);
    if (!processorParameterDelegateIsProfile(value))
        return ParameterDelegate::createEditor(parent, option, index);
    DevicePanelParts const& parts = DevicePanelParts::get();
    // Both the operations and the factory function are needed; without either one the cell gets a
    // null editor, which the view takes as nothing to open.
    QWidget* const display = m_operations && parts.currentProfileDisplay
                                 ? parts.currentProfileDisplay(*m_operations, parent)
                                 : nullptr;
    if (!display) {
        processorParameterDelegateNoDisplay();
        return nullptr;
    }
    if (parts.setProfileName)
        parts.setProfileName(display, profileName(value));
    fixPalette(display);
    return display;
}

void ProcessorParameterDelegate::setEditorData(QWidget* editor, QModelIndex const& index) const
{
    QVariant const value = index.data(Qt::EditRole);
    if (!processorParameterDelegateIsProfile(value)) {
        ParameterDelegate::setEditorData(editor, index);
        return;
    }
    DevicePanelParts const& parts = DevicePanelParts::get();
    if (editor && parts.setProfileName)
        parts.setProfileName(editor, profileName(value));
}
