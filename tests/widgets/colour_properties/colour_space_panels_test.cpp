#include "gravisk_panels_database.h"

#include <widgets/colour_properties/gravisk/gravisk_targets_widget.h>
#include <widgets/colour_properties/gravisk/input_colour_space_properties_widget.h>
#include <widgets/colour_properties/gravisk/output_colour_space_properties_widget.h>
#include <widgets/colour_properties/gravisk/targets_type_filter_model.h>
#include <widgets/colour_properties/gravisk/video_input_delegate.h>
#include <widgets/stacking/stacking_widget_action.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <models/platform/property_id.h>

#include <gorvik_gui/dpi.h>

#include <models/colour_space/input_colour_space_targets_layer_model.h>
#include <models/colour_space/output_colour_space_targets_layer_model.h>

#include <gorvik_widgets/input/drag_val_widget.h>
#include <gorvik_widgets/layout/gorvik_splitter.h>
#include <gorvik_widgets/settings/versioned_settings.h>
#include <gorvik_widgets/sliders/gorvik_slider.h>
#include <gorvik_widgets/views/shrink_wrapped_list_view.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolBar>
#include <QVariantAnimation>

#include <cmath>
#include <limits>

namespace ColourSpacePanelsTestCases {

QPointF const red709{0.64, 0.33};
QPointF const green709{0.30, 0.60};
QPointF const blue709{0.15, 0.06};
QPointF const d65{0.3127, 0.329};

// The texts a combo box lists, in order.
QStringList itemTexts(QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Shows the row's text as the list's delegate draws it.
class DelegateText : public VideoInputDelegate
{
public:
    QString text(QModelIndex const& index) const
    {
        QStyleOptionViewItem option;
        initStyleOption(&option, index);
        return option.text;
    }
};

class ColourSpacePanelsTest : public GraviskPanelsDatabaseTest
{
protected:
    void TearDown() override
    {
        input.reset();
        output.reset();
        VersionedSettings::get()->remove(QStringLiteral("Geometry/GraviskTypesSplitter"), true);
        GraviskPanelsDatabaseTest::TearDown();
    }

    void makeInputPanel(quint64 capabilities = graviskCapability | hdrCapability)
    {
        openConfiguration(capabilities);
        input = std::make_unique<InputColourSpacePropertiesWidget>();
        input->setPlatformConfiguration(m_configuration);
        input->resize(420, 700);
        input->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(input.get()));
        settle();
    }

    void makeOutputPanel()
    {
        openConfiguration(graviskCapability);
        output = std::make_unique<OutputColourSpacePropertiesWidget>();
        output->setPlatformConfiguration(m_configuration);
        output->resize(420, 700);
        output->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(output.get()));
        settle();
    }

