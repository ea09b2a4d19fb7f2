#pragma once

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QVariant>
#include <QWidget>

#include <optional>

class QCheckBox;
class QSpinBox;

namespace DirectConnect {

// Edits a direct-connect port override: a port spin box beside an
// "Override" check box; unchecked means no override, and the spin box then
// shows the default port, disabled. Used in the direct-connect table and on
// the processor properties page. GUI thread only.
class PortEdit : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit PortEdit(QWidget* parent = nullptr);
    ~PortEdit() override;

    void setOverridden(bool overridden);
    std::optional<unsigned short> port() const;
    // The port as an int when overridden, else an invalid variant.
    QVariant portVariant() const;
    // Emits portChanged once when the override or the overriding port changed.
    void setPort(std::optional<unsigned short> const& port);
    // An invalid variant means no override.
    void setPort(QVariant const& port);
    bool childHasFocus() const;

    QSpinBox* spinBox() const { return m_spinBox; }
    QCheckBox* checkBox() const { return m_checkBox; }

signals:
    void portChanged();
    void editingFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void retranslate() override;

private:
    QSpinBox* m_spinBox;
    QCheckBox* m_checkBox;
};

} // namespace DirectConnect
