#pragma once

#include <models/frames/frame_meta_types.h>
#include <widgets/controls/corner_indicator_button.h>

// One test pattern in the test-pattern array: its picture above its name,
// the corner light on while the pattern is active. Made and kept up to date
// by its array; GUI thread only.
class TestPatternButton : public CornerIndicatorButton
{
    Q_OBJECT

public:
    // The type stays 0 until the array reads the button's row.
    explicit TestPatternButton(QWidget* parent);
    ~TestPatternButton() override;

    TestPatternType type() const { return m_type; }
    void setType(TestPatternType type) { m_type = type; }

private:
    TestPatternType m_type{0};
};
