#pragma once

class QBrush;
class QIcon;
class QSize;

// The thumbnails of frames that ask for a backdrop (frames with
// transparency), as the frame buttons show them, at the size of the
// frames' thumbnails (FrameThumbnail::size()). GUI thread only.
namespace FrameBackdrop {

// A pixmap icon of the given size: transparent, with the backdrop filling
// the rectangle that the icon's own size takes when fitted into the pixmap
// (or the whole pixmap when wholePixmap is set), and the icon painted
// centred over it.
QIcon over(QIcon const& icon, QSize const& size, QBrush const& backdrop, bool wholePixmap);

} // namespace FrameBackdrop
