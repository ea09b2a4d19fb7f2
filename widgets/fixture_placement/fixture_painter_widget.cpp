/*
 * Builds the panel's widgets once and then switches them as the application's state machine moves.
 * The constructor hangs child states under the machine's states; their entered and exited signals
 * call the slots at the end, which pick the page of the form stack, show or hide the draw bar and
 * change the header. Drawing and shape are followed separately: the drawing slots handle the bar
 * and header, the shape slots the page. User input goes the other way, through the model's actions
 * and the group box into the model.
 */
#include "fixture_painter_widget.h"

#include "array_tool_circle_widget.h"
#include "array_tool_grid_widget.h"
#include "array_tool_radial_widget.h"
#include "array_tool_single_fixture_widget.h"

#include <appengine/array_tools/halcyte_array_tool_property_model.h>
#include <appengine/halcyte_state.h>
#include <appengine/state_machine.h>
#include <widgets/style/styled_frame.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/layout/shrink_wrapped_stacked_widget.h>

#include <halcyte_objects/platform/platform_definition.h>

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSizePolicy>
#include <QState>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

FixturePainterWidget::FixturePainterWidget(HalcyteArrayToolPropertyModel& model, StateMachine& machine,
                                           QWidget* parent)
    : PropertiesWidgetContainer(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("FixturePainterWidget"));
    setCloseable(false);
    // The body is the current form and no taller, but the container lets its
    // body stretch: left growing, the panel took a share of the side
    // column's spare height, which showed as a gap under the form's rows.
    setSizePolicy(sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    // This only connects slots. They use the stack and the bar that createWidgets() makes, so no
    // followed state may be entered before the constructor has ended.
    createStates(machine);
    createActions();
    createWidgets();
}

FixturePainterWidget::~FixturePainterWidget() = default;

// Adds a child state under a state of the machine and ties its signals to the given slots; a null
// slot leaves that signal unconnected. A null parent gives null and the panel then does not react
// to that state.
QState* FixturePainterWidget::follow(QState* parent, void (FixturePainterWidget::*entered)(),
                                     void (FixturePainterWidget::*exited)())
{
    if (!parent)
        return nullptr;
    // The machine's state owns the new one, not the panel, so destroying the panel does not delete
    // it by itself.
    auto* const state = new QState(parent);
    if (entered)
        connect(state, &QState::entered, this, entered);
    if (exited)
        connect(state, &QState::exited, this, exited);
    // The machine outlives a panel that may go first; it drops the state.
    connect(this, &QObject::destroyed, state, [state] { StateMachine::removeAddedState(state); });
    return state;
}

void FixturePainterWidget::createStates(StateMachine& machine)
{
    using Self = FixturePainterWidget;
    // Leaving an adding state needs no slot, because the single-fixture form is also what the
    // shape states fall back to.
    follow(machine.addOfflineFixtureState, &Self::enteredAddFixtureState, nullptr);
    follow(machine.addOnlineFixtureState, &Self::enteredAddFixtureState, nullptr);
    follow(machine.drawArrayState, &Self::enteredDrawArrayState, &Self::exitedDrawArrayState);
    follow(machine.gridArrayState, &Self::enteredGridArrayState, &Self::exitedShapeState);
    follow(machine.circleArrayState, &Self::enteredCircleArrayState, &Self::exitedShapeState);
    follow(machine.radialArrayState, &Self::enteredRadialArrayState, &Self::exitedShapeState);
}

void FixturePainterWidget::createActions()
{
    // The container shows the actions added to the panel in its header.
    addAction(m_model.action(0));
    addAction(m_model.action(1));
}

