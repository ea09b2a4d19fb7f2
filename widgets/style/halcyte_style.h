#pragma once

#include <gorvik_widgets/style/halcyte_colours.h>

#include <QIcon>
#include <QProxyStyle>

class QBrush;
class QPainter;
class QPixmap;
class QVariantAnimation;
enum class Platform : unsigned int;

// The application's one dark look: a proxy over Qt's "Fusion" style that
// adjusts the palettes of particular widget classes when they are polished,
// applies the numbered label styles, draws tabs, menu-bar items, menu frames,
// separators, tool-button labels and indicators its own way and uses the
// application's own dialog icons. Also the shared drawing helpers that
// painted parts call. A process-wide object made on the first get(); the
// application installs it as its style, which then owns it. GUI thread only.
class HalcyteStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // The dynamic property that selects a label's style (0 to 5).
    static char const* const LabelStyleProperty;

    static HalcyteStyle* get();
    static HalcyteColours const& colours();
    static QPalette makePalette();

    // 0 default, 1 bold, 2 white, 3 bold white, 4 bold red, 5 bold orange;
    // other numbers change nothing.
    void setLabelStyle(QWidget* widget, unsigned int style);

    // An unstarted animation of the flash level, 20 down to 0 in 400 ms.
    static QVariantAnimation* makeFlashAnimation(QObject* parent);
    // The flash colour at level 20, the rest colour at 0, a mix between.
    static QColor makeFlashColour(QVariantAnimation const& animation, QColor const& restColour,
                                  QColor const& flashColour);
    // Diagonal stripes rising to the right, stripe and gap `spacing` wide;
    // the gaps are `first` when `second` is valid (then the stripes), else
    // transparent with `first` stripes.
    static QBrush makeHatchingBrush(int spacing, QColor const& first, QColor const& second);
    // The 640 by 180 picture of a processor model, loaded once per platform;
    // the outline picture for a platform without its own.
    static QPixmap getDeviceRenderPixmap(Platform platform);

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
    void drawPrimitive(PrimitiveElement element, QStyleOption const* option, QPainter* painter,
                       QWidget const* widget = nullptr) const override;
    void drawControl(ControlElement element, QStyleOption const* option, QPainter* painter,
                     QWidget const* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, QStyleOption const* option = nullptr,
                    QWidget const* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, QStyleOption const* option, QSize const& size,
                           QWidget const* widget) const override;
    int styleHint(StyleHint hint, QStyleOption const* option = nullptr, QWidget const* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, QStyleOption const* option = nullptr,
                       QWidget const* widget = nullptr) const override;
    // A disabled icon is the base style's, drawn at a third of its opacity.
    QPixmap generatedIconPixmap(QIcon::Mode mode, QPixmap const& pixmap, QStyleOption const* option) const override;

    ~HalcyteStyle() override;

private:
    HalcyteStyle();

    QIcon m_cancelIcon;
    QIcon m_doneIcon;
    QIcon m_closeIcon;
    QIcon m_resetIcon;
    QIcon m_warningIcon;
    QIcon m_errorIcon;
    QIcon m_moreIcon;
};
