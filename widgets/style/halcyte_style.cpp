/*
 * Gives the application its look by layering small changes over Qt's Fusion style. polish() edits
 * a widget's palette or font when Qt styles it, while the drawing, metric, hint and icon overrides
 * handle the cases they change and pass the others to the base style. Where painting needs other
 * colours, the override edits a copy of the style option, so the widget's own palette stays as it
 * is. The style object, the colours and the picture cache are shared by the whole process and have
 * no locks.
 */
#include "halcyte_style.h"

#include <gorvik_gui/colour_blend.h>
#include <gorvik_gui/dpi.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFrame>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>
#include <QVariantAnimation>
#include <QWidget>

#include <map>

namespace {

HalcyteStyle* s_instance = nullptr;

// Filled by getDeviceRenderPixmap() alone. Entries are not evicted, so the cache grows to at most
// one picture per platform value.
std::map<Platform, QPixmap>& renderCache()
{
    static std::map<Platform, QPixmap> cache;
    return cache;
}

// QPalette::All writes the active, inactive and disabled groups together. A setDisabledRole() for
// the same role must therefore come after this call, or its colour is overwritten.
void setRole(QPalette& palette, QPalette::ColorRole role, QColor const& colour)
{
    palette.setColor(QPalette::All, role, colour);
}

void setDisabledRole(QPalette& palette, QPalette::ColorRole role, QColor const& colour)
{
    palette.setColor(QPalette::Disabled, role, colour);
}

// Starts from the widget's current font, so its family and size are kept.
void makeBold(QWidget* widget)
{
    QFont font = widget->font();
    font.setWeight(75);
    widget->setFont(font);
}

QString renderPath(Platform platform)
{
    switch (platform) {
    case Platform::W6:
        return QStringLiteral(":/renders/W6_640x180.png");
    case Platform::Q7:
        return QStringLiteral(":/renders/Q7_640x180.png");
    case Platform::J4:
        return QStringLiteral(":/renders/J4_640x180.png");
    case Platform::KV70:
        return QStringLiteral(":/renders/KV70_640x180.png");
    case Platform::X9:
        return QStringLiteral(":/renders/X9_640x180.png");
    default:
        return QStringLiteral(":/renders/processor_outline_640x180.png");
    }
}

} // namespace

// polish() reads this property, so setting it on a label that is already polished shows no effect
// until the label is polished again. Calling setLabelStyle() works at once.
char const* const HalcyteStyle::LabelStyleProperty = "label_style";

// QProxyStyle takes ownership of the Fusion style created here. The icons are built once, and
// standardIcon() then hands out implicitly shared copies.
HalcyteStyle::HalcyteStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    , m_cancelIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/cancel_16x16.png")}))
    , m_doneIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/done_16x16.png")}))
    , m_closeIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/close_16x16.png")}))
    , m_resetIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/reset_to_defaults_16x16.png")}))
    , m_warningIcon(Gorvik::getDpiScaledIcon(
          {QStringLiteral(":/icons/warning_16x16.png"), QStringLiteral(":/icons/warning_32x32.png")}))
    , m_errorIcon(Gorvik::getDpiScaledIcon(
          {QStringLiteral(":/icons/error_16x16.png"), QStringLiteral(":/icons/error_32x32.png")}))
    , m_moreIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/more_22x22.png")}))
{
}

HalcyteStyle::~HalcyteStyle()
{
    // The application deletes the style it owns. Clearing the pointer makes a later get() create a
    // new object instead of returning a dangling one.
    if (s_instance == this)
        s_instance = nullptr;
}

HalcyteStyle* HalcyteStyle::get()
{
    if (!s_instance)
        s_instance = new HalcyteStyle();
    return s_instance;
}

HalcyteColours const& HalcyteStyle::colours()
{
    static HalcyteColours const instance;
    return instance;
}

QPalette HalcyteStyle::makePalette()
{
    // This constructor takes a button and a window colour and derives the other roles from them.
    // The calls below then replace particular roles; lightestGrey serves only that derivation as
    // the button colour, since Button itself becomes midLightGrey.
    QPalette palette(HalcyteColours::lightestGrey, HalcyteColours::darkGrey);
    setRole(palette, QPalette::WindowText, HalcyteColours::lightestGrey);
    setRole(palette, QPalette::Base, HalcyteColours::nearBlack);
    setRole(palette, QPalette::Text, HalcyteColours::white);
    setDisabledRole(palette, QPalette::Text, HalcyteColours::darkGrey);
    setRole(palette, QPalette::Button, HalcyteColours::midLightGrey);
    setRole(palette, QPalette::ButtonText, HalcyteColours::white);
    setDisabledRole(palette, QPalette::ButtonText, HalcyteColours::black);
    setRole(palette, QPalette::Highlight, HalcyteColours::blue);
    return palette;
}

