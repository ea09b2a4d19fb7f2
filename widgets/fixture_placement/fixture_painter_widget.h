#pragma once

#include <widgets/main_widget/parts/main_widget_panel.h>
#include <widgets/property_view/properties_widget_container.h>

#include <halcyte_objects/data_model/array_topology.h>

#include <initializer_list>

class ArrayToolCircleWidget;
class ArrayToolGridWidget;
class ArrayToolRadialWidget;
class ArrayToolSingleFixtureWidget;
class HalcyteArrayToolPropertyModel;
class QCheckBox;
class QState;
class QToolBar;
class QToolButton;
class ShrinkWrappedStackedWidget;
class StateMachine;

// The side panel beside the canvas tool that adds fixtures: the rotation of
// the next single fixture, or, while an array is drawn, the form of the
// array's shape with its topology buttons, a bar that switches the shape and
// "Group Fixtures". Every control writes into the array tool's model, and
// the forms follow the model. The panel follows the application state
// machine through child states of its adding and drawing states; it never
// changes the machine itself. Made once by the main widget; the model and
// the machine must outlive it. GUI thread only.
class FixturePainterWidget : public PropertiesWidgetContainer, public MainWidgetPanel
{
    Q_OBJECT

public:
    FixturePainterWidget(HalcyteArrayToolPropertyModel& model, StateMachine& machine, QWidget* parent = nullptr);
    ~FixturePainterWidget() override;

    // MainWidgetPanel.
    QWidget* widget() override { return this; }
    // Shows the shape bar only where fixtures may take any angle; a null
    // definition changes nothing.
    void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition) override;
    void onProjectOpened() override;

    // "Draw Array" while drawing, else "Add Fixtures".
    QString getHeaderText() const override;
    void retranslate() override;

    bool isDrawing() const { return m_drawing; }
    ShrinkWrappedStackedWidget* formStack() const { return m_formStack; }
    QToolBar* shapeToolBar() const { return m_shapeToolBar; }
    QCheckBox* groupCheckBox() const { return m_groupCheckBox; }
    QWidget* drawArrayBar() const { return m_drawArrayBar; }
    ArrayToolSingleFixtureWidget* singleFixtureForm() const { return m_singleFixtureForm; }
    ArrayToolGridWidget* gridForm() const { return m_gridForm; }
    ArrayToolCircleWidget* circleForm() const { return m_circleForm; }
    ArrayToolRadialWidget* radialForm() const { return m_radialForm; }
    QWidget* gridPage() const { return m_gridPage; }
    QWidget* circlePage() const { return m_circlePage; }
    QWidget* radialPage() const { return m_radialPage; }

    // A flat button whose default action is the model's action of the
    // topology.
    QToolButton* makeTopologyButton(ArrayTopology topology);

private:
    struct TopologyCell {
        int row;
        int column;
        ArrayTopology topology;
    };

    void createStates(StateMachine& machine);
    void createActions();
    void createWidgets();
    void createSingleFixtureWidget();
    void createGridArrayWidget();
    void createCircleArrayWidget();
    void createRadialArrayWidget();
    QWidget* makeShapePage(QWidget* form, std::initializer_list<TopologyCell> cells, int stretchedColumn);
    QState* follow(QState* parent, void (FixturePainterWidget::*entered)(),
                   void (FixturePainterWidget::*exited)());

    void enteredAddFixtureState();
    void enteredDrawArrayState();
    void exitedDrawArrayState();
    void enteredGridArrayState();
    void enteredCircleArrayState();
    void enteredRadialArrayState();
    void exitedShapeState();

    HalcyteArrayToolPropertyModel& m_model;
    bool m_drawing = false;
    ArrayToolSingleFixtureWidget* m_singleFixtureForm = nullptr;
    ArrayToolGridWidget* m_gridForm = nullptr;
    ArrayToolCircleWidget* m_circleForm = nullptr;
    ArrayToolRadialWidget* m_radialForm = nullptr;
    QWidget* m_gridPage = nullptr;
    QWidget* m_circlePage = nullptr;
    QWidget* m_radialPage = nullptr;
    ShrinkWrappedStackedWidget* m_formStack = nullptr;
    QToolBar* m_shapeToolBar = nullptr;
    QCheckBox* m_groupCheckBox = nullptr;
    QWidget* m_drawArrayBar = nullptr;
};
