/*
 * Checks the base class that ties a property view to a model: how it connects, what it reads back,
 * and how it writes values into controls. A recording subclass stores what the base passes to its
 * virtual methods, while models from a real platform configuration emit the changes. The control
 * tests need no model and call the static update methods directly, with signal spies proving that
 * nothing is sent back. The last test grabs a label and reads single pixels to tell its looks
 * apart.
 */
#include "panel_database_test.h"

#include <widgets/property_view/abstract_property_widget.h>
#include <widgets/property_view/controlled_property_label.h>

#include <models/platform/property_id.h>

#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_widgets/sliders/gorvik_slider.h>
#include <gorvik_widgets/sliders/slider_spin_box_helper.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QSignalSpy>
#include <QSpinBox>

#include <algorithm>
#include <utility>
#include <vector>

namespace AbstractPropertyWidgetTestCases {

// The canvas model's capacity, a value type without a conversion to bool.
constexpr int canvasCapacityProperty = 1;

// Records what the view base hands to its virtual operations.
class RecordingPropertyWidget : public AbstractPropertyWidget
{
public:
    using AbstractPropertyWidget::AbstractPropertyWidget;

    // Values are kept in order of arrival with their property id, so a test can count deliveries
    // and not just see the latest state.
    void updatePropertyValue(int property, QVariant const& value) override { values.emplace_back(property, value); }
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags) override { flags.push_back(property); }
    void onPropertyModelChange() override { ++modelChanges; }

    std::vector<std::pair<int, QVariant>> values;
    std::vector<int> flags;
    int modelChanges = 0;
};

// Each test starts with an opened configuration, so the preset and canvas models exist before a
// widget is bound.
class AbstractPropertyWidgetTest : public PanelDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PanelDatabaseTest::SetUp());
        openConfiguration(Platform::W6);
    }

    // Looked up afresh on each call and dependent on an open configuration, so neither accessor
    // may be called once closeConfiguration() has run.
    AbstractPropertyModel* presetModel() const { return m_configuration->getPropertyModel(PropertyId::Preset); }
    AbstractPropertyModel* canvasModel() const { return m_configuration->getPropertyModel(PropertyId::Canvas); }
};

// A second connection to the same model would deliver every change twice. The test compares
// deliveries with the model's own emissions, so it does not depend on how many properties a
// selection touches.
TEST_F(AbstractPropertyWidgetTest, BindingTheSameModelTwiceConnectsOnce)
{
    unsigned int const preset = addPresetWith(1, QStringLiteral("Intro"), 1000, 0);
    RecordingPropertyWidget widget;
    ASSERT_NE(presetModel(), nullptr);
    widget.setPropertyModel(presetModel());
    widget.setPropertyModel(presetModel());
    EXPECT_EQ(widget.modelChanges, 1);
    EXPECT_EQ(widget.propertyModel(), presetModel());

    // The spy starts after the binding, so the equal counts below also mean that binding by itself
    // recorded no value.
    QSignalSpy emitted(presetModel(), &AbstractPropertyModel::valueChanged);
    selectPresets({preset});
    // Without at least one emission, the comparison below would pass as 0 == 0.
    ASSERT_GT(emitted.count(), 0);
    EXPECT_EQ(int(widget.values.size()), emitted.count()) << "each value change arrives once";
    // Commands accepted from a view land on this stack, so an empty one shows that updates run
    // only from model to view.
    EXPECT_EQ(m_stack.count(), 0) << "following the model sends nothing back";
}

