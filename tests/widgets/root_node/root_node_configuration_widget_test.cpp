/*
 * Exercises the dialog that spreads a flat array of sub-device keys over the ports of a root node
 * and gathers them back. Each test starts with open(), which loads the array, then works on the
 * dialog through its public widgets and finally looks at the array, which both sides share.
 * Accepting or resetting writes to that array, while Cancel leaves it as it was. For a modal run
 * the answer is registered with ModalAnswer before exec() blocks.
 */
#include "root_node_types_database.h"

#include <widgets/root_node/root_node_configuration_widget.h>
#include <widgets/root_node/root_node_parts.h>
#include <widgets/root_node/root_node_port_widget.h>
#include <widgets/root_node/root_node_sub_devices_model.h>

#include <modal_answer.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Every entry is set to the fill key, the empty key by default. The array has exactly entryCount
// elements, and the copies of the pointer share it, so a test sees what the dialog writes.
boost::shared_array<FixTemplateKey> rootNodeTestArray(FixTemplateKey const& fill = FixTemplateKey())
{
    boost::shared_array<FixTemplateKey> array(new FixTemplateKey[RootNodeConfigurationWidget::entryCount]);
    for (int i = 0; i < RootNodeConfigurationWidget::entryCount; ++i)
        array[i] = fill;
    return array;
}

class RootNodeConfigurationWidgetTest : public RootNodeTypesDatabaseTest
{
protected:
    // The template is set before the configuration, because entries are placed by the ports and
    // limits that the template brings. Calling it again replaces the previous dialog. Its
    // assertions only leave this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void open(FixTemplateKey const& rootKey, boost::shared_array<FixTemplateKey> const& configuration)
    {
        m_dialog = std::make_unique<RootNodeConfigurationWidget>();
        m_dialog->setFixtureTemplate(type(rootKey));
        m_dialog->setName(QStringLiteral("Hub 7"), QStringLiteral("Hub 0012"));
        m_dialog->setConfiguration(configuration);
        m_dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

    void chooseType(QString const& name)
    {
        int const index = m_dialog->typeEdit->findText(name);
        // findText() gives -1 for a type that is not on offer, and setting that index would
        // silently clear the choice.
        ASSERT_NE(index, -1) << name.toStdString();
        m_dialog->typeEdit->setCurrentIndex(index);
    }

    // Makes a port current the way a user does. An index beyond the ports yields a null widget and
    // fails the test here.
    void clickPort(int port)
    {
        RootNodePortWidget* const widget = m_dialog->portWidget(port);
        ASSERT_TRUE(widget);
        // On the title, above the list.
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(widget->width() / 2, 6));
    }

    // A spin box clamps to its range, so a count above the current maximum adds only that maximum.
    // Return in the count field is used here in place of the add button.
    void addWithReturn(int count)
    {
        m_dialog->countEdit->setValue(count);
        QTest::keyClick(m_dialog->countEdit, Qt::Key_Return);
    }

    // Lists the types on offer in their displayed order, so tests can see how the current port's
    // content narrows the choice.
    QStringList comboTexts() const
    {
        QStringList result;
        for (int i = 0; i < m_dialog->typeEdit->count(); ++i)
            result << m_dialog->typeEdit->itemText(i);
        return result;
    }

    // Kept after exec() returns, so name, result and port models can still be read from the closed
    // dialog.
    std::unique_ptr<RootNodeConfigurationWidget> m_dialog;
};

} // namespace

