/*
 * Pairs the panels of a detected string, in order, with fixtures on the canvas. setPanelString
 * loads the panels, and the append methods add fixtures to m_entries, whose first
 * m_associatedCount elements are taken while the rest are a proposal found by following existing
 * links. The proposal can be accepted, cut short at a target or dropped, and unwind takes steps
 * back. Nothing is written to the archive until commit builds one command from the entries. Most
 * changes compare currentKey before and after, so that listeners hear of a new fixture type once
 * the change is complete.
 */
#include "halcyte_association_tool.h"

#include "canvas_fixture.h"
#include "halcyte_canvas_scene.h"

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_state.h>
#include <appengine/parts/array_tool_property_model.h>
#include <appengine/parts/highlight_tool.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>
#include <commands/archive_command.h>
#include <commands/association/associate_fixtures_command.h>
#include <commands/operations/capacity_operations.h>
#include <commands/operations/fixture_copy_operations.h>
#include <commands/operations/fixture_template_operations.h>
#include <appengine/topology/panel_string.h>
#include <appengine/topology/panel_topology.h>

#include <fixture_library/fixture_library.h>
#include <fixture_library/models/fixture_library_model.h>
#include <gorvik_core/smart_ptr.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/models/abstract_property_model.h>
#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/device_parameters/pid.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/panel_protocol/toskel_pid.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QStringList>

#include <algorithm>

namespace {

// The marks this tool puts on its entries, cleared together in cleanup. The target mark is not
// among them, because the target need not be an entry.
constexpr CanvasFixture::CanvasFixtureFlags associationToolEntryFlags =
    CanvasFixture::AssociationProposed | CanvasFixture::AssociationQueued | CanvasFixture::Associated;
// The port used for links from one fixture of the string to the next. A sub-device location that
// reports it gets no line to a root node.
constexpr quint8 associationToolOrdinaryPort = 255;
// Covers the low 16 bits of an address. Masking them off leads from a sub-fixture to its carrier:
// 0x00120003 becomes 0x00120000.
constexpr NodeAddress associationToolSubAddressMask = 0xFFFF;

// A key counts as unset as soon as one of its three ids has all its bits set.
bool associationToolValidKey(FixTemplateKey const& key)
{
    return key.manufacturerId != 0xFFFF && key.familyId != 0xFF && key.productId != 0xFF;
}

// The name the user knows a fixture type by: the library's, else the
// project's, else its key.
QString associationToolTypeName(FixTemplateKey const& key)
{
    FixtureLibrary const* const library = FixtureLibrary::pInstance.get();
    FixtureTemplate const* fixtureTemplate = library ? library->getFixtureTemplate(key) : nullptr;
    if (!fixtureTemplate)
        fixtureTemplate = HalcyteOperations::getFixtureTemplate(key);
    if (fixtureTemplate && !fixtureTemplate->name().isEmpty())
        return fixtureTemplate->name();
    return key.toUserString();
}

QAction* associationToolAction(QObject* parent, char const* icon16, char const* icon22)
{
    return new QAction(Gorvik::getDpiScaledIcon({QString::fromLatin1(icon16), QString::fromLatin1(icon22)}),
                       QString(), parent);
}

} // namespace

HalcyteAssociationTool::HalcyteAssociationTool(ArrayToolPropertyModel& arrayModel, HighlightTool& highlight,
                                               PanelTopology& topology, StateMachine& stateMachine)
    : m_arrayModel(arrayModel)
    , m_highlight(highlight)
    , m_topology(topology)
    , m_stateMachine(stateMachine)
{
    // Lets Qt carry these types in queued signals. size_t is registered under that name because
    // queued connections look argument types up by the name in the signature.
    qRegisterMetaType<FixTemplateKey>();
    qRegisterMetaType<size_t>("size_t");
    createActions();
}

HalcyteAssociationTool::~HalcyteAssociationTool()
{
    // The global pointers are cleared only while they still refer to this tool's own actions, so a
    // tool created later keeps the ones it installed. The actions are children of this object and
    // are deleted with it.
    if (HalcyteActions::unwindAssociation == m_unwindAction)
        HalcyteActions::unwindAssociation = nullptr;
    if (HalcyteActions::commitAssociation == m_commitAction)
        HalcyteActions::commitAssociation = nullptr;
    if (HalcyteActions::discardAssociation == m_discardAction)
        HalcyteActions::discardAssociation = nullptr;
}