void HalcyteStyle::setLabelStyle(QWidget* widget, unsigned int style)
{
    if (!widget || style > 5)
        return;
    // Styles 0 and 2 set a default QFont, which carries no attributes of its own, so the widget
    // goes back to its inherited font. A label that changes from style 3 to 2 thus loses its bold
    // weight.
    if (style == 1 || style >= 3)
        makeBold(widget);
    else
        widget->setFont(QFont());
    if (style == 0) {
        // An empty palette drops the colours set on the widget itself, so the inherited ones show
        // again.
        widget->setPalette(QPalette());
        return;
    }
    // Bold alone sets no colour and keeps the palette the widget has.
    if (style == 1)
        return;
    QColor const& text = style == 4 ? HalcyteColours::red
                         : style == 5 ? HalcyteColours::orange
                                      : HalcyteColours::white;
    QPalette palette = widget->palette();
    setRole(palette, QPalette::WindowText, text);
    widget->setPalette(palette);
}

void HalcyteStyle::polish(QWidget* widget)
{
    // The base style goes first, so that the changes below are made on top of its own and are not
    // overwritten by them.
    QProxyStyle::polish(widget);
    if (!widget)
        return;

    // The first matching rule applies; a label that is a frame must meet its own rule first.
    if (widget->inherits("QLabel") || widget->inherits("ElidedLabel")) {
        QVariant const style = widget->property(LabelStyleProperty);
        if (style.isValid())
            setLabelStyle(widget, style.toUInt());
        return;
    }
    // inherits() compares class names along the meta-object chain, so QSpinBox and QDoubleSpinBox
    // match here as subclasses. It also lets ElidedLabel, DragValWidget, SegmentedControl and
    // GorvikSlider be matched without including their headers.
    if (widget->inherits("QAbstractSpinBox")) {
        QPalette palette = widget->palette();
        setRole(palette, QPalette::Base, HalcyteColours::black);
        widget->setPalette(palette);
        return;
    }
    if (widget->inherits("QComboBox")) {
        // The colours go to the popup list and not to the box itself. view() creates the list if
        // the combo box has none yet.
        QAbstractItemView* view = static_cast<QComboBox*>(widget)->view();
        if (view) {
            QPalette palette = view->palette();
            setRole(palette, QPalette::Text, HalcyteColours::lightestGrey);
            setRole(palette, QPalette::Window, HalcyteColours::midLightGrey);
            view->setPalette(palette);
        }
        return;
    }
    if (widget->inherits("QCheckBox")) {
        QPalette palette = widget->palette();
        setDisabledRole(palette, QPalette::Base, HalcyteColours::midLightGrey);
        widget->setPalette(palette);
        return;
    }
    // An item view is also a QFrame, so this rule must stand before the frame rule. Behind it, a
    // view would only get a plain shadow and would keep its border and its disabled text colour.
    if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
        QPalette palette = view->palette();
        setDisabledRole(palette, QPalette::Text, HalcyteColours::midLightGrey);
        view->setPalette(palette);
        view->setFrameStyle(0);
        return;
    }
    // Takes every frame that no earlier rule has claimed. A rule for a class derived from QFrame
    // has no effect below this point and must be placed above it.
    if (auto* frame = qobject_cast<QFrame*>(widget)) {
        frame->setFrameShadow(QFrame::Plain);
        return;
    }
    // The editor inside a spin box or an editable combo box is a QLineEdit of its own, so it is
    // polished by this rule too.
    if (widget->inherits("QLineEdit")) {
        makeBold(widget);
        QPalette palette = widget->palette();
        setRole(palette, QPalette::Base, HalcyteColours::black);
        setDisabledRole(palette, QPalette::Text, HalcyteColours::midLightGrey);
        widget->setPalette(palette);
        return;
    }
    if (widget->inherits("QMenu")) {
        QPalette palette = widget->palette();
        setRole(palette, QPalette::Base, HalcyteColours::midLightGrey);
        widget->setPalette(palette);
        return;
    }
    if (widget->inherits("DragValWidget")) {
        makeBold(widget);
        QPalette palette = widget->palette();
        setRole(palette, QPalette::WindowText, HalcyteColours::white);
        setDisabledRole(palette, QPalette::WindowText, HalcyteColours::lightGrey);
        widget->setPalette(palette);
        return;
    }
    if (widget->inherits("SegmentedControl")) {
        QPalette palette = widget->palette();
        setRole(palette, QPalette::Base, HalcyteColours::black);
        setRole(palette, QPalette::Button, HalcyteColours::blue);
        setRole(palette, QPalette::Light, HalcyteColours::midLightGrey);
        setRole(palette, QPalette::Text, HalcyteColours::nearWhite);
        setRole(palette, QPalette::HighlightedText, HalcyteColours::nearWhite);
        setDisabledRole(palette, QPalette::Highlight, HalcyteColours::midLightGrey);
        setDisabledRole(palette, QPalette::Button, HalcyteColours::midLightGrey);
        setDisabledRole(palette, QPalette::Text, HalcyteColours::lightGrey);
        setDisabledRole(palette, QPalette::HighlightedText, HalcyteColours::lightGrey);
        widget->setPalette(palette);
        return;
    }
    if (widget->inherits("GorvikSlider")) {
        QPalette palette = widget->palette();
        // darker(200) divides the colour's HSV value by two, so a value of 180 becomes 90 for the
        // disabled slider.
        setDisabledRole(palette, QPalette::Highlight, palette.color(QPalette::Highlight).darker(200));
        widget->setPalette(palette);
    }
}

