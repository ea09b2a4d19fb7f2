#pragma once

#include <gorvik_widgets/models/archive_object_model.h>

#include <halcyte_objects/usage/video_input_usage_tracker.h>
#include <halcyte_objects/video/video_input_key.h>

#include <QStringList>

class PlatformDefinition;
class VideoInputState;
enum class Platform : unsigned int;
namespace Archive {
class ObjectChangeSignal;
}

// The processor's video inputs of the open project, for views: a first
// "None" row (id 0xFFFFFFFF), then one row per stored input state (array 8)
// in id order, named as the platform names its inputs, with the input key
// under InputKeyRole and, under CurrentInputRole, whether the edit preset
// applies to that input. Made and fed by the platform configuration; GUI
// thread only.
class VideoInputModel : public ArchiveObjectModel
{
    Q_OBJECT

public:
    enum Role {
        InputKeyRole = Qt::UserRole + 2,
        CurrentInputRole = Qt::UserRole + 3,
    };

    static constexpr unsigned int noneObjectId = 0xFFFFFFFFu;

    explicit VideoInputModel(QObject* parent = nullptr);
    ~VideoInputModel() override;

    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;

    void onProjectOpened(PlatformDefinition const& definition);
    void onProjectClosed();
    // Refreshes CurrentInputRole of every row when the edit preset's input moved.
    void onEditPresetChange(Archive::ObjectChangeSignal const& signal);
    // Renames the rows in the current language; views are not told.
    void retranslate();

    // The row of the input of a key; the "None" row for a key the project lacks.
    int indexOf(VideoInputKey const& key) const;
    using ArchiveObjectModel::indexOf;

    VideoInputKey currentInput() const { return m_currentInput; }

private:
    VideoInputKey keyOfRow(int row) const;
    // The "None" row's text for a null state.
    QString rowName(VideoInputState const* state) const;

    Platform m_platform;
    Archive::ConstObjectPtr<VideoInputUsageTracker> m_tracker;
    VideoInputKey m_currentInput{VideoInputType::Internal, 255};
    QStringList m_names;
};
