#pragma once

#include "test_pattern_button.h"

#include <gorvik_widgets/layout/flow_layout.h>
#include <gorvik_widgets/layout/item_model_widget_array.h>

#include <QWidget>

// The processor's test patterns as a wrapping grid of buttons, one per row
// of a test-pattern item model, with two markers: the pattern selected for
// editing (its button flat, and checked while test patterns are enabled) and
// the active pattern (its corner light on). A click selects a pattern, a
// double click activates it. The selected pattern is kept even while no
// button shows it, so that a row added later picks it up. A reset to no rows
// hides the array. The model is not owned. Made by the test-pattern panel;
// GUI thread only.
class TestPatternArrayWidget : public ItemModelWidgetArray<TestPatternButton, FlowLayout, QWidget>
{
    Q_OBJECT

public:
    explicit TestPatternArrayWidget(QWidget* parent);
    ~TestPatternArrayWidget() override;

    // The first button of that type, or null.
    TestPatternButton* findButton(TestPatternType type) const;
    TestPatternButton* editingButton() const { return m_editingButton; }

    void setTestPatternSelectedForEditing(TestPatternType type);
    void setActiveTestPattern(TestPatternType type);
    void setTestPatternEnabled(bool enabled);
    TestPatternType testPatternSelectedForEditing() const { return m_editing; }
    TestPatternType activeTestPattern() const { return m_active; }
    bool testPatternEnabled() const { return m_enabled; }

signals:
    void testPatternSelected(TestPatternType testPattern);
    void testPatternActivated(TestPatternType testPattern);

protected:
    void updateButton(QModelIndex const& index) override;
    void initialiseWidget(TestPatternButton* button) override;
    void cleanupWidget(TestPatternButton* button) override;

private:
    TestPatternButton* m_editingButton = nullptr;
    bool m_enabled = false;
    TestPatternType m_editing{0};
    TestPatternType m_active{0};
    // No button is lit before an active pattern was first set.
    bool m_activeSet = false;
};
