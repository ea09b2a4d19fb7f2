// The tables of parameters that fixture templates must have, by class and by
// capability, and the on-screen adjustment parameters of a module grid.

#include "fixture_template.h"

#include <QCoreApplication>
#include <QtDebug>

#include <array>

namespace {

// The test patterns every panel offers.
constexpr TestPatternId lastRequiredTestPattern = 5;

using Props = Parameter::Properties;

constexpr Props cacheableCustom = Props(Parameter::Cacheable) | Parameter::Custom;
constexpr Props cacheableVisible = Props(Parameter::Cacheable) | Parameter::Visible;

// The most instances a PID can number.
constexpr quint64 instanceLimit = 65536;

Parameter make(PID const& pid, unsigned char size, Parameter::Access access, Parameter::Type type,
               Parameter::Unit unit, Props properties)
{
    return Parameter(pid, size, access, type, unit, properties, ScopeType::All);
}

// The shared required parameters, each by its PID id.
Parameter shared(quint16 id)
{
    switch (id) {
    case 1:
        return make(PID(1), 4, Parameter::ReadOnly, Parameter::UnsignedInt, Parameter::BitMask, cacheableCustom);
    case 3:
        return make(PID(3), 32, Parameter::ReadOnly, Parameter::String, Parameter::Dimensionless, cacheableCustom);
    case 2:
        return make(PID(2), 6, Parameter::ReadOnly, Parameter::ByteArray, Parameter::Dimensionless, cacheableCustom);
    case 28:
        return make(PID(28), 6, Parameter::ReadOnly, Parameter::ByteArray, Parameter::Dimensionless, cacheableCustom);
    case 4:
        return make(PID(4), 4, Parameter::ReadOnly, Parameter::UnsignedInt, Parameter::Dimensionless,
                    cacheableCustom);
    case 5:
        return make(PID(5), 4, Parameter::ReadWrite, Parameter::UnsignedInt, Parameter::Dimensionless,
                    cacheableCustom);
    case 7:
        return make(PID(7), 1, Parameter::ReadWrite, Parameter::UnsignedInt, Parameter::Dimensionless,
                    cacheableVisible);
    case 8:
        return make(PID(8), 3, Parameter::ReadWrite, Parameter::ByteArray, Parameter::Dimensionless, cacheableCustom);
    case 15:
        return make(PID(15), 64, Parameter::ReadOnly, Parameter::String, Parameter::Dimensionless, Parameter::Custom);
    case 16:
        return make(PID(16), 1, Parameter::ReadOnly, Parameter::UnsignedInt, Parameter::Dimensionless,
                    Parameter::Custom);
    case 17:
        return make(PID(17), 2, Parameter::ReadOnly, Parameter::UnsignedInt, Parameter::Dimensionless,
                    cacheableCustom);
    case 18:
        return make(PID(18), 64, Parameter::ReadOnly, Parameter::String, Parameter::Dimensionless, Parameter::Custom);
    case 0xA500:
    case 0xA501:
        return make(PID(id), 4, Parameter::ReadWrite, Parameter::UnsignedInt, Parameter::Dimensionless,
                    cacheableCustom);
    case 0xAA41:
        return make(PID(id), 1, Parameter::ReadOnly, Parameter::UnsignedInt, Parameter::Dimensionless,
                    cacheableCustom);
    case 0xA102:
        return make(PID(id), 4, Parameter::ReadOnly, Parameter::ByteArray, Parameter::Dimensionless,
                    cacheableCustom);
    case 0x7FFF:
        return make(PID(id), 1, Parameter::WriteOnly, Parameter::ByteArray, Parameter::Dimensionless,
                    cacheableCustom);
    default:
        return Parameter();
    }
}

template <std::size_t N>
std::list<Parameter> sharedList(std::array<quint16, N> const& ids)
{
    std::list<Parameter> list;
    for (quint16 id : ids)
        list.push_back(shared(id));
    return list;
}

std::list<Parameter>& fixtureList()
{
    static std::list<Parameter> list = sharedList(std::array<quint16, 17>{
        1, 3, 2, 4, 5, 7, 8, 15, 16, 17, 18, 0xA500, 0xA501, 0xAA41, 0xA102, 0x7FFF, 28});
    return list;
}

std::list<Parameter>& rootNodeList()
{
    static std::list<Parameter> list = sharedList(
        std::array<quint16, 13>{1, 3, 2, 7, 8, 15, 16, 17, 18, 0xA500, 0xA501, 0xAA41, 0xA102});
    return list;
}

std::list<Parameter>& subdeviceList()
{
    static std::list<Parameter> list = sharedList(std::array<quint16, 6>{1, 3, 4, 5, 7, 8});
    return list;
}

std::list<Parameter> buildDistributionUnitList()
{
    std::list<Parameter> list = sharedList(std::array<quint16, 6>{1, 3, 2, 7, 0xA500, 0xA501});
    list.push_back(make(PID(1101), 1, Parameter::ReadWrite, Parameter::UnsignedInt, Parameter::Percent,
                        cacheableCustom));
    list.push_back(make(PID(1102), 1, Parameter::ReadWrite, Parameter::UnsignedInt, Parameter::Minutes,
                        cacheableCustom));
    list.push_back(make(PID(1103), 1, Parameter::ReadWrite, Parameter::UnsignedInt, Parameter::Minutes,
                        cacheableCustom));
    list.push_back(make(PID(1104), 1, Parameter::ReadWrite, Parameter::UnsignedInt, Parameter::Dimensionless,
                        cacheableCustom));
    for (quint16 instance = 0; instance < 4; ++instance)
        list.push_back(make(PID(401, instance), 1, Parameter::ReadOnly, Parameter::SignedInt, Parameter::Degrees,
                            cacheableVisible));
    for (quint16 instance = 0; instance < 2; ++instance)
        list.push_back(make(PID(13, instance), 2, Parameter::ReadOnly, Parameter::UnsignedInt,
                            Parameter::RevolutionsPerMinute, cacheableVisible));
    for (quint16 instance = 0; instance < 13; ++instance)
        list.push_back(make(PID(1109, instance), 1, Parameter::ReadOnly, Parameter::UnsignedInt,
                            Parameter::Dimensionless, cacheableVisible));
    for (quint16 instance = 0; instance < 2; ++instance)
        list.push_back(make(PID(1110, instance), 1, Parameter::ReadOnly, Parameter::UnsignedInt,
                            Parameter::Dimensionless, cacheableVisible));
    return list;
}

std::list<Parameter>& ivraTemplates()
{
    static std::list<Parameter> list;
    return list;
}

Parameter seamEdge(quint16 id)
{
    return make(PID(id), 2, Parameter::ReadWrite, Parameter::ByteArray, Parameter::Dimensionless, Parameter::Custom);
}

} // namespace

