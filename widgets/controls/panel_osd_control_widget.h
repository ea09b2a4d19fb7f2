#pragma once

#include <widgets/property_view/abstract_property_widget.h>

#include <gorvik_widgets/popovers/popover_pointer.h>

#include <QPixmap>

#include <array>
#include <memory>

class PanelOsdShortcutsWidget;

// A small drawn remote control for the panels' on-screen display: a round
// pad (centre button switching the display, four arrows for pages and
// sub-pages), a font-size button and a button that opens the list of
// shortcuts. It reads whether the display is on from the device model
// (property 13) and sends every command to the application's on-screen
// display controller; with the focus it also takes the page keys. While the
// display is off only the centre button acts. GUI thread only.
class PanelOsdControlWidget : public AbstractPropertyWidget
{
    Q_OBJECT

public:
    // The layers, in the order loadImages() reads them.
    enum Image {
        FocusImage,
        OffImage,
        OffMouseoverImage,
        OffPressedImage,
        CentreImage,
        CentreMouseoverImage,
        CentrePressedImage,
        UpImage,
        UpMouseoverImage,
        UpPressedImage,
        RightImage,
        RightMouseoverImage,
        RightPressedImage,
        DownImage,
        DownMouseoverImage,
        DownPressedImage,
        LeftImage,
        LeftMouseoverImage,
        LeftPressedImage,
        FontImage,
        FontMouseoverImage,
        FontPressedImage,
        FontLargeImage,
        FontSmallImage,
        JumpImage,
        JumpMouseoverImage,
        JumpPressedImage,
        ImageCount,
    };
    // The parts of the control that the mouse can be over.
    enum Region {
        NoRegion = 0,
        CentreRegion = 1,
        UpRegion = 2,
        RightRegion = 3,
        DownRegion = 4,
        LeftRegion = 5,
        FontRegion = 6,
        ShortcutsRegion = 7,
    };

    explicit PanelOsdControlWidget(QWidget* parent = nullptr);
    ~PanelOsdControlWidget() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void onPropertyModelChange() override;

    void loadImages();
    // The region of a point, for images whose centre layer is
    // centreHeight high, whose off layer is offHeight high and whose font and
    // shortcut layers have the sizes given.
    static int hitTest(QPoint const& point, int centreHeight, int offHeight, QSize const& fontSize,
                       QSize const& jumpSize);
    // The arrow of the ring at an angle in degrees (0 up, 90 right, just
    // below 180 straight down, -90 left).
    static int ringRegion(float angle);

    int region() const { return m_region; }
    bool isPressed() const { return m_pressed; }
    PanelOsdShortcutsWidget* shortcutsWidget() const { return m_shortcuts.get(); }
    PopoverPointer const& shortcutsPopover() const { return m_popover; }
    QPixmap const& image(Image which) const { return m_images[std::size_t(which)]; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void runRegionCommand();

    std::array<QPixmap, ImageCount> m_images;
    int m_region = NoRegion;
    bool m_pressed = false;
    std::unique_ptr<PanelOsdShortcutsWidget> m_shortcuts;
    PopoverPointer m_popover;
};
