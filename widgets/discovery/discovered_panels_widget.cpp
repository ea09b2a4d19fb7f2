/*
 * Browses the discovered panels as a path of pages, from trunks through outputs and strings down
 * to root nodes, ports and a single string. The breadcrumb is the navigation state: its last crumb
 * holds the data of the current page, and refreshChips() rebuilds the chip row from it. A clicked
 * chip adds a crumb, while Esc or an earlier crumb removes some and undoes the colours of the
 * pages left. Showing the widget builds the path and hiding it empties it, so handlers that can
 * run in between check for an empty breadcrumb first. Opening a string page also starts its
 * association.
 */
#include "discovered_panels_widget.h"

#include "discovered_panels_chip_widget_array.h"

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/halcyte_state.h>
#include <appengine/parts/highlight_tool.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>
#include <commands/operations/fixture_template_operations.h>
#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>
#include <models/output/output_property_model.h>
#include <appengine/topology/accelerated_association_tool.h>
#include <appengine/topology/panel_topology.h>
#include <widgets/canvas/scene/halcyte_association_tool.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/display/breadcrumb_widget.h>
#include <gorvik_widgets/models/abstract_property_model.h>

#include <archive/object_access.h>

#include <QAction>
#include <QLabel>
#include <QScrollArea>
#include <QShortcut>
#include <QState>
#include <QVBoxLayout>

#include <map>

namespace {

constexpr int discoveredOutputCountProperty = OutputPropertyModel::OutputCountProperty;
constexpr int discoveredLoopEnabledFamily = OutputPropertyModel::LoopEnabledFamily;
constexpr unsigned int discoveredNone = 0xFFFFFFFF;
QChar const discoveredLineSeparator(0x2028);

void registerDiscoveredPanelPageData()
{
    // The static local runs the registration once, however many widgets are created. The
    // comparator lets QVariant compare page data by value; setUserData() of the chips depends on
    // this to recognise unchanged data and not replay the hover signals on a refresh.
    static bool const registered = [] {
        qRegisterMetaType<DiscoveredPanelPageData>("DiscoveredPanelPageData");
        QMetaType::registerEqualsComparator<DiscoveredPanelPageData>();
        return true;
    }();
    static_cast<void>(registered);
}

DiscoveredPanelPageData discoveredPageOf(QVariant const& data)
{
    // A variant that holds something else yields a default value, which is a Trunks page without a
    // key.
    return data.value<DiscoveredPanelPageData>();
}

QString discoveredTwoLines(QString const& first, QString const& second)
{
    return first + discoveredLineSeparator + second;
}

// "1 sub-fixture" or "%1 sub-fixtures".
QString discoveredSubfixtureText(unsigned int count)
{
    return count == 1 ? DiscoveredPanelsWidget::tr("1 sub-fixture")
                      : DiscoveredPanelsWidget::tr("%1 sub-fixtures").arg(count);
}

bool discoveredKeyComplete(FixTemplateKey const& key)
{
    // An all-ones value in one of these three fields means that the key does not name a single
    // fixture type.
    return key.manufacturerId != 0xFFFF && key.familyId != 0xFF && key.productId != 0xFF;
}

} // namespace

DiscoveredPanelsWidget::DiscoveredPanelsWidget(HalcyteAppEngine& engine, QWidget* parent)
    : TranslatableWidget(parent)
    , m_engine(engine)
{
    // Comes before the chips exist, since they compare page data held in variants.
    registerDiscoveredPanelPageData();
    createActions();

    QFont bold = font();
    bold.setWeight(75);
    m_breadcrumb = new BreadcrumbWidget(this);
    m_breadcrumb->setDelegate(&m_breadcrumbDelegate);
    m_breadcrumb->setFont(bold);
    connect(m_breadcrumb, &BreadcrumbWidget::breadcrumbClicked, this, &DiscoveredPanelsWidget::onBreadcrumbClicked);

    m_progressLabel = new QLabel(this);
    m_progressLabel->setVisible(false);

    m_chips = new DiscoveredPanelsChipWidgetArray(this);
    // Ties the minimum and maximum size of the row to its chips, so that inside the scroll area
    // the chips are scrolled and not squeezed.
    m_chips->layout()->setSizeConstraint(QLayout::SetMinAndMaxSize);

    m_hoverTimer.setInterval(hoverDelayMs);
    m_hoverTimer.setSingleShot(true);
    connect(&m_hoverTimer, &QTimer::timeout, this, &DiscoveredPanelsWidget::onHoverTimeout);

    auto* const escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The window context lets Esc work while another widget of the same window has the focus. The
    // accelerated association tool gets it first; a page is popped only when that tool is absent
    // or had nothing to reset.
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        AcceleratedAssociationTool* const accelerated = acceleratedTool();
        if (accelerated && accelerated->reset())
            return;
        popPage();
    });

    // Queued, so the chips are rebuilt from the event loop after the code that changed the
    // topology has returned, and not in the middle of it.
    if (PanelTopology* const panels = topology())
        connect(panels, &PanelTopology::changed, this, &DiscoveredPanelsWidget::onPanelTopologyChanged,
                Qt::QueuedConnection);
    if (AcceleratedAssociationTool* const accelerated = acceleratedTool())
        connect(accelerated, &AcceleratedAssociationTool::stringSelected, this,
                [this](Archive::ObjectId id) { selectString(unsigned(id)); });
    if (HalcyteAssociationTool* const association = associationTool())
        connect(association, &HalcyteAssociationTool::progress, this,
                [this](size_t current, size_t size, size_t index, size_t count) {
                    refreshAssociationProgress(current, size, index, count);
                });
    ProcessorUiCore* const core = m_engine.processorUiCore.get();
    if (core && core->stateMachine && core->stateMachine->associateFixtureState) {
        // The state belongs to the machine, not to this widget. It is also the context object of
        // the destroyed connection below, so if the machine goes first, the connection goes with
        // it and no deleted state is passed on.
        auto* const follow = new QState(core->stateMachine->associateFixtureState);
        connect(follow, &QState::exited, this, &DiscoveredPanelsWidget::exitedAssociateFixtureState);
        // The machine outlives the panel, which may go first; it drops the state.
        connect(this, &QObject::destroyed, follow, [follow] { StateMachine::removeAddedState(follow); });
    }
    // Blind mode takes part in deciding whether the highlight action is enabled, so toggling it
    // has to re-evaluate that.
    if (HalcyteActions::blindMode)
        connect(HalcyteActions::blindMode, &QAction::toggled, this, &DiscoveredPanelsWidget::refreshActions);

    auto* const scroll = new QScrollArea(this);
    scroll->setWidget(m_chips);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    QPalette palette = scroll->palette();
    palette.setColor(QPalette::All, QPalette::Window, QColor(0, 0, 0, 0));
    scroll->setPalette(palette);

    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_breadcrumb, 0);
    layout->addWidget(scroll, 1);
    layout->addWidget(m_progressLabel, 0);
    setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // Sets the texts of the action, so it must run after createActions().
    retranslate();
}

