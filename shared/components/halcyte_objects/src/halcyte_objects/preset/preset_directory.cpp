#include "preset_directory.h"

#include <gorvik_core/io/tag_registry.h>

#include <QObject>
#include <QString>

#include <cmath>

namespace {

TagFactoryRegistrar const s_presetDirectoryFactory(PresetDirectory::_getClassTag(),
                                                   &Halcyte::createArchiveDirectoryPresetPRESET_ARRAY_ID,
                                                   &typeid(Archive::ObjectBase));

} // namespace

namespace Halcyte {

QString presetName(Directory<Preset, PRESET_ARRAY_ID>::const_iterator const& position)
{
    Archive::ConstObjectPtr<Preset> const preset = position.object();
    if (preset && !preset->name.isEmpty())
        return preset->name;
    // Truncated as a double, so that no number is out of range for the text;
    // adding zero turns a negative zero into zero.
    double const whole = std::trunc(position.number()) + 0.0;
    return QObject::tr("Preset %1").arg(QString::number(whole, 'f', 0));
}

void* createArchiveDirectoryPresetPRESET_ARRAY_ID()
{
    return static_cast<Archive::ObjectBase*>(new PresetDirectory);
}

} // namespace Halcyte
