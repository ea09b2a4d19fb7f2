#pragma once

#include "device_models_database.h"

#include <widgets/controls/device_panel_parts.h>

#include <appengine/panel_tools/halcyte_panel_osd_controller.h>

#include <halcyte_objects/panel_protocol/toskel_pid.h>

#include <memory>
#include <optional>
#include <utility>

// The device models' database with a type whose devices carry the
// on-screen display parameters, and the application's on-screen display
// controller writing through the recorded panel operations, installed in
// the device panel's slot.
class DeviceControlsTest : public DeviceModelsTest
{
public:
    static constexpr FixTemplateKey osdKey{0x32c, 9, 2};

    static std::vector<Parameter> osdParameters()
    {
        std::vector<Parameter> parameters;
        for (quint16 id : {quint16(ToskelProtocol::PID_OSD_ACTIVE), quint16(ToskelProtocol::PID_OSD_PAGE_CONTROL),
                           quint16(ToskelProtocol::PID_OSD_LARGE_FONTS)})
            parameters.emplace_back(PID(id, 0), 1, Parameter::ReadWrite, Parameter::UnsignedInt,
                                    Parameter::Dimensionless, Parameter::Cacheable, ScopeType::All);
        return parameters;
    }

    // A device of the display type whose display is on or off.
    static Panel* makeOsdDevice(NodeAddress address, bool displayOn)
    {
        auto* panel = new Panel(address, osdKey);
        for (Parameter const& parameter : osdParameters()) {
            panel->addParameter(parameter);
            panel->setRawParameterData(parameter.pid(), QByteArray(1, char(0)));
        }
        panel->setRawParameterData(PID(ToskelProtocol::PID_OSD_ACTIVE, 0), QByteArray(1, char(displayOn ? 1 : 0)));
        return panel;
    }

protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DeviceModelsTest::SetUp());
        m_db->createContext();
        auto* type = new FixtureTemplate;
        type->setKey(osdKey);
        type->setFixtureClass(FixtureClass::Fixture);
        type->setName(QStringLiteral("Display Tile"));
        for (Parameter const& parameter : osdParameters())
            type->addParameter(parameter, false);
        unsigned int id = 11;
        type->setObjectId(id);
        m_db->addObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(type));
        Archive::ObjectPtr<FixtureUsageTracker> tracker = m_db->getMod(Halcyte::fixtureUsageTag.getArrayId(),
                                                                       Halcyte::fixtureUsageTag.getObjId());
        tracker->addFixtureTemplate(*type);
        m_db->commitContext();

        m_controller = std::make_unique<HalcytePanelOsdController>(m_operations);
        DevicePanelParts::get().osdController = [this] { return m_controller.get(); };
    }

    void TearDown() override
    {
        DevicePanelParts::get() = DevicePanelParts();
        m_controller.reset();
        DeviceModelsTest::TearDown();
    }

    // The display parameter and its byte of the last controller write, or
    // none when nothing was written to a device.
    std::optional<std::pair<quint16, int>> lastOsdWrite() const
    {
        if (m_operations.deviceWrites.empty())
            return std::nullopt;
        auto const& writes = m_operations.deviceWrites.back();
        if (writes.empty() || writes.begin()->second.empty())
            return std::nullopt;
        PIDValue const& last = writes.begin()->second.back();
        return std::make_pair(last.first.id, int(quint8(last.second.at(0))));
    }

    std::unique_ptr<HalcytePanelOsdController> m_controller;
};
