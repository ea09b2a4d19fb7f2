#pragma once

#include "test_pattern_widget_form.h"

#include <widgets/property_view/abstract_property_widget.h>

#include <halcyte_objects/video/test_pattern_type.h>

#include <gorvik_widgets/popovers/popover_pointer.h>
#include <gorvik_widgets/translation/translatable_widget.h>

#include <memory>

class ColourButton;
class PlatformConfiguration;
class QHideEvent;

// The "Test Patterns" tab of the test pattern panel, bound to the
// configuration's test pattern model: the pattern buttons (a click selects
// a pattern for editing, a double click puts it on the output, or switches
// the output off and on when it is already there), scrolling with the
// pixel-rate warning, the output format where the processor offers it, the
// achievable-colours switch, and the colours and orientation of the two
// custom patterns, edited in the shared colour picker. Hiding the tab ends
// the application's colour-picking state. Shown values never go back.
// Made by the test pattern panel, which refreshes it; GUI thread only.
class TestPatternWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::TestPatternWidget>
{
    Q_OBJECT

public:
    TestPatternWidget(std::shared_ptr<PlatformConfiguration> const& configuration, QWidget* parent = nullptr);
    ~TestPatternWidget() override;

    void refreshView();

    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;

    // The picker opened last; empty before the first one.
    PopoverPointer const& colourPopover() const { return m_colourPopover; }

protected:
    void retranslate() override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void selectTestPattern(TestPatternType testPattern);
    void activateTestPattern(TestPatternType testPattern);
    void setTestPatternScrolling(bool on);

private:
    void setupColourButton(ColourButton* button, int propertyId);
    void sendValue(int property, QVariant const& value);

    std::shared_ptr<PlatformConfiguration> m_configuration;
    PopoverPointer m_colourPopover;
};
