#include <commands/frames/set_frame_user_number_command.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/frame_store/frame_store_directory.h>

#include <QObject>

#include <cmath>

SetFrameUserNumber::SetFrameUserNumber(unsigned int frameId, double number)
    : ArchiveCommand([] { return QObject::tr("Set Stacking Id"); })
    , m_number(number)
    , m_frameId(frameId)
{
}

SetFrameUserNumber::~SetFrameUserNumber() = default;

bool SetFrameUserNumber::prepare()
{
    Archive::ConstObjectPtr<FrameStoreDirectory> const directory(Archive::get(Halcyte::frameStoreDirectoryTag));
    // Infinity is the directory's own mark of "no number", and a NaN would
    // break its ordering.
    return directory && std::isfinite(m_number) && !directory->contains(m_number)
           && directory->numberOf(m_frameId) != FrameStoreDirectory::anyNumber;
}

void SetFrameUserNumber::doArchiveEdit()
{
    Archive::ObjectPtr<FrameStoreDirectory> const directory =
        HalcyteOperations::detail::modify<FrameStoreDirectory>(Halcyte::frameStoreDirectoryTag);
    double const previous = directory->numberOf(m_frameId);
    directory->renumber(previous, m_number);
    m_previousNumber = previous;
}

void SetFrameUserNumber::undoArchiveEdit()
{
    HalcyteOperations::detail::modify<FrameStoreDirectory>(Halcyte::frameStoreDirectoryTag)
        ->renumber(m_number, m_previousNumber);
}