DiscoveredPanelsWidget::~DiscoveredPanelsWidget()
{
    // The pointer is shared by the application and may by now hold an action created by another
    // instance. It is cleared only if it is this widget's own action, which is deleted together
    // with its parent.
    if (HalcyteActions::colouriseStrings && HalcyteActions::colouriseStrings->parent() == this)
        HalcyteActions::colouriseStrings = nullptr;
}

void DiscoveredPanelsWidget::createActions()
{
    auto* const action = new QAction(this);
    action->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/highlight_strings_22x22.png")}));
    connect(action, &QAction::triggered, this, &DiscoveredPanelsWidget::colouriseStrings);
    HalcyteActions::colouriseStrings = action;
}

void DiscoveredPanelsWidget::retranslate()
{
    if (QAction* const action = HalcyteActions::colouriseStrings) {
        action->setText(tr("Highlight Strings"));
        action->setToolTip(tr("Highlight Strings"));
        action->setStatusTip(tr("Assign a colour to each string"));
    }
}

void DiscoveredPanelsWidget::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    // The configuration and its output model are replaced together, and a null configuration
    // clears both. The chips are not rebuilt here; they pick up the new values at the next
    // refresh.
    m_configuration = configuration;
    m_outputModel = configuration ? configuration->getPropertyModel(PropertyId::Output) : nullptr;
}

PlatformDefinition const* DiscoveredPanelsWidget::definition() const
{
    return m_configuration ? m_configuration->platformDefinition().get() : nullptr;
}

PanelTopology* DiscoveredPanelsWidget::topology() const
{
    return m_engine.panelTopology.get();
}

HighlightTool* DiscoveredPanelsWidget::highlightTool() const
{
    ProcessorUiCore* const core = m_engine.processorUiCore.get();
    return core ? core->highlightTool.get() : nullptr;
}

HalcyteAssociationTool* DiscoveredPanelsWidget::associationTool() const
{
    ProcessorUiCore* const core = m_engine.processorUiCore.get();
    return core ? dynamic_cast<HalcyteAssociationTool*>(core->associationTool.get()) : nullptr;
}

AcceleratedAssociationTool* DiscoveredPanelsWidget::acceleratedTool() const
{
    ProcessorUiCore* const core = m_engine.processorUiCore.get();
    return core ? core->acceleratedAssociationTool.get() : nullptr;
}

DiscoveredPanelPageData DiscoveredPanelsWidget::currentPageData() const
{
    // Needs at least one crumb, as the index would be -1 otherwise; callers check the count
    // beforehand.
    return discoveredPageOf(m_breadcrumb->getUserData(m_breadcrumb->count() - 1));
}

void DiscoveredPanelsWidget::endHover()
{
    // Treats the end of a page like the pointer leaving its chip, so that neither a waiting hover
    // timer nor a highlight from the old page outlives it.
    if (m_hoveredData.isValid())
        onChipMouseOut(m_hoveredData);
}

void DiscoveredPanelsWidget::resetAcceleratedAssociation()
{
    if (AcceleratedAssociationTool* const accelerated = acceleratedTool())
        accelerated->reset();
}

void DiscoveredPanelsWidget::pushPage(DiscoveredPanelPageData const& data)
{
    // Adds the crumb without rebuilding the chips, so that showEvent() can push several pages in a
    // row and refresh once at the end.
    endHover();
    if (data.type == DiscoveredPanelPageData::String)
        resetAcceleratedAssociation();
    addBreadcrumb(data);
}

