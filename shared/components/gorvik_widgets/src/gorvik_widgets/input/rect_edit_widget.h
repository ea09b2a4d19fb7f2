#pragma once

#include <gorvik_widgets/common/edges.h>

#include <QPointer>
#include <QRect>
#include <QWidget>

class QLabel;
class QSpinBox;
class QTimer;
class RectConstrainer;

// Edits an integer rectangle in four fields (Left, Top, Width, Height).
// Typed values are committed half a second after the last change (a live
// commit that only reports) and again when editing finishes (a full commit
// that also updates the fields); each commit reports which edges moved. An
// optional constrainer (not owned) gives the fields' ranges and corrects the
// rectangle. A field that has focus is never overwritten. GUI thread only.
class RectEditWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RectEditWidget(QWidget* parent = nullptr);
    ~RectEditWidget() override;

    QRect value() const { return m_value; }
    // The value after the constrainer's correction, as the fields show it.
    QRect shownRect() const { return m_shown; }
    void setValue(QRect const& rect);

    RectConstrainer* constrainer() const;
    void setConstrainer(RectConstrainer* constrainer);

    void insertIntoTabOrder(QWidget* before, QWidget* after);

    Gorvik::Edges satisfyConstraints(QRect& rect, Gorvik::Edges edges) const;

    QSpinBox* leftBox() const { return m_left; }
    QSpinBox* topBox() const { return m_top; }
    QSpinBox* widthBox() const { return m_width; }
    QSpinBox* heightBox() const { return m_height; }

signals:
    void rectChanged(QRect rect, Gorvik::Edges edges);

public slots:
    void onEdit();
    void onEditFinished();
    void commitEdit(bool showMods);
    void commitEdit();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void updateRanges();
    void updateFields(Gorvik::Edges edges);

    QRect m_value;
    QRect m_shown;
    Gorvik::Edges m_pending;  // empty: nothing pending
    QPointer<RectConstrainer> m_constrainer;
    QTimer* m_timer;
    QLabel* m_leftLabel;
    QLabel* m_topLabel;
    QLabel* m_widthLabel;
    QLabel* m_heightLabel;
    QSpinBox* m_left;
    QSpinBox* m_top;
    QSpinBox* m_width;
    QSpinBox* m_height;
};
