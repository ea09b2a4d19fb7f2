#pragma once

#include <archive/object_ptr.h>

#include <QStandardItemModel>

#include <map>
#include <memory>

class FrameImageData;
class FrameImageMetadata;
class FrameThumbnailReads;
class QImage;
class PlatformDefinition;
class QAction;
namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive

// The stored frames of the open project as a flat list, one row per frame
// in the order the frames came, each with a thumbnail, the frame's name and
// its numbers, for the frame-store button arrays and frame pickers. It owns
// the three actions of the frame store (export all, browse for images,
// capture a video snapshot) and keeps their state and tips current; the
// import and the export themselves run in its slots. Made by the platform
// configuration with the configuration's offline flag and platform
// definition, which stay for the configuration's life. A frame whose
// thumbnail the project's open did not make (one that came after it) is
// listed at once without one, and gets it when its read, off the window's
// thread (FrameThumbnailReads), ends. GUI thread only.
class FrameStoreModel : public QStandardItemModel
{
    Q_OBJECT

public:
    enum Role {
        SequenceRole = Qt::UserRole + 1,
        FrameIdRole = Qt::UserRole + 2,
        HasAlphaRole = Qt::UserRole + 3,
        UserNumberRole = Qt::UserRole + 4,
    };

    FrameStoreModel(bool offline, std::shared_ptr<PlatformDefinition const> definition, QObject* parent);
    ~FrameStoreModel() override;

    // currentInputLocked: whether the edit preset's current input is locked.
    void onProjectOpened(bool currentInputLocked);
    void onProjectClosed();
    void onFrameStoreArrayChange(Archive::ArrayChangeSignal const& signal);
    void onFrameStoreDirectoryChange(Archive::ObjectChangeSignal const& signal);

    QModelIndex indexForFrame(unsigned int frameId) const;
    bool isFrameStoreEmpty() const;

    QAction* exportFramesAction() const { return m_exportAction; }
    QAction* browseForFramesAction() const { return m_browseAction; }
    QAction* captureFrameAction() const { return m_captureAction; }

    void retranslate();

signals:
    // After every change of the rows or their data; not after a reset.
    void somethingChanged();

public slots:
    void setCurrentInputLock(bool locked);
    void captureVideoSnapshotForFrame();
    // Imports image files chosen by the user.
    void browseForFrames();
    // Writes every stored frame to a folder chosen by the user.
    void exportFrames();

private:
    void addFrame(Archive::ConstObjectPtr<FrameImageMetadata> const& metadata,
                  Archive::ConstObjectPtr<FrameImageData> const& data);
    void addFrameStoreModelItem(unsigned int sequence, unsigned int frameId, int userNumber, QString const& name,
                                QIcon const& icon, bool hasAlpha);
    void updateFrame(Archive::ConstObjectPtr<FrameImageMetadata> const& metadata, int userNumber);
    void updateFrameStoreModelItem(unsigned int sequence, unsigned int frameId, int userNumber,
                                   QString const& name);
    void removeFrame(Archive::ConstObjectPtr<FrameImageMetadata> const& metadata);
    void setThumbnail(unsigned int frameId, QImage const& thumbnail);
    void refreshAddFrameActions();
    void refreshCaptureAction();
    void refreshExportFramesAction();
    unsigned int capacity() const;

    bool m_offline;
    bool m_lowLatency = false;
    bool m_snapshotInLowLatency = false;
    bool m_currentInputLocked = false;
    std::shared_ptr<PlatformDefinition const> m_definition;
    std::map<unsigned int, QStandardItem*> m_items;
    QAction* m_exportAction;
    QAction* m_browseAction;
    QAction* m_captureAction;
    FrameThumbnailReads* m_thumbnailReads;
};