void DiscoveredPanelsWidget::addBreadcrumb(DiscoveredPanelPageData const& data)
{
    PlatformDefinition const* const platform = definition();
    QString text;
    switch (data.type) {
    case DiscoveredPanelPageData::Trunks:
        text = tr("Trunks");
        break;
    case DiscoveredPanelPageData::Outputs:
        // As the first crumb, the page has no trunk level above it and gets the plain title; below
        // a Trunks page it is named after its trunk.
        text = m_breadcrumb->count() == 0 || !platform ? tr("Outputs")
                                                       : tr("Trunk %1").arg(platform->getTrunkName(data.trunk()));
        break;
    case DiscoveredPanelPageData::Strings: {
        DiscoveredOutputKey const output = data.output();
        if (platform)
            text = output.redundantLoop ? platform->getRedundantLoopName(output.interface.output)
                                        : tr("Output %1").arg(platform->getOutputName(output.interface.output));
        break;
    }
    case DiscoveredPanelPageData::RootNodes:
        text = tr("Root Nodes");
        break;
    case DiscoveredPanelPageData::RootNodePorts: {
        Archive::ConstObjectPtr<Panel> const panel =
            Archive::get(Halcyte::PANEL_ARRAY_ID, data.rootNode().panelId, Archive::CurrentDatabase);
        // The title is the decoded parameter if its template is known and the value is not empty,
        // otherwise the serial number. If the panel no longer exists the crumb is still added,
        // with an empty text.
        if (panel) {
            if (FixtureTemplate const* const type = HalcyteOperations::getFixtureTemplate(panel->templateKey()))
                text = panel->decodeParameter(PID(1050, 0), *type).toString();
            if (text.isEmpty())
                text = panel->serialNumber();
        }
        break;
    }
    case DiscoveredPanelPageData::String: {
        DiscoveredStringKey const key = data.stringKey();
        // Ports are stored from 0 and shown from 1, so port 0 reads "Port 1"; the value 255 marks
        // a string directly on an output.
        text = key.port == DiscoveredStringKey::onOutput ? tr("String") : tr("Port %1").arg(int(key.port) + 1);
        break;
    }
    default:
        // An unknown type adds no crumb, leaving the current page as it is.
        return;
    }
    m_breadcrumb->append(text, QVariant::fromValue(data));
}

void DiscoveredPanelsWidget::popPage()
{
    // The first page cannot be popped: going back from it ends the whole operation through the
    // shared action instead.
    if (m_breadcrumb->count() < 2) {
        if (HalcyteActions::endAddOnlineFixture)
            HalcyteActions::endAddOnlineFixture->trigger();
        return;
    }
    popToPage(m_breadcrumb->count() - 2);
}

void DiscoveredPanelsWidget::popToPage(int index)
{
    endHover();
    HighlightTool* const highlight = highlightTool();
    if (highlight)
        highlight->lockWrites();
    // At least the first crumb stays. With four crumbs, index 1 gives keep = 2, so the two last
    // pages are undone one after the other, the deepest first.
    int const keep = std::max(index, 0) + 1;
    while (m_breadcrumb->count() > keep) {
        if (highlight) {
            // Each page undoes just what it coloured. Leaving a string page also cancels the
            // association that showString() set up, and the branch below does the same when there
            // is no highlight tool.
            switch (currentPageData().type) {
            case DiscoveredPanelPageData::Trunks:
            case DiscoveredPanelPageData::Outputs:
                highlight->clearOutputColours();
                break;
            case DiscoveredPanelPageData::Strings:
                highlight->clearStringColours();
                break;
            case DiscoveredPanelPageData::RootNodes:
                highlight->clearRootNodeColours();
                break;
            case DiscoveredPanelPageData::RootNodePorts:
                highlight->clearRootNodePortColours();
                break;
            case DiscoveredPanelPageData::String:
                if (HalcyteAssociationTool* const association = associationTool())
                    association->cancel();
                highlight->showStringOrdering(discoveredNone);
                break;
            default:
                break;
            }
        } else if (currentPageData().type == DiscoveredPanelPageData::String) {
            if (HalcyteAssociationTool* const association = associationTool())
                association->cancel();
        }
        m_breadcrumb->popBack();
    }
    // Ends the lock before the refresh, which colours the page now on top. The lock is taken once
    // around the whole loop and must be released on every way out of it.
    if (highlight)
        highlight->unlockWrites();
    refreshChips();
}

void DiscoveredPanelsWidget::refreshChips()
{
    if (m_breadcrumb->count() == 0)
        return;
    // A copy, since showing a string can fail and pop its own crumb while the switch is still
    // running.
    DiscoveredPanelPageData const page = currentPageData();
    switch (page.type) {
    case DiscoveredPanelPageData::Trunks:
        showTrunkChips();
        break;
    case DiscoveredPanelPageData::Outputs:
        showOutputChips();
        break;
    case DiscoveredPanelPageData::Strings:
        showStringChips();
        break;
    case DiscoveredPanelPageData::RootNodes:
        showRootNodeChips();
        break;
    case DiscoveredPanelPageData::RootNodePorts:
        showRootNodePortChips();
        break;
    case DiscoveredPanelPageData::String:
        showString();
        break;
    default:
        m_chips->resize(0);
        break;
    }
    refreshActions();
    // Reads the current page again instead of using the copy: after a failed showString() the page
    // below is on top, and the progress label must not appear for it.
    bool const stringPage = m_breadcrumb->count() > 0 && currentPageData().type == DiscoveredPanelPageData::String;
    m_progressLabel->setVisible(stringPage && !m_associationFailed);
}