void HalcyteAssociationTool::createActions()
{
    auto const text = [](char const* source) { return QCoreApplication::translate("AssociationTool", source); };
    m_unwindAction = associationToolAction(this, ":/icons/undo_16x16.png", ":/icons/undo_22x22.png");
    m_unwindAction->setText(text("Unwind Association"));
    m_unwindAction->setToolTip(text("Unwind Association"));
    m_unwindAction->setStatusTip(text("Disassociate the previous fixture"));
    // qOverload picks the unwind without arguments, which takes back one recorded step; the other
    // overload needs a count.
    connect(m_unwindAction, &QAction::triggered, this, qOverload<>(&HalcyteAssociationTool::unwind));
    HalcyteActions::unwindAssociation = m_unwindAction;

    m_commitAction = associationToolAction(this, ":/icons/done_16x16.png", ":/icons/done_22x22.png");
    m_commitAction->setText(text("Commit Association"));
    m_commitAction->setToolTip(text("Commit Association"));
    m_commitAction->setStatusTip(text("Commit the proposed fixture association"));
    connect(m_commitAction, &QAction::triggered, this, &HalcyteAssociationTool::commit);
    HalcyteActions::commitAssociation = m_commitAction;

    m_discardAction = associationToolAction(this, ":/icons/cancel_16x16.png", ":/icons/cancel_22x22.png");
    m_discardAction->setText(text("Discard Association"));
    m_discardAction->setToolTip(text("Discard Association"));
    m_discardAction->setStatusTip(text("Discard the proposed fixture association"));
    connect(m_discardAction, &QAction::triggered, this, &HalcyteAssociationTool::cancel);
    HalcyteActions::discardAssociation = m_discardAction;
}

void HalcyteAssociationTool::setCanvasScene(CanvasScene* scene)
{
    // Another kind of scene leaves m_scene null, and the methods that look up existing items test
    // for that.
    m_scene = dynamic_cast<HalcyteCanvasScene*>(scene);
}

// ---- Queries ------------------------------------------------------------------

FixTemplateKey HalcyteAssociationTool::keyAt(std::size_t index) const
{
    if (m_panels.empty())
        return FixTemplateKey();
    // Past the end the last panel's key is repeated: with three panels, index 5 gives the key at
    // index 2. Fixtures of that type can therefore still be drawn when the string is used up.
    return m_panels[std::min(index, m_panels.size() - 1)].key;
}

FixTemplateKey HalcyteAssociationTool::currentKey() const
{
    return keyAt(currentIndex());
}

std::optional<FixTemplateKey> HalcyteAssociationTool::nextFixtureTemplateKey(unsigned int offset) const
{
    if (m_panels.empty())
        return std::nullopt;
    return keyAt(std::size_t(currentIndex()) + offset);
}

NodeAddress HalcyteAssociationTool::nextNodeAddress() const
{
    // Unlike the key, the address does not repeat past the end, since one address cannot belong to
    // two fixtures.
    return currentIndex() < m_panels.size() ? m_panels[currentIndex()].address : 0;
}

QString HalcyteAssociationTool::nextSerialNumber() const
{
    return currentIndex() < m_panels.size() ? m_panels[currentIndex()].serialNumber : QString();
}

QString HalcyteAssociationTool::nextFixtureName() const
{
    return currentIndex() < m_panels.size() ? m_panels[currentIndex()].rootNodeName : QString();
}

std::size_t HalcyteAssociationTool::remaining() const
{
    return m_panels.size() > currentIndex() ? m_panels.size() - currentIndex() : 0;
}

std::size_t HalcyteAssociationTool::remainingOfSameTemplate() const
{
    std::size_t const first = currentIndex();
    if (first >= m_panels.size())
        return 0;
    std::size_t end = first;
    // Counts the unbroken run of one type, not all panels of it: for keys A, A, B, A with the
    // first one current, the result is 2.
    while (end < m_panels.size() && m_panels[end].key == m_panels[first].key)
        ++end;
    return end - first;
}

