// The items a template document's list sections hand to the template, and
// the completion that gives every read template what its kind must have.

#include "fixture_template_streamer.h"

#include <list>
#include <utility>
#include <vector>

namespace {

// The register of a template's external EEPROM contents.
PID const externalEepromPid(0xA200, 0);

} // namespace

void FixtureTemplateStreamer::addParameter(FixtureTemplate& fixture, Parameter const& parameter)
{
    // Out-of-scope and malformed parameters come back with no PID.
    if (parameter.pid().id != PID::invalidId)
        fixture.addParameter(parameter, false);
}

void FixtureTemplateStreamer::addColourCalibration(FixtureTemplate& fixture, ColCalEntry const& entry)
{
    // Out-of-scope entries and entries without an id keep the all-ones id.
    if (entry.id != 0xFFFFFFFF)
        fixture.addColourCalibration(entry);
}

void FixtureTemplateStreamer::addTestPattern(FixtureTemplate& fixture, std::pair<unsigned int, QString> const& pattern)
{
    fixture.addTestPattern(static_cast<TestPatternId>(pattern.first & 0xFF), pattern.second);
}

void FixtureTemplateStreamer::addOperatingMode(FixtureTemplate& fixture, OperatingModeEntry const& entry)
{
    std::vector<OperatingModeEntry> modes = fixture.operatingModes();
    modes.push_back(entry);
    fixture.setOperatingModes(modes);
}

void FixtureTemplateStreamer::addFanControlSetting(FixtureTemplate& fixture, FanControlSettingEntry&& entry)
{
    std::vector<FanControlSettingEntry> settings = fixture.fanControlSettings();
    settings.push_back(std::move(entry));
    fixture.setFanControlSettings(settings);
}

void FixtureTemplateStreamer::addRequiredDefaults(FixtureTemplate& fixture)
{
    // Each step puts what it adds in front, so a later step's parameters come
    // before an earlier step's, and all before those the document declared.
    if (fixture.capabilities() & FixtureTemplate::capColourCorrection) {
        addMissingParameters(FixtureTemplate::requiredColourCorrectionParameters(), fixture);
        addMissingParameters(FixtureTemplate::ivraParameters(fixture.horizontalLdms(), fixture.verticalLdms()), fixture);
    }
    addMissingParameters(FixtureTemplate::requiredParameters(fixture.fixtureClass()), fixture);
    addRequiredTestPatterns(fixture);
    // Added only when missing: a document written from a completed template
    // already lists it, and adding it again would grow the list at every read.
    if (fixture.externalEeprom() && fixture.parameter(externalEepromPid) == nullptr) {
        fixture.addParameter(Parameter(externalEepromPid, 32, Parameter::ReadOnly, Parameter::String,
                                 Parameter::Dimensionless, Parameter::Properties(Parameter::Cacheable) | Parameter::Custom,
                                 ScopeType::All),
            false);
    }
}

void FixtureTemplateStreamer::addMissingParameters(std::list<Parameter> const& parameters, FixtureTemplate& fixture)
{
    // Walked from the last to the first, each missing one put in front, so
    // that they stand at the head in the list's own order.
    for (auto entry = parameters.rbegin(); entry != parameters.rend(); ++entry) {
        if (fixture.parameter(entry->pid()) == nullptr)
            fixture.addParameter(*entry, true);
    }
}

void FixtureTemplateStreamer::addRequiredTestPatterns(FixtureTemplate& fixture)
{
    for (auto const& [id, name] : FixtureTemplate::requiredTestPatterns())
        fixture.addTestPattern(id, name);
}
