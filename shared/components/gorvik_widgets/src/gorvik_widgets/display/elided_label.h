#pragma once

#include <QFrame>

// A one-line label that never forces its layout wider than the space it
// gets: a text that does not fit is shown shortened with an ellipsis, and the
// whole text is offered as a tool tip. GUI thread only.
class ElidedLabel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text)

public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    explicit ElidedLabel(QString const& text, QWidget* parent = nullptr);
    ~ElidedLabel() override;

    QString text() const { return m_text; }
    QString elidedText() const { return m_elidedText; }
    bool isElided() const { return m_elided; }
    Qt::TextElideMode elideMode() const { return m_elideMode; }
    Qt::Alignment alignment() const { return m_alignment; }

    void setText(QString const& text);
    void clear();
    // Both take effect on the shown text at the next text change or resize.
    void setElideMode(Qt::TextElideMode mode);
    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateElidedText();
    QString oneLineText() const;

    QString m_text;
    QString m_elidedText;
    Qt::TextElideMode m_elideMode = Qt::ElideMiddle;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_elided = false;
    mutable QSize m_sizeHint;
};