bool DiscoveredPanelsWidget::loopEnabled(unsigned int loop) const
{
    // The property number of a loop is the family's base plus its index, so loop 3 is read at base
    // + 3. Without an output model a loop counts as disabled.
    return m_outputModel && m_outputModel->value(int(discoveredLoopEnabledFamily + loop)).toBool();
}

unsigned int DiscoveredPanelsWidget::enabledLoopCount(unsigned int loops, unsigned int limit) const
{
    // The stored count may hold loops this platform lacks (a damaged project,
    // or a processor with more loops): only the platform's own loops count.
    unsigned int count = 0;
    for (unsigned int loop = 0; loop < loops && loop < 32; ++loop) {
        if (loopEnabled(loop))
            ++count;
    }
    // Callers subtract the result from an unsigned total. Two enabled loops with a limit of 1 give
    // 1, so the difference is 0 and does not wrap to a huge chip count.
    return std::min(count, limit);
}

void DiscoveredPanelsWidget::showTrunkChips()
{
    PlatformDefinition const* const platform = definition();
    PanelTopology* const panels = topology();
    if (!platform || !panels) {
        m_chips->resize(0);
        return;
    }
    unsigned int const n = platform->getTrunkCount();
    // Two neighbouring trunks form a loop, and an enabled loop needs one chip fewer: four trunks
    // with one enabled loop leave three chips.
    unsigned int const r = enabledLoopCount(n / 2, n);
    unsigned int const chips = n - r;
    unsigned int const h = platform->getOutputsPerTrunk();
    m_chips->resize(chips);
    std::map<PanelInterface, QColor> colours;
    unsigned int chip = 0;
    for (unsigned int t = 0; t < n && chip < chips; ++t) {
        bool const enabled = loopEnabled(t / 2);
        if (t % 2 == 1 && enabled) {
            for (unsigned int j = 0; j < h; ++j)
                colours[PanelInterface(t * h + j, 0)] = colours[PanelInterface((t - 1) * h + j, 0)];
            continue;
        }
        DiscoveredPanelsChipWidget* const widget = m_chips->widget(int(chip++));
        widget->setSectionCount(1);
        QString id = platform->getTrunkName(t);
        // The chip of an enabled loop stands for both trunks, so it carries both names joined by
        // an ampersand.
        if (enabled && t + 1 < n)
            id += QLatin1Char('&') + platform->getTrunkName(t + 1);
        widget->setId(id);
        // Spreads the hues evenly by trunk number: four trunks get 0, 0.25, 0.5 and 0.75. The
        // division by n stays below 1, so the last hue does not return to the first.
        QColor const colour = QColor::fromHsvF(double(t) / double(n), 1, 1, 1);
        widget->setColour(colour);
        // Interfaces are numbered across the trunks. With ten outputs per trunk, trunk 1 covers
        // interfaces 10 to 19, and they share the colour of its chip.
        for (unsigned int j = 0; j < h; ++j)
            colours[PanelInterface(t * h + j, 0)] = colour;
        // Also sets the chip's style, so a trunk without panels turns Empty and cannot be opened.
        widget->setPanelCount(panels->trunkPanelCount(t), panels->trunkStringCount(t));
        widget->setUserData(0, QVariant::fromValue(DiscoveredPanelPageData::outputs(t)));
    }
    if (HighlightTool* const highlight = highlightTool())
        highlight->colouriseOutputs(colours);
}

