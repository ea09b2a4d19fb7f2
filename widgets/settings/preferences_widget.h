#pragma once

#include "preferences_widget_form.h"

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QVariant>

#include <array>

// The "Preferences" page: the status bar, the canvas grid and snapping
// switches, the canvas selection mode and the language. Every change is
// stored at once; changes made elsewhere show here without being written
// back. GUI thread only.
class PreferencesWidget : public TranslatableWidget<QWidget, Ui::PreferencesWidget>
{
public:
    // The selection-mode values in the order of the combo's items.
    static std::array<quint32, 3> const modes;

    explicit PreferencesWidget(QWidget* parent = nullptr);

    void handlePreferenceValueChange(unsigned int id, QVariant const& value);

protected:
    void retranslate() override;

private:
    void selectMode(QVariant const& mode);
};