void FixturePainterWidget::createWidgets()
{
    m_shapeToolBar = new QToolBar(this);
    m_shapeToolBar->setObjectName(QStringLiteral("shapeToolBar"));
    m_shapeToolBar->setIconSize(QSize(32, 32));
    // Actions 0 and 1 went to the panel's header; 2 to 4 switch the shape.
    for (int id : {2, 3, 4})
        m_shapeToolBar->addAction(m_model.action(id));

    m_groupCheckBox = new QCheckBox(this);
    m_groupCheckBox->setObjectName(QStringLiteral("groupCheckBox"));
    // Without a focus policy a click on the box leaves the keyboard focus where it was.
    m_groupCheckBox->setFocusPolicy(Qt::NoFocus);
    connect(m_groupCheckBox, &QCheckBox::stateChanged, this, [this](int state) {
        m_model.setValue(HalcyteArrayToolPropertyModel::GroupFixturesProperty, state == Qt::Checked);
    });

    // The stack must exist before the four calls below, which add their pages to it.
    m_formStack = new ShrinkWrappedStackedWidget(this);
    m_formStack->setObjectName(QStringLiteral("formStack"));
    createSingleFixtureWidget();
    createGridArrayWidget();
    createCircleArrayWidget();
    createRadialArrayWidget();

    m_drawArrayBar = new QWidget(this);
    m_drawArrayBar->setObjectName(QStringLiteral("drawArrayBar"));
    auto* const barLayout = new QHBoxLayout(m_drawArrayBar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    // The tool bar takes the spare width, which keeps the group box at the right end.
    barLayout->addWidget(m_shapeToolBar, 1);
    barLayout->addWidget(m_groupCheckBox);
    // Hidden explicitly, so that showing the panel does not show the bar; enteredDrawArrayState()
    // does that.
    m_drawArrayBar->setVisible(false);

    auto* const body = new QWidget;
    auto* const layout = new QVBoxLayout(body);
    // The layout moves the bar and the stack from the panel to the body, so both travel with the
    // payload.
    layout->addWidget(m_drawArrayBar);
    layout->addWidget(m_formStack);
    setPayload(body);
}

void FixturePainterWidget::createSingleFixtureWidget()
{
    // This form is itself a page of the stack, since it has no topology buttons; the shape forms
    // are wrapped by makeShapePage().
    m_singleFixtureForm = new ArrayToolSingleFixtureWidget(m_model, m_formStack);
    m_formStack->addWidget(m_singleFixtureForm);
}

QToolButton* FixturePainterWidget::makeTopologyButton(ArrayTopology topology)
{
    auto* const button = new QToolButton;
    int const side = static_cast<int>(Gorvik::dpiScaled(32));
    button->setIconSize(QSize(side, side));
    button->setAutoRaise(true);
    // Without an action for the topology the button stays blank but still fills its cell, so its
    // neighbours keep their places.
    if (QAction* const action = m_model.getTopologyAction(topology))
        button->setDefaultAction(action);
    return button;
}

// Wraps a form in a page with the topology buttons below it and adds the page to the stack. The
// stretched column must be the one after the last used column: it is empty and takes the spare
// width, so the buttons stay packed at the left. The grid page uses columns 0 to 7 and passes 8.
QWidget* FixturePainterWidget::makeShapePage(QWidget* form, std::initializer_list<TopologyCell> cells,
                                             int stretchedColumn)
{
    // A click on an empty part of the form takes the focus away from the field being edited;
    // tabbing skips the form itself.
    form->setFocusPolicy(Qt::ClickFocus);
    auto* const page = new QWidget;
    // Must stay the page's first direct label, because retranslate() finds the heading that way.
    auto* const heading = new QLabel(page);
    QFont bold = font();
    bold.setWeight(75);
    heading->setFont(bold);
    heading->setText(tr("Topology"));

    auto* const buttons = new QGridLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    for (TopologyCell const& cell : cells) {
        QToolButton* const button = makeTopologyButton(cell.topology);
        button->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(button, cell.row, cell.column);
    }
    buttons->setColumnStretch(stretchedColumn, 1);

    auto* const layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto line = [page] {
        auto* const frame = new StyledFrame(page);
        frame->setFrameShape(QFrame::HLine);
        return frame;
    };
    layout->addWidget(line());
    layout->addWidget(form);
    layout->addWidget(line());
    layout->addWidget(heading);
    // The buttons have no parent until this line, where the page adopts them along with their
    // layout.
    layout->addLayout(buttons);
    m_formStack->addWidget(page);
    return page;
}

// Value 0 has the first row to itself; below it the value is 1 + 8 * (row - 1) + column, so row 2,
// column 3 holds 9 + 3 = 12. The circle page goes on at 17 and the radial page at 20.
void FixturePainterWidget::createGridArrayWidget()
{
    m_gridForm = new ArrayToolGridWidget(m_model);
    // The numbers are cast straight to the enum, so reordering ArrayTopology would put other
    // topologies on the buttons.
    auto t = [](int value) { return static_cast<ArrayTopology>(value); };
    m_gridPage = makeShapePage(m_gridForm,
                               {{0, 0, t(0)},  {1, 0, t(1)},  {1, 1, t(2)},  {1, 2, t(3)},  {1, 3, t(4)},
                                {1, 4, t(5)},  {1, 5, t(6)},  {1, 6, t(7)},  {1, 7, t(8)},  {2, 0, t(9)},
                                {2, 1, t(10)}, {2, 2, t(11)}, {2, 3, t(12)}, {2, 4, t(13)}, {2, 5, t(14)},
                                {2, 6, t(15)}, {2, 7, t(16)}},
                               8);
}

void FixturePainterWidget::createCircleArrayWidget()
{
    m_circleForm = new ArrayToolCircleWidget(m_model);
    auto t = [](int value) { return static_cast<ArrayTopology>(value); };
    m_circlePage = makeShapePage(m_circleForm, {{0, 0, t(17)}, {0, 1, t(18)}, {0, 2, t(19)}}, 3);
}

void FixturePainterWidget::createRadialArrayWidget()
{
    m_radialForm = new ArrayToolRadialWidget(m_model);
    auto t = [](int value) { return static_cast<ArrayTopology>(value); };
    m_radialPage =
        makeShapePage(m_radialForm, {{0, 0, t(20)}, {0, 1, t(21)}, {0, 2, t(22)}, {0, 3, t(23)}, {0, 4, t(24)}}, 5);
}

QString FixturePainterWidget::getHeaderText() const
{
    return m_drawing ? tr("Draw Array") : tr("Add Fixtures");
}

void FixturePainterWidget::setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition)
{
    if (!definition)
        return;
    // Hides just the shape actions. The group box stays in the bar, and the bar as a whole still
    // follows the drawing state.
    m_shapeToolBar->setVisible(static_cast<int>(definition->getPanelRotationMode()) == 2);
}