void DiscoveredPanelsWidget::showOutputChips()
{
    PlatformDefinition const* const platform = definition();
    PanelTopology* const panels = topology();
    if (!platform || !panels) {
        m_chips->resize(0);
        return;
    }
    unsigned int const trunk = currentPageData().trunk();
    bool const trunked = platform->getPlatform() == Platform::KV70;
    unsigned int chips = 0;
    PlatformDefinition::InterfaceType kind = PlatformDefinition::InterfaceType::VideoOutput;
    // On this platform the distribution mode of the trunk decides: Yx gives a chip per trunk
    // output, Vq a single one if the platform has trunks. With no known mode there are no chips.
    // Other platforms count their outputs and take off one for each enabled redundant loop.
    if (trunked) {
        Archive::ConstObjectPtr<PanelNetworkState> const state(Archive::get(Halcyte::panelNetworkStateTag));
        std::optional<PanelNetworkState::TrunkDistributionMode> const mode =
            state ? state->getTrunkDistributionMode(trunk) : std::nullopt;
        if (mode && *mode == PanelNetworkState::TrunkDistributionMode::Yx) {
            chips = platform->getOutputsPerTrunk();
            kind = PlatformDefinition::InterfaceType::TrunkOutput;
        } else if (mode && *mode == PanelNetworkState::TrunkDistributionMode::Vq) {
            chips = platform->hasTrunks() ? 1 : 0;
            kind = PlatformDefinition::InterfaceType::VQInterface;
        }
    } else {
        unsigned int const n = m_outputModel
            ? m_outputModel->value(discoveredOutputCountProperty).toUInt()
            : platform->getOutputCount();
        unsigned int const r = enabledLoopCount(platform->getRedundantLoopCount(), n);
        chips = n - r;
    }
    // Supplies the number of the first interface; the loop below counts upwards from it. No
    // indices means nothing to show, and setting chips to 0 also keeps front() from being called
    // on an empty list.
    std::optional<std::vector<unsigned int>> const indices = platform->getInterfaceIndices(kind, trunk);
    if (!indices || indices->empty())
        chips = 0;
    m_chips->resize(chips);
    std::map<PanelInterface, QColor> colours;
    unsigned int chip = 0;
    // The loop ends by chips and not by interfaces, because an interface that shares its
    // neighbour's chip uses none. If outputs 0 and 1 of four form an enabled loop, there are three
    // chips, for outputs 0, 2 and 3, with hues 0, 1/3 and 2/3.
    for (unsigned int i = chips ? indices->front() : 0; chip < chips; ++i) {
        bool enabled = false;
        if (!trunked) {
            unsigned int const loop = platform->getRedundantLoopIndex(i);
            enabled = loop < 32 && loop < platform->getRedundantLoopCount() && loopEnabled(loop);
            if (enabled && i % 2 == 1) {
                colours[PanelInterface(i, 0)] = colours[PanelInterface(i - 1, 0)];
                continue;
            }
        }
        DiscoveredPanelsChipWidget* const widget = m_chips->widget(int(chip));
        widget->setSectionCount(1);
        widget->setId(enabled ? platform->getRedundantLoopName(i) : platform->getOutputName(i));
        QColor const colour = QColor::fromHsvF(double(chip) / double(chips), 1, 1, 1);
        widget->setColour(colour);
        colours[PanelInterface(i, 0)] = colour;
        PanelInterface const interface(i, 0);
        widget->setPanelCount(panels->interfacePanelCount(interface, true), panels->interfaceStringCount(interface));
        // The enabled flag travels in the key, so that the next crumb can show the loop's name
        // instead of the output's.
        widget->setUserData(0, QVariant::fromValue(DiscoveredPanelPageData::strings({interface, enabled})));
        ++chip;
    }
    if (HighlightTool* const highlight = highlightTool())
        highlight->colouriseOutputs(colours);
}

QString DiscoveredPanelsWidget::typeName(unsigned int stringId) const
{
    // Uses the topology without a check; both callers return early when there is none.
    FixTemplateKey const key = topology()->discoveredString(stringId).key();
    if (discoveredKeyComplete(key)) {
        if (FixtureTemplate const* const type = HalcyteOperations::getFixtureTemplate(key))
            return type->name();
    }
    return tr("Mixed types");
}

void DiscoveredPanelsWidget::showStringChips()
{
    PanelTopology* const panels = topology();
    HighlightTool* const highlight = highlightTool();
    if (!panels) {
        m_chips->resize(0);
        return;
    }
    PanelInterface const interface = currentPageData().output().interface;
    // Comes before the loop, which reads the colours back with getStringColour() for the chips.
    if (highlight)
        highlight->colouriseStrings(interface, false);
    QList<PanelString> const strings = panels->discoveredStrings(interface, false);
    unsigned int const codeLength = panels->stringCodeLength();
    m_chips->resize(unsigned(strings.size()));
    for (int k = 0; k < strings.size(); ++k) {
        PanelString const& string = strings[k];
        DiscoveredPanelsChipWidget* const widget = m_chips->widget(k);
        unsigned int const sub = panels->subfixtureCountForString(string.id());
        // The count is set first because texts and data for a section that does not exist are
        // ignored. The second section appears only for strings with sub-fixtures and leads to
        // their root nodes; the first leads to the string itself.
        widget->setSectionCount(sub > 0 ? 2 : 1);
        unsigned int const code = panels->getCodeForString(string.id());
        // Pads the code with zeros to the common length, so 7 with a length of 3 reads "007". Code
        // 0 means that there is none and leaves the chip without an id.
        widget->setId(code == 0 ? QString() : QStringLiteral("%1").arg(code, int(codeLength), 10, QLatin1Char('0')));
        QColor const colour = highlight ? highlight->getStringColour(string.id()) : QColor();
        widget->setColour(colour);
        widget->setStyle(colour.isValid() ? DiscoveredPanelsChipWidget::Filled : DiscoveredPanelsChipWidget::Outlined);
        QString const type = typeName(string.id());
        widget->setText(0, discoveredTwoLines(tr("%n fixtures", "", int(string.supportedCount())), type));
        // The colour is stored in the page data so that the string page can repeat it; white with
        // full opacity stands for no colour. Both sections share this key.
        DiscoveredStringKey const key{string.id(), DiscoveredStringKey::onOutput,
                                      colour.isValid() ? quint32(colour.rgba()) : 0xFFFFFFFFu};
        widget->setUserData(0, QVariant::fromValue(DiscoveredPanelPageData::string(key)));
        if (sub > 0) {
            widget->setText(1, discoveredTwoLines(discoveredSubfixtureText(sub), tr("")));
            widget->setUserData(1, QVariant::fromValue(DiscoveredPanelPageData::rootNodes(key)));
        }
    }
}

