// Draws the processor status page with each family's form, filled with a
// processor's values (a slow fan and a nearly full user storage among them),
// and saves <folder>/processor_status_<model>.png.
#include <widgets/processor_status/processor_status_widget.h>
#include <widgets/style/halcyte_style.h>

#include <models/processor_status/processor_status_property_model.h>

#include <appengine/halcyte_app_engine.h>
#include <gorvik_core/software_version.h>
#include <halcyte_objects/vocabulary/platform.h>
#include <platform_configurations/create_platform_configuration.h>
#include <platform_configurations/platform_configuration.h>
#include <processor_comms/processor_status.h>

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <memory>

namespace {

// The addresses differ only in their last byte, so a field showing another field's address can be
// spotted in the picture. Each section takes its own range, such as 0x10 to 0x12 and 0x20 to 0x23
// for w6.
MacAddress statusShotMac(quint8 last)
{
    return MacAddress{{0x00, 0x1b, 0x2c, 0x3d, 0x4e, last}};
}

// Fills the common fields and all three family sections whatever the product is, so one function
// serves every shot and only productType varies. Fields not assigned here keep the value they had
// in the record passed in.
void fillStatusShotRecord(ProcessorStatus& s, quint8 product)
{
    s.firmwareVersion = SoftwareVersion::currentVersion;
    s.buildRevision.set("a1b2c3d");
    s.bootLoaderVersion = TwoPartVersion{2, 7};
    s.serialNumber.set("HX-004217");
    s.productType = product;
    s.dipSwitches = 5;
    s.bootSource = 2;
    s.bootReason = 0;
    s.uptimeAtSend = 93784000;
    s.userStorageCapacity = 16 * 1048576;
    // One part in sixteen is free, so user storage is about 94 percent used. System storage below
    // has three parts in four free, which gives a contrasting 25 percent.
    s.userStorageAvailable = 1048576;
    s.systemStorageCapacity = 4 * 1048576;
    s.systemStorageAvailable = 3 * 1048576;
    s.cryptoProgrammed = true;
    // The first octet sits in the top byte. The mask 0xFFFFFF00 keeps the upper 24 bits, in which
    // the address and the gateway agree.
    s.ipAddress = 0xC0A8010A;
    s.subnetMask = 0xFFFFFF00;
    s.defaultGateway = 0xC0A80101;
    s.overtempState = 0;
    s.portCount = 4;

    s.w6.hubPicVersion = TwoPartVersion{1, 3};
    s.w6.frontPanelVersion = TwoPartVersion{4, 0};
    s.w6.mainFpgaVersion = 0x00120003;
    s.w6.dspFpgaVersion = 0x00080001;
    s.w6.managementMac = statusShotMac(0x10);
    s.w6.dspMac2 = statusShotMac(0x11);
    s.w6.mainFpgaMac = statusShotMac(0x12);
    s.w6.temperatures = {341, 322, 402, 0, 377};
    s.w6.fanStatus = {true, true};
    // The second fan is the slow one. Its status above is still true, so only the speed sets it
    // apart from the first.
    s.w6.fanSpeed = {2350, 640};
    s.w6.dviCard.present = true;
    s.w6.dviCard.revision = 3;
    s.w6.dviCard.serial.set("DVI-1182");
    s.w6.dviCardFpgaVersion = 0x00020001;
    s.w6.ethCard.present = true;
    s.w6.ethCard.revision = 2;
    s.w6.ethCard.serial.set("ETH-5521");
    s.w6.ethCardMacs = {statusShotMac(0x20), statusShotMac(0x21), statusShotMac(0x22), statusShotMac(0x23)};
    s.w6.droppedPackets[0][0] = 12;
    s.w6.droppedPackets[1][0] = 3;

    s.pelgrave.managementMac = statusShotMac(0x30);
    s.pelgrave.fpgaVersion = 0x00050002;
    // Here the second fan has a false status and a speed of 0, a different case from the slow but
    // running fan of w6.
    s.pelgrave.fanStatus = {true, false};
    s.pelgrave.fanSpeed = {2100, 0};
    s.pelgrave.ethernetIoMacs = {statusShotMac(0x31), statusShotMac(0x32), statusShotMac(0x33), statusShotMac(0x34)};
    s.pelgrave.temperature = 355;

    s.welk.mainMcuVersion = ThreePartVersion{1, 4, 12};
    s.welk.hdmiMcuVersion = ThreePartVersion{1, 1, 3};
    s.welk.mainFpgaVersion = 0x00070004;
    s.welk.mainBoardRevision = 4;
    s.welk.managementMac = statusShotMac(0x40);
    s.welk.fpgaMacA = statusShotMac(0x41);
    s.welk.fpgaMacB = statusShotMac(0x42);
    s.welk.fanStatus = {true, true, true};
    s.welk.fanSpeed = {2400, 2410, 880};
    s.welk.ethCardPresent = true;
    s.welk.ethCardType = 0;
    s.welk.ethCardRevision = 2;
    s.welk.ethCardBomRevision = 1;
    s.welk.phyFirmwareVersion = {1, 2, 3, 4};
    // The last bytes run from 0x50 to 0x57. The sum is an int, so it is cast back to quint8
    // explicitly.
    for (quint8 i = 0; i < 8; ++i)
        s.welk.ethCardMacs[i] = statusShotMac(quint8(0x50 + i));
    s.welk.bufferFlipDelay = 1500;
    s.welk.maxFrameTime = {2500000, 16666667, 16683000, 16700000};
    // The loop takes its bound from the array, so each element gets its own value: 300, 306, 312
    // and so on.
    for (std::size_t i = 0; i < s.welk.temperatures.size(); ++i)
        s.welk.temperatures[i] = quint16(300 + 6 * i);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(HalcyteStyle::get());
    QApplication::setPalette(HalcyteStyle::makePalette());
    QString const folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();

    struct Shot {
        Platform platform;
        quint8 product;
        char const* name;
    } const shots[] = {
        {Platform::W6, 1, "w6"},
        {Platform::Q7, 3, "q7"},
        {Platform::KV70, 7, "kv70"},
    };
    int failures = 0;
    for (Shot const& shot : shots) {
        // Each shot gets a new engine, so nothing carries over between families. It is declared
        // first in the pass and so outlives the configuration and the page that use it.
        HalcyteAppEngine engine;
        // Set before initialiseProcessorStatus, so the factory is in place when the status is set
        // up.
        engine.factories.processorStatus = [] { return std::make_unique<ProcessorStatus>(); };
        engine.initialiseProcessorStatus(shot.platform);
        std::shared_ptr<PlatformConfiguration> const configuration
            = createFamilyPlatformConfiguration(shot.platform, false, false, engine, nullptr);
        // The result is null both when no configuration was created and when its status model is
        // of another type. Either counts as one failure, and the loop goes on with the next
        // platform.
        auto* const model = configuration
            ? qobject_cast<ProcessorStatusPropertyModel*>(configuration->processorStatusModel())
            : nullptr;
        if (!model) {
            ++failures;
            continue;
        }
        // This is a copy, so filling it leaves the engine's own record alone; the values reach the
        // page through the model.
        ProcessorStatus received = *engine.getProcessorStatus();
        fillStatusShotRecord(received, shot.product);
        // The model already holds the values when the page is bound to the configuration below.
        model->setProcessorStatus(received);

        ProcessorStatusWidget page(engine);
        page.setPlatformConfiguration(configuration);
        page.resize(1120, 980);
        page.show();
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
        QString const path = folder + QStringLiteral("/processor_status_%1.png").arg(QLatin1String(shot.name));
        // A failed save is counted but does not stop the run, and the path is printed either way.
        // The exit code reports whether any shot failed.
        if (!page.grab().save(path))
            ++failures;
        std::printf("%s\n", qPrintable(path));
    }
    return failures == 0 ? 0 : 1;
}