// Four ports of 64: the first three take 64 each, the last the 63 entries
// left; a type without pixels is limited by devices alone; the last port's
// entries start at 192.
TEST_F(RootNodeConfigurationWidgetTest, FourPortsShareTheEntries)
{
    boost::shared_array<FixTemplateKey> const array = rootNodeTestArray();
    ASSERT_NO_FATAL_FAILURE(open(hubKey, array));
    ASSERT_EQ(m_dialog->portCount(), 4);
    EXPECT_EQ(m_dialog->currentPort(), 0);
    EXPECT_TRUE(m_dialog->portWidget(0)->isSelected());
    // Three ports take 3 x 64 = 192 entries; the last valid index is 254, so 255 - 192 = 63 remain
    // for the fourth.
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(m_dialog->portModel(p)->maximumDevices(), p < 3 ? 64u : 63u) << p;

    ASSERT_NO_FATAL_FAILURE(chooseType(QStringLiteral("Beacon")));
    EXPECT_EQ(m_dialog->countEdit->maximum(), 64) << "no pixels: no pixel limit";
    ASSERT_NO_FATAL_FAILURE(clickPort(3));
    EXPECT_EQ(m_dialog->currentPort(), 3);
    EXPECT_FALSE(m_dialog->portWidget(0)->isSelected());
    EXPECT_EQ(m_dialog->countEdit->maximum(), 63);
    // Fills the port to its limit. With no room left, both the button and the count field are
    // switched off.
    addWithReturn(63);
    EXPECT_EQ(m_dialog->portModel(3)->rowCount(), 63);
    EXPECT_FALSE(m_dialog->addButton->isEnabled());
    EXPECT_FALSE(m_dialog->countEdit->isEnabled());

    // Tiles on port 1 are limited by pixels: 1000 / 256.
    ASSERT_NO_FATAL_FAILURE(clickPort(0));
    ASSERT_NO_FATAL_FAILURE(chooseType(QStringLiteral("Tile")));
    EXPECT_EQ(m_dialog->countEdit->maximum(), 3);
    addWithReturn(2);

    ModalAnswer::next<RootNodeConfigurationWidget>(
        [](RootNodeConfigurationWidget* dialog) { ModalAnswer::click(dialog, dialog->buttonBox->button(QDialogButtonBox::Ok)); });
    // open() has already shown the dialog, so it is hidden first and exec() shows it again as a
    // modal one.
    m_dialog->hide();
    EXPECT_EQ(m_dialog->exec(), 1);
    EXPECT_EQ(array[0], tileKey);
    EXPECT_EQ(array[1], tileKey);
    // Ports are written at fixed strides, not packed: the two tiles end at index 1, the rest up to
    // 191 stays empty, and port index 3 fills 192 to 254.
    EXPECT_EQ(array[2], FixTemplateKey());
    EXPECT_EQ(array[191], FixTemplateKey());
    EXPECT_EQ(array[192], beaconKey);
    EXPECT_EQ(array[254], beaconKey);
    EXPECT_EQ(m_dialog->getName(), QStringLiteral("Hub 7"));
}

// Loading puts each entry on the port of its stride; one that its port
// refuses, or beyond the ports, is dropped. Cancel leaves the array.
TEST_F(RootNodeConfigurationWidgetTest, LoadingAndCancel)
{
    boost::shared_array<FixTemplateKey> const array = rootNodeTestArray();
    // A tile has 256 pixels: three make 768 and a fourth would make 1024, over the limit of 1000,
    // so entries 3 and 4 are both refused.
    for (int i : {0, 1, 2, 3, 4})
        array[i] = tileKey;  // the fifth tile exceeds 1000 pixels
    // With a stride of 64, index 64 is the first entry of port index 1, and 130 = 2 x 64 + 2 falls
    // on port index 2, which refuses the unknown type.
    array[64] = stripKey;
    array[130] = unknownKey;
    ASSERT_NO_FATAL_FAILURE(open(hubKey, array));
    EXPECT_EQ(m_dialog->portModel(0)->rowCount(), 3);
    EXPECT_EQ(m_dialog->portModel(1)->rowCount(), 1);
    EXPECT_EQ(m_dialog->portModel(2)->rowCount(), 0);
    // Port 1 holds group 1 only.
    EXPECT_EQ(comboTexts(), QStringList({"Tile", "Strip"}));

    ModalAnswer::next<RootNodeConfigurationWidget>(
        [](RootNodeConfigurationWidget* dialog) { ModalAnswer::click(dialog, dialog->buttonBox->button(QDialogButtonBox::Cancel)); });
    m_dialog->hide();
    EXPECT_EQ(m_dialog->exec(), 0);
    // Neither entry was accepted by a port, so writing the ports back would have erased both;
    // their presence shows that Cancel wrote nothing.
    EXPECT_EQ(array[4], tileKey);
    EXPECT_EQ(array[130], unknownKey);
}

// Deleting the selected rows from the lowest up; the last one gone, every
// type is offered again.
TEST_F(RootNodeConfigurationWidgetTest, DeletingOffersEveryTypeAgain)
{
    ASSERT_NO_FATAL_FAILURE(open(hubKey, rootNodeTestArray()));
    ASSERT_NO_FATAL_FAILURE(chooseType(QStringLiteral("Spot")));
    // Once the port holds a Spot, only types of the same group are offered, which leaves Spot and
    // Beacon.
    QTest::mouseClick(m_dialog->addButton, Qt::LeftButton);
    QTest::mouseClick(m_dialog->addButton, Qt::LeftButton);
    EXPECT_EQ(comboTexts(), QStringList({"Spot", "Beacon"}));
    EXPECT_FALSE(m_dialog->deleteButton->isEnabled());

    QListView* const list = m_dialog->portWidget(0)->listView();
    // Item views take mouse events on their viewport, and visualRect() is in viewport coordinates,
    // so the click lands on the second row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_TRUE(m_dialog->deleteButton->isEnabled());
    // Only one row is selected before this; the double click on the title must add the other one.
    QTest::mouseDClick(m_dialog->portWidget(0), Qt::LeftButton, Qt::NoModifier, QPoint(m_dialog->portWidget(0)->width() / 2, 6));
    EXPECT_EQ(m_dialog->portSelectionModel(0)->selectedRows().size(), 2) << "a double click selects the whole port";
    QTest::mouseClick(m_dialog->deleteButton, Qt::LeftButton);
    EXPECT_EQ(m_dialog->portModel(0)->rowCount(), 0);
    EXPECT_EQ(comboTexts(), QStringList({"Tile", "Strip", "Spot", "Beacon"}));
}

