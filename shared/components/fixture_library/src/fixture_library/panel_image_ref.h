#pragma once

#include <gorvik_core/smart_ptr.h>

#include <boost/shared_ptr.hpp>

#include <QtGlobal>

class QIODevice;
struct PanelImageBlob;

// A counted reference to a panel's firmware image: the stream handed to
// whoever sends the image and the blob it reads from. Copies of one
// initialised reference form a group sharing one usage count, one stream and
// one blob; when the last of the group is released, the stream is deleted
// (unless taken) and, once no group uses the blob any more, the blob's bytes
// are cleared. The counts are plain integers: a group and its blob are used
// from one thread at a time.
class PanelImageRef
{
public:
    PanelImageRef() = default;
    PanelImageRef(PanelImageRef const& other);
    PanelImageRef& operator=(PanelImageRef const& other);
    ~PanelImageRef();

    // Takes the stream out of `image` and shares the blob, starting a group
    // of one. An already initialised reference is left as it is, and so is
    // `image`.
    void initialise(smart_ptr<QIODevice>& image, boost::shared_ptr<PanelImageBlob> const& blob);
    // Releases this reference's usage of its group; the reference is
    // uninitialised afterwards. Nothing happens to an uninitialised one.
    void decrementUsage();
    // Hands the stream to the caller, who then owns it; no reference of the
    // group deletes it afterwards. Null when there is none.
    QIODevice* takeImage();

    bool isInitialised() const { return m_usageCount != nullptr; }
    // The number of live references of the group; 0 when uninitialised.
    qint32 usageCount() const { return m_usageCount ? m_usageCount->value : 0; }
    QIODevice* image() const { return m_usageCount ? m_usageCount->image.get() : nullptr; }
    boost::shared_ptr<PanelImageBlob> const& blob() const { return m_blob; }

private:
    // What a group shares: its count and its stream.
    struct Group {
        qint32 value = 0;
        smart_ptr<QIODevice> image;
    };

    void share(PanelImageRef const& other);

    Group* m_usageCount = nullptr;
    boost::shared_ptr<PanelImageBlob> m_blob;
};
