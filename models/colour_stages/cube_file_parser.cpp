/*
 * Keeps one maker for the whole process in a function-local static, built on first use, so
 * create() returns null until installMaker() has stored a non-empty one.
 */
#include "cube_file_parser.h"

#include <utility>

namespace {

CubeFileParser::Maker& installedCubeFileParserMaker()
{
    static CubeFileParser::Maker maker;
    return maker;
}

} // namespace

CubeFileParser::~CubeFileParser() = default;

std::unique_ptr<CubeFileParser> CubeFileParser::create()
{
    CubeFileParser::Maker const& maker = installedCubeFileParserMaker();
    return maker ? maker() : nullptr;
}

void CubeFileParser::installMaker(Maker maker)
{
    installedCubeFileParserMaker() = std::move(maker);
}
