/*
 * Tests the settings editor for distribution units, which also displays their temperature and fan
 * readings. SetUp stores two units, selects the first and only then attaches the property model,
 * so the editor starts out showing that unit. Edits are checked in the archive through stored()
 * and on m_stack, and forwardQuibChanges() must be called before the model is expected to show
 * them. Readings take a separate path: they come from a parameter model attached with
 * setParameterModel() and are matched by id and index.
 */
#include "device_models_database.h"

#include <widgets/properties/quib_properties_widget.h>

#include <halcyte_objects/quib/quib_configuration.h>

#include <gorvik_widgets/sliders/gorvik_slider.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>

namespace {

constexpr NodeAddress quibAddress(unsigned int n)
{
    return NodeAddress(n) << 16;
}

} // namespace

class QuibPropertiesWidgetTest : public DeviceModelsTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DeviceModelsTest::SetUp());
        // The pairs {0, 1} and {0, 2} are the positions under which stored() later looks up each
        // unit's settings.
        openWith({{1, makeDevice(Device(quibAddress(1), FixTemplateKey::quibKey, {0, 1}))},
                  {2, makeDevice(Device(quibAddress(2), FixTemplateKey::quibKey, {0, 2}))}});
        selectPanels({1});
        widget.setPropertyModel(&device());
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }

    // The application forwards every change of the stored settings to the
    // model; here the test does.
    void forwardQuibChanges() { device().refresh(); }

    QuibProperties stored(QuibPosition const& position)
    {
        Archive::ConstObjectPtr<QuibConfiguration> const quibs(Archive::get(Halcyte::quibConfigurationTag));
        // A unit without an entry yields default properties, so a check through this function
        // proves a write only if the expected value differs from the default.
        return quibs->getQuibProperties(position).value_or(QuibProperties());
    }

    QStringList texts(QComboBox* combo)
    {
        QStringList all;
        // Joins label and data, as in "5 minute=5", so one comparison covers wording, value and
        // order.
        for (int i = 0; i < combo->count(); ++i)
            all << combo->itemText(i) + "=" + combo->itemData(i).toString();
        return all;
    }

    // A plain member, so it is constructed before SetUp has opened anything and has to exist
    // without a model until setPropertyModel() is called.
    QuibPropertiesWidget widget;
};

TEST_F(QuibPropertiesWidgetTest, ShowsTheUnitsSettingsWithoutWritingThemBack)
{
    EXPECT_EQ(texts(widget.showIdEdit), (QStringList{"1 minute=1", "5 minute=5", "15 minute=15", "Never=0"}));
    EXPECT_EQ(texts(widget.blackoutEdit), texts(widget.showIdEdit));
    // A unit without stored settings: the defaults.
    EXPECT_EQ(widget.screenBrightnessSpinBox->value(), 100);
    EXPECT_EQ(widget.screenBrightnessSlider->value(), 100);
    EXPECT_EQ(widget.screenBrightnessSpinBox->suffix(), "%");
    EXPECT_EQ(widget.showIdEdit->currentData().toInt(), 1);
    EXPECT_EQ(widget.blackoutEdit->currentData().toInt(), 0);
    EXPECT_EQ(widget.blackoutLinkEdit->checkState(), Qt::Unchecked);
    // Filling the controls changes their values just as a user would; none of that may come back
    // as an edit.
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_EQ(widget.distributionUnitLabel->text(), "Distribution Unit");
}

