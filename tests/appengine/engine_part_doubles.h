/*
 * Test doubles for the parts of an engine, which write what happens to them into a shared journal
 * so that a test can compare the sequence as text. A test makes a Journal, hands it with a name to
 * the doubles, and takes the entries out between steps. The recording layer sits between the real
 * class and the double: it notes making and deleting, while the double's overrides note
 * operations. Arguments are not recorded, and overrides that give a fixed answer or do nothing
 * leave no entry. The journal must outlive the doubles, since their destructors still write to it.
 */
#pragma once

#include <appengine/parts/add_fixture_proxy_model.h>
#include <appengine/parts/array_tool_property_model.h>
#include <appengine/parts/association_tool.h>
#include <appengine/parts/available_profiles.h>
#include <appengine/parts/canvas_active_area.h>
#include <appengine/parts/canvas_navigator_scene.h>
#include <appengine/parts/canvas_scene.h>
#include <appengine/parts/edit_topology_tool.h>
#include <appengine/parts/fixture_painter.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>
#include <appengine/parts/fixture_topology_corrections_tool.h>
#include <appengine/parts/gravisk_tool.h>
#include <appengine/parts/halcyte_session_database.h>
#include <appengine/parts/highlight_tool.h>
#include <appengine/parts/log_filter_model.h>
#include <appengine/parts/log_model.h>
#include <appengine/parts/notifications_settings.h>
#include <appengine/parts/panel_osd_controller.h>
#include <models/presets/preset_editor.h>
#include <appengine/parts/preset_tool.h>
#include <processor_comms/processor_status.h>
#include <appengine/parts/profiled_types.h>
#include <appengine/parts/property_widget_list.h>
#include <appengine/parts/support_tracker.h>
#include <appengine/parts/video_frame_eye_dropper.h>

#include <models/canvas/geometry/canvas_active_area_geometry.h>

#include <appengine/topology/accelerated_association_tool.h>
#include <appengine/topology/fixture_topology.h>
#include <appengine/topology/network_load_calculator.h>
#include <appengine/topology/panel_topology.h>
#include <appengine/topology/redundancy_error_monitor.h>

#include <QFutureInterface>
#include <QRect>
#include <QThread>

#include <string>
#include <utility>
#include <vector>

// What the engine's parts saw, in order: "<Part> made", "<Part> deleted" and
// "<Part>::<operation>".
struct Journal
{
    // Kept in the order of the calls across the parts that share the journal, so a test can check
    // the order between parts as well as within one. There is no lock, so parts used from
    // different threads must not write at the same time.
    std::vector<std::string> entries;

    void add(std::string entry) { entries.push_back(std::move(entry)); }
    // Hands over the entries and leaves the list empty, so a call returns what came since the one
    // before. After "A made" and "A::clear" the first take gives those two, and a second straight
    // after it gives none.
    std::vector<std::string> take() { return std::exchange(entries, {}); }
};

// A part that writes its making, its deletion and its operations to a journal.
template <class Base>
class Recorded : public Base
{
public:
    // The base is built first, from the forwarded arguments, so a base constructor that throws
    // leaves no "made" entry. The name comes from the caller and not from the type, so two doubles
    // of one class can be told apart in the journal.
    template <class... Args>
    Recorded(Journal& journal, std::string name, Args&&... args)
        : Base(std::forward<Args>(args)...)
        , m_journal(journal)
        , m_name(std::move(name))
    {
        // Reads the member, because the parameter was moved from in the initialiser list and may
        // no longer hold the name.
        m_journal.add(m_name + " made");
    }
    // Runs after the derived double's destructor and before the base's, while the name is still
    // alive. The override compiles only if the base's destructor is virtual, which also lets a
    // delete through a base pointer reach this entry.
    ~Recorded() override { m_journal.add(m_name + " deleted"); }

protected:
    // For the name "LogModel" and the operation "removeRemoteMessages" this adds
    // "LogModel::removeRemoteMessages". The overrides in the derived doubles call it, so it can't
    // be private.
    void note(char const* operation) { m_journal.add(m_name + "::" + operation); }

private:
    Journal& m_journal;
    std::string m_name;
};