void DiscoveredPanelsWidget::showRootNodeChips()
{
    PanelTopology* const panels = topology();
    HighlightTool* const highlight = highlightTool();
    if (!panels) {
        m_chips->resize(0);
        return;
    }
    unsigned int const stringId = currentPageData().stringKey().stringId;
    if (highlight)
        highlight->colouriseRootNodes(stringId);
    QList<unsigned int> const rootNodes = panels->discoveredString(stringId).rootNodes();
    m_chips->resize(unsigned(rootNodes.size()));
    for (int k = 0; k < rootNodes.size(); ++k) {
        unsigned int const p = rootNodes[k];
        DiscoveredPanelsChipWidget* const widget = m_chips->widget(k);
        widget->setSectionCount(1);
        widget->setId(QString());
        // The text improves with what is known: the type's name once the template is found, and
        // the decoded parameter if it is not empty. Without a template the port count stays 0 and
        // the next page would have no chips.
        QString text = tr("Unknown type");
        quint8 ports = 0;
        Archive::ConstObjectPtr<Panel> const panel = Archive::get(Halcyte::PANEL_ARRAY_ID, p, Archive::CurrentDatabase);
        if (panel) {
            if (FixtureTemplate const* const type = HalcyteOperations::getFixtureTemplate(panel->templateKey())) {
                QString const name = panel->decodeParameter(PID(1050, 0), *type).toString();
                text = name.isEmpty() ? type->name() : name;
                ports = quint8(type->portCount() & 0xFF);
            }
        }
        widget->setText(0, text);
        // A root node with nothing behind it is not clickable. It still gets page data below, so
        // hovering over it highlights the panel.
        if (panels->subfixtureCountForRootNode(p) == 0) {
            widget->setStyle(DiscoveredPanelsChipWidget::Empty);
        } else {
            QColor const colour = highlight ? highlight->getRootNodeColour(p) : QColor();
            widget->setColour(colour);
            widget->setStyle(colour.isValid() ? DiscoveredPanelsChipWidget::Filled
                                              : DiscoveredPanelsChipWidget::Outlined);
        }
        widget->setUserData(0, QVariant::fromValue(DiscoveredPanelPageData::rootNodePorts({p, ports})));
    }
}

void DiscoveredPanelsWidget::showRootNodePortChips()
{
    PanelTopology* const panels = topology();
    HighlightTool* const highlight = highlightTool();
    if (!panels) {
        m_chips->resize(0);
        return;
    }
    DiscoveredRootNodeKey const root = currentPageData().rootNode();
    if (highlight)
        highlight->colouriseRootNodePorts(root.panelId);
    // The port count comes from the page's key, as it was when the root node's chip was built, and
    // not from the panel again.
    m_chips->resize(root.portCount);
    for (unsigned int i = 0; i < root.portCount; ++i) {
        unsigned int const stringId = panels->getSubfixtureStringId(root.panelId, quint8(i), root.portCount);
        PanelString const string = panels->discoveredString(stringId);
        DiscoveredPanelsChipWidget* const widget = m_chips->widget(int(i));
        widget->setSectionCount(1);
        widget->setId(QString::number(i + 1));
        // A port without a string has no panels to count, whatever discoveredString() returned for
        // the all-ones id. Such a port ends up as an Empty chip.
        unsigned int const count = stringId == discoveredNone ? 0 : unsigned(string.panels().size());
        QColor colour;
        if (count > 0) {
            colour = highlight ? highlight->getRootNodePortColour(stringId) : QColor();
            widget->setColour(colour);
            widget->setStyle(colour.isValid() ? DiscoveredPanelsChipWidget::Filled
                                              : DiscoveredPanelsChipWidget::Outlined);
            widget->setText(0, discoveredTwoLines(discoveredSubfixtureText(count), typeName(stringId)));
        } else {
            widget->setStyle(DiscoveredPanelsChipWidget::Empty);
            widget->setText(0, tr("No sub-fixtures detected"));
        }
        // Black replaces a missing colour here, whereas strings directly on an output use white
        // for that.
        quint32 const argb = colour.isValid() ? quint32(colour.rgba()) : quint32(QColor(Qt::black).rgba());
        widget->setUserData(0, QVariant::fromValue(DiscoveredPanelPageData::string({stringId, quint8(i), argb})));
    }
}

