#include <halcyte_objects/vocabulary/col_cal_entry.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <gorvik_core/io/tag_registry.h>

#include <QString>

// The class tags, registered names and factories of the project's stored
// classes and of the values streamed inside them. The tags are written into every
// project folder, packed project and message, so this table is a file-format
// constant: a tag never changes meaning and a number is never reused.
//
// The rows are registered before main, in this order, which matters for
// name lookups only: a name resolves to its first row ("Panel" is 112, not
// 173). A row without a factory is abstract to the registry, and making an
// object from its tag fails: 107 and 201 stay so; a stored class gets its
// factory in its row, or, built in a library above this one, through
// TagRegistry::setFactory. Stored objects are made as Archive::ObjectBase
// (createAs<Archive::ObjectBase, X>, &typeid(Archive::ObjectBase)) so that
// array files and messages create them; values streamed inside other
// objects are made as themselves.
namespace {

struct Row {
    unsigned int tag;
    char const* name;
    RegData::Factory factory;
    // The class the factory makes its objects as (see RegData::madeAs).
    std::type_info const* madeAs = nullptr;
};

constexpr Row projectClasses[] = {
    {100, "Fixture", nullptr},
    {101, "FixtureTemplate", nullptr},
    {102, "Group", nullptr},
    {103, "Preset", nullptr},
    {221, "EditPreset", nullptr},
    {104, "ColourPreset", nullptr},
    {105, "PositionPreset", nullptr},
    {106, "VideoInputPreset", nullptr},
    {107, "VideoInputProperties", nullptr}, // read only inside its owner, never made from its tag
    {108, "CanvasProperties", nullptr},
    {109, "VideoProperties", nullptr},
    {110, "ArchiveDirectoryPresetPRESET_ARRAY_ID", nullptr}, // ArchiveDirectory<Preset, 4u>
    {111, "LiveControlValue", nullptr},
    {112, "Panel", nullptr},
    {173, "Panel", nullptr}, // Panel::Interface
    {114, "VideoInputState", nullptr},
    {115, "VideoModeState", nullptr},
    {116, "CanvasBackground", nullptr},
    {117, "LiveControlProfile", nullptr},
    {118, "PositionPreset", nullptr}, // PositionPreset::Transformation
    {119, "Parameter", nullptr},
    {120, "LiveControlProfileTemplate", nullptr},
    {121, "LiveControlDef", nullptr},
    {122, "ConfiguredFixtures", nullptr},
    {123, "ColourSpace", nullptr},
    {124, "ColourParameters", nullptr},
    {125, "PanelProgress", nullptr},
    {126, "PanelNetworkState", nullptr},
    {341, "PanelNetworkState", nullptr}, // PanelNetworkState::TrunkDetails
    {127, "ColourGains", nullptr},
    {129, "VideoTimingState", nullptr},
    {132, "PID", nullptr},
    {133, "LiveControlState", nullptr},
    {300, "StackingProperties", nullptr},
    {134, "GuiState", nullptr},
    {135, "Layer", nullptr},
    {136, "IvraModeData", nullptr},
    {137, "LegacyProjectProperties", nullptr},
    {138, "ArchiveImageData", nullptr},
    {139, "IvraModeState", nullptr},
    {140, "ColourReplace", nullptr},
    {141, "ColourCorrection", nullptr},
    {142, "FixtureUsageTracker", nullptr},
    {143, "GroupUsageTracker", nullptr},
    {144, "IvraItems", nullptr},
    {145, "IvraAdjacentFixtures", nullptr},
    {146, "IvraSeam", nullptr},
    {147, "IvraModule", nullptr},
    {148, "ColCalEntry", &createColCalEntry, &typeid(ColCalEntry)},
    {149, "FixTemplateKey", &createFixTemplateKey, &typeid(FixTemplateKey)},
    {151, "FixturePack", nullptr}, // FixturePack::Id
    {170, "ActiveAreaPreset", nullptr},
    {171, "FixtureUsageTracker", nullptr}, // FixtureUsageTracker::FixtureTemplateData
    {172, "NewProjectData", nullptr},
    {174, "QuibProperties", nullptr},
    {175, "QuibConfiguration", nullptr},
    {176, "VideoSnapshotState", nullptr},
    {177, "RemoteAppState", nullptr},
    {178, "BaseFixture", nullptr},
    {179, "ConfiguredFixtures", nullptr}, // ConfiguredFixtures::FixtureData
    {180, "QuibFixture", nullptr},
    {181, "VideoPipelineState", nullptr},
    {182, "ChannelLoopState", nullptr},
    {183, "FailoverProperties", nullptr},
    {184, "FailoverNetworkState", nullptr},
    {200, "ObsoleteMaskingPreset", nullptr},
    {201, "ObsoleteMaskProperties", nullptr}, // read only inside its owner, never made from its tag
    {204, "ColourCurves", nullptr},
    {205, "CanvasCapacity", nullptr},
    {216, "Gravisk", nullptr}, // Gravisk::Targets
    {217, "Gravisk", nullptr}, // Gravisk::InputProperties
    {210, "Gravisk", nullptr}, // Gravisk::OutputProperties
    {211, "GraviskPreset", nullptr},
    {212, "GraviskState", nullptr},
    {213, "GraviskGamut", nullptr},
    {214, "FixtureTemplateState", nullptr},
    {215, "GroupUsageTracker", nullptr}, // GroupUsageTracker::GraviskGroupDatum
    {218, "VideoInputUsageTracker", nullptr},
    {219, "OutputColorimetry", nullptr},
    {220, "OutputColorimetryState", nullptr},
    {222, "PanelOutputState", nullptr},
    {240, "FrameRemappingSettings", nullptr},
    {241, "IpControlProfile", nullptr},
    {260, "BlinkwardSettings", nullptr},
    {261, "ColourLut", nullptr},
    {262, "ColourLutData", nullptr},
    {263, "ColourLut1dData", nullptr},
    {264, "ColourLut3dData", nullptr},
    {265, "CameraState", nullptr},
    {266, "NameSet", nullptr},
    {267, "OperatingModeEntry", nullptr},
    {268, "Solvenor", nullptr}, // Solvenor::CachedProfile
    {280, "HiddenMarkerParameters", nullptr},
    {281, "HiddenMarkerParameters", nullptr}, // HiddenMarkerParameters::CommonControls
    {320, "HiddenMarkerParameters", nullptr}, // HiddenMarkerParameters::CustomColourControls
    {283, "FanControlSettingEntry", nullptr},
    {301, "StackingMemberState", nullptr},
    {302, "StackingCommunicationState", nullptr},
    {303, "FixtureErrors", nullptr},
    {321, "ProjectProperties", nullptr},
    {322, "TestPatternProperties", nullptr},
    {323, "FrameImageMetadata", nullptr},
    {324, "FallbackFrame", nullptr},
    {326, "FrameImageData", nullptr},
    {327, "ArchiveDirectoryFrameImageMetadataFRAME_STORE_METADATA_ARRAY_ID", nullptr}, // ArchiveDirectory<FrameImageMetadata, 18u>
    {340, "ClarivaneParameters", nullptr},
    {344, "SpectralPreviewPanelInfo", nullptr},
    {342, "SpectralPreviewUiParams", nullptr},
    {343, "SpectralPreviewOutput", nullptr},
    {345, "ArchiveDirectorySpectralPreviewPanelInfoSPECTRAL_PREVIEW_PARAMS_ARRAY_ID", nullptr}, // ArchiveDirectory<SpectralPreviewPanelInfo, 20u>
    {2000, "FixturePack", nullptr}, // FixturePack::FixtureEntry
};

struct ProjectClassRegistration {
    ProjectClassRegistration()
    {
        for (Row const& row : projectClasses)
            TagRegistrar(row.tag, QString::fromLatin1(row.name), row.factory, row.madeAs);
    }
};

ProjectClassRegistration const s_projectTypeRegistryRegistration;

} // namespace