bool HalcyteAssociationTool::canAssociateNext(CanvasFixture* item) const
{
    // The current key repeats past the end of the string, so this can hold even when no panel
    // remains.
    return item && item->templateKey() == currentKey() && !item->has(CanvasFixture::Associated);
}

int HalcyteAssociationTool::entryIndexOf(CanvasFixture const* item, std::size_t from) const
{
    for (std::size_t i = from; i < m_entries.size(); ++i)
        if (m_entries[i].item == item)
            return int(i);
    return -1;
}

bool HalcyteAssociationTool::libraryHas(FixTemplateKey const& key) const
{
    // A check set on the tool replaces the library lookup. Without one, a library or model that is
    // not there counts as not having the type, which makes setPanelString refuse the string.
    if (m_libraryCheck)
        return m_libraryCheck(key);
    FixtureLibrary const* const library = FixtureLibrary::pInstance.get();
    FixtureLibraryModel const* const model = library ? library->model() : nullptr;
    if (!model)
        return false;
    QModelIndex const index = model->indexForKey(key, 0);
    return index.row() >= 0 && index.column() >= 0;
}

bool HalcyteAssociationTool::associateStateActive() const
{
    return m_stateMachine.associateFixtureState && m_stateMachine.associateFixtureState->active();
}

// ---- Starting and ending ------------------------------------------------------

bool HalcyteAssociationTool::setPanelString(PanelString const& string)
{
    // The old association is dropped before the new string is examined, so a refused string leaves
    // the tool empty rather than on the previous one.
    if (!m_entries.empty())
        cleanup();
    m_panels.clear();
    m_blocks.clear();
    m_stringPanelCount = 0;
    m_associatedCount = 0;
    m_proposalEnd = 0;

    // The types are checked in a pass of their own, before any panel is stored, so a missing type
    // cannot leave half a string behind. Each name is listed once however many panels share it,
    // and unsupported panels are left out of both passes.
    QStringList missing;
    for (PanelStringItem const& panel : string.panels()) {
        if (!panel.supported() || libraryHas(panel.key()))
            continue;
        QString const name = associationToolTypeName(panel.key());
        if (!missing.contains(name))
            missing << name;
    }
    if (!missing.isEmpty()) {
        QMessageBox::critical(QApplication::activeWindow(), QCoreApplication::translate("QObject", "Error"),
                              QCoreApplication::translate(
                                  "QObject", "The following panel types are missing from the Fixture Library: %1")
                                  .arg(missing.join(QStringLiteral(", "))),
                              QMessageBox::Ok);
        return false;
    }

    for (PanelStringItem const& item : string.panels()) {
        if (!item.supported())
            continue;
        PanelEntry entry;
        entry.address = item.address();
        entry.key = item.key();
        // A sub-fixture is known by the serial number and name of the device
        // that carries it.
        unsigned int const panelId = m_topology.panelForNodeAddress(item.address() & ~associationToolSubAddressMask);
        if (panelId != PanelTopology::none) {
            Archive::ConstObjectPtr<Panel> const panel(
                Archive::get(Halcyte::PANEL_ARRAY_ID, panelId, Archive::CurrentDatabase));
            if (panel) {
                entry.serialNumber = panel->serialNumber();
                if (FixtureTemplate const* const type = HalcyteOperations::getFixtureTemplate(panel->templateKey()))
                    entry.rootNodeName =
                        panel->decodeParameter(PID(ToskelProtocol::PID_ROOT_NODE_NAME, 0), *type).toString();
            }
        }
        unsigned int const index = unsigned(m_panels.size());
        // A block is a run of consecutive panels with one key, stored under the index of its first
        // panel. Keys A, A, B give block 0 at index 0 with a count of 2 and block 1 at index 2
        // with a count of 1. The newest block has the highest index, so rbegin is the one to count
        // into.
        if (index == 0 || entry.key != m_panels.back().key)
            m_blocks[index] = Block{unsigned(m_blocks.size()), 0, entry.key};
        ++m_blocks.rbegin()->second.count;
        m_panels.push_back(entry);
    }
    // Kept apart from m_panels.size() because fixtures drawn past the string add panel entries of
    // their own, and unwind has to tell the two kinds apart.
    m_stringPanelCount = m_panels.size();

    if (!m_panels.empty() && associationToolValidKey(currentKey()))
        announceTemplate(currentKey());
    m_unwindAction->setEnabled(false);
    m_commitAction->setEnabled(!m_panels.empty());
    m_discardAction->setEnabled(!m_panels.empty());
    if (!m_panels.empty())
        emitProgress();
    // Entering the state again would leave it first, and leaving it ends the
    // association that has just begun.
    if (!associateStateActive())
        m_stateMachine.postEvent(new QEvent(EnterAssociateFixtureModeEventType));
    return true;
}