// Three bindings in a row, then signals from both earlier models, to show that each rebinding cut
// the connection before it.
TEST_F(AbstractPropertyWidgetTest, RebindingFollowsOnlyTheCurrentModelAndNullUnbinds)
{
    unsigned int const preset = addPresetWith(1, QStringLiteral("Intro"), 1000, 0);
    RecordingPropertyWidget widget;
    widget.setPropertyModel(presetModel());
    widget.setPropertyModel(canvasModel());
    widget.setPropertyModel(nullptr);
    EXPECT_EQ(widget.modelChanges, 3) << "the null binding is a change too";
    EXPECT_EQ(widget.propertyModel(), nullptr);

    selectPresets({preset});
    // The canvas model's signals are emitted by hand, so the test needs no edit that would change
    // the canvas. The selection just above drives the preset model in the ordinary way.
    emit canvasModel()->valueChanged(1, QVariant());
    emit canvasModel()->flagsChanged(1, AbstractPropertyModel::Flags());
    EXPECT_TRUE(widget.values.empty());
    EXPECT_TRUE(widget.flags.empty());

    widget.setPropertyModel(canvasModel());
    emit presetModel()->valueChanged(0, QVariant());
    // Id 5 differs from the 1 emitted while unbound, so the single recorded entry can only come
    // from this signal.
    emit canvasModel()->flagsChanged(5, AbstractPropertyModel::Flags(3));
    EXPECT_TRUE(widget.values.empty()) << "the preset model is no longer heard";
    EXPECT_EQ(widget.flags, std::vector<int>{5});
}

// The widget outlives its model here: closing the configuration releases the models while the
// widget is still bound.
TEST_F(AbstractPropertyWidgetTest, ADestroyedModelReadsAsNone)
{
    addPresetWith(1, QStringLiteral("Intro"), 1500, 0);
    auto widget = std::make_unique<RecordingPropertyWidget>();
    // This is the one change counted at the end. The later null binding finds a pointer that
    // already reads null, so it adds nothing.
    widget->setPropertyModel(presetModel());
    closeConfiguration();
    EXPECT_EQ(widget->propertyModel(), nullptr);
    // The fallback 77 differs from the stored 1500, so a value remembered from the dead model
    // would show.
    EXPECT_EQ(widget->readModelValue<unsigned int>(1, 77u), 77u);
    EXPECT_TRUE(widget->readModelValue<bool>(0, true));
    // Binding null now is a change from the model that went.
    widget->setPropertyModel(nullptr);
    EXPECT_EQ(widget->modelChanges, 1) << "the guarded pointer already reads null";
    // Destroyed by hand so that the widget's destructor also runs with its model gone, inside the
    // test.
    widget.reset();
}

// Goes through the ways a read can end: unbound, bound without a value, unknown id, value of the
// same type, converted value, and a value that cannot be converted. Each fallback differs from the
// expected result wherever the fallback must not be used.
TEST_F(AbstractPropertyWidgetTest, ReadModelValueFallsBackOnlyWithoutAValue)
{
    unsigned int const preset = addPresetWith(1, QStringLiteral("Intro"), 1500, 0);
    RecordingPropertyWidget widget;
    EXPECT_EQ(widget.readModelValue<unsigned int>(1, 9u), 9u) << "unbound";

    widget.setPropertyModel(presetModel());
    // The preset exists but is not selected, so the model has no value to give and the fallback
    // stands in.
    EXPECT_EQ(widget.readModelValue<unsigned int>(1, 9u), 9u) << "nothing selected: invalid";
    EXPECT_EQ(widget.readModelValue<bool>(42, true), true) << "an id the model lacks";
    selectPresets({preset});
    EXPECT_EQ(widget.readModelValue<unsigned int>(1, 9u), 1500u) << "held as the type";
    EXPECT_EQ(widget.readModelValue<int>(1, 9), 1500) << "converted";
    // 1500 converts to true because it is not zero; the false fallback would show if it were used
    // by mistake.
    EXPECT_TRUE(widget.readModelValue<bool>(1, false)) << "converted";

    widget.setPropertyModel(canvasModel());
    // The value has to be valid here. An invalid one would take the fallback path, and the check
    // below would test something else.
    ASSERT_TRUE(canvasModel()->value(canvasCapacityProperty).isValid());
    EXPECT_FALSE(widget.readModelValue<bool>(canvasCapacityProperty, true))
        << "a capacity has no conversion to bool: false, not the fallback";
}

