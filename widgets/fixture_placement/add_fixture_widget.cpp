/*
 * Builds the library panel around a fixture tree and ties its visibility to states of the
 * application's state machine. A template picked in the tree goes to the painter, and a template
 * announced by the painter is selected in the tree. In the draw-array state an extra action lets
 * the user fold the library away; that choice is kept in m_libraryVisible and applied again on the
 * next entry. The toggles also depend on the platform configuration.
 */
#include "add_fixture_widget.h"

#include "fixture_types_widget_delegate.h"

#include <appengine/halcyte_state.h>
#include <appengine/parts/add_fixture_proxy_model.h>
#include <appengine/parts/fixture_painter.h>
#include <appengine/state_machine.h>
#include <platform_configurations/platform_configuration.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/input/search_field.h>
#include <gorvik_widgets/layout/gorvik_splitter.h>
#include <gorvik_widgets/settings/versioned_settings.h>

#include <halcyte_objects/platform/platform_definition.h>

#include <QAction>
#include <QState>
#include <QTreeView>
#include <QVBoxLayout>

char const* const AddFixtureWidget::splitterKey = "Geometry/AddFixtureSplitter";

namespace {

QState* addFixtureFollow(QState* parent, QObject* context, std::function<void()> entered,
                         std::function<void()> exited)
{
    // A state the machine does not have is skipped, and the panel then does not react to it.
    if (!parent)
        return nullptr;
    auto* const state = new QState(parent);
    // With context as the receiver, Qt drops these connections when the panel is destroyed, so the
    // handlers cannot run on a dead panel.
    QObject::connect(state, &QState::entered, context, std::move(entered));
    QObject::connect(state, &QState::exited, context, std::move(exited));
    // The machine outlives a panel that may go first; it drops the state.
    QObject::connect(context, &QObject::destroyed, state, [state] { StateMachine::removeAddedState(state); });
    return state;
}

} // namespace

AddFixtureWidget::AddFixtureWidget(AddFixtureProxyModel& proxy, StateMachine& machine, FixturePainter& painter,
                                   QWidget* parent)
    : PropertiesWidgetContainer(parent)
    , m_painter(painter)
{
    setObjectName(QStringLiteral("AddFixtureWidget"));
    setPropertyModel(&m_headerModel);
    // Has to exist before createActions and createWidgets, which place its toggles, search field
    // and view in the panel.
    m_tree = new FixtureTypesWidgetDelegate(
        proxy, [this](FixTemplateKey const& key) { m_painter.setFixtureTemplateKey(key); }, this);
    hide();
    addFixtureFollow(machine.addOfflineFixtureState, this, [this] { show(); }, [this] { hide(); });
    addFixtureFollow(
        machine.drawArrayState, this, [this] { enteredDrawArrayState(); }, [this] { exitedDrawArrayState(); });
    // The engine holds the painter through its plain interface; the canvas's
    // painter announces every template it takes by this signal.
    if (auto* const painterObject = dynamic_cast<QObject*>(&m_painter)) {
        // The signal is looked up by name because FixturePainter does not declare it. A painter
        // without it is left unconnected instead of causing a failed connect at run time.
        if (painterObject->metaObject()->indexOfSignal("fixtureTemplateChanged(FixTemplateKey)") >= 0)
            connect(painterObject, SIGNAL(fixtureTemplateChanged(FixTemplateKey)), this,
                    SLOT(onPainterTemplateChanged(FixTemplateKey)));
    }
    createActions();
    createWidgets();
    // Comes after createActions, since it sets the text of m_showAction.
    retranslate();
}

AddFixtureWidget::~AddFixtureWidget()
{
    // m_headerModel is a member and is destroyed before the base class, which must not be left
    // holding a pointer to it.
    setPropertyModel(nullptr);
}

void AddFixtureWidget::onPainterTemplateChanged(FixTemplateKey key)
{
    setCurrentFixtureTemplateKey(key);
}

void AddFixtureWidget::createActions()
{
    m_showAction = new QAction(this);
    m_showAction->setObjectName(QStringLiteral("showLibraryAction"));
    m_showAction->setCheckable(true);
    // Shown only during the draw-array state; see enteredDrawArrayState.
    m_showAction->setVisible(false);
    connect(m_showAction, &QAction::toggled, this, &AddFixtureWidget::setLibraryVisible);
    addAction(m_tree->supportedToggle());
    addAction(m_tree->usedToggle());
    addAction(m_tree->onlineToggle());
    addAction(m_showAction);
}