std::list<Parameter> const& FixtureTemplate::requiredParameters(FixtureClass fixtureClass)
{
    switch (fixtureClass) {
    case FixtureClass::Fixture:
        return fixtureList();
    case FixtureClass::RootNode:
        return rootNodeList();
    case FixtureClass::Subdevice:
        return subdeviceList();
    case FixtureClass::DistributionUnit: {
        // Built once, on first use; the initialisation of a function-local
        // static is safe against two first callers on different threads.
        static std::list<Parameter> const list = buildDistributionUnitList();
        return list;
    }
    }
    static std::list<Parameter> const none;
    return none;
}

void FixtureTemplate::addRequiredParameter(FixtureClass fixtureClass, Parameter const& parameter)
{
    switch (fixtureClass) {
    case FixtureClass::Fixture:
        fixtureList().push_back(parameter);
        break;
    case FixtureClass::RootNode:
        rootNodeList().push_back(parameter);
        break;
    case FixtureClass::Subdevice:
        subdeviceList().push_back(parameter);
        break;
    default:
        break;
    }
}

std::list<Parameter> const& FixtureTemplate::requiredColourCorrectionParameters()
{
    static std::list<Parameter> const list{
        make(PID(100), 1, Parameter::ReadOnly, Parameter::UnsignedInt, Parameter::Dimensionless, cacheableCustom),
        make(PID(101), 12, Parameter::ReadOnly, Parameter::ByteArray, Parameter::Dimensionless, cacheableCustom),
        make(PID(102), 4, Parameter::ReadOnly, Parameter::ByteArray, Parameter::Dimensionless, cacheableCustom),
        make(PID(201), 12, Parameter::ReadWrite, Parameter::ByteArray, Parameter::Dimensionless, cacheableCustom),
        make(PID(202), 4, Parameter::ReadWrite, Parameter::ByteArray, Parameter::Dimensionless, cacheableCustom),
        make(PID(203), 8, Parameter::ReadWrite, Parameter::ByteArray, Parameter::Dimensionless, cacheableCustom),
        make(PID(200), 1, Parameter::ReadWrite, Parameter::UnsignedInt, Parameter::Dimensionless,
             cacheableVisible | Parameter::Persistent),
        make(PID(500), 2, Parameter::ReadWrite, Parameter::ByteArray, Parameter::Dimensionless, cacheableCustom),
        make(PID(501), 2, Parameter::ReadWrite, Parameter::ByteArray, Parameter::Dimensionless, cacheableCustom),
        make(PID(590), 2, Parameter::WriteOnly, Parameter::ByteArray, Parameter::Dimensionless, cacheableCustom),
    };
    return list;
}

