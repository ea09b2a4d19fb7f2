#include "profile_bundle.h"

#include "bundle_helper.h"
#include "profile_bundle_streamer.h"

#include <QIODevice>
#include <QObject>

namespace Solvenor {

namespace {

bool report(QString* error, QString const& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

QString const ProfileBundle::metadataMemberName = QStringLiteral("metadata.xml");
QString const ProfileBundle::curveDataMemberName = QStringLiteral("curves.dat");

bool ProfileBundle::load(QIODevice& device, QString* error)
{
    BundleHelper helper;
    if (!helper.open(FileArchive::Read, device))
        return report(error, helper.errorString());
    if (!loadMetadata(helper, error))
        return false;
    bool const read = helper.read(curveDataMemberName, [this](QIODevice& file) {
        curveData = file.readAll();
        return true;
    });
    if (!read)
        return report(error, helper.errorString());
    if (curveData.isEmpty())
        return report(error, QObject::tr("The profile's %1 is empty.").arg(curveDataMemberName));
    return true;
}

bool ProfileBundle::save(QIODevice& device, QString* error) const
{
    BundleHelper helper;
    if (!helper.open(FileArchive::Write, device))
        return report(error, helper.errorString());
    if (!saveMetadata(helper))
        return report(error, helper.errorString());
    bool const written = helper.write(curveDataMemberName,
                                      [this](QIODevice& file) { return file.write(curveData) == curveData.size(); });
    if (!written)
        return report(error, helper.errorString());
    if (!helper.close())
        return report(error, helper.errorString());
    return true;
}

bool ProfileBundle::loadMetadata(BundleHelper& helper, QString* error)
{
    QString parseError;
    bool const read = helper.read(metadataMemberName, [&](QIODevice& file) { return loadMetadata(file, &parseError); });
    if (!read)
        return report(error, parseError.isEmpty() ? helper.errorString() : parseError);
    return true;
}

bool ProfileBundle::saveMetadata(BundleHelper& helper) const
{
    return helper.write(metadataMemberName, [this](QIODevice& file) { return saveMetadata(file); });
}

bool ProfileBundle::loadMetadata(QIODevice& device, QString* error)
{
    MetaDataStreamer::ProfileBundle streamer(MetaDataStreamer::currentXmlVersion());
    auto const [ok, text] = streamer.load(&device, *this);
    if (!ok)
        return report(error, QObject::tr("Cannot read %1: %2").arg(metadataMemberName, text));
    return true;
}

bool ProfileBundle::saveMetadata(QIODevice& device) const
{
    MetaDataStreamer::ProfileBundle streamer(MetaDataStreamer::currentXmlVersion());
    return streamer.save(&device, *this);
}

bool operator==(ProfileBundle const& a, ProfileBundle const& b)
{
    return a.metadata == b.metadata && a.curveData == b.curveData;
}

bool operator!=(ProfileBundle const& a, ProfileBundle const& b)
{
    return !(a == b);
}

} // namespace Solvenor
