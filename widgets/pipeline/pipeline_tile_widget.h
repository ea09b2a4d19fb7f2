#pragma once

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QPointer>
#include <QSize>
#include <QWidget>

class PipelineTile;
class PropertyWidgetList;

// The widget that hosts one pipeline tile: it sizes itself to the tile and
// its margins, paints the tile, and turns a press into a selection of the
// tile's editors (toggled with Control, else replacing the unpinned ones), a
// double click into the tile's switch, and entering and leaving into the
// status bar's tip. Without a tile, or once its tile is destroyed, it hides.
// GUI thread only.
class PipelineTileWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    PipelineTileWidget(PropertyWidgetList& list, QWidget* parent);
    ~PipelineTileWidget() override;

    PipelineTile* tile() const { return m_tile.data(); }
    void setTile(PipelineTile* tile);

    QSize sizeHint() const override;
    // The tile's size plus the margins, rounded; cached until setTile.
    QSize minimumSizeHint() const override;

protected:
    void retranslate() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    PropertyWidgetList& m_list;
    QPointer<PipelineTile> m_tile;
    mutable QSize m_minimumSize;
};