    // The input list's row of an input state, by its name in the list.
    QModelIndex inputRow(unsigned int id) const
    {
        QAbstractItemModel* const model = input->inputList()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QModelIndex const index = model->index(row, 0);
            if (index.data(Qt::UserRole + 1).toUInt() == id)
                return index;
        }
        return QModelIndex();
    }

    // Clicks the inputs' rows as a user would: the first plainly, the
    // others with Ctrl.
    void clickInputs(std::vector<unsigned int> const& ids)
    {
        QListView* const list = input->inputList();
        bool first = true;
        for (unsigned int id : ids) {
            QModelIndex const index = inputRow(id);
            ASSERT_TRUE(index.isValid()) << id;
            QRect const rect = list->visualRect(index);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, first ? Qt::KeyboardModifiers() : Qt::ControlModifier,
                              rect.center());
            first = false;
        }
        settle();
    }

    static void clickIndicator(QCheckBox* box)
    {
        QStyleOptionButton option;
        option.initFrom(box);
        QRect const indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
    }

    // Drags the editor right by whole raw steps with real mouse events.
    static void dragRight(DragValWidget* editor, int steps)
    {
        double const perPixel = editor->unitsPerPixel();
        int const pixels = int(std::ceil(steps / perPixel - 1e-9));
        QPoint const start(4, editor->height() / 2);
        QTest::mousePress(editor, Qt::LeftButton, {}, start);
        QPoint const end = start + QPoint(pixels, 0);
        QMouseEvent move(QEvent::MouseMove, end, editor->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(editor, &move);
        QTest::mouseRelease(editor, Qt::LeftButton, {}, end);
    }

    // Types into the editor's field and ends the edit with Return.
    static void typeInto(DragValWidget* editor, QString const& text)
    {
        QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(4, editor->height() / 2));
        QLineEdit* const field = editor->lineEdit();
        ASSERT_TRUE(field->isVisible());
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Chooses the item of that text in the combo box as a user would.
    static void choose(QComboBox* combo, QString const& text)
    {
        int const index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    std::unique_ptr<InputColourSpacePropertiesWidget> input;
    std::unique_ptr<OutputColourSpacePropertiesWidget> output;
};

TEST_F(ColourSpacePanelsTest, TheTargetsShowTheSelectedInputsAndAnEditIsOneCommandForAll)
{
    setInput(dvi0, customTargets({0.31279, 0.33}, green709, blue709, d65));
    setInput(sdi0, customTargets({0.70, 0.33}, green709, blue709, d65));
    ASSERT_NO_FATAL_FAILURE(makeInputPanel());
    GraviskTargetsWidget* const targets = input->targetsWidget();
    EXPECT_EQ(input->headerLabel()->text(), QStringLiteral("Video Input Colour Space"));

    clickInputs({dviId});
    EXPECT_EQ(targets->redXEdit->value(), 3127) << "truncated, not rounded";
    EXPECT_EQ(targets->redXEdit->valueText(false), QStringLiteral("0.3127"));
    EXPECT_EQ(m_stack.count(), 0) << "shown values are never sent back";

    dragRight(targets->redXEdit, 1);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(inputTargets(dvi0).redTarget.x(), 3128 / 10000.0);
    EXPECT_EQ(targets->redXEdit->value(), 3128);

    clickInputs({dviId, sdiId});
    EXPECT_TRUE(targets->redXEdit->isCleared()) << "the inputs disagree";
    EXPECT_FALSE(targets->redYEdit->isCleared()) << "they agree on y";
    ASSERT_NO_FATAL_FAILURE(typeInto(targets->redXEdit, QStringLiteral("0.65")));
    settle();
    EXPECT_EQ(m_stack.count(), 2) << "one command for both inputs";
    EXPECT_EQ(inputTargets(dvi0).redTarget.x(), 0.65);
    EXPECT_EQ(inputTargets(sdi0).redTarget.x(), 0.65);
    EXPECT_EQ(targets->redXEdit->value(), 6500);
    m_stack.undo();
    EXPECT_EQ(inputTargets(sdi0).redTarget.x(), 0.70);
}

TEST_F(ColourSpacePanelsTest, ACoordinateOutsideTheEditorsRangeIsClampedAndNoNumberShowsNothing)
{
    struct Case
    {
        double coordinate;
        std::optional<int> shown;
    };
    double const nan = std::numeric_limits<double>::quiet_NaN();
    Case const cases[] = {{0.31279, 3127}, {0.0, 0}, {-0.2, 0},      {0.95, 8000},
                          {1e300, 8000},   {-1e300, 0}, {nan, std::nullopt}, {std::numeric_limits<double>::infinity(), 8000}};
    for (Case const& c : cases)
        EXPECT_EQ(GraviskTargetsWidget::chromaticityToEditor(c.coordinate, Range<int>(0, 8000)), c.shown) << c.coordinate;

    // Through a real project value.
    setInput(dvi0, customTargets({nan, 1e300}, green709, blue709, d65));
    ASSERT_NO_FATAL_FAILURE(makeInputPanel());
    clickInputs({dviId});
    EXPECT_TRUE(input->targetsWidget()->redXEdit->isCleared());
    EXPECT_EQ(input->targetsWidget()->redYEdit->value(), 9000);
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(ColourSpacePanelsTest, MatchInputIsOfferedPerColourOnlyWhileItIsTheOverallType)
{
    Gravisk::Targets custom = customTargets(red709, green709, blue709, d65);
    setOutput(typeA, custom);
    ASSERT_NO_FATAL_FAILURE(makeOutputPanel());
    GraviskTargetsWidget* const targets = output->targetsWidget();
    QStringList const overall{QStringLiteral("Match Input"), QStringLiteral("Achievable"), QStringLiteral("Custom")};
    EXPECT_EQ(itemTexts(targets->targetsTypeEdit), overall);
    EXPECT_EQ(itemTexts(targets->redTargetTypeEdit), QStringList({QStringLiteral("Achievable"), QStringLiteral("Custom")}));
    EXPECT_EQ(targets->targetsTypeEdit->currentText(), QStringLiteral("Custom"));

    ASSERT_NO_FATAL_FAILURE(choose(targets->targetsTypeEdit, QStringLiteral("Match Input")));
    settle();
    ASSERT_EQ(m_stack.count(), 1);
    for (QComboBox* combo : {targets->redTargetTypeEdit, targets->greenTargetTypeEdit, targets->blueTargetTypeEdit})
        EXPECT_EQ(itemTexts(combo), overall);
    EXPECT_EQ(targets->redTargetTypeEdit->currentText(), QStringLiteral("Match Input"));
    EXPECT_TRUE(targets->whiteTypesFilter()->isMatchInputVisible());
    // The per-colour controls and the luminance slider follow the model.
    EXPECT_FALSE(targets->redTargetTypeEdit->isEnabled());
    EXPECT_FALSE(output->luminanceSlider()->isEnabled());

    // The output panel never shows a white row.
    EXPECT_TRUE(targets->whiteLabel->isHidden());
    EXPECT_TRUE(targets->whiteTargetTypeEdit->isHidden());
    EXPECT_EQ(targets->whiteEditStack->currentWidget(), targets->noWhitePage);
}

TEST_F(ColourSpacePanelsTest, TheWhiteCellFollowsTheFlagsOfItsCoordinatesAndTemperature)
{
    Gravisk::Targets targetsValue = customTargets(red709, green709, blue709, d65);
    targetsValue.whiteTargetType = Gravisk::WhiteColourTemperature;
    targetsValue.whiteTemperature = 5600;
    setInput(dvi0, targetsValue);
    ASSERT_NO_FATAL_FAILURE(makeInputPanel());
    clickInputs({dviId});
    GraviskTargetsWidget* const targets = input->targetsWidget();
    EXPECT_EQ(targets->whiteEditStack->currentWidget(), targets->whiteTemperaturePage);
    EXPECT_EQ(targets->whiteTemperatureEdit->valueText(false), QStringLiteral("5600K"));

    ASSERT_NO_FATAL_FAILURE(choose(targets->whiteTargetTypeEdit, QStringLiteral("D65")));
    settle();
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(targets->whiteEditStack->currentWidget(), targets->whiteTargetPage);
    EXPECT_FALSE(targets->whiteXEdit->isHidden());
}

TEST_F(ColourSpacePanelsTest, ChoosingTheCurrentTypeAgainStillSendsIt)
{
    setInput(dvi0, customTargets(red709, green709, blue709, d65));
    ASSERT_NO_FATAL_FAILURE(makeInputPanel());
    clickInputs({dviId});
    GraviskTargetsWidget* const targets = input->targetsWidget();
    // A model in front of the real one notes what reaches it.
    struct Noting : AbstractPropertyModel
    {
        explicit Noting(AbstractPropertyModel* real)
            : real(real)
        {
        }
        QVariant value(int id) const override { return real->value(id); }
        Flags flags(int id) const override { return real->flags(id); }
        bool setValue(int id, QVariant const& value) override
        {
            sent.emplace_back(id, value);
            return real->setValue(id, value);
        }
        AbstractPropertyModel* real;
        std::vector<std::pair<int, QVariant>> sent;
    } noting(m_configuration->getPropertyModel(PropertyId::InputColourSpace));
    targets->setPropertyModel(&noting);
    EXPECT_TRUE(noting.sent.empty());
    ASSERT_NO_FATAL_FAILURE(choose(targets->redTargetTypeEdit, QStringLiteral("Custom")));
    ASSERT_EQ(noting.sent.size(), 1u);
    EXPECT_EQ(noting.sent[0].first, 5);
    EXPECT_EQ(noting.sent[0].second.value<Gravisk::RgbTargets>(), Gravisk::RgbCustom);
}

TEST_F(ColourSpacePanelsTest, TheOverrideBoxIsShownEnabledAndPartialAsTheInputsSay)
{
    setInput(hdmi0, customTargets(red709, green709, blue709, d65), true);
    setInput(hdmi1, customTargets(red709, green709, blue709, d65), false);
    ASSERT_NO_FATAL_FAILURE(makeInputPanel());
    QCheckBox* const box = input->overrideCheckBox();
    EXPECT_EQ(box->text(), QStringLiteral("HDMI InfoFrames override colour space when present"));

    clickInputs({sdiId});
    EXPECT_FALSE(box->isHidden());
    EXPECT_FALSE(box->isEnabled()) << "not an HDMI input";

    clickInputs({hdmiId, hdmi1Id});
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(input->targetsWidget()->redXEdit->isEnabled()) << "undecided override";
    clickIndicator(box);
    settle();
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_TRUE(gravisk().getInputProperties(hdmi0)->inputOverridesTargets);
    EXPECT_TRUE(gravisk().getInputProperties(hdmi1)->inputOverridesTargets);
    EXPECT_EQ(box->checkState(), Qt::Checked);

    // A platform without HDR does not offer the box.
    input.reset();
    ASSERT_NO_FATAL_FAILURE(makeInputPanel(graviskCapability));
    EXPECT_TRUE(input->overrideCheckBox()->isHidden());
}

TEST_F(ColourSpacePanelsTest, ARefusedChartDragFlashesTheOverrideBoxOrTheStackingButton)
{
    ASSERT_NO_FATAL_FAILURE(makeInputPanel());
    QVariantAnimation* const boxFlash = input->overrideFlashAnimation();
    QVariantAnimation* const stackFlash = input->stackingAction()->flashAnimation();
    emit m_configuration->colourSpaceModels().inputTargetsLayerModel()->disabledTargetClicked(0);
    EXPECT_EQ(boxFlash->state(), QAbstractAnimation::Running);
    EXPECT_TRUE(input->overrideCheckBox()->autoFillBackground());
    EXPECT_EQ(input->overrideCheckBox()->palette().color(QPalette::Base), HalcyteColours::green) << "starts green";
    EXPECT_NE(stackFlash->state(), QAbstractAnimation::Running);
    boxFlash->stop();
    boxFlash->setCurrentTime(boxFlash->duration());

    followStackLeader(StackGroup::Input, true);
    emit m_configuration->colourSpaceModels().inputTargetsLayerModel()->disabledTargetClicked(0);
    EXPECT_EQ(stackFlash->state(), QAbstractAnimation::Running);
    EXPECT_NE(boxFlash->state(), QAbstractAnimation::Running);

    // The output panel always points at the stacking state.
    ASSERT_NO_FATAL_FAILURE(makeOutputPanel());
    emit m_configuration->colourSpaceModels().outputTargetsLayerModel()->disabledTargetClicked(0);
    EXPECT_EQ(output->stackingAction()->flashAnimation()->state(), QAbstractAnimation::Running);
}

TEST_F(ColourSpacePanelsTest, WhileStackedTheListsStayUsableAndTheTargetsAreCovered)
{
    ASSERT_NO_FATAL_FAILURE(makeInputPanel());
    followStackLeader(StackGroup::Input, true);
    settle();
    EXPECT_FALSE(input->getStackedWidget()->isEnabled());
    EXPECT_EQ(input->stackingOverlays().size(), 1u);
    EXPECT_TRUE(input->inputList()->isEnabled());
    clickInputs({sdiId});
    EXPECT_EQ(input->inputList()->selectionModel()->selectedRows().size(), 1);
    QAction* const reset = m_configuration->getPropertyModel(PropertyId::InputColourSpace)->action(0);
    EXPECT_TRUE(input->headerToolBar()->actions().contains(reset));
    followStackLeader(StackGroup::Input, false);
    settle();
    EXPECT_TRUE(input->getStackedWidget()->isEnabled());
    EXPECT_TRUE(input->stackingOverlays().empty());
}

TEST_F(ColourSpacePanelsTest, TheOutputListShowsPanelTypesSelectsTheFirstAndKeepsItsHeight)
{
    edit([] {
        auto* subdevice = new FixtureTemplate;
        subdevice->setKey(FixTemplateKey{0x32c, 1, 3});
        subdevice->setFixtureClass(FixtureClass::Subdevice);
        putAt(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, 7, subdevice);
    });
    ASSERT_NO_FATAL_FAILURE(makeOutputPanel());
    EXPECT_EQ(output->headerLabel()->text(), QStringLiteral("Panel Output Colour Space"));
    QListView* const list = output->typesList();
    EXPECT_EQ(list->model()->rowCount(), 2) << "the subdevice is not a panel type";
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 1) << "the first type is selected on show";
    EXPECT_TRUE(list->selectionModel()->isRowSelected(0, QModelIndex()));
    EXPECT_EQ(output->targetsWidget()->targetsTypeEdit->currentIndex() >= 0, true);
    EXPECT_EQ(list->height(), int(Gorvik::dpiScaled(200)));

    emit output->listSplitter()->splitterMoved(list, 150);
    EXPECT_EQ(VersionedSettings::get()->value(QStringLiteral("Geometry/GraviskTypesSplitter"), 0, false).toInt(), 150);
    emit output->listSplitter()->splitterMoved(output->listSplitter(), 90);
    EXPECT_EQ(VersionedSettings::get()->value(QStringLiteral("Geometry/GraviskTypesSplitter"), 0, false).toInt(), 150);
    OutputColourSpacePropertiesWidget next;
    EXPECT_EQ(next.typesList()->minimumHeight(), 150);
    EXPECT_EQ(next.typesList()->maximumHeight(), 150);

    output->setPlatformConfiguration(nullptr);
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_NE(output->propertyModel(), nullptr) << "the model stays bound";
}

TEST_F(ColourSpacePanelsTest, TheCurrentInputsRowSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(makeInputPanel());
    DelegateText delegate;
    QAbstractItemModel* const model = input->inputList()->model();
    ASSERT_EQ(model->rowCount(), 4);
    int current = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        QModelIndex const index = model->index(row, 0);
        QString const text = delegate.text(index);
        bool const isCurrent = text.endsWith(QStringLiteral(" (Current)"));
        current += isCurrent;
        EXPECT_EQ(isCurrent, index.data(Qt::UserRole + 3).toBool()) << text.toStdString();
        EXPECT_EQ(text.startsWith(index.data(Qt::DisplayRole).toString()), true);
    }
    EXPECT_EQ(current, 1);

    input->setPlatformConfiguration(nullptr);
    EXPECT_EQ(input->inputList()->model(), nullptr);
}

} // namespace ColourSpacePanelsTestCases
