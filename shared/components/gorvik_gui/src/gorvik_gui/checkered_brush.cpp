/*
 * Lets brushes of equal colours and cell size share one painted texture, counted per key in a map
 * built on first use. Construction takes a use and sets the texture, destruction gives it back,
 * and assignment does both in turn. Each acquire needs one release under the same key, so m_key
 * may change only between the two.
 */
#include "checkered_brush.h"

#include <QPainter>
#include <QPixmap>

#include <map>

namespace {

struct CachedTexture
{
    QPixmap pixmap;
    int useCount = 0;
};

// The cache is a static of the process; brushes that outlive it (static
// brushes destroyed after it) find it gone and leave it alone.
struct TextureCache
{
    std::map<CheckeredBrush::Key, CachedTexture> textures;
    static bool s_alive;

    TextureCache() { s_alive = true; }
    ~TextureCache() { s_alive = false; }
};

// Outside the cache object, so it can still be read after the cache is destroyed.
bool TextureCache::s_alive = false;

TextureCache& cache()
{
    static TextureCache instance;
    return instance;
}

QPixmap paintTexture(CheckeredBrush::Key const& key)
{
    int const c = static_cast<int>(key.cellSize);
    // Cell size 0 gives a null pixmap, which is cached and counted like the others.
    if (c <= 0)
        return QPixmap();
    QPixmap pixmap(2 * c, 2 * c);
    pixmap.fill(key.first);
    QPainter painter(&pixmap);
    // With cell size 8 the pixmap is 16 x 16: the second colour takes the squares at (0, 0) and
    // (8, 8), and the first shows in the other two.
    painter.fillRect(0, 0, c, c, key.second);
    painter.fillRect(c, c, c, c, key.second);
    return pixmap;
}

} // namespace

bool CheckeredBrush::Key::operator<(Key const& other) const
{
    return std::make_tuple(first.rgba(), second.rgba(), cellSize)
           < std::make_tuple(other.first.rgba(), other.second.rgba(), other.cellSize);
}

CheckeredBrush::CheckeredBrush(unsigned int cellSize)
    : CheckeredBrush(QColor(128, 128, 128), QColor(192, 192, 192), cellSize)
{
}

CheckeredBrush::CheckeredBrush(QColor const& first, QColor const& second, unsigned int cellSize)
    : m_key{first, second, cellSize}
{
    acquire();
}

CheckeredBrush::CheckeredBrush(CheckeredBrush const& other)
    : QBrush(other)
    , m_key(other.m_key)
{
    acquire();
}

CheckeredBrush& CheckeredBrush::operator=(CheckeredBrush const& other)
{
    // Releasing first on self-assignment could free the texture only to paint it again.
    if (this != &other) {
        release();
        m_key = other.m_key;
        acquire();
    }
    return *this;
}

CheckeredBrush::~CheckeredBrush()
{
    release();
}

void CheckeredBrush::acquire()
{
    auto& textures = cache().textures;
    auto it = textures.find(m_key);
    if (it == textures.end())
        it = textures.emplace(m_key, CachedTexture{paintTexture(m_key), 0}).first;
    // A new entry starts at 0, so new and found entries are counted alike here.
    ++it->second.useCount;
    setTexture(it->second.pixmap);
}

void CheckeredBrush::release()
{
    if (!TextureCache::s_alive)
        return;
    auto& textures = cache().textures;
    auto const it = textures.find(m_key);
    if (it != textures.end() && --it->second.useCount == 0)
        textures.erase(it);
}

int CheckeredBrush::cachedTextureCount()
{
    return static_cast<int>(cache().textures.size());
}

int CheckeredBrush::textureUseCount(Key const& key)
{
    auto const& textures = cache().textures;
    auto const it = textures.find(key);
    return it == textures.end() ? 0 : it->second.useCount;
}
