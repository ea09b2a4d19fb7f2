// Draws the switches of every look and state on a tool bar in the
// application style and saves the picture as <folder>/toggle_controls.png.

#include <widgets/style/halcyte_style.h>
#include <gorvik_widgets/actions/toggle_control_action.h>

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QToolBar>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: toggle_control_screenshots <folder>\n");
        return 2;
    }
    QString const folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    QApplication::setStyle(HalcyteStyle::get());
    QApplication::setPalette(HalcyteStyle::makePalette());

    // Declared after the application object, so the page and its widgets are destroyed while the
    // application still exists.
    QWidget page;
    auto* grid = new QGridLayout(&page);
    struct Row {
        char const* label;
        ToggleControlType type;
    };
    Row const rows[] = {{"Slide switch", ToggleControlType::Slide},
                        {"Push button", ToggleControlType::Button},
                        {"No switch", ToggleControlType::None}};
    char const* const columns[] = {"off", "on", "off, disabled", "on, disabled"};
    // Row 0 and column 0 hold the captions, so the switches start at row 1, column 1.
    for (int column = 0; column < 4; ++column)
        grid->addWidget(new QLabel(QString::fromLatin1(columns[column])), 0, column + 1);
    int line = 1;
    for (Row const& row : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(row.label)), line, 0);
        for (int column = 0; column < 4; ++column) {
            auto* action = new ToggleControlAction(row.type, &page);
            // The parity gives on or off and the half gives enabled or disabled, in the order of
            // the captions: column 2 is even and not below 2, hence "off, disabled".
            action->setChecked(column % 2 == 1);
            action->setEnabled(column < 2);
            // A tool bar does not take ownership of an action added to it, so the action belongs
            // to the page. The bar itself gets its parent when the grid takes it in.
            auto* bar = new QToolBar;
            bar->addAction(action);
            grid->addWidget(bar, line, column + 1);
        }
        ++line;
    }
    page.resize(520, 140);
    page.show();
    QApplication::processEvents();
    // As grab() renders the widget itself, other windows on the screen cannot end up in the
    // picture.
    return page.grab().save(folder + QStringLiteral("/toggle_controls.png")) ? 0 : 1;
}