// Overrides a void operation without arguments. The entry is made from the method's own name, so
// the two can't drift apart, and the override keyword stops the build if the base's signature
// changes.
#define QV_NOTE(op) \
    void op() override { note(#op); }
// For parts that take the definition as a shared pointer. The pointer is neither read nor kept, so
// a null one is noted just the same. ArrayToolPropertyModel takes a plain reference instead and
// writes its override out, with the same operation text.
#define QV_NOTE_DEFINITION \
    void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const&) override \
    { \
        note("setPlatformDefinition"); \
    }
#define QV_NOTE_CONFIGURATION \
    void setPlatformConfiguration(std::shared_ptr<PlatformContext> const&) override \
    { \
        note("setPlatformConfiguration"); \
    }
// For an operation with one const reference argument. Type can't contain a bare comma, because the
// preprocessor would split it into two macro arguments: Archive::ArrayChange<Fixture> fits,
// std::map<PanelInterface, QColor> does not.
#define QV_NOTE_1(op, Type) \
    void op(Type const&) override { note(#op); }
// QV_DOUBLE(LogModel, ...) declares LogModelDouble, made with the journal, the name and then
// whatever LogModel's constructor takes. The overrides arrive as variadic arguments, so commas in
// their signatures and bodies are put back unchanged. An operation that is pure virtual in the
// base must be among them, or the double stays abstract and can't be made.
#define QV_DOUBLE(Interface, ...) \
    class Interface##Double : public Recorded<Interface> \
    { \
    public: \
        using Recorded::Recorded; \
        __VA_ARGS__ \
    };

// Operations with a return value, several arguments or an argument by value are written out in
// full. Some of these bodies have no note, such as the load queries or the colouring calls of the
// highlight tool; they leave no trace, so their absence from the journal doesn't show that they
// weren't called.
QV_DOUBLE(FixtureTopology, QV_NOTE(onProjectClosed))
QV_DOUBLE(LogModel, bool saveLog(QString const&) const override { return false; }
              void prependMessage(unsigned int, QDateTime const&, QString const&, bool) override { note("prependMessage"); }
              QV_NOTE(removeRemoteMessages))
QV_DOUBLE(NetworkLoadCalculator, QV_NOTE_DEFINITION QV_NOTE(onProjectOpened) QV_NOTE(onProjectClosed) QV_NOTE(onArchiveEditComplete)
              QV_NOTE_1(onFixtureTemplateArrayChange, Archive::ArrayChangeSignal)
              QV_NOTE_1(onFixtureArrayChange, Archive::ArrayChange<Fixture>)
              QV_NOTE_1(onCanvasPropertiesChange, Archive::ObjectChangeSignal)
              QV_NOTE_1(onEditPresetChange, Archive::ObjectChangeSignal)
              QV_NOTE_1(onLiveControlProfileChange, Archive::ObjectChangeSignal)
              QV_NOTE_1(onProjectPropertiesChange, Archive::ObjectChangeSignal)
              QV_NOTE_1(onVideoPropertiesChange, Archive::ObjectChangeSignal)
              QV_NOTE_1(onVideoTimingStateChange, Archive::ObjectChangeSignal)
              QV_NOTE_1(onConfiguredFixturesChange, ConfiguredFixtureChanges)
              double getOutputLoad(unsigned int) const override { return 0; }
              bool isOutputOverloaded(unsigned int) const override { return false; }
              bool isAnyOutputOverloaded() const override { return false; }
              bool isAnyOutputOnTrunkOverloaded(unsigned int) const override { return false; }
              double getProcessorLoad() const override { return 0; }
              bool isProcessorOverloaded() const override { return false; })
QV_DOUBLE(PresetEditor, QV_NOTE_DEFINITION QV_NOTE(onProjectClosed)
              void setActiveArea(QRect const&, Gorvik::Edges) override { note("setActiveArea"); }
              AspectRatioLock activeAreaAspectRatioLock() const override { return FreeAspectRatio; }
              bool isCurrentInputLocked() const override { return false; }
              QV_NOTE(resetActiveAreaToInput) QV_NOTE(resetActiveAreaToCanvas)
              void setGroupMask(bitvector const&) override { note("setGroupMask"); }
              QV_NOTE_1(onGroupArrayChange, Archive::ArrayChangeSignal)
              QV_NOTE_1(onVideoInputStateArrayChange, Archive::ArrayChangeSignal)
              QV_NOTE_1(onEditPresetChange, Archive::ObjectChangeSignal))
QV_DOUBLE(RedundancyErrorMonitor, QV_NOTE_DEFINITION QV_NOTE(onProjectClosed))
QV_DOUBLE(NotificationsSettings, void addChangeListener(std::function<void()>) override { note("addChangeListener"); })
QV_DOUBLE(PanelOsdController, QList<QAction*> actions() const override { return {}; }
              void setOsdDisabledOnAssociatedPanels(std::set<quint64> const&) override {}
              void setOsdDisabledOnAllPanels() override {})
QV_DOUBLE(LogFilterModel, void setLogLevel(unsigned int) override { note("setLogLevel"); })
QV_DOUBLE(AcceleratedAssociationTool)
QV_DOUBLE(PropertyWidgetList, QV_NOTE(retranslate) QV_NOTE(clear)
              void handleSelection(std::list<PropertyId> const&, SelectFlags) override { note("handleSelection"); })
QV_DOUBLE(PresetTool, QV_NOTE_DEFINITION QV_NOTE(retranslate))
QV_DOUBLE(GraviskTool, QV_NOTE_CONFIGURATION QV_NOTE(onProjectClosed) QV_NOTE(retranslate)
              QV_NOTE(onProjectOpened) QV_NOTE(activateGui) QV_NOTE(deactivateGui)
              QV_NOTE_1(onGraviskStateChange, Archive::ObjectChangeSignal)
              QV_NOTE_1(onVideoModeStateChange, Archive::ObjectChangeSignal))
QV_DOUBLE(EditTopologyTool, QV_NOTE(retranslate))
QV_DOUBLE(FixtureTopologyCorrectionsTool, QV_NOTE(onProjectOpened) QV_NOTE(onProjectClosed) QV_NOTE(retranslate)
              QV_NOTE_1(onFixtureArrayChange, Archive::ArrayChange<Fixture>))
QV_DOUBLE(HighlightTool, QV_NOTE(retranslate) QV_NOTE_1(onPanelArrayChange, Archive::ArrayChange<Panel>)
              QV_NOTE(clear) void colouriseOutputs(std::map<PanelInterface, QColor> const&) override {}
              void colouriseStrings(PanelInterface const&, bool) override {}
              void colouriseRootNodes(unsigned int) override {}
              void colouriseRootNodePorts(unsigned int) override {}
              void colouriseString(unsigned int, QColor const&) override {}
              QColor getStringColour(unsigned int) const override { return {}; }
              void highlightString(unsigned int) override {}
              void highlightRootNode(unsigned int) override {}
              void highlightPanel(NodeAddress const&) override {}
              void showStringOrdering(unsigned int) override {}
              void numberiseStrings(bool) override {})
QV_DOUBLE(ArrayToolPropertyModel,
          void setPlatformDefinition(PlatformDefinition const&) override { note("setPlatformDefinition"); }
          QV_NOTE(retranslate) QAction* action(int) const override { return nullptr; })
QV_DOUBLE(AssociationTool, void setCanvasScene(CanvasScene*) override { note("setCanvasScene"); }
              bool appendFixture(CanvasFixture*, unsigned int, bool, bool) override { return false; }
              void appendFixtures(std::list<CanvasFixture*> const&, unsigned int, bool) override {})
QV_DOUBLE(FixturePainter, QV_NOTE_DEFINITION QV_NOTE(onProjectOpened) QV_NOTE(onProjectClosed) QV_NOTE(retranslate)
              QV_NOTE_1(setFixtureTemplateKey, FixTemplateKey)
              QV_NOTE_1(onFixtureArrayChange, Archive::ArrayChange<Fixture>)
              QV_NOTE_1(onCanvasPropertiesChange, Archive::ObjectChangeSignal))
QV_DOUBLE(AddFixtureProxyModel, void setLibraryModel(FixtureLibraryModel*) override { note("setLibraryModel"); }
              QV_NOTE_1(onFixtureTemplateArrayChange, Archive::ArrayChangeSignal)
              QV_NOTE_1(onCanvasPropertiesChange, Archive::ObjectChangeSignal))
class CanvasActiveAreaDouble : public Recorded<CanvasActiveArea>
{
public:
    using Recorded::Recorded;
    QV_NOTE_CONFIGURATION
    QV_NOTE(onProjectOpened)
    QV_NOTE(onProjectClosed)
    QV_NOTE(retranslate)
    QV_NOTE(handleSelectionChange)
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const&) override { note("onCanvasPropertiesChange"); }
    // Leaves the same entry as QV_NOTE_1 would, as do the handlers around it; the change that is
    // passed in is not looked at.
    void onEditPresetChange(Archive::ObjectChangeSignal const&) override { note("onEditPresetChange"); }
    void onLiveControlProfileChange(Archive::ObjectChangeSignal const&) override { note("onLiveControlProfileChange"); }
    void onVideoModeStateChange(Archive::ObjectChangeSignal const&) override { note("onVideoModeStateChange"); }
    void onVideoPipelineStateChange(Archive::ObjectChangeSignal const&) override { note("onVideoPipelineStateChange"); }
    void onVideoPropertiesChange(Archive::ObjectChangeSignal const&) override { note("onVideoPropertiesChange"); }
    void onVideoInputStateArrayChange(Archive::ArrayChangeSignal const&) override
    {
        note("onVideoInputStateArrayChange");
    }
    // Returns a reference, so the geometry has to be a member: a local would dangle, and the
    // caller may use the result only while the double lives.
    CanvasActiveAreaGeometry const& geometry() const override { return m_geometry; }

private:
    // Default-made and not changed by any handler here, so callers see the same geometry whatever
    // changes the double was told of.
    CanvasActiveAreaGeometry m_geometry;
};
QV_DOUBLE(VideoFrameEyeDropper, QV_NOTE_CONFIGURATION QV_NOTE(retranslate)
              bool tryCancel(QObject*, QEvent*) override { return false; }
              QV_NOTE_1(onVideoPropertiesChange, Archive::ObjectChangeSignal)
              QV_NOTE_1(onVideoSnapshotStateChange, Archive::ObjectChangeSignal))
QV_DOUBLE(CanvasScene, QV_NOTE_CONFIGURATION QV_NOTE(onProjectOpened) QV_NOTE(onProjectClosed) QV_NOTE(retranslate)
              void handleSelectionChange(IdChangeSet const&, IdChangeSet const&) override
              {
                  // The two id sets are dropped. CanvasActiveAreaDouble leaves the same operation
                  // text from a version without arguments, so only the part's name in front tells
                  // the two entries apart.
                  note("handleSelectionChange");
              }
              QV_NOTE_1(onFixtureArrayChange, Archive::ArrayChange<Fixture>)
              QV_NOTE_1(onPanelArrayChange, Archive::ArrayChange<Panel>)
              QV_NOTE_1(onGroupArrayChange, Archive::ArrayChangeSignal)
              QV_NOTE_1(onLayerArrayChange, Archive::ArrayChangeSignal)
              QV_NOTE_1(onCanvasBackgroundChange, Archive::ObjectChangeSignal)
              QV_NOTE_1(onCanvasPropertiesChange, Archive::ObjectChangeSignal)
              QV_NOTE_1(onEditPresetChange, Archive::ObjectChangeSignal)
              QV_NOTE_1(onLiveControlProfileChange, Archive::ObjectChangeSignal)
              QV_NOTE_1(onVideoModeStateChange, Archive::ObjectChangeSignal)
              void onConfiguredFixturesChange(ConfiguredFixtureChanges const&, ConfiguredFixtureChanges const&)
                  override { note("onConfiguredFixturesChange"); }
              void onIvraModeChange(Halcyte::IvraModeFlags) override { note("onIvraModeChange"); }
              IvraModeTool* getIvraModeTool() override { return nullptr; })
QV_DOUBLE(CanvasNavigatorScene, QV_NOTE(onProjectOpened) QV_NOTE(onProjectClosed)
              QV_NOTE_1(onFixtureArrayChange, Archive::ArrayChange<Fixture>)
              QV_NOTE_1(onLayerArrayChange, Archive::ArrayChangeSignal)
              QV_NOTE_1(onCanvasPropertiesChange, Archive::ObjectChangeSignal)
              QV_NOTE_1(onEditPresetChange, Archive::ObjectChangeSignal))
QV_DOUBLE(ProcessorStatus, QV_NOTE(initialiseAsW6) QV_NOTE(initialiseAsPelgrave) QV_NOTE(initialiseAsWelk)
                               QV_NOTE(initialiseAsPc))

namespace Solvenor {
// Expanded inside the namespace, so the double becomes Solvenor::SupportTrackerDouble and the
// base's name is looked up from here.
QV_DOUBLE(SupportTracker, QV_NOTE(onProjectClosed) QV_NOTE_1(onFixtureArrayChange, Archive::ArrayChange<Fixture>)
              QV_NOTE_1(onPanelArrayChange, Archive::ArrayChange<Panel>)
              QV_NOTE_1(onConfiguredFixturesChange, ConfiguredFixtureChanges))
namespace Models {
// This double and the next note the same two operations, so they need different names if a test is
// to see which one was refreshed first.
QV_DOUBLE(ProfiledTypes, QV_NOTE(refreshTypeNames) QV_NOTE_1(onProfileArrayChange, Archive::ArrayChange<CachedProfile>))
QV_DOUBLE(AvailableProfiles, QV_NOTE(refreshTypeNames)
              QV_NOTE_1(onProfileArrayChange, Archive::ArrayChange<CachedProfile>))
} // namespace Models
} // namespace Solvenor

// Reports an empty network whatever it is told. The counts can't be set as in FakePanelTopology,
// and reading them is not noted, so the number of reads doesn't disturb a test's expected entries.
class PanelTopologyDouble : public Recorded<PanelTopology>
{
public:
    using Recorded::Recorded;
    bool hasStrings() const override { return false; }
    unsigned int allPanelCount() const override { return 0; }
    unsigned int allStringCount() const override { return 0; }
    QV_NOTE_DEFINITION
    QV_NOTE(onProjectClosed)
};

// Notes the thread it was made on; its pull is already finished with 5.
class HalcyteSessionDatabaseDouble : public Recorded<HalcyteSessionDatabase>
{
public:
    using Recorded::Recorded;
    // A default member initialiser, which also runs when an inherited constructor is used, so it
    // holds the thread that carried out the construction. It is set after the "made" entry was
    // written, and being const it stays the same even if the object is later used from another
    // thread.
    QThread* const madeOn = QThread::currentThread();
    QV_NOTE(enableRemoteSync)
    QV_NOTE(disableRemoteSync)
    QFuture<int> pullRemoteData() override
    {
        // Noted when the call comes in, so the entry's place shows when the pull was asked for and
        // not when its result was read.
        note("pullRemoteData");
        QFutureInterface<int> pull;
        pull.reportStarted();
        // The result has to go in before reportFinished: a finished future interface drops further
        // results, and a reader would then find none.
        pull.reportResult(5);
        pull.reportFinished();
        // The future shares its state with the interface, so it stays valid after this local is
        // gone. Its result can be read at once without waiting, though a QFutureWatcher on it
        // still delivers its signals through the event loop.
        return pull.future();
    }
};

#undef QV_DOUBLE
#undef QV_NOTE_CONFIGURATION
#undef QV_NOTE_DEFINITION
#undef QV_NOTE