void DiscoveredPanelsWidget::showString()
{
    PanelTopology* const panels = topology();
    HighlightTool* const highlight = highlightTool();
    HalcyteAssociationTool* const association = associationTool();
    DiscoveredStringKey const key = currentPageData().stringKey();
    QColor const colour = QColor::fromRgba(key.argb);
    if (highlight) {
        // Both changes to the highlighting are made under one lock, as one step.
        highlight->lockWrites();
        highlight->colouriseString(key.stringId, colour);
        highlight->showStringOrdering(key.stringId);
        highlight->unlockWrites();
    }
    // setPanelString() hands the string to the association tool. If that is refused, or a tool is
    // missing, the page removes itself; popPage() already refreshes the page below, so nothing
    // more may be drawn here.
    if (!panels || !association || !association->setPanelString(panels->discoveredString(key.stringId))) {
        popPage();
        m_associationFailed = true;
        return;
    }
    m_associationFailed = false;
    auto const& blocks = association->blocks();
    m_chips->resize(unsigned(blocks.size()));
    int k = 0;
    for (auto const& [start, block] : blocks) {
        static_cast<void>(start);
        DiscoveredPanelsChipWidget* const widget = m_chips->widget(k++);
        widget->setSectionCount(1);
        widget->setId(QString());
        widget->setColour(colour);
        FixtureTemplate const* const type = HalcyteOperations::getFixtureTemplate(block.key);
        widget->setText(0, discoveredTwoLines(tr("%n fixtures", "", int(block.count)),
                                              type ? type->name() : tr("Unknown")));
        // Clears what a chip may have carried on an earlier page. With invalid data it reports
        // neither hovering nor clicks, since blocks lead nowhere.
        widget->setUserData(0, QVariant());
    }
}

void DiscoveredPanelsWidget::refreshAssociationProgress(unsigned long currentInBlock, unsigned long blockSize,
                                                        unsigned long blockIndex, unsigned long blockCount)
{
    // The tool may report progress while another page is shown; its chips must not be resized or
    // restyled then.
    if (m_breadcrumb->count() == 0 || currentPageData().type != DiscoveredPanelPageData::String)
        return;
    m_chips->resize(unsigned(blockCount));
    for (unsigned long i = 0; i < blockCount; ++i) {
        // The block being worked on is filled and the others are only framed, which makes the row
        // of chips a coarse progress display.
        m_chips->widget(int(i))->setStyle(i == blockIndex ? DiscoveredPanelsChipWidget::Filled
                                                          : DiscoveredPanelsChipWidget::Outlined);
    }
    HalcyteAssociationTool* const association = associationTool();
    QString const address =
        association ? QString::fromStdString(formatNodeAddress(association->nextNodeAddress())) : QString();
    QString const serial = association ? association->nextSerialNumber() : QString();
    // The position counts from 0, so the first of twelve fixtures reads "1 of 12". Address and
    // serial number are those of the node the tool expects next.
    m_progressLabel->setText(tr("Associating %1 of %2 - %3 %4")
                                 .arg(QString::number(currentInBlock + 1), QString::number(blockSize), address, serial));
}

void DiscoveredPanelsWidget::onBreadcrumbClicked(int index)
{
    // A click on the last crumb is ignored, as that page is already open.
    if (index < m_breadcrumb->count() - 1)
        popToPage(index);
}

void DiscoveredPanelsWidget::onChipMouseIn(QVariant const& data)
{
    if (!data.isValid())
        return;
    m_hoveredData = data;
    // Restarts the delay, so sweeping across several chips highlights only the one on which the
    // pointer comes to rest.
    m_hoverTimer.start();
}

void DiscoveredPanelsWidget::onChipMouseOut(QVariant const& data)
{
    // Compares by page data. A chip that reports leaving after another has been entered does not
    // end the newer hover.
    if (!m_hoveredData.isValid() || discoveredPageOf(data) != discoveredPageOf(m_hoveredData))
        return;
    // An expired timer means that the highlight may be showing and has to be taken back; a running
    // one means that nothing was highlighted yet, so stopping it is enough.
    if (!m_hoverTimer.isActive()) {
        if (HighlightTool* const highlight = highlightTool()) {
            switch (discoveredPageOf(m_hoveredData).type) {
            case DiscoveredPanelPageData::RootNodes:
            case DiscoveredPanelPageData::String:
                highlight->highlightString(discoveredNone);
                break;
            case DiscoveredPanelPageData::RootNodePorts:
                highlight->highlightRootNode(discoveredNone);
                break;
            default:
                break;
            }
        }
    } else {
        m_hoverTimer.stop();
    }
    m_hoveredData = QVariant();
}

void DiscoveredPanelsWidget::onHoverTimeout()
{
    HighlightTool* const highlight = highlightTool();
    if (!m_hoveredData.isValid() || !highlight)
        return;
    DiscoveredPanelPageData const data = discoveredPageOf(m_hoveredData);
    switch (data.type) {
    // Both kinds of page carry a string key, so the two sections of a string's chip highlight the
    // same string.
    case DiscoveredPanelPageData::RootNodes:
    case DiscoveredPanelPageData::String:
        highlight->highlightString(data.stringKey().stringId);
        break;
    case DiscoveredPanelPageData::RootNodePorts:
        highlight->highlightRootNode(data.rootNode().panelId);
        break;
    default:
        break;
    }
}

void DiscoveredPanelsWidget::onChipClicked(QVariant const& data)
{
    if (!data.isValid())
        return;
    DiscoveredPanelPageData const page = discoveredPageOf(data);
    // Leaves the old page before the new crumb goes on top. Unlike pushPage(), this ends with a
    // refresh, because a click opens exactly one page.
    endHover();
    if (page.type == DiscoveredPanelPageData::String)
        resetAcceleratedAssociation();
    addBreadcrumb(page);
    refreshChips();
}