TEST_F(QuibPropertiesWidgetTest, EachEditIsOneUndoStepAndDifferingUnitsShowMixedValues)
{
    // Unit 2 gets other settings through the panel.
    selectPanels({2});
    // The item is found by its minutes and not by its label, which depends on the language.
    widget.showIdEdit->setCurrentIndex(widget.showIdEdit->findData(15));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(stored({0, 2}).showIdTimeout, 15);
    widget.blackoutLinkEdit->click();
    EXPECT_EQ(m_stack.count(), 2);
    EXPECT_TRUE(stored({0, 2}).ledBlackoutLinked);
    widget.nameEdit->setFocus();
    widget.nameEdit->selectAll();
    QTest::keyClicks(widget.nameEdit, "North");
    QTest::keyClick(widget.nameEdit, Qt::Key_Return);
    EXPECT_EQ(m_stack.count(), 3);
    EXPECT_EQ(stored({0, 2}).name, "North");
    forwardQuibChanges();

    // Both: the settings differ.
    selectPanels({1, 2});
    // Unit 1 still has the defaults while unit 2 has 15, a linked blackout and a name, so three
    // controls show a mixed state. Neither blackout time was touched, so that one shows its common
    // 0. Moving to index -1 must not count as an edit.
    EXPECT_EQ(widget.showIdEdit->currentIndex(), -1);
    EXPECT_EQ(widget.blackoutLinkEdit->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(widget.nameEdit->text().isEmpty());
    EXPECT_EQ(widget.blackoutEdit->currentData().toInt(), 0);
    EXPECT_EQ(m_stack.count(), 3);

    // Picking "Never" writes 0 for both units in one step.
    widget.showIdEdit->setCurrentIndex(widget.showIdEdit->findData(0));
    EXPECT_EQ(m_stack.count(), 4);
    EXPECT_EQ(stored({0, 1}).showIdTimeout, 0);
    EXPECT_EQ(stored({0, 2}).showIdTimeout, 0);
}

TEST_F(QuibPropertiesWidgetTest, ABrightnessEditGoesThroughTheGateAndAnInvalidOneClears)
{
    widget.screenBrightnessSpinBox->setValue(40);
    EXPECT_EQ(widget.screenBrightnessSlider->value(), 40);
    // A brightness edit is held back as pending until the gate timer fires, so nothing is expected
    // in the archive yet.
    ASSERT_TRUE(device().quibEditor().isPending());
    QTimer* const gate = device().quibEditor().findChild<QTimer*>(QStringLiteral("gateTimer"));
    ASSERT_TRUE(gate);
    // Stopping the timer and raising its timeout by hand avoids a wait and a second firing. The
    // signal is private to QTimer, so it is invoked by name instead of emitted.
    gate->stop();
    QMetaObject::invokeMethod(gate, "timeout");
    EXPECT_EQ(stored({0, 1}).screenBrightness, 40);
    EXPECT_EQ(m_stack.count(), 1);

    // An invalid value must empty the box instead of leaving the old 40. cleanText() is used
    // because the "%" suffix is not part of the value.
    widget.updatePropertyValue(8, QVariant());
    EXPECT_TRUE(widget.screenBrightnessSpinBox->cleanText().isEmpty());
    widget.updatePropertyValue(8, 100u);
    EXPECT_EQ(widget.screenBrightnessSlider->value(), widget.screenBrightnessSlider->maximum());
    EXPECT_EQ(widget.screenBrightnessSpinBox->value(), 100);
}

TEST_F(QuibPropertiesWidgetTest, ALanguageChangeRelabelsItemsByTheirData)
{
    // A choice other than the default, so that a selection lost while relabelling would be
    // noticed.
    widget.showIdEdit->setCurrentIndex(widget.showIdEdit->findData(15));
    forwardQuibChanges();
    int const steps = m_stack.count();
    // Since the language does not really change, the old labels would be correct anyway. Spoiling
    // them first proves that the event rewrites them.
    for (QComboBox* combo : {widget.showIdEdit, widget.blackoutEdit})
        for (int i = 0; i < combo->count(); ++i)
            combo->setItemText(i, QStringLiteral("stale"));
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers before it returns, so the labels can be checked at once.
    QApplication::sendEvent(&widget, &change);
    EXPECT_EQ(texts(widget.showIdEdit), (QStringList{"1 minute=1", "5 minute=5", "15 minute=15", "Never=0"}));
    EXPECT_EQ(texts(widget.blackoutEdit), texts(widget.showIdEdit));
    EXPECT_EQ(widget.showIdEdit->currentData().toInt(), 15);
    // Relabelling must neither move the current item nor store anything.
    EXPECT_EQ(m_stack.count(), steps);
}

TEST_F(QuibPropertiesWidgetTest, ReadingsComeOnlyFromChangesCoveringTheValueColumn)
{
    QStandardItemModel readings(0, 2);
    widget.setParameterModel(&readings);
    // No rows: the readings stay as they were.
    widget.mainboardTemperatureDisplay->setText("old");
    readings.setRowCount(0);
    widget.onParameterValuesReset();
    EXPECT_EQ(widget.mainboardTemperatureDisplay->text(), "old");

    struct Row {
        unsigned int id;
        unsigned int index;
        char const* text;
    };
    // The first six rows each feed one display. Index 7 of id 401 and id 500 belong to no display
    // and must be skipped without disturbing the others.
    Row const rows[] = {{401, 0, "41.5 C"}, {401, 1, "38 C"}, {401, 2, "30 C"}, {401, 3, "31 C"},
                        {13, 0, "1200 rpm"}, {13, 1, "1300 rpm"}, {401, 7, "99 C"}, {500, 0, "x"}};
    readings.setRowCount(int(std::size(rows)));
    for (int row = 0; row < readings.rowCount(); ++row) {
        QModelIndex const value = readings.index(row, 1);
        // Keeps setData() from announcing each cell, so the readings can only arrive through the
        // explicit reset call after the loop.
        QSignalBlocker const blocker(&readings);
        readings.setData(value, rows[row].id, Qt::UserRole + 1);
        readings.setData(value, rows[row].index, Qt::UserRole + 2);
        readings.setData(value, QString::fromLatin1(rows[row].text), Qt::DisplayRole);
    }
    widget.onParameterValuesReset();
    EXPECT_EQ(widget.mainboardTemperatureDisplay->text(), "41.5 C");
    EXPECT_EQ(widget.copperPhyTemperatureDisplay->text(), "38 C");
    EXPECT_EQ(widget.sfp1TemperatureDisplay->text(), "30 C");
    EXPECT_EQ(widget.sfp2TemperatureDisplay->text(), "31 C");
    EXPECT_EQ(widget.fanADisplay->text(), "1200 rpm");
    EXPECT_EQ(widget.fanBDisplay->text(), "1300 rpm");

    // A change of the name column only: nothing; one covering column 1: read.
    {
        // The new text goes in silently; the two signals below then announce the same row with
        // different column ranges, so only the range decides whether it is read.
        QSignalBlocker const blocker(&readings);
        readings.setData(readings.index(0, 1), QStringLiteral("45 C"), Qt::DisplayRole);
    }
    emit readings.dataChanged(readings.index(0, 0), readings.index(0, 0));
    EXPECT_EQ(widget.mainboardTemperatureDisplay->text(), "41.5 C");
    emit readings.dataChanged(readings.index(0, 0), readings.index(0, 1));
    EXPECT_EQ(widget.mainboardTemperatureDisplay->text(), "45 C");
    // This time the model sends its own signal. Row 4 holds id 13 with index 0, which is fan A.
    readings.setData(readings.index(4, 1), QStringLiteral("900 rpm"), Qt::DisplayRole);
    EXPECT_EQ(widget.fanADisplay->text(), "900 rpm");
}

TEST_F(QuibPropertiesWidgetTest, LinksItsControlsIntoTheTabChain)
{
    // The return value is the last control in the chain, to which a caller can attach whatever
    // follows. Null is accepted for both arguments.
    EXPECT_EQ(widget.setChildTabOrder(nullptr, nullptr), widget.blackoutLinkEdit);
    widget.showIdEdit->setFocus();
    QTest::keyClick(widget.showIdEdit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), widget.blackoutEdit);
    // Column 0 holds the labels; setting its width from outside lets them line up with those of a
    // surrounding panel.
    widget.setLabelColumnWidth(120);
    EXPECT_EQ(widget.topLayout->columnMinimumWidth(0), 120);
}