void HalcyteAssociationTool::cleanup()
{
    // Has to come before m_panels is cleared, since currentKey reads from it.
    if (associationToolValidKey(currentKey()))
        announceTemplate(FixTemplateKey());
    // The target may be one of the items deleted below.
    if (m_target) {
        m_target->clear(CanvasFixture::AssociationTarget);
        m_target = nullptr;
    }
    if (!m_entries.empty()) {
        // An item without a fixture id was drawn for this association and belongs to the tool, so
        // it is deleted. Items of existing fixtures stay on the canvas and just lose their marks.
        for (Entry const& entry : m_entries) {
            if (entry.item->fixtureId() == noId)
                delete entry.item;
            else
                entry.item->clear(associationToolEntryFlags);
        }
        m_entries.clear();
        m_lines.clear();
        emit topologyChanged();
    }
    m_acknowledgedIndex = 0;
    m_associatedCount = 0;
    m_proposalEnd = 0;
    m_arrayGroupCounter = 0;
    m_acknowledged = false;
    m_panels.clear();
    m_stringPanelCount = 0;
    m_unwindStack.clear();
    // Writes the new number of entries, now zero, to the array model.
    setPendingFixtures();
    emitProgress();
}

void HalcyteAssociationTool::cancel()
{
    m_highlight.highlightPanel(0);
    // Neither cancel nor commit clears the lists itself; both post the event that changes the
    // state, and leaving the state ends the association.
    m_stateMachine.postEvent(new QEvent(EnterAddOnlineFixtureModeEventType));
}

void HalcyteAssociationTool::commit()
{
    m_highlight.highlightPanel(0);
    if (!m_entries.empty()) {
        Archive::ConstObjectPtr<CanvasProperties> const canvas(Archive::get(Halcyte::canvasPropertiesTag));
        // The stored properties decide the unit when they exist: the pixel pitch if the canvas is
        // interpolated, otherwise 1. The tool's own pitch is the fallback.
        double const unit = canvas ? (canvas->interpolated ? canvas->pixelPitch : 1.0) : m_pixelPitch;
        std::vector<AssociateFixturesCommand::Element> elements;
        elements.reserve(m_entries.size());
        // Goes through all the entries, so fixtures that are still just proposed are committed
        // along with the accepted ones.
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            Entry const& entry = m_entries[i];
            // Entry and panel are matched by index. An entry beyond the panels gets address 0 and,
            // further down, the key of its own item.
            NodeAddress const address = i < m_panels.size() ? m_panels[i].address : 0;
            if (entry.item->fixtureId() != noId) {
                elements.emplace_back(AssociateFixturesCommand::ExistingFixture{entry.item->fixtureId(), address});
                continue;
            }
            AssociateFixturesCommand::NewFixture made;
            made.key = i < m_panels.size() ? m_panels[i].key : entry.item->templateKey();
            made.layerId = entry.layer;
            // Entries outside a group hold -1, which is passed on as the largest 32-bit value.
            made.groupIndex = entry.arrayGroup < 0 ? 0xFFFFFFFFu : quint32(entry.arrayGroup);
            // The item's position is half a unit beyond the stored one on both axes: with a unit
            // of 4, an item at (10, 10) is stored at (8, 8).
            made.position = entry.item->pos() - QPointF(unit / 2, unit / 2);
            made.rotation = entry.item->rotation();
            made.address = address;
            elements.emplace_back(made);
        }
        smart_ptr<ArchiveCommand> command(new AssociateFixturesCommand(elements, true));
        ArchiveCommand::execute(command);
    }
    m_stateMachine.postEvent(new QEvent(EnterAddOnlineFixtureModeEventType));
}