void DiscoveredPanelsWidget::selectString(unsigned int stringId)
{
    HighlightTool* const highlight = highlightTool();
    // Read before the association tool is reset and the page changes. The new page is keyed like
    // one opened from a string chip, directly on an output.
    QColor const colour = highlight ? highlight->getStringColour(stringId) : QColor();
    endHover();
    resetAcceleratedAssociation();
    addBreadcrumb(DiscoveredPanelPageData::string(
        {stringId, DiscoveredStringKey::onOutput, colour.isValid() ? quint32(colour.rgba()) : 0xFFFFFFFFu}));
    refreshChips();
}

void DiscoveredPanelsWidget::onPanelTopologyChanged()
{
    if (m_breadcrumb->count() == 0)
        return;
    DiscoveredPanelPageData const page = currentPageData();
    // Relies on the order of the enum: this covers Trunks, Outputs, Strings and RootNodes. A
    // string page is left alone, since refreshing it would hand the string to the association tool
    // again during the work.
    if (page.type <= DiscoveredPanelPageData::RootNodes) {
        refreshChips();
    } else if (page.type == DiscoveredPanelPageData::RootNodePorts) {
        // The page stands for one panel, so it closes when that panel is gone from the database.
        if (Archive::get(Halcyte::PANEL_ARRAY_ID, page.rootNode().panelId, Archive::CurrentDatabase))
            refreshChips();
        else
            popPage();
    }
}

void DiscoveredPanelsWidget::exitedAssociateFixtureState()
{
    // A string page makes sense only during association; the other pages stay open when that state
    // ends.
    if (m_breadcrumb->count() > 0 && currentPageData().type == DiscoveredPanelPageData::String)
        popPage();
}

void DiscoveredPanelsWidget::refreshActions()
{
    QAction* const action = HalcyteActions::colouriseStrings;
    if (!action)
        return;
    bool enabled = false;
    if (m_breadcrumb->count() > 0) {
        quint32 const type = currentPageData().type;
        // These are the two pages for which colouriseStrings() has a case.
        enabled = type == DiscoveredPanelPageData::Strings || type == DiscoveredPanelPageData::RootNodes;
    }
    bool const blind = HalcyteActions::blindMode && HalcyteActions::blindMode->isChecked();
    action->setEnabled(enabled && !blind);
}

void DiscoveredPanelsWidget::colouriseStrings()
{
    HighlightTool* const highlight = highlightTool();
    if (m_breadcrumb->count() == 0 || !highlight)
        return;
    highlight->lockWrites();
    switch (currentPageData().type) {
    case DiscoveredPanelPageData::Strings:
        // The old colours are dropped first, and rebuilding the chips then colours the strings
        // anew and reads the result back, so chips and highlighting agree.
        highlight->clearStringColours();
        showStringChips();
        break;
    case DiscoveredPanelPageData::RootNodes:
        highlight->clearRootNodeColours();
        showRootNodeChips();
        break;
    default:
        break;
    }
    highlight->unlockWrites();
}

void DiscoveredPanelsWidget::showEvent(QShowEvent* event)
{
    TranslatableWidget::showEvent(event);
    PlatformDefinition const* const platform = definition();
    PanelTopology* const panels = topology();
    if (!platform || !panels)
        return;
    std::optional<unsigned int> trunk;
    // Builds the path from the top and goes on by itself while there is only one way to go. With
    // two or more trunks it stops at the trunk page unless exactly one is in use.
    if (platform->getTrunkCount() >= 2) {
        endHover();
        pushPage(DiscoveredPanelPageData::trunks());
        bitvector const used = panels->usedTrunks();
        if (used.count() != 1) {
            refreshChips();
            return;
        }
        trunk = unsigned(used.find_first());
    }
    std::optional<unsigned int> output;
    // A platform with a single output skips the outputs page and goes straight to its strings.
    if (platform->getOutputCount() == 1) {
        output = 0;
    } else {
        // Looks within the chosen trunk, or passes the all-ones value when none was chosen.
        bitvector const used = panels->usedOutputs(trunk ? *trunk : 0xFFFFFFFFul);
        if (used.count() == 1)
            output = unsigned(used.find_first());
        // Pushed even if the output is already known, so that the user can go back to it. With
        // four outputs and only output 2 in use, the path is Outputs and then the strings of
        // output 2.
        pushPage(DiscoveredPanelPageData::outputs(trunk ? *trunk : 0));
        if (!output) {
            refreshChips();
            return;
        }
    }
    pushPage(DiscoveredPanelPageData::strings({PanelInterface(*output, 0), false}));
    refreshChips();
}

void DiscoveredPanelsWidget::hideEvent(QHideEvent* event)
{
    TranslatableWidget::hideEvent(event);
    // The next showEvent() builds the path from nothing, so old crumbs would end up in front of
    // the new ones. The empty breadcrumb also makes a queued topology change return without
    // effect.
    m_breadcrumb->clear();
    m_chips->resize(0);
    resetAcceleratedAssociation();
}
