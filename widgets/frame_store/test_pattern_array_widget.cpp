/*
 * Shows the rows of a test-pattern model as buttons and marks the selected and the active pattern
 * by type. The selected type has a cached button pointer, while the active button is looked up by
 * type whenever it changes. updateButton stores a row's type first and then compares it with both.
 * Clicks are reported as signals and leave the markers to the setters.
 */
#include "test_pattern_array_widget.h"

#include <models/test_patterns/test_pattern_model.h>

#include <gorvik_gui/dpi.h>

#include <QIcon>
#include <QSignalBlocker>
#include <QSizePolicy>
#include <QVariant>

namespace TestPatternArrayParts {

// The type a row names: the registered type itself, or a number in its range;
// 0 for anything else.
TestPatternType typeOf(QVariant const& value)
{
    if (value.userType() == qMetaTypeId<TestPatternType>())
        return value.value<TestPatternType>();
    bool converted = false;
    // For example 255 is accepted, while 256, -1 and an empty value all give 0.
    int const number = value.toInt(&converted);
    return converted && number >= 0 && number <= 0xFF ? TestPatternType(number) : TestPatternType{0};
}

} // namespace TestPatternArrayParts

TestPatternArrayWidget::TestPatternArrayWidget(QWidget* parent)
    : ItemModelWidgetArray(parent)
{
    registerFrameMetaTypes();
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
}

TestPatternArrayWidget::~TestPatternArrayWidget() = default;

TestPatternButton* TestPatternArrayWidget::findButton(TestPatternType type) const
{
    for (TestPatternButton* button : widgets()) {
        if (button->type() == type)
            return button;
    }
    return nullptr;
}

void TestPatternArrayWidget::setTestPatternSelectedForEditing(TestPatternType type)
{
    if (type == m_editing)
        return;
    if (m_editingButton) {
        QSignalBlocker const blocker(m_editingButton);
        m_editingButton->setChecked(false);
        m_editingButton->setAutoRaise(true);
    }
    // Stored before the search and whatever its result, so updateButton can recognise the type
    // when its row comes.
    m_editing = type;
    m_editingButton = findButton(type);
    if (m_editingButton) {
        m_editingButton->setAutoRaise(false);
        // Selecting a pattern while test patterns are off marks its button without checking it.
        m_editingButton->setChecked(m_enabled);
    }
}

// Only the check follows the flag; the marked button and its auto-raise state stay as they are.
void TestPatternArrayWidget::setTestPatternEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (m_editingButton) {
        QSignalBlocker const blocker(m_editingButton);
        m_editingButton->setChecked(enabled);
    }
}

void TestPatternArrayWidget::setActiveTestPattern(TestPatternType type)
{
    // m_active starts at 0, so without m_activeSet a first call with type 0 would return here and
    // light nothing.
    if (m_activeSet && type == m_active)
        return;
    // The old button is found through m_active, so this must come before the new type is stored.
    if (TestPatternButton* const old = findButton(m_active)) {
        QSignalBlocker const blocker(old);
        old->setActive(false);
    }
    m_active = type;
    m_activeSet = true;
    if (TestPatternButton* const now = findButton(type))
        now->setActive(true);
}

void TestPatternArrayWidget::updateButton(QModelIndex const& index)
{
    TestPatternButton* const button = widgetForRow(index);
    if (!button)
        return;
    button->setText(index.data(Qt::DisplayRole).toString());
    button->setIcon(index.data(Qt::DecorationRole).value<QIcon>());
    button->setEnabled(index.flags().testFlag(Qt::ItemIsEnabled));
    button->setType(TestPatternArrayParts::typeOf(index.data(TestPatternModel::TypeRole)));
    // The checked state stays: only a selection or the enabled flag sets it,
    // and it moves with the selected type when a reset reorders the rows.
    QSignalBlocker const blocker(button);
    if (button->type() == m_editing) {
        if (m_editingButton && m_editingButton != button) {
            QSignalBlocker const oldBlocker(m_editingButton);
            // The check is copied before the old button is cleared; the other way round the new
            // button would always end up unchecked.
            button->setChecked(m_editingButton->isChecked());
            m_editingButton->setChecked(false);
            m_editingButton->setAutoRaise(true);
        }
        m_editingButton = button;
        button->setAutoRaise(false);
    } else {
        if (button == m_editingButton) {
            button->setChecked(false);
            m_editingButton = nullptr;
        }
        button->setAutoRaise(true);
    }
    // An active pattern whose row arrives later is lit when it comes.
    button->setActive(m_activeSet && button->type() == m_active);
}

void TestPatternArrayWidget::initialiseWidget(TestPatternButton* button)
{
    button->setCheckable(true);
    button->setIconSize(QSize(int(Gorvik::dpiScaled(64)), int(Gorvik::dpiScaled(36))));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The type is read at the click, so a button that has been given another row reports its
    // present type.
    connect(button, &CornerIndicatorButton::singleClicked, this,
            [this, button] { emit testPatternSelected(button->type()); });
    connect(button, &CornerIndicatorButton::doubleClicked, this,
            [this, button] { emit testPatternActivated(button->type()); });
}

// The selected type is kept, so a later button of that type can take the marker. The active marker
// holds no button pointer and needs nothing here.
void TestPatternArrayWidget::cleanupWidget(TestPatternButton* button)
{
    if (button == m_editingButton)
        m_editingButton = nullptr;
}