// ---- Signals ------------------------------------------------------------------

void HalcyteAssociationTool::announceTemplate(FixTemplateKey const& key)
{
    // Qt would hold back the signal by itself, but notifyTemplateChanged is an ordinary call and
    // needs this test to stay silent while appendFixtures blocks signals.
    if (signalsBlocked())
        return;
    emit fixtureTemplateChanged(key);
    notifyTemplateChanged(key);
}

void HalcyteAssociationTool::emitProgress()
{
    if (m_panels.empty() || m_blocks.empty())
        return;
    std::size_t const current = currentIndex();
    std::size_t const p = std::min(m_panels.size(), current);
    // upper_bound finds the first block that starts after p, so the one before it contains p.
    // Stepping back is valid because the first block starts at 0. With blocks at 0 and 2, p = 1
    // gives block 0 with 1 done, and p = 2 gives the second block with 0 done.
    auto block = m_blocks.upper_bound(unsigned(p));
    --block;
    // Placed before the test for blocked signals, so the highlighted panel follows even in the
    // middle of appendFixtures. Address 0 is passed once the string is used up.
    m_highlight.highlightPanel(current < m_panels.size() ? m_panels[current].address : 0);
    if (signalsBlocked())
        return;
    std::size_t const inBlock = p - block->first;
    emit progress(inBlock, block->second.count, block->second.blockIndex, m_blocks.size());
    notifyProgress(inBlock, block->second.count, block->second.blockIndex, m_blocks.size());
}

void HalcyteAssociationTool::setPendingFixtures()
{
    // Does nothing if the array model is not an AbstractPropertyModel. The number written covers
    // proposed entries as well as accepted ones.
    if (auto* const model = dynamic_cast<AbstractPropertyModel*>(&m_arrayModel))
        model->setValue(18, QVariant(int(m_entries.size())));
}

// ---- Lines ----------------------------------------------------------------------

void HalcyteAssociationTool::createLine(unsigned int from, CanvasFixture* fromItem, quint8 port, unsigned int to,
                                        CanvasFixture* toItem, bool established)
{
    // The link points are in each item's own coordinates, so they are mapped to the scene before
    // the line is stored. The line is then found again by its start index and port.
    QPointF const start = fromItem->mapToScene(fromItem->getLinkOutPoint(port));
    QPointF const end = toItem->mapToScene(toItem->getLinkInPoint());
    m_lines.addLine(from, port, to, start, end, fromItem->mapToScene(fromItem->boundingRect().center()),
                    toItem->mapToScene(toItem->boundingRect().center()));
    m_lines.setLineType(from, port, established ? FixtureLinkType::Placed : FixtureLinkType::Pending);
    emit topologyChanged();
}

void HalcyteAssociationTool::createLineToPrevious(unsigned int index, bool established)
{
    // Needs an index of at least 1, with the entry already in the list; callers therefore push the
    // entry first and link it afterwards.
    createLine(index - 1, m_entries[index - 1].item, associationToolOrdinaryPort, index, m_entries[index].item,
               established);
}

void HalcyteAssociationTool::createLineToRootNode()
{
    if (m_entries.empty() || m_panels.empty() || !m_scene)
        return;
    SubDeviceLocation const location = HalcyteOperations::findSubDeviceLocation(m_panels.front().address);
    if (location.port == associationToolOrdinaryPort)
        return;
    // The root node is not an entry, so noId stands in for its index as the start of the line.
    if (CanvasFixture* const root = m_scene->fixtureItem(location.fixtureId))
        createLine(noId, root, location.port, 0, m_entries.front().item, true);
}

void HalcyteAssociationTool::drawTopology(QPainter* painter, QRectF const& exposed) const
{
    m_lines.drawLines(painter, exposed);
}

// ---- Proposals --------------------------------------------------------------------

