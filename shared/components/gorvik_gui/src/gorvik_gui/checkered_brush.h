#pragma once

#include <QBrush>
#include <QColor>

#include <tuple>

// A brush of two-coloured squares, the background that shows transparency.
// Its texture, a square of twice the cell size, is painted once per colours
// and cell size and shared by every brush that uses them; the last brush to
// go frees it. GUI thread only: the texture cache is process-wide and
// unlocked.
class CheckeredBrush : public QBrush
{
public:
    struct Key
    {
        QColor first;
        QColor second;
        unsigned int cellSize;

        // By the first colour, then the second, then the cell size; colours
        // are ordered by their rgba() value.
        bool operator<(Key const& other) const;
    };

    // Grey squares: rgb(128, 128, 128) and rgb(192, 192, 192).
    explicit CheckeredBrush(unsigned int cellSize);
    CheckeredBrush(QColor const& first, QColor const& second, unsigned int cellSize);
    CheckeredBrush(CheckeredBrush const& other);
    CheckeredBrush& operator=(CheckeredBrush const& other);
    ~CheckeredBrush();

    Key const& key() const { return m_key; }

    // How many textures the cache holds, and how many brushes use one.
    static int cachedTextureCount();
    static int textureUseCount(Key const& key);

private:
    void acquire();
    void release();

    Key m_key;
};