void AddFixtureWidget::createWidgets()
{
    setCloseable(false);
    m_splitter = new GorvikSplitter;
    m_splitter->setObjectName(QStringLiteral("addFixtureSplitter"));
    m_splitter->setOrientation(Qt::Vertical);
    m_splitter->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    m_splitter->addWidget(m_tree->treeView());
    connect(m_splitter, &GorvikSplitter::splitterMoved, this, &AddFixtureWidget::saveSplitterPosition);
    auto* const body = new QWidget;
    auto* const layout = new QVBoxLayout(body);
    layout->addWidget(m_tree->searchField());
    layout->addWidget(m_splitter);
    setPayload(body);
    restoreGuiState();
}

void AddFixtureWidget::setLibraryWidgetsVisible(bool visible)
{
    m_splitter->setVisible(visible);
    m_tree->searchField()->setVisible(visible);
    m_tree->usedToggle()->setVisible(visible);
    // The toggle needs both conditions: with an offline configuration it stays hidden even when
    // the library is shown.
    m_tree->onlineToggle()->setVisible(visible && m_onlineAllowed);
    m_tree->supportedToggle()->setVisible(visible && m_supportedAllowed);
}

void AddFixtureWidget::setLibraryVisible(bool visible)
{
    // Only the user's choice is remembered here. The state handlers call setLibraryWidgetsVisible
    // directly, so leaving draw-array shows everything without losing that choice.
    m_libraryVisible = visible;
    setLibraryWidgetsVisible(visible);
}

void AddFixtureWidget::saveSplitterPosition(QWidget* widget, int position)
{
    // The splitter reports moves for other widgets too, but only the tree's is stored, as
    // restoreGuiState uses the number as the tree's height.
    if (widget != m_tree->treeView())
        return;
    VersionedSettings::get()->setValue(QString::fromLatin1(splitterKey), position);
}

void AddFixtureWidget::restoreGuiState()
{
    // The height used when nothing has been stored yet, scaled to the screen's resolution.
    int const fallback = static_cast<int>(Gorvik::dpiScaled(200));
    int const height = VersionedSettings::get()->value(QString::fromLatin1(splitterKey), fallback, true).toInt();
    m_tree->treeView()->setFixedHeight(height);
}

void AddFixtureWidget::retranslate()
{
    PropertiesWidgetContainer::retranslate();
    if (!m_tree)
        return;
    m_tree->retranslate();
    m_showAction->setText(tr("Show"));
    m_showAction->setToolTip(QString());
    m_showAction->setStatusTip(QString());
}

void AddFixtureWidget::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    std::shared_ptr<PlatformDefinition const> const definition =
        configuration ? configuration->platformDefinition() : nullptr;
    // Without a configuration the online toggle is offered and the supported toggle is not,
    // because the latter needs a definition that has the capability.
    m_onlineAllowed = !configuration || !configuration->isOffline();
    m_supportedAllowed = definition && definition->hasCapability(PlatformDefinition::HighFrameRateCanvas);
    m_tree->onlineToggle()->setVisible(m_onlineAllowed);
    m_tree->supportedToggle()->setVisible(m_supportedAllowed);
}

void AddFixtureWidget::onProjectOpened()
{
    m_tree->initialise();
}

void AddFixtureWidget::onProjectClosed()
{
    m_tree->disable();
}

void AddFixtureWidget::setCurrentFixtureTemplateKey(FixTemplateKey const& key)
{
    // Updates the tree only; the painter already has this key when the call comes from its signal.
    m_tree->setCurrentFixtureTemplateKey(key);
}

void AddFixtureWidget::handleKeySelect(FixTemplateKey const& key)
{
    m_painter.setFixtureTemplateKey(key);
}

void AddFixtureWidget::enteredDrawArrayState()
{
    // Brings back the choice from the last time: a library folded away then starts folded away
    // now, with the action visible to unfold it.
    setLibraryWidgetsVisible(m_libraryVisible);
    m_showAction->setVisible(true);
}

void AddFixtureWidget::exitedDrawArrayState()
{
    setLibraryWidgetsVisible(true);
    m_showAction->setVisible(false);
}