bool HalcyteAssociationTool::canPropose(unsigned int fixtureId, unsigned int index) const
{
    // A proposal never runs past the panels, and each proposed fixture must have the type of the
    // panel at the same index.
    if (index >= m_panels.size())
        return false;
    Archive::ConstObjectPtr<Fixture> const fixture(
        Archive::get(Halcyte::FIXTURE_ARRAY_ID, fixtureId, Archive::CurrentDatabase));
    if (!fixture)
        return false;
    Archive::ConstObjectPtr<FixtureTemplate> const type(
        Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixture->templateId(), Archive::CurrentDatabase));
    return type && type->key() == m_panels[index].key;
}

void HalcyteAssociationTool::buildProposal()
{
    // Expects at least one accepted entry and no leftover proposal: the index below would
    // otherwise underflow, and m_proposalEnd would not be the index of the entry pushed next.
    // appendFixture and unwind resolve the old proposal before they call this.
    m_proposalEnd = m_associatedCount;
    CanvasFixture* from = m_entries[m_associatedCount - 1].item;
    // Follows the links stored in the archive, starting at the last accepted fixture. An item
    // without a fixture id has no stored links, so nothing is proposed after a newly drawn one.
    while (from->fixtureId() != noId && m_scene) {
        Archive::ConstObjectPtr<Fixture> const fixture(
            Archive::get(Halcyte::FIXTURE_ARRAY_ID, from->fixtureId(), Archive::CurrentDatabase));
        unsigned int const nextId = fixture ? fixture->nextId(associationToolOrdinaryPort) : noId;
        if (nextId == noId)
            break;
        CanvasFixture* const next = m_scene->fixtureItem(nextId);
        // A link loop comes back to a fixture already taken or proposed.
        if (!next || next->has(CanvasFixture::Associated) || next->has(CanvasFixture::AssociationProposed))
            break;
        if (!canPropose(nextId, m_proposalEnd))
            break;
        next->set(CanvasFixture::AssociationProposed);
        m_entries.push_back(Entry{next, next->layerId(), -1});
        createLineToPrevious(m_proposalEnd, false);
        ++m_proposalEnd;
        from = next;
    }
    emit topologyChanged();
}

bool HalcyteAssociationTool::resolveProposal(bool accept, CanvasFixture* stopItem)
{
    // Accepting takes the proposed entries in order up to and including stopItem and returns true
    // if it was among them. With five entries, two of them accepted, and stopItem at index 3, the
    // count becomes 4, entry 4 remains proposed and the result is true. Rejecting drops the whole
    // proposal. False tells appendFixture that its item still has to be entered.
    for (std::size_t i = m_associatedCount; i < m_entries.size(); ++i) {
        CanvasFixture* const item = m_entries[i].item;
        item->clear(CanvasFixture::AssociationProposed | CanvasFixture::AssociationQueued);
        if (accept) {
            item->set(CanvasFixture::Associated);
            m_lines.setLineType(unsigned(i) - 1, associationToolOrdinaryPort, FixtureLinkType::Placed);
            ++m_associatedCount;
            if (item == stopItem) {
                emit topologyChanged();
                return true;
            }
        } else {
            m_lines.removeLineTo(unsigned(i));
        }
    }
    // The entries go after the loop, which still needs their items and indices to remove marks and
    // lines.
    if (!accept)
        m_entries.resize(m_associatedCount);
    emit topologyChanged();
    return false;
}

unsigned int HalcyteAssociationTool::indicateProposalAcknowledged(bool acknowledged)
{
    // Marks the proposal from its start up to, but not including, the target, and returns where it
    // stopped. With two accepted entries and the target at index 4, entries 2 and 3 are queued and
    // the result is 4.
    std::size_t i = m_associatedCount;
    for (; i < m_entries.size(); ++i) {
        // Releasing clears every mark, wherever the target went meanwhile.
        if (acknowledged && m_entries[i].item == m_target)
            break;
        m_entries[i].item->change(CanvasFixture::AssociationQueued, acknowledged);
    }
    m_acknowledgedIndex = acknowledged ? unsigned(i) : 0;
    return m_acknowledgedIndex;
}

