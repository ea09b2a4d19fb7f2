#pragma once

#include <widgets/fixture_library/parameter_delegate.h>

namespace Solvenor {
class OperationDelegate;
} // namespace Solvenor

// The parameter delegate of the device panel: the parameter naming the
// device's colour-uniformity profile is edited in the current-profile
// display, from which the user changes the profile; every other parameter
// gets its ordinary editor. Until the profile display is supplied, a profile
// value gets no editor (said once in the log) and the table shows its name.
// GUI thread only.
class ProcessorParameterDelegate : public ParameterDelegate
{
    Q_OBJECT

public:
    // The operation delegate must outlive the delegate.
    ProcessorParameterDelegate(Solvenor::OperationDelegate* operations, QObject* parent = nullptr);
    ~ProcessorParameterDelegate() override;

    QWidget* createEditor(QWidget* parent, QStyleOptionViewItem const& option,
                          QModelIndex const& index) const override;
    void setEditorData(QWidget* editor, QModelIndex const& index) const override;

    // The profile name a value carries: its own, its converted one, or empty.
    static QString profileName(QVariant const& value);

private:
    Solvenor::OperationDelegate* m_operations;
};
