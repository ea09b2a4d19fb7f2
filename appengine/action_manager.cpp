/*
 * Builds the canvas context menus and runs them modally, drawing on two stores of QActions: one
 * keyed by ActionId and filled in the constructor, the other with an action per group, kept in
 * step with the project by the open, close and array-change handlers. execContextMenu picks a
 * builder from the context's array id, holds the context in currentContext while the menu's nested
 * event loop runs, then deletes the menu and clears the context. The shared actions outlive every
 * menu they appear in, while the layer entries are made afresh and die with their menu. The two
 * generated sub-menus report a choice through signals of the manager.
 */
#include "action_manager.h"

#include "halcyte_actions.h"
#include "halcyte_selection_manager.h"

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <archive/array_change_signal.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/typed_object_iterator.h>

#include <gorvik_gui/dpi.h>

#include <QActionEvent>
#include <QActionGroup>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QSignalMapper>

namespace {

ActionManager* actionManagerInstance = nullptr;

constexpr unsigned int actionManagerNoId = 0xFFFFFFFF;
// The misc array's object that stands for a module in on-screen colour adjustment.
constexpr unsigned int actionManagerIvraModuleObject = 5;

// QMenu::addAction(QAction*) does not take ownership, so deleting a menu leaves the registry's and
// the global actions alive. The pointer is read while the menu is built, so an action made later
// appears the next time a menu is opened.
void actionManagerAdd(QMenu& menu, QAction* action)
{
    // A global action whose owner has not made it yet is left out.
    if (action)
        menu.addAction(action);
}

// Greys a sub-menu out instead of removing it. Its entry in the parent menu is drawn from
// menuAction(), so that action is disabled along with the menu itself.
void actionManagerDisable(QMenu& menu)
{
    menu.setEnabled(false);
    menu.menuAction()->setEnabled(false);
}

// Follows the fixture to its template and compares the template's class. A fixture or template
// that cannot be found counts as "not a root node", so the caller just leaves out the root-node
// entries.
bool actionManagerIsRootNodeFixture(unsigned int fixtureId)
{
    Archive::ConstObjectPtr<Fixture> const fixture(
        Archive::get(Halcyte::FIXTURE_ARRAY_ID, fixtureId, Archive::CurrentDatabase));
    if (!fixture)
        return false;
    Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate(
        Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixture->templateId(), Archive::CurrentDatabase));
    return fixtureTemplate && fixtureTemplate->fixtureClass() == FixtureClass::RootNode;
}

} // namespace

ActionManager* ActionManager::get()
{
    if (!actionManagerInstance)
        actionManagerInstance = new ActionManager;
    return actionManagerInstance;
}

// Deleting null is harmless, so this may run when get() was never called. A get() after it builds
// a new manager with fresh actions, so action pointers taken before must not be kept.
void ActionManager::cleanup()
{
    delete actionManagerInstance;
    actionManagerInstance = nullptr;
}

