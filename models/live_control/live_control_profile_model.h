#pragma once

#include <gorvik_widgets/models/model_helper.h>

#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/video/video_input_key.h>

#include <archive/object_ptr.h>

#include <QAbstractItemModel>

#include <vector>

class PlatformDefinition;
namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive

// The controls of the project's live-control profile as the control list of
// the live-control panel shows them: a tree of four columns ("Channel",
// "Property", "Minimum", "Maximum") whose top-level rows are the control
// sets of the template (a group or video-input block, or one repetition of
// it), each with its controls as children, and the controls outside any set
// on rows of their own. Column 0 of a set row names the group or input the
// set drives; choosing another one, or typing a control's limits, runs an
// undoable command, and the profile's change brings the new values back.
//
// An index's internal id holds its top-level row in the high 16 bits and its
// child row in the low 16 bits; 0xFFFF low marks a set row, 0xFFFF high a
// control outside any set.
//
// Made and owned by the platform configuration, which calls the hooks after
// each commit. GUI thread only.
class LiveControlProfileModel : public QAbstractItemModel, public ModelHelper
{
    Q_OBJECT

public:
    enum Column {
        ChannelColumn = 0,
        PropertyColumn = 1,
        MinimumColumn = 2,
        MaximumColumn = 3,
        ColumnCount = 4,
    };

    explicit LiveControlProfileModel(QObject* parent = nullptr);
    ~LiveControlProfileModel() override;

    QModelIndex index(int row, int column, QModelIndex const& parent = QModelIndex()) const override;
    QModelIndex parent(QModelIndex const& child) const override;
    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(QModelIndex const& index) const override;
    // Edit role only. A limit is clamped to the 16-bit range; column 0 of a
    // set row binds all of the set's controls. Whether the command ran.
    bool setData(QModelIndex const& index, QVariant const& value, int role = Qt::EditRole) override;

    // The template index of the control on a control row; -1 for a set row
    // or an invalid index.
    int indexToControlIdx(QModelIndex const& index) const;
    // The cell of a control in the column; invalid when no row holds it.
    QModelIndex controlIdxToIndex(unsigned int controlIndex, int column) const;

    void emitDataChanged(QModelIndex const& topLeft, QModelIndex const& bottomRight) override;

    void onProjectOpened(PlatformDefinition const& definition);
    void onProjectClosed();
    void onGroupArrayChange(Archive::ArrayChangeSignal const& signal);
    void onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal);
    // Shows the profile from scratch (a model reset); a null one shows nothing.
    void setProfile(Archive::ConstObjectPtr<LiveControlProfile>& profile);

private:
    struct Item {
        // -1: one control outside any set.
        int controlSet = -1;
        quint8 target = 0;
        quint32 groupId = 0xFFFFFFFF;
        VideoInputKey videoInput{VideoInputType::Internal, 255};
        std::vector<int> controlIndexes;
        // Per control, its first channel counted from 0 at the profile's start.
        std::vector<int> channelOffsets;
    };

    Item const* itemOf(QModelIndex const& index) const;
    // The template index of the control on a row, -1 for a set row.
    int controlOf(QModelIndex const& index) const;
    QVariant controlData(int control, int offset, int column) const;
    QVariant setRowData(Item const& item, int role) const;
    bool liveControlEnabled() const;

    Archive::ConstObjectPtr<LiveControlProfile> m_profile;
    std::vector<Item> m_items;
    quint32 m_platform = 7;
};