void HalcyteAssociationTool::setTargetFixture(CanvasFixture* item)
{
    if (item == m_target)
        return;
    FixTemplateKey const oldKey = currentKey();
    if (m_target) {
        m_target->clear(CanvasFixture::AssociationTarget);
        // The old marks come off while the old target is being replaced, because marking again
        // stops at the new target and would leave those beyond it in place.
        if (m_acknowledged)
            indicateProposalAcknowledged(false);
    }
    m_target = item;
    if (m_target)
        m_target->set(CanvasFixture::AssociationTarget);
    // Without a target the acknowledged proposal runs to its end, as when
    // the key went down with the pointer off the proposal.
    if (m_acknowledged)
        indicateProposalAcknowledged(true);
    if (currentKey() != oldKey)
        announceTemplate(currentKey());
}

void HalcyteAssociationTool::acknowledgeProposal(bool acknowledged)
{
    FixTemplateKey const oldKey = currentKey();
    // Set before the marks and the progress are updated. The key is compared afterwards, as
    // acknowledging may bring a panel of another type to the front.
    m_acknowledged = acknowledged;
    indicateProposalAcknowledged(acknowledged);
    emitProgress();
    if (currentKey() != oldKey)
        announceTemplate(currentKey());
}

void HalcyteAssociationTool::acceptProposal()
{
    FixTemplateKey const oldKey = currentKey();
    unsigned int const before = m_associatedCount;
    // With no item to stop at, the whole proposal is accepted.
    resolveProposal(true, nullptr);
    if (m_acknowledged)
        indicateProposalAcknowledged(true);
    // The accepted run is recorded as one number, so a single unwind takes all of it back.
    m_unwindStack.push_back(m_associatedCount - before);
    emitProgress();
    if (currentKey() != oldKey)
        announceTemplate(currentKey());
}

// ---- Appending ----------------------------------------------------------------------

bool HalcyteAssociationTool::appendFixture(CanvasFixture* item, unsigned int layer, bool acceptProposal, bool grouped)
{
    if (!item)
        return false;
    unsigned int const before = m_associatedCount;
    // Room is checked for one more than all entries, proposed ones included. On this and the other
    // false returns the item has not been entered and stays the caller's to keep or delete.
    HalcyteOperations::Result const room = HalcyteOperations::hasCapacityForFixtures(m_entries.size() + 1, 0);
    if (!room) {
        QMessageBox::critical(nullptr, QStringLiteral("Association Tool"), room.assume_error(), QMessageBox::Ok);
        return false;
    }
    if (item->templateKey() != currentKey() || item->has(CanvasFixture::Associated))
        return false;
    FixTemplateKey const oldKey = currentKey();
    // If the item was part of an accepted proposal it is an entry already and must not be pushed
    // again. Otherwise the proposal has been accepted in full or dropped, so the item goes
    // directly after the last accepted entry.
    if (resolveProposal(acceptProposal, item)) {
        // The target was taken with the proposal before it; what follows it
        // is next.
        if (m_acknowledged)
            m_acknowledgedIndex = m_associatedCount;
    } else {
        m_entries.push_back(Entry{item, layer, grouped ? int(m_arrayGroupCounter) : -1});
        item->set(CanvasFixture::Associated);
        if (m_associatedCount != 0) {
            // m_associatedCount is still the index of the entry just pushed, which is why it is
            // raised after the line is made. buildProposal, in turn, needs the raised value.
            createLineToPrevious(m_associatedCount, true);
        } else {
            FixtureTemplate const* const type = HalcyteOperations::getFixtureTemplate(oldKey);
            // The first fixture has no predecessor; if it is a sub-device, its link comes from the
            // device that carries it.
            if (type && type->fixtureClass() == FixtureClass::Subdevice)
                createLineToRootNode();
        }
        ++m_associatedCount;
        if (m_acknowledged)
            ++m_acknowledgedIndex;
        buildProposal();
    }
    if (currentKey() != oldKey)
        announceTemplate(currentKey());
    setPendingFixtures();
    m_unwindAction->setEnabled(true);
    m_commitAction->setEnabled(true);
    // May be more than 1: with two accepted entries, choosing the third proposed fixture with
    // acceptProposal records 3, and one unwind removes those three.
    m_unwindStack.push_back(m_associatedCount - before);
    emitProgress();
    return true;
}

