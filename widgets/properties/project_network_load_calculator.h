#pragma once

#include <appengine/topology/network_load_calculator.h>

#include <archive/pointer_base.h>

#include <QtGlobal>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CanvasProperties;
class FixtureTemplate;
class Preset;
class ProjectProperties;
class VideoProperties;
class VideoTimingState;
struct EnginePartFactories;

// The estimated data load of every video output of the processor and of the
// processor itself, from the open project's configured fixtures: each
// fixture adds (template load units) x (2 when rotated, else 1) x (3 x bit
// depth) x (output frame rate) x (2 with ultra-low latency, else 1) bits per
// second to its output. Per-template units are cached and per-fixture inputs
// kept, so that rotations, group rotations and live-control changes move
// single loads; settings that touch every fixture (bit depth, frame rate,
// canvas) mark one full recalculation, run once at the end of the database
// edit. Listeners learn which outputs may have changed through loadsChanged.
// Made once by the engine; GUI thread only.
class ProjectNetworkLoadCalculator : public NetworkLoadCalculator
{
    Q_OBJECT

public:
    struct TemplateData {
        // Load units of one fixture of the template.
        double load = 0.0;
        // Processing pixels: max(columns, 64) x max(rows, 64).
        quint32 pixelCount = 0;
    };

    struct FixtureMetrics {
        unsigned int templateId = 0;
        unsigned int outputIndex = 0;
        bool rotationPenalty = false;
        double fixtureRotation = 0.0;
        double groupRotation = 0.0;
        bool rotationControlled = false;

        // Driven rotation always counts; otherwise, with the template's
        // penalty, any angle off the right angles (and any angle that is not
        // a finite number) does.
        bool isRotated() const;
    };

    explicit ProjectNetworkLoadCalculator(QObject* parent = nullptr);
    ~ProjectNetworkLoadCalculator() override;

    void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition) override;
    void onProjectOpened() override;
    void onProjectClosed() override;
    void onArchiveEditComplete() override;

    void onFixtureTemplateArrayChange(Archive::ArrayChangeSignal const& signal) override;
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change) override;
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal) override;
    void onEditPresetChange(Archive::ObjectChangeSignal const& signal) override;
    void onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal) override;
    void onProjectPropertiesChange(Archive::ObjectChangeSignal const& signal) override;
    void onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal) override;
    void onVideoTimingStateChange(Archive::ObjectChangeSignal const& signal) override;
    void onConfiguredFixturesChange(ConfiguredFixtureChanges const& changes) override;

    void refreshCanvasProperties(CanvasProperties const& properties);
    void refreshProjectProperties(ProjectProperties const& properties);
    void refreshVideoProperties(VideoProperties const& properties);
    void refreshVideoTimingState(VideoTimingState const& state);

    double getOutputLoad(unsigned int output) const override;
    bool isOutputOverloaded(unsigned int output) const override;
    bool isAnyOutputOnTrunkOverloaded(unsigned int trunk) const override;
    bool isAnyOutputOverloaded() const override;
    double getProcessorLoad() const override;
    bool isProcessorOverloaded() const override;
    double getMaximumProcessorLoad() const;
    unsigned int getPrimaryOutputIndex(unsigned int output) const;
    bool isValidVideoOutput(unsigned int index) const;
    // Capacity in bits per second by the interface's type.
    std::uint64_t maxPortLoad(unsigned int index) const;

    // The cached record; read from the template array on a miss (zero for a
    // template that does not exist, which is not cached).
    TemplateData getTemplateData(unsigned int templateId);
    double getTemplateLoad(unsigned int templateId);
    quint32 getTemplatePixelCount(unsigned int templateId);
    double calculateTemplateLoad(FixtureTemplate const& fixtureTemplate) const;
    static quint32 calculatePixelCount(FixtureTemplate const& fixtureTemplate);
    double getKV70ProcessorLoad(unsigned int templateId);
    double calculateLoad(double templateLoad, bool rotated) const;

    // Whether a recalculation waits for the end of the edit.
    bool isRecalculationPending() const { return m_recalculationPending; }
    // The fixtures whose inputs are held, for tests and diagnostics.
    std::map<unsigned int, FixtureMetrics> const& fixtureMetrics() const { return m_fixtureMetrics; }

    // Fills the engine's slot with this calculator.
    static void installFactory(EnginePartFactories& factories);

private:
    void clear();
    bool loadsMayChange() const;
    bool carriesLoad(unsigned int outputIndex) const;
    double processorContribution(FixtureMetrics const& metrics);
    void addLoad(unsigned int fixtureId, unsigned int outputIndex, bool addNow);
    void removeLoad(unsigned int fixtureId, unsigned int outputIndex);
    void matchConfiguredFixtures();
    void recalculateAllLoads();
    void updateOutputLoad(bool wasRotated, bool isRotated, FixtureMetrics const& metrics);
    void emitLoadsChanged(bitvector const& outputs);
    void readGroup(unsigned int groupId, FixtureMetrics& metrics) const;
    bitvector outputSet() const;
    static bool isOverloaded(double load, std::uint64_t capacity);

    std::shared_ptr<PlatformDefinition const> m_definition;
    std::map<unsigned int, TemplateData> m_templateCache;
    std::map<unsigned int, FixtureMetrics> m_fixtureMetrics;
    bitvector m_rotationControlledGroups;
    unsigned int m_outputCount = 0;
    std::vector<double> m_outputLoads;
    double m_processorLoad = 0.0;
    bool m_loading = false;
    unsigned int m_bitDepth = 0;
    double m_frameRate = -1.0;
    bool m_ultraLowLatency = false;
    double m_canvasPixelPitch = 0.0;
    bool m_canvasInterpolated = false;
    // The edit preset object (a handle; typed where it is read).
    Archive::PointerBase m_editPreset;
    quint32 m_redundantLoopMask = 0;
    bool m_recalculationPending = false;
};