void HalcyteStyle::drawPrimitive(PrimitiveElement element, QStyleOption const* option, QPainter* painter,
                                 QWidget const* widget) const
{
    switch (element) {
    // Returning without drawing removes the focus rectangle, the base line of tab bars and the
    // menu-bar panel.
    case PE_FrameFocusRect:
    case PE_FrameTabBarBase:
    case PE_PanelMenuBar:
        return;
    case PE_IndicatorCheckBox:
    case PE_IndicatorRadioButton:
        // The option is const and belongs to the caller, so a copy is edited. When the option is
        // null or of another type, the cast gives null and nothing is drawn.
        if (auto const* button = qstyleoption_cast<QStyleOptionButton const*>(option)) {
            QStyleOptionButton copy(*button);
            // Fusion derives the indicator's outline from the Window colour, so a light Window
            // here gives an outline that stands out on the dark background.
            setRole(copy.palette, QPalette::Window, HalcyteColours::lightestGrey);
            setDisabledRole(copy.palette, QPalette::Base, HalcyteColours::midLightGrey);
            QProxyStyle::drawPrimitive(element, &copy, painter, widget);
        }
        return;
    case PE_FrameMenu: {
        // The painter belongs to the caller, so its pen and brush are put back after the frame is
        // drawn.
        QPen const pen = painter->pen();
        QBrush const brush = painter->brush();
        // A cosmetic pen of width 0 draws a line one device pixel wide, whatever scale the painter
        // has.
        QPen outline(HalcyteColours::blue, 0);
        outline.setCosmetic(true);
        painter->setPen(outline);
        painter->setBrush(HalcyteColours::midLightGrey);
        painter->drawRect(option->rect);
        painter->setPen(pen);
        painter->setBrush(brush);
        return;
    }
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void HalcyteStyle::drawControl(ControlElement element, QStyleOption const* option, QPainter* painter,
                               QWidget const* widget) const
{
    switch (element) {
    case CE_TabBarTabShape: {
        QPen const pen = painter->pen();
        QRect const r = option->rect;
        // A tab that is not selected gets no fill, so the background behind it stays visible.
        if (option->state & State_Selected)
            painter->fillRect(r, HalcyteColours::blue);
        painter->setPen(HalcyteColours::midLightGrey);
        // QRect::right() is left + width - 1. For a tab at x 10 that is 80 wide, the separator
        // lies at x 89, the tab's own last column, and does not run into its neighbour.
        painter->drawLine(QPoint(r.right(), r.top()), QPoint(r.right(), r.bottom()));
        painter->setPen(pen);
        return;
    }
    case CE_MenuBarItem: {
        auto const* item = qstyleoption_cast<QStyleOptionMenuItem const*>(option);
        if (!item)
            return;
        QPen const pen = painter->pen();
        QRect const r = item->rect;
        if (item->state & State_Selected)
            painter->fillRect(r, HalcyteColours::midLightGrey);
        painter->setPen(HalcyteColours::midLightGrey);
        painter->drawLine(QPoint(r.right(), r.top()), QPoint(r.right(), r.bottom()));
        // The separator and the text use the same pen, so the text colour is set only after the
        // line is drawn.
        painter->setPen(HalcyteColours::lightestGrey);
        painter->drawText(r, Qt::AlignCenter, item->text);
        painter->setPen(pen);
        return;
    }
    case CE_ToolButtonLabel: {
        auto const* button = qstyleoption_cast<QStyleOptionToolButton const*>(option);
        if (!button)
            return;
        QStyleOptionToolButton copy(*button);
        // Qt's common style clears State_Raised on an auto-raise button that is disabled or not
        // under the mouse before it draws the label, so this test finds flat buttons.
        // makePalette() gives disabled button text black, which suits a filled button but would
        // hardly show directly on a dark bar.
        if ((copy.state & State_AutoRaise) && !(copy.state & State_Raised))
            setDisabledRole(copy.palette, QPalette::ButtonText, HalcyteColours::lightGrey);
        QProxyStyle::drawControl(element, &copy, painter, widget);
        return;
    }
    case CE_ShapedFrame: {
        auto const* frame = qstyleoption_cast<QStyleOptionFrame const*>(option);
        // frameShape came with the third version of this option structure, so it must not be read
        // from an older one.
        if (!frame || frame->version < 3)
            return;
        // Separator lines. polish() gives frames a plain shadow, and a plain line is drawn in the
        // WindowText colour, so changing that role in the copy recolours the line and leaves text
        // colours alone.
        if (frame->frameShape == QFrame::HLine || frame->frameShape == QFrame::VLine) {
            QStyleOptionFrame copy(*frame);
            setRole(copy.palette, QPalette::WindowText, HalcyteColours::midLightGrey);
            QProxyStyle::drawControl(element, &copy, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

int HalcyteStyle::pixelMetric(PixelMetric metric, QStyleOption const* option, QWidget const* widget) const
{
    switch (metric) {
    case PM_MenuBarItemSpacing:
    case PM_MenuBarHMargin:
    case PM_TabBarTabShiftVertical:
    case PM_ToolBarFrameWidth:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize HalcyteStyle::sizeFromContents(ContentsType type, QStyleOption const* option, QSize const& size,
                                     QWidget const* widget) const
{
    switch (type) {
    case CT_SpinBox: {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        auto const* spinBox = qobject_cast<QAbstractSpinBox const*>(widget);
        // qobject_cast gives null for a null widget as well, so a size asked for without a widget
        // gets no extra width.
        if (spinBox && !spinBox->specialValueText().isEmpty())
            result.rwidth() += static_cast<int>(Gorvik::dpiScaled(4));
        return result;
    }
    case CT_TabBarTab:
        // The contents size is used without the base style's padding, and only the height has a
        // real minimum. Where dpiScaled(20) is 20, contents of 60 by 14 give a tab of 60 by 20.
        return QSize(std::max(size.width(), 0), std::max(size.height(), static_cast<int>(Gorvik::dpiScaled(20))));
    case CT_MenuBarItem: {
        // A menu-bar item is measured as a tool button: its width grows by the tab spacing and its
        // height is at least that of a tool-bar icon. This switch has no case for CT_ToolButton,
        // so the second call goes on to the base style.
        QSize const item(size.width() + pixelMetric(PM_TabBarTabHSpace),
                         std::max(size.height(), pixelMetric(PM_ToolBarIconSize)));
        return sizeFromContents(CT_ToolButton, nullptr, item, widget);
    }
    default:
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
}

int HalcyteStyle::styleHint(StyleHint hint, QStyleOption const* option, QWidget const* widget,
                            QStyleHintReturn* returnData) const
{
    switch (hint) {
    // Disabled text is drawn without an etched shadow, and submenus open without a delay.
    case SH_EtchDisabledText:
    case SH_Menu_SubMenuPopupDelay:
        return 0;
    case SH_LineEdit_PasswordCharacter:
        return 0x2022;
    // Button boxes ask for icons on their buttons; standardIcon() supplies the application's own.
    case SH_DialogButtonBox_ButtonsHaveIcons:
        return 1;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QIcon HalcyteStyle::standardIcon(StandardPixmap standardIcon, QStyleOption const* option,
                                 QWidget const* widget) const
{
    switch (standardIcon) {
    case SP_MessageBoxWarning:
        return m_warningIcon;
    case SP_MessageBoxCritical:
        return m_errorIcon;
    case SP_ToolBarHorizontalExtensionButton:
        return m_moreIcon;
    case SP_DialogOkButton:
    case SP_DialogApplyButton:
    case SP_DialogYesButton:
        return m_doneIcon;
    case SP_DialogCancelButton:
    case SP_DialogNoButton:
        return m_cancelIcon;
    case SP_DialogCloseButton:
    case SP_DialogDiscardButton:
        return m_closeIcon;
    case SP_DialogResetButton:
        return m_resetIcon;
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}

QPixmap HalcyteStyle::generatedIconPixmap(QIcon::Mode mode, QPixmap const& pixmap, QStyleOption const* option) const
{
    QPixmap const base = QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    // A null pixmap is returned early because no painter can be opened on one of its size.
    if (mode != QIcon::Disabled || base.isNull())
        return base;
    // The base style turns a disabled icon grey between the window colour and
    // white: on this dark palette the light tool-bar icons stayed as bright
    // as when enabled, so a disabled button could not be told from an
    // enabled one. Fading it lets the background through.
    QPixmap faded(base.size());
    // Must be set before painting. A base of 32 pixels at ratio 2 is drawn 16 units wide, which
    // fills the new pixmap only if that has ratio 2 too; at ratio 1 the icon would cover just a
    // quarter of it.
    faded.setDevicePixelRatio(base.devicePixelRatio());
    // A new pixmap's contents are undefined until it is filled.
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    // An icon pixel with alpha 200 ends up with alpha 70.
    painter.setOpacity(0.35);
    painter.drawPixmap(0, 0, base);
    painter.end();
    return faded;
}

QVariantAnimation* HalcyteStyle::makeFlashAnimation(QObject* parent)
{
    auto* animation = new QVariantAnimation(parent);
    animation->setEasingCurve(QEasingCurve::Linear);
    // The end points are integers, so the level moves in whole steps: with the linear curve it is
    // 15 after 100 ms.
    animation->setStartValue(20);
    animation->setEndValue(0);
    animation->setDuration(400);
    return animation;
}

QColor HalcyteStyle::makeFlashColour(QVariantAnimation const& animation, QColor const& restColour,
                                     QColor const& flashColour)
{
    // The divisor must equal the start value in makeFlashAnimation(), and StackingWidgetButton's
    // painting relies on the same 20. Level 15 gives 0.75, a mix of three quarters flash colour;
    // after a full run the level is 0 and the rest colour remains.
    double const t = animation.currentValue().toUInt() / 20.0;
    return Gorvik::alphaBlend(flashColour, restColour, t);
}

QBrush HalcyteStyle::makeHatchingBrush(int spacing, QColor const& first, QColor const& second)
{
    int const s = spacing;
    // The brush repeats this tile, which holds one stripe and one gap in each direction. The
    // spacing must be above 0, since an empty pixmap cannot be painted on.
    QPixmap pixmap(2 * s, 2 * s);
    pixmap.fill(Qt::transparent);
    {
        // The painter lives in its own block, so that painting has ended before the brush takes
        // the pixmap.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor stripes = first;
        if (second.isValid()) {
            painter.fillRect(pixmap.rect(), first);
            stripes = second;
        }
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        // The stripes cover the points where x + y lies between s and 2s, and between 3s and 4s
        // for the corner triangle below. With a spacing of 4, the 8 by 8 tile is striped from 4 to
        // 8 and from 12 to 16, so the pattern continues without a seam across tile edges. Stripe
        // and gap are each 4 wide along a row or column.
        path.addPolygon(QPolygonF({QPointF(s, 0), QPointF(2 * s, 0), QPointF(0, 2 * s), QPointF(0, s)}));
        path.closeSubpath();
        path.addPolygon(QPolygonF({QPointF(2 * s, s), QPointF(2 * s, 2 * s), QPointF(s, 2 * s)}));
        path.closeSubpath();
        painter.fillPath(path, QBrush(stripes));
    }
    return QBrush(pixmap);
}

QPixmap HalcyteStyle::getDeviceRenderPixmap(Platform platform)
{
    auto& cache = renderCache();
    auto const found = cache.find(platform);
    if (found != cache.end())
        return found->second;
    QPixmap const pixmap(Gorvik::getDpiScaledImagePath(renderPath(platform)));
    // A picture that fails to load is stored as a null pixmap too, so it is not tried again.
    cache.emplace(platform, pixmap);
    return pixmap;
}
