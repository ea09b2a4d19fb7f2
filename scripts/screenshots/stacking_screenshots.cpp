// Draws a blackout-like stacking panel as the stack's Leader, as a Member
// not stacked now, as a stacked Member under its overlay, and the stacked
// Member's button early in its flash, and a taller stacked Member whose
// overlay shows its faint stack picture, all in <folder>/stacking_panels.png.

#include <widgets/stacking/stacking_overlay_widget.h>
#include <widgets/stacking/stacking_properties_widget_container.h>
#include <widgets/stacking/stacking_widget_action.h>
#include <widgets/style/halcyte_style.h>

#include <models/stages/blackout_property_model.h>

#include <platform_configurations/w6_platform_definition.h>

#include <halcyte_objects/stacking/stacking_member_state.h>
#include <halcyte_objects/stacking/stacking_properties.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVariantAnimation>

#include <cstdio>
#include <memory>

namespace {

// A container with a fixed payload of three form rows, a Reset action and a pin, so the pictures
// differ only in their stacking state and size, not in content.
class SamplePanel : public StackingPropertiesWidgetContainer
{
public:
    SamplePanel()
    {
        // The rows get body as their parent, so they live and die with it rather than being
        // tracked one by one.
        auto* const body = new QWidget;
        auto* const form = new QFormLayout(body);
        auto* const fade = new QDoubleSpinBox(body);
        fade->setValue(1.25);
        fade->setSuffix(QStringLiteral(" s"));
        form->addRow(QStringLiteral("Fade Time"), fade);
        form->addRow(QStringLiteral("Fade To"), new QLabel(QStringLiteral("Black"), body));
        auto* const hold = new QCheckBox(QStringLiteral("Hold last frame"), body);
        hold->setChecked(true);
        form->addRow(QString(), hold);
        setPayload(body);
        auto* const reset = new QAction(QStringLiteral("Reset"), this);
        reset->setIcon(QApplication::style()->standardIcon(QStyle::SP_BrowserReload));
        addAction(reset);
        setPinnable(true);
    }
    int toggleActionId() const override { return 0; }
};

// Feeds the model both the configured properties and the live member state before the panel is
// bound to it, so the panel is first shown in its final state. The definition and the model are
// declared ahead of the panel, so the panel is destroyed first and never outlives the model it
// points to.
QPixmap panelAs(StackingMode mode, bool enabled, bool active, bool flashing, QSize const& size = QSize(320, 170))
{
    W6PlatformDefinition definition;
    BlackoutPropertyModel model(definition, nullptr);
    StackingProperties properties;
    properties.stackingMode = mode;
    properties.setStackingEnabled(StackGroup::Blackout, enabled);
    model.refreshStackingProperties(properties);
    StackingMemberState state;
    state.setStackingActive(StackGroup::Blackout, active);
    model.refreshStackingMemberState(state);

    SamplePanel panel;
    panel.setPropertyModel(&model);
    panel.resize(size);
    panel.show();
    QApplication::processEvents();
    // The second pass picks up whatever is still queued after the first, so showing and laying out
    // have settled before rendering.
    QApplication::processEvents();
    if (flashing) {
        QVariantAnimation* const flash = panel.stackingAction()->flashAnimation();
        // Starting resets the animation to its beginning, so the jump to 100 ms has to come after
        // it. No events are processed between here and render(), so the picture does not depend on
        // how fast the program runs.
        flash->start();
        flash->setCurrentTime(100);
    }
    QPixmap pixmap(panel.size());
    pixmap.fill(QColor(50, 50, 50));
    // DrawWindowBackground is left out of the flags, so the dark fill stays visible wherever
    // nothing else is painted.
    panel.render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    return pixmap;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: stacking_screenshots <folder>\n");
        return 2;
    }
    QString const folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    QApplication::setStyle(HalcyteStyle::get());
    QApplication::setPalette(HalcyteStyle::makePalette());

    QPixmap const panels[] = {
        panelAs(StackingMode::Leader, true, false, false),
        panelAs(StackingMode::Member, true, false, false),
        panelAs(StackingMode::Member, true, true, false),
        panelAs(StackingMode::Member, true, true, true),
        // Tall enough for the overlay's faint stack picture.
        panelAs(StackingMode::Member, true, true, false, QSize(320, 320)),
    };
    // Four cells of 330 hold the 320 wide panels with a margin of 5 on both sides. The tall panel
    // starts at 5 + 170 + 10 = 185 and ends at 505, leaving 5 below it.
    QPixmap sheet(4 * 330, 510);
    sheet.fill(QColor(50, 50, 50));
    QPainter painter(&sheet);
    for (int i = 0; i < 4; ++i)
        painter.drawPixmap(5 + i * 330, 5, panels[i]);
    painter.drawPixmap(5, 185, panels[4]);
    painter.end();
    // The exit code is 0 when the picture was written, 1 when saving failed and 2 when the folder
    // argument is missing.
    return sheet.save(folder + QStringLiteral("/stacking_panels.png")) ? 0 : 1;
}