std::list<Parameter> FixtureTemplate::ivraParameters(quint32 horizontal, quint32 vertical)
{
    quint64 const h = horizontal;
    quint64 const v = vertical;
    quint64 const horizontalEdges = h * (v + 1);
    quint64 const verticalEdges = v * (h + 1);
    quint64 const modules = h * v;
    std::list<Parameter> list;
    // Instances are 16-bit: a larger grid would number its parameters twice over.
    if (horizontalEdges > instanceLimit || verticalEdges > instanceLimit || modules > instanceLimit) {
        qWarning().noquote() << QStringLiteral("A grid of %1 x %2 modules is too large for on-screen adjustment; "
                                               "no adjustment parameters were generated")
                                    .arg(horizontal)
                                    .arg(vertical);
        return list;
    }

    for (quint64 instance = 0; instance < horizontalEdges; ++instance) {
        Parameter edge = seamEdge(510);
        edge.setPid(PID(510, quint16(instance)));
        list.push_back(edge);
    }
    for (quint64 instance = 0; instance < verticalEdges; ++instance) {
        Parameter edge = seamEdge(511);
        edge.setPid(PID(511, quint16(instance)));
        list.push_back(edge);
    }
    for (quint64 module = 0; module < modules; ++module) {
        for (Parameter const& parameterTemplate : ivraTemplates()) {
            Parameter copy = parameterTemplate;
            copy.setPid(PID(parameterTemplate.pid().id, quint16(module)));
            list.push_back(copy);
        }
    }
    return list;
}

void FixtureTemplate::addIvraParameter(Parameter const& parameter)
{
    ivraTemplates().push_back(parameter);
}

FixtureTemplate::TestPatternMap const& FixtureTemplate::requiredTestPatterns()
{
    static TestPatternMap const patterns = [] {
        TestPatternMap map;
        for (TestPatternId id = 0; id <= lastRequiredTestPattern; ++id) {
            auto const names = VideoCommon::testPatternNames.find(id);
            if (names != VideoCommon::testPatternNames.end())
                map[id] = QCoreApplication::translate("QObject", names->second.first);
        }
        return map;
    }();
    return patterns;
}