// The order matters: the actions must exist before icons, shortcuts and texts are set on them. The
// manager is their QObject parent and deletes them with itself.
ActionManager::ActionManager()
    : QObject(nullptr)
{
    // Relies on the ids being contiguous from 1 to 12. An id added after DisassociateSelection
    // gets no action unless this upper bound moves with it, and the m_actions[...] lines below
    // would then yield a null pointer for it. NoAction lies outside the range, so
    // getAction(NoAction) returns null.
    for (unsigned int id = CommitIvraMode; id <= DisassociateSelection; ++id)
        m_actions[ActionId(id)] = new QAction(this);
    m_actions[CommitIvraMode]->setIcon(
        Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/done_16x16.png"), QStringLiteral(":/icons/done_22x22.png")}));
    m_actions[DiscardIvraMode]->setIcon(Gorvik::getDpiScaledIcon(
        {QStringLiteral(":/icons/cancel_16x16.png"), QStringLiteral(":/icons/cancel_22x22.png")}));
    m_actions[GroupSelection]->setIcon(
        Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/group_16x16.png"), QStringLiteral(":/icons/group_22x22.png")}));
    m_actions[UngroupSelection]->setIcon(Gorvik::getDpiScaledIcon(
        {QStringLiteral(":/icons/ungroup_16x16.png"), QStringLiteral(":/icons/ungroup_22x22.png")}));
    m_actions[RotateSelection]->setIcon(
        Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/rotate_selection_22x22.png")}));
    m_actions[DisassociateSelection]->setIcon(
        Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/disassociate_22x22.png")}));
    m_actions[GroupSelection]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    m_actions[UngroupSelection]->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
    m_actions[RotateSelection]->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    m_actions[RotateSelection]->setCheckable(true);
    retranslateActions();
    // The selection-dependent actions start disabled; setEnabled(true) does not turn them on, so
    // whatever tracks the selection has to enable them one by one.
    setEnabled(false);
}

// The group actions go with their unique_ptrs and the constructor's actions as QObject children;
// the menu has no parent and must be deleted by hand. The comparison keeps the global pointer from
// dangling if the manager is deleted other than through cleanup().
ActionManager::~ActionManager()
{
    delete currentMenu;
    if (actionManagerInstance == this)
        actionManagerInstance = nullptr;
}

QAction* ActionManager::getAction(ActionId id)
{
    auto const found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

QAction const* ActionManager::getAction(ActionId id) const
{
    auto const found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

// The manager does not take ownership of the action given. An action it replaces, if made by the
// constructor, stays a child of the manager until the manager goes. Texts reach the new action at
// the next retranslateActions().
void ActionManager::addAction(ActionId id, QAction* action)
{
    if (id == NoAction)
        return;
    m_actions[id] = action;
}

QAction* ActionManager::getGroupAction(unsigned int groupId) const
{
    auto const found = m_groupActions.find(groupId);
    return found == m_groupActions.end() ? nullptr : found->second.get();
}

// Can be run again after every change of language: the table keeps the untranslated source
// strings, and tr() looks them up anew on each call.
void ActionManager::retranslateActions()
{
    struct Texts {
        ActionId id;
        char const* text;
        char const* toolTip;
        char const* statusTip;
    };
    // QT_TR_NOOP only marks a literal for the translation tools and returns it unchanged. The
    // table is static and filled once, so calling tr() here instead would freeze the texts in the
    // first language used.
    static Texts const texts[] = {
        {CommitIvraMode, QT_TR_NOOP("Finish"), QT_TR_NOOP("Commit Adjustments and Finish"),
         QT_TR_NOOP("Commit Colour Adjustments and Exit")},
        {DiscardIvraMode, QT_TR_NOOP("Finish"), QT_TR_NOOP("Discard Adjustments and Finish"),
         QT_TR_NOOP("Discard Colour Adjustments and Exit")},
        {CopyIvraSettings, QT_TR_NOOP("Copy IVRA colour settings"),
         QT_TR_NOOP("Read all adjustments from selected module to clipboard"),
         QT_TR_NOOP("Read all adjustments from selected module to clipboard")},
        {PasteIvraSettings, QT_TR_NOOP("Paste IVRA colour settings"),
         QT_TR_NOOP("Apply all adjustments from clipboard to selected modules"),
         QT_TR_NOOP("Apply all adjustments from clipboard to selected modules")},
        {ExportIvraSettings, QT_TR_NOOP("Export IVRA colour settings"),
         QT_TR_NOOP("Read all adjustments from selected module to file"),
         QT_TR_NOOP("Read all adjustments from selected module to file")},
        {ImportIvraSettings, QT_TR_NOOP("Import IVRA colour settings"),
         QT_TR_NOOP("Apply all adjustments from file to selected modules"),
         QT_TR_NOOP("Apply all adjustments from file to selected modules")},
        {GroupSelection, QT_TR_NOOP("Group"), QT_TR_NOOP("Group"),
         QT_TR_NOOP("Create a new group from the selected fixtures")},
        {UngroupSelection, QT_TR_NOOP("Ungroup"), QT_TR_NOOP("Ungroup"), nullptr},
        {RemoveSelectionFromGroup, QT_TR_NOOP("Remove From Group"), QT_TR_NOOP("Remove From Group"),
         QT_TR_NOOP("Remove the selected fixtures from their group")},
        {RotateSelection, QT_TR_NOOP("Rotate Selection"), QT_TR_NOOP("Free rotation of selected fixtures"), nullptr},
        {SendSelectionToBack, QT_TR_NOOP("Send To Back"), QT_TR_NOOP("Send To Back"),
         QT_TR_NOOP("Sends the selected fixtures to the back")},
        {DisassociateSelection, QT_TR_NOOP("Disassociate"), QT_TR_NOOP("Disassociate"),
         QT_TR_NOOP("Disassociate the fixture from a physical device")},
    };
    for (Texts const& entry : texts) {
        QAction* const action = getAction(entry.id);
        if (!action)
            continue;
        action->setText(tr(entry.text));
        action->setToolTip(tr(entry.toolTip));
        // Entries without a status tip leave the action's present one alone.
        if (entry.statusTip)
            action->setStatusTip(tr(entry.statusTip));
    }
    // Unlike the other shortcuts, which are set in the constructor alone, this one is also given
    // to an action that addAction() has registered for the id since.
    if (QAction* const ungroup = getAction(UngroupSelection))
        ungroup->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
}

void ActionManager::setEnabled(bool enabled)
{
    if (enabled)
        return;
    for (ActionId id : {GroupSelection, UngroupSelection, RotateSelection, SendSelectionToBack, DisassociateSelection}) {
        if (QAction* const action = getAction(id))
            action->setEnabled(false);
    }
}

void ActionManager::activateGui() {}

void ActionManager::deactivateGui()
{
    setEnabled(false);
}

// Adds or refreshes entries but removes none. Groups of an earlier project are dropped by
// onProjectClosed(), which therefore has to run between two projects.
void ActionManager::onProjectOpened()
{
    Archive::TypedObjectIterator<Group> groups = Archive::getIterator(Halcyte::GROUP_ARRAY_ID, Archive::CurrentDatabase);
    while (groups.next())
        updateGroupAction(*groups);
}

// Destroys the group actions, so pointers obtained from getGroupAction() are invalid afterwards.
// Qt takes a destroyed action out of any menu or action group that holds it.
void ActionManager::onProjectClosed()
{
    m_groupActions.clear();
}

// Keeps m_groupActions in step with the group array. A change that carries a new object, with or
// without an old one, creates or updates the action; one with just an old object is a deletion. A
// signal without a change list is ignored.
void ActionManager::onGroupArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (!signal.changes)
        return;
    for (Archive::ArrayObjectChange const& change : *signal.changes) {
        Archive::ConstObjectPtr<Group> const after = change.newObject;
        Archive::ConstObjectPtr<Group> const before = change.oldObject;
        if (after)
            updateGroupAction(*after);
        else if (before)
            removeGroupAction(*before);
    }
}

// Creates the group's action on first sight and otherwise updates it in place, so pointers to it
// stay valid when the group is renamed or recoloured. The function's static pixmap needs the
// QGuiApplication to exist before the first call.
void ActionManager::updateGroupAction(Group const& group)
{
    unsigned int const groupId = group.getObjectId();
    // operator[] inserts an empty slot for an unknown id; the reference lets the lines below fill
    // that slot directly. The action gets no parent because the map owns it.
    std::unique_ptr<QAction>& action = m_groupActions[groupId];
    if (!action) {
        action = std::make_unique<QAction>();
        // The id travels in the action's data, so a handler of addToGroupTriggered(), which
        // receives just the action, can tell which group was chosen.
        action->setData(QVariant::fromValue(groupId));
    }
    QString const name = Halcyte::groupName(groupId);
    action->setText(name);
    action->setToolTip(name);
    // Groups often share a colour: the last swatch's icon serves the next
    // group of the same colour, instead of a new pixmap for each.
    static QPixmap swatch(16, 16);
    static QIcon swatchIcon;
    static QRgb swatchColour = 0;
    QRgb const colour = group.colour().rgba();
    // The isNull() test covers the first call: a first group whose colour value is 0 would
    // otherwise match the initial swatchColour and get an empty icon. Groups coloured red, red,
    // blue in turn cost two fills, not three.
    if (swatchIcon.isNull() || swatchColour != colour) {
        // QPixmap is implicitly shared, so filling it again detaches it from the icons already
        // handed out, and those keep their colours.
        swatch.fill(group.colour());
        swatchIcon = QIcon(swatch);
        swatchColour = colour;
    }
    action->setIcon(swatchIcon);
}

void ActionManager::removeGroupAction(Group const& group)
{
    m_groupActions.erase(group.getObjectId());
}

// Blocks in a nested event loop until the menu closes. Handlers connected directly to the menu's
// actions run inside that loop and can read currentContext; a queued handler may run after it has
// been cleared.
void ActionManager::execContextMenu(ActionContext const& context, QPoint const& screenPosition)
{
    currentContext = context;
    delete currentMenu;
    currentMenu = nullptr;

    QMenu* menu = nullptr;
    switch (context.arrayId) {
    case Halcyte::MISC_ARRAY_ID:
        // Object 5 gets the colour-adjustment menu and object 0 the canvas menu. Any other object
        // of this array leaves menu null, as an unknown array does, and nothing is shown.
        if (context.objectId == actionManagerIvraModuleObject)
            menu = makeIvraModuleMenu();
        else if (context.objectId == 0)
            menu = makeCanvasMenu();
        break;
    case Halcyte::FIXTURE_ARRAY_ID:
        menu = makeFixtureMenu(context.objectId);
        break;
    case Halcyte::GROUP_ARRAY_ID:
        menu = makeGroupMenu(context.objectId);
        break;
    case Halcyte::PANEL_ARRAY_ID:
        menu = makePanelMenu(context.objectId);
        break;
    default:
        break;
    }
    // A menu whose every action is still to be made has nothing to offer.
    if (!menu || menu->actions().isEmpty()) {
        // menu may be null here, which delete accepts. The context is cleared on this path too, so
        // it does not outlive a menu that was never shown.
        delete menu;
        currentContext.clear();
        return;
    }

    currentMenu = menu;
    // Code run by the nested event loop may delete the menu. The QPointer then turns null and the
    // delete after exec() does nothing, where a plain pointer would be deleted twice.
    QPointer<QMenu> const guard(menu);
    // Lets other code end the modal loop by emitting closeContextMenu(). The connection disappears
    // with the menu, so none pile up over repeated openings.
    connect(this, &ActionManager::closeContextMenu, menu, &QMenu::close);
    menu->exec(screenPosition);
    delete guard.data();
    currentMenu = nullptr;
    currentContext.clear();
}

// The clicked fixture decides just whether the root-node entries appear; the two sub-menus look at
// the current selection instead of fixtureId. Where absent actions leave a section empty, QMenu by
// default collapses the neighbouring separators into one.
QMenu* ActionManager::makeFixtureMenu(unsigned int fixtureId)
{
    auto* menu = new QMenu;
    actionManagerAdd(*menu, HalcyteActions::copy);
    actionManagerAdd(*menu, HalcyteActions::paste);
    menu->addSeparator();
    actionManagerAdd(*menu, getAction(GroupSelection));
    actionManagerAdd(*menu, getAction(UngroupSelection));
    makeAddToGroupSubMenu(*menu);
    actionManagerAdd(*menu, getAction(RemoveSelectionFromGroup));
    menu->addSeparator();
    actionManagerAdd(*menu, HalcyteActions::reorientFixture);
    actionManagerAdd(*menu, getAction(RotateSelection));
    actionManagerAdd(*menu, HalcyteActions::selectAllInString);
    actionManagerAdd(*menu, HalcyteActions::selectFixturesByType);
    actionManagerAdd(*menu, getAction(SendSelectionToBack));
    makeLayerSubMenu(*menu);
    menu->addSeparator();
    actionManagerAdd(*menu, getAction(DisassociateSelection));
    actionManagerAdd(*menu, HalcyteActions::correctAssociation);
    menu->addSeparator();
    actionManagerAdd(*menu, HalcyteActions::beaconPanel);
    menu->addSeparator();
    actionManagerAdd(*menu, HalcyteActions::changeFixtureType);
    menu->addSeparator();
    if (actionManagerIsRootNodeFixture(fixtureId)) {
        actionManagerAdd(*menu, HalcyteActions::configureRootNode);
        actionManagerAdd(*menu, HalcyteActions::addSubfixturesToRootNode);
        menu->addSeparator();
    }
    actionManagerAdd(*menu, HalcyteActions::zoomToSelection);
    actionManagerAdd(*menu, HalcyteActions::snapActiveArea);
    actionManagerAdd(*menu, HalcyteActions::snapActiveAreaToSelection);
    menu->addSeparator();
    actionManagerAdd(*menu, HalcyteActions::deleteSelection);
    return menu;
}

// The group id is not used, so the menu is the same for every group. Its layer sub-menu works on
// the fixtures of the selected groups.
QMenu* ActionManager::makeGroupMenu(unsigned int)
{
    auto* menu = new QMenu;
    actionManagerAdd(*menu, HalcyteActions::copy);
    actionManagerAdd(*menu, HalcyteActions::paste);
    menu->addSeparator();
    actionManagerAdd(*menu, getAction(UngroupSelection));
    actionManagerAdd(*menu, HalcyteActions::selectAllInGroup);
    actionManagerAdd(*menu, getAction(SendSelectionToBack));
    makeLayerSubMenu(*menu);
    menu->addSeparator();
    actionManagerAdd(*menu, HalcyteActions::zoomToSelection);
    actionManagerAdd(*menu, HalcyteActions::snapActiveArea);
    actionManagerAdd(*menu, HalcyteActions::snapActiveAreaToSelection);
    menu->addSeparator();
    return menu;
}

// Holds a single global action. While that action is still null the menu is empty, and
// execContextMenu() shows nothing.
QMenu* ActionManager::makePanelMenu(unsigned int)
{
    auto* menu = new QMenu;
    actionManagerAdd(*menu, HalcyteActions::reloadSelectedPanelFirmware);
    return menu;
}

QMenu* ActionManager::makeCanvasMenu()
{
    auto* menu = new QMenu;
    actionManagerAdd(*menu, HalcyteActions::paste);
    menu->addSeparator();
    actionManagerAdd(*menu, HalcyteActions::zoomToFit);
    actionManagerAdd(*menu, HalcyteActions::zoomToSelection);
    actionManagerAdd(*menu, HalcyteActions::zoomOneToOne);
    actionManagerAdd(*menu, HalcyteActions::showMinimap);
    menu->addSeparator();
    actionManagerAdd(*menu, HalcyteActions::snapActiveArea);
    menu->addSeparator();
    actionManagerAdd(*menu, HalcyteActions::showRootNodes);
    actionManagerAdd(*menu, HalcyteActions::showTopology);
    actionManagerAdd(*menu, HalcyteActions::showTopologyErrors);
    actionManagerAdd(*menu, HalcyteActions::showGroupNames);
    actionManagerAdd(*menu, HalcyteActions::showOnlineState);
    menu->addSeparator();
    actionManagerAdd(*menu, HalcyteActions::canvasShowGrid);
    actionManagerAdd(*menu, HalcyteActions::canvasSnapToGrid);
    actionManagerAdd(*menu, HalcyteActions::canvasSnapToFixtures);
    menu->addSeparator();
    actionManagerAdd(*menu, HalcyteActions::canvasEditsEnabled);
    return menu;
}

QMenu* ActionManager::makeIvraModuleMenu()
{
    auto* menu = new QMenu;
    // The order of this list is the order of the menu entries.
    for (ActionId id : {CopyIvraSettings, PasteIvraSettings, ExportIvraSettings, ImportIvraSettings})
        actionManagerAdd(*menu, getAction(id));
    return menu;
}

// Offers the groups of the project if the selection can join one. The sub-menu is always added but
// disabled when there are no groups, when a selected fixture already has a group, or when the
// selection holds nothing but root nodes. An empty selection, or no selection manager, also
// disables it, because anyNotRootNode then stays false.
QMenu* ActionManager::makeAddToGroupSubMenu(QMenu& parentMenu)
{
    QMenu* const subMenu = parentMenu.addMenu(tr("Add To Group"));
    if (Archive::getArrayObjectCount(Halcyte::GROUP_ARRAY_ID, Archive::CurrentDatabase) <= 0) {
        actionManagerDisable(*subMenu);
        return subMenu;
    }

    bool anyGrouped = false;
    bool anyNotRootNode = false;
    Archive::ConstObjectPtr<FixtureUsageTracker> const tracker(Archive::get(Halcyte::fixtureUsageTag));
    if (HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get()) {
        for (std::size_t id : make_bitvector_range(selection->getSelection(Halcyte::FIXTURE_ARRAY_ID))) {
            Archive::ConstObjectPtr<Fixture> const fixture(
                Archive::get(Halcyte::FIXTURE_ARRAY_ID, static_cast<unsigned int>(id), Archive::CurrentDatabase));
            if (!fixture)
                continue;
            if (fixture->groupId() != actionManagerNoId) {
                anyGrouped = true;
                // One grouped fixture settles the outcome, so the rest need not be read. Example:
                // an ungrouped root node plus an ungrouped ordinary fixture enables the sub-menu;
                // the root node alone, or any grouped fixture among them, disables it.
                break;
            }
            // Without a usage tracker no template can be recognised as a root node, so the fixture
            // counts as an ordinary one.
            if (!tracker || !tracker->isRootNodeTemplate(fixture->templateId()))
                anyNotRootNode = true;
        }
    }
    if (anyGrouped || !anyNotRootNode) {
        actionManagerDisable(*subMenu);
        return subMenu;
    }

    // The group actions live longer than the menu. Connecting each of them directly would add one
    // more connection at every opening; this action group belongs to the parent menu, so it and
    // its single connection vanish together with that menu.
    auto* const actionGroup = new QActionGroup(&parentMenu);
    actionGroup->setExclusive(false);
    // The map is ordered by group id, so the entries appear in that order and not by name.
    for (auto const& entry : m_groupActions) {
        subMenu->addAction(entry.second.get());
        actionGroup->addAction(entry.second.get());
    }
    connect(actionGroup, &QActionGroup::triggered, this, &ActionManager::addToGroupTriggered);
    return subMenu;
}

// Lists every layer of the project, ticks the one shared by all concerned fixtures, and ends with
// an entry for a new layer. The actions, mapper and action group are children of the parent menu
// and are deleted with it.
QMenu* ActionManager::makeLayerSubMenu(QMenu& parentMenu)
{
    QMenu* const subMenu = parentMenu.addMenu(tr("Move To Layer"));

    bitvector concerned;
    if (HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get()) {
        // Selected fixtures take precedence; the selected groups are expanded into their fixtures
        // just when the fixture test fails. If neither applies, the set stays empty and no layer
        // is ticked.
        if (selection->isSelected(Halcyte::FIXTURE_ARRAY_ID, actionManagerNoId))
            concerned = selection->getSelection(Halcyte::FIXTURE_ARRAY_ID);
        else if (selection->isSelected(Halcyte::GROUP_ARRAY_ID, actionManagerNoId))
            Group::fixtureIdUnion(selection->getSelection(Halcyte::GROUP_ARRAY_ID), concerned);
    }
    unsigned int commonLayer = actionManagerNoId;
    bool mixed = false;
    for (std::size_t id : make_bitvector_range(concerned)) {
        Archive::ConstObjectPtr<Fixture> const fixture(
            Archive::get(Halcyte::FIXTURE_ARRAY_ID, static_cast<unsigned int>(id), Archive::CurrentDatabase));
        if (!fixture)
            continue;
        // The first fixture found sets the reference and later ones are compared with it. Layers
        // 3, 3, 7 give commonLayer 3 and mixed true, so nothing is ticked; 3, 3 ticks layer 3.
        if (commonLayer == actionManagerNoId)
            commonLayer = fixture->layerId();
        else if (fixture->layerId() != commonLayer)
            mixed = true;
    }

    auto* const mapper = new QSignalMapper(&parentMenu);
    auto* const actionGroup = new QActionGroup(&parentMenu);
    actionGroup->setExclusive(true);
    // Ties an action to its layer id: the mapper turns the trigger, which carries no id, into
    // mappedInt(layerId). qOverload<>() selects the map() slot without arguments, which identifies
    // the action by its sender.
    auto const addLayerAction = [&](QAction* action, int layerId) {
        subMenu->addAction(action);
        actionGroup->addAction(action);
        mapper->setMapping(action, layerId);
        connect(action, &QAction::triggered, mapper, qOverload<>(&QSignalMapper::map));
    };
    Archive::TypedObjectIterator<Layer> layers = Archive::getIterator(Halcyte::LAYER_ARRAY_ID, Archive::CurrentDatabase);
    while (layers.next()) {
        unsigned int const layerId = layers->getObjectId();
        auto* const action = new QAction(layers->name(), &parentMenu);
        action->setToolTip(layers->name());
        action->setStatusTip(tr("Move fixture to layer"));
        action->setCheckable(true);
        action->setChecked(layerId == commonLayer && !mixed);
        addLayerAction(action, static_cast<int>(layerId));
    }
    auto* const newLayer = new QAction(tr("Move To New Layer"), &parentMenu);
    newLayer->setToolTip(tr("Move To New Layer"));
    newLayer->setStatusTip(tr("Move fixture to new layer"));
    // -1 stands for "make a new layer"; receivers of setLayerOfSelectedFixturesTriggered() must
    // test for it before using the value as a layer id.
    addLayerAction(newLayer, -1);
    connect(mapper, &QSignalMapper::mappedInt, this, &ActionManager::setLayerOfSelectedFixturesTriggered);
    return subMenu;
}

// Setting a dynamic property does not make QAction announce a change to the widgets that show it.
// The ActionChanged event is therefore sent by hand to each of them and to the action,
// synchronously, which is why the event can live on the stack.
void ActionManager::setActionBadge(QAction* action, QVariant& value)
{
    if (!action)
        return;
    action->setProperty("badge", value);
    QActionEvent event(QEvent::ActionChanged, action);
    for (QWidget* const widget : action->associatedWidgets())
        QCoreApplication::sendEvent(widget, &event);
    QCoreApplication::sendEvent(action, &event);
}