// No ports: nothing to add to, and Ok empties the array. A root node with
// more ports than sub-display ids counts as one without ports.
TEST_F(RootNodeConfigurationWidgetTest, NoPortsAndThreeHundredPorts)
{
    for (FixTemplateKey const& key : {portlessKey, wideKey}) {
        SCOPED_TRACE(key.toUserString().toStdString());
        // Filled with tiles rather than left empty, so an entry that accepting fails to clear
        // stands out.
        boost::shared_array<FixTemplateKey> const array = rootNodeTestArray(tileKey);
        ASSERT_NO_FATAL_FAILURE(open(key, array));
        EXPECT_EQ(m_dialog->portCount(), 0);
        EXPECT_EQ(m_dialog->currentPort(), -1);
        EXPECT_EQ(m_dialog->portWidget(0), nullptr);
        EXPECT_FALSE(m_dialog->addButton->isEnabled());
        EXPECT_FALSE(m_dialog->countEdit->isEnabled());
        // With no current port, adding and clearing have nothing to work on and must pass without
        // effect.
        addWithReturn(1);
        QTest::mouseClick(m_dialog->clearAllPortsButton, Qt::LeftButton);
        // Called directly without exec(); accept() still sets the result to 1.
        m_dialog->accept();
        EXPECT_EQ(m_dialog->result(), 1);
        for (int i = 0; i < RootNodeConfigurationWidget::entryCount; ++i)
            ASSERT_EQ(array[i], FixTemplateKey()) << i;
    }
}

// Several root nodes: no name. Reset to defaults: result 100, name back to
// the default, every entry empty.
TEST_F(RootNodeConfigurationWidgetTest, NamesAndReset)
{
    boost::shared_array<FixTemplateKey> const array = rootNodeTestArray();
    array[0] = tileKey;
    ASSERT_NO_FATAL_FAILURE(open(hubKey, array));
    EXPECT_EQ(m_dialog->nameEdit->text(), QStringLiteral("Hub 7"));
    // A name equal to the default is shown as an empty field, and getName() falls back to the
    // default in that case.
    m_dialog->setName(QStringLiteral("Hub 0012"), QStringLiteral("Hub 0012"));
    EXPECT_TRUE(m_dialog->nameEdit->text().isEmpty());
    EXPECT_EQ(m_dialog->getName(), QStringLiteral("Hub 0012"));
    m_dialog->setName(QString(), QString());
    EXPECT_FALSE(m_dialog->nameEdit->isEnabled());
    EXPECT_TRUE(m_dialog->getName().isEmpty());

    // Gives the dialog a name of its own again, so that the reset has something to discard.
    m_dialog->setName(QStringLiteral("Hub 7"), QStringLiteral("Hub 0012"));
    ModalAnswer::next<RootNodeConfigurationWidget>(
        [](RootNodeConfigurationWidget* dialog) { ModalAnswer::click(dialog, dialog->resetButton); });
    m_dialog->hide();
    // The reset result differs from the 0 and 1 of Cancel and Ok, so a caller can tell it from an
    // ordinary acceptance.
    EXPECT_EQ(m_dialog->exec(), RootNodeConfigurationEditor::resetResult);
    EXPECT_EQ(m_dialog->getName(), QStringLiteral("Hub 0012"));
    EXPECT_EQ(array[0], FixTemplateKey());
    EXPECT_EQ(m_dialog->portModel(0)->rowCount(), 0);
}

// The installed factory makes this dialog for the device property model.
TEST_F(RootNodeConfigurationWidgetTest, InstalledAsTheEditor)
{
    installRootNodeConfigurationDialog();
    std::unique_ptr<RootNodeConfigurationEditor> const editor = RootNodeConfigurationEditor::create(nullptr);
    EXPECT_TRUE(dynamic_cast<RootNodeConfigurationWidget*>(editor.get()));
    // The installed factory outlives this dialog, so it is removed again; from then on create()
    // returns null.
    uninstallRootNodeConfigurationDialog();
    EXPECT_FALSE(RootNodeConfigurationEditor::create(nullptr));
}
