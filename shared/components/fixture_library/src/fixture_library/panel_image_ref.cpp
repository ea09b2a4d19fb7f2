#include "panel_image_ref.h"

#include "panel_image_blob.h"

#include <QIODevice>

PanelImageRef::PanelImageRef(PanelImageRef const& other)
{
    share(other);
}

PanelImageRef& PanelImageRef::operator=(PanelImageRef const& other)
{
    if (this == &other)
        return *this;
    decrementUsage();
    share(other);
    return *this;
}

PanelImageRef::~PanelImageRef()
{
    decrementUsage();
}

void PanelImageRef::initialise(smart_ptr<QIODevice>& image, boost::shared_ptr<PanelImageBlob> const& blob)
{
    if (m_usageCount)
        return;
    m_usageCount = new Group;
    m_usageCount->image = std::move(image);
    m_blob = blob;
    ++m_usageCount->value;
    if (m_blob)
        ++m_blob->usageCount;
}

void PanelImageRef::decrementUsage()
{
    if (!m_usageCount)
        return;
    if (m_usageCount->value > 0)
        --m_usageCount->value;
    if (m_usageCount->value > 0) {
        // Others of the group still read the stream: this one lets go.
        m_usageCount = nullptr;
        m_blob.reset();
        return;
    }
    if (m_blob && m_blob->usageCount > 0) {
        --m_blob->usageCount;
        if (m_blob->usageCount == 0)
            m_blob->bytes.clear();
    }
    delete m_usageCount;
    m_usageCount = nullptr;
    m_blob.reset();
}

QIODevice* PanelImageRef::takeImage()
{
    if (!m_usageCount)
        return nullptr;
    return m_usageCount->image.release();
}

void PanelImageRef::share(PanelImageRef const& other)
{
    m_usageCount = other.m_usageCount;
    m_blob = other.m_blob;
    if (m_usageCount)
        ++m_usageCount->value;
}