// An invalid QVariant stands for "no single value", as with a mixed selection. Each kind of
// control has its own way to show that, and none may report the update as if a user had made it.
TEST(AbstractPropertyWidgetControls, InvalidValuesShowNoSingleValueAndNothingIsEmitted)
{
    QCheckBox check;
    QSpinBox spin;
    spin.setRange(0, 100);
    QDoubleSpinBox doubleSpin;
    QComboBox combo;
    combo.addItem(QStringLiteral("Eight"), 8u);
    combo.addItem(QStringLiteral("Ten"), 10u);
    combo.addItem(QStringLiteral("Name"), QStringLiteral("abc"));
    GorvikSlider slider;
    QSpinBox helperSpin;
    SliderSpinBoxHelper helper(&slider, &helperSpin);
    helper.setRange(Range<int>(0, 100));

    // The spies are made after the controls are filled, since adding the first item to an empty
    // combo box already changes its current index.
    QSignalSpy checkState(&check, &QCheckBox::stateChanged);
    QSignalSpy toggled(&check, &QCheckBox::toggled);
    QSignalSpy spinValue(&spin, qOverload<int>(&QSpinBox::valueChanged));
    QSignalSpy doubleValue(&doubleSpin, qOverload<double>(&QDoubleSpinBox::valueChanged));
    QSignalSpy comboIndex(&combo, qOverload<int>(&QComboBox::currentIndexChanged));
    QSignalSpy helperValue(&helper, &AbstractSliderSpinBoxHelper::valueChanged);

    AbstractPropertyWidget::updatePropertyControl(&check, QVariant());
    EXPECT_EQ(check.checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(check.isTristate());
    // Going back to a single value must also drop the third state, or a user's click could bring
    // the partial mark back.
    AbstractPropertyWidget::updatePropertyControl(&check, true);
    EXPECT_EQ(check.checkState(), Qt::Checked);
    EXPECT_FALSE(check.isTristate()) << "a single value ends the partial state";

    AbstractPropertyWidget::updatePropertyControl(&spin, 42);
    EXPECT_EQ(spin.value(), 42);
    // Only the text is checked: a spin box still holds some number while its field is empty, so
    // value() cannot tell this state.
    AbstractPropertyWidget::updatePropertyControl(&spin, QVariant());
    EXPECT_EQ(spin.text(), QString()) << "no single value: an empty field";
    AbstractPropertyWidget::updatePropertyControl(&doubleSpin, 1.25);
    EXPECT_DOUBLE_EQ(doubleSpin.value(), 1.25) << "the same call for a double spin box";
    AbstractPropertyWidget::updatePropertyControl(&doubleSpin, QVariant());
    EXPECT_EQ(doubleSpin.text(), QString());

    // The update looks for the data stored under the role, not for the text or position: 10u
    // belongs to the second item, hence index 1.
    AbstractPropertyWidget::updatePropertyControl(&combo, 10u, Qt::UserRole);
    EXPECT_EQ(combo.currentIndex(), 1);
    AbstractPropertyWidget::updatePropertyControl(&combo, 12u, Qt::UserRole);
    EXPECT_EQ(combo.currentIndex(), -1) << "no item carries it";
    AbstractPropertyWidget::updatePropertyControl(&combo, QStringLiteral("abc"), Qt::UserRole);
    EXPECT_EQ(combo.currentIndex(), 2);
    AbstractPropertyWidget::updatePropertyControl(&combo, QStringLiteral("ABC"), Qt::UserRole);
    EXPECT_EQ(combo.currentIndex(), -1) << "matching is case-sensitive";
    AbstractPropertyWidget::updatePropertyControl(&combo, QVariant(), Qt::UserRole);
    EXPECT_EQ(combo.currentIndex(), -1);

    // The helper joins a slider and a spin box, so one call is checked through the slider for a
    // value and through the spin box for the empty state.
    AbstractPropertyWidget::updatePropertyControl(&helper, 30);
    EXPECT_EQ(slider.value(), 30);
    AbstractPropertyWidget::updatePropertyControl(&helper, QVariant());
    EXPECT_EQ(helperSpin.text(), QString());

    // Everything above ran with the signals watched. Any count above 0 would mean that showing a
    // model's value could travel back as an edit.
    EXPECT_EQ(checkState.count(), 0);
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_EQ(spinValue.count(), 0);
    EXPECT_EQ(doubleValue.count(), 0);
    EXPECT_EQ(comboIndex.count(), 0);
    EXPECT_EQ(helperValue.count(), 0);
}

TEST(AbstractPropertyWidgetControls, BlockingIsRestoredAsFound)
{
    QCheckBox check;
    QSpinBox spin;
    QComboBox combo;
    combo.addItem(QStringLiteral("One"), 1);
    // Both starting states are needed. An update that ended by simply unblocking would pass with
    // false and fail with true.
    for (bool const blockedBefore : {false, true}) {
        SCOPED_TRACE(blockedBefore);
        check.blockSignals(blockedBefore);
        spin.blockSignals(blockedBefore);
        combo.blockSignals(blockedBefore);
        AbstractPropertyWidget::updatePropertyControl(&check, true);
        AbstractPropertyWidget::updatePropertyControl(&spin, 3);
        AbstractPropertyWidget::updatePropertyControl(&combo, 1, Qt::UserRole);
        EXPECT_EQ(check.signalsBlocked(), blockedBefore);
        EXPECT_EQ(spin.signalsBlocked(), blockedBefore);
        EXPECT_EQ(combo.signalsBlocked(), blockedBefore);
    }
}

// Renders the label and samples its mark near the right edge. Being active alone draws nothing; it
// only fills the mark of a label that is also controlled.
TEST(ControlledPropertyLabel, ThreeLooks)
{
    struct Case {
        char const* name;
        bool controlled;
        bool active;
        bool ring;
        bool filled;
    };
    Case const cases[] = {
        {"plain", false, false, false, false},
        {"active but not controlled", false, true, false, false},
        {"controlled", true, false, true, false},
        {"controlled and active", true, true, true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ControlledPropertyLabel label;
        // A black, filled background gives known pixels under the mark, so bright or red ones can
        // only come from the drawing.
        QPalette palette = label.palette();
        palette.setColor(QPalette::Window, Qt::black);
        label.setPalette(palette);
        label.setAutoFillBackground(true);
        label.resize(60, 20);
        EXPECT_EQ(label.indent(), 12);
        label.setControlled(c.controlled, c.active);
        EXPECT_EQ(label.isControlled(), c.controlled);
        EXPECT_EQ(label.isActive(), c.active);

        QImage const image = label.grab().toImage();
        // The mark is 6 high and centred in a label 20 high: it starts at row (20 - 6) / 2 = 7,
        // and its middle is sampled at row 10, 5 pixels in from the right.
        int const top = (20 - 6) / 2;
        QColor const centre = image.pixelColor(60 - 5, top + 3);
        // The antialiased ring's top edge shares two pixel rows.
        int const ringTop =
            std::max(image.pixelColor(60 - 5, top).lightness(), image.pixelColor(60 - 5, top + 1).lightness());
        // Black has lightness 0 and white 255, so 100 separates a blended white edge from bare
        // background even when the ring's brightness is split between rows 7 and 8.
        EXPECT_EQ(ringTop > 100, c.ring) << "the white ring";
        if (c.filled)
            EXPECT_EQ(centre, HalcyteColours::red);
        else
            EXPECT_EQ(centre, QColor(Qt::black));
    }
}

} // namespace AbstractPropertyWidgetTestCases