void FixturePainterWidget::onProjectOpened()
{
    m_gridForm->onProjectOpened();
    m_circleForm->onProjectOpened();
    m_radialForm->onProjectOpened();
}

void FixturePainterWidget::retranslate()
{
    PropertiesWidgetContainer::retranslate();
    // Stands for the pages below as well, which are made in the same createWidgets() run. The box
    // gets its text only here, while the headings already have one from makeShapePage().
    if (!m_groupCheckBox)
        return;
    m_groupCheckBox->setText(tr("Group Fixtures"));
    for (QWidget* page : {m_gridPage, m_circlePage, m_radialPage}) {
        if (auto* const heading = page->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            heading->setText(tr("Topology"));
    }
}

void FixturePainterWidget::enteredAddFixtureState()
{
    m_formStack->setCurrentWidget(m_singleFixtureForm);
}

void FixturePainterWidget::enteredDrawArrayState()
{
    // Set before the header is refreshed, because getHeaderText() chooses its text by this flag.
    m_drawing = true;
    updateHeaderText();
    m_drawArrayBar->setVisible(true);
}

void FixturePainterWidget::exitedDrawArrayState()
{
    m_drawing = false;
    updateHeaderText();
    m_drawArrayBar->setVisible(false);
}

void FixturePainterWidget::enteredGridArrayState()
{
    m_formStack->setCurrentWidget(m_gridPage);
}

void FixturePainterWidget::enteredCircleArrayState()
{
    m_formStack->setCurrentWidget(m_circlePage);
}

void FixturePainterWidget::enteredRadialArrayState()
{
    m_formStack->setCurrentWidget(m_radialPage);
}

// On a change from grid to circle the machine leaves the old state before it enters the new one,
// so the stack passes through the single-fixture form and ends on the circle page.
void FixturePainterWidget::exitedShapeState()
{
    m_formStack->setCurrentWidget(m_singleFixtureForm);
}