void HalcyteAssociationTool::appendUnassociatedFixture(CanvasFixture* item, unsigned int layer, bool grouped)
{
    m_entries.push_back(Entry{item, layer, grouped ? int(m_arrayGroupCounter) : -1});
    // The made-up panel entry has address 0 and the item's own key, so m_panels grows along with
    // m_entries. unwind removes such entries again by comparing with m_stringPanelCount.
    m_panels.push_back(PanelEntry{0, item->templateKey(), QString(), QString()});
    ++m_associatedCount;
    ++m_proposalEnd;
}

void HalcyteAssociationTool::appendFixtures(std::list<CanvasFixture*> const& items, unsigned int layer, bool grouped)
{
    FixTemplateKey const oldKey = currentKey();
    {
        // Signals are held back for the whole list, so listeners get one template change and one
        // progress report instead of one for each fixture. The inner braces end the block before
        // those are sent.
        QSignalBlocker const blocker(this);
        bool refused = false;
        bool first = true;
        for (CanvasFixture* item : items) {
            if (refused) {
                // Entered without a panel these would be paired with the
                // panels the refused item left, so the drawing ends here.
                if (item->fixtureId() == noId)
                    delete item;
            } else if (first || m_associatedCount < m_panels.size()) {
                // The proposal is not accepted here but dropped, as the drawn fixtures take its
                // panels. The method takes over the items: a new one that is refused, or that
                // follows a refused one, is deleted.
                if (!appendFixture(item, layer, false, grouped)) {
                    refused = true;
                    if (item->fixtureId() == noId)
                        delete item;
                }
            } else {
                appendUnassociatedFixture(item, layer, grouped);
            }
            first = false;
        }
    }
    if (currentKey() != oldKey)
        announceTemplate(currentKey());
    setPendingFixtures();
    // Advanced after the whole list, so that its fixtures share one group number and the next
    // array gets another.
    if (grouped)
        ++m_arrayGroupCounter;
    setPendingFixtures();
    emitProgress();
}

// ---- Unwinding ----------------------------------------------------------------------

void HalcyteAssociationTool::unwind()
{
    if (!m_unwindStack.empty()) {
        // Each number on the stack is the size of one step. With 1 and 3 recorded and four
        // fixtures accepted, this takes back three and leaves one.
        unsigned int const count = m_unwindStack.back();
        m_unwindStack.pop_back();
        unwind(count);
    }
    setPendingFixtures();
}

bool HalcyteAssociationTool::unwind(unsigned int count)
{
    if (m_associatedCount == 0)
        return false;
    FixTemplateKey const oldKey = currentKey();
    // The proposal is removed first, so that the last entry is the last accepted one. The loop
    // depends on this when it takes entries off the back.
    resolveProposal(false, nullptr);
    unsigned int const n = std::min(count, m_associatedCount);
    for (unsigned int k = 0; k < n; ++k) {
        // A copy, because the entry is popped before the loop body ends.
        Entry const entry = m_entries.back();
        unsigned int const index = unsigned(m_entries.size()) - 1;
        // Has to happen before the item is deleted or popped: setTargetFixture still clears a mark
        // on the old target and may walk over the entries.
        if (entry.item == m_target)
            setTargetFixture(nullptr);
        if (entry.item->fixtureId() == noId)
            delete entry.item;
        else
            entry.item->clear(CanvasFixture::Associated);
        m_lines.removeLineTo(index);
        m_entries.pop_back();
        --m_associatedCount;
        // A fixture appended without a panel took a panel entry of its own.
        if (index >= m_stringPanelCount && m_panels.size() > m_stringPanelCount)
            m_panels.pop_back();
    }
    // Proposes again from the fixture that is now last, which may lead back to existing fixtures
    // just taken off. With none left there is nothing to start from.
    if (m_associatedCount != 0)
        buildProposal();
    // buildProposal sets this itself, but it is skipped when nothing is left; the old value is
    // then brought down to 0 here.
    m_proposalEnd = std::min<unsigned int>(m_proposalEnd, unsigned(m_entries.size()));
    if (m_acknowledged)
        indicateProposalAcknowledged(true);
    emit topologyChanged();
    if (m_associatedCount == 0)
        m_unwindAction->setEnabled(false);
    if (currentKey() != oldKey)
        announceTemplate(currentKey());
    setPendingFixtures();
    emitProgress();
    return true;
}
