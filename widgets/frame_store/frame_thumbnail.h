#pragma once

class QBrush;
class QIcon;
class QSize;

// The thumbnails of frames that ask for a backdrop (frames with
// transparency), as the frame buttons show them. GUI thread only.
namespace FrameThumbnail {

// The size of a frame's thumbnail on its button, scaled for the screen.
QSize size();

// A pixmap icon of the given size: transparent, with the backdrop filling
// the rectangle that the icon's own size takes when fitted into the pixmap
// (or the whole pixmap when wholePixmap is set), and the icon painted
// centred over it.
QIcon overBackdrop(QIcon const& icon, QSize const& size, QBrush const& backdrop, bool wholePixmap);

} // namespace FrameThumbnail
