#pragma once

#include <QStackedWidget>

// A stacked widget whose size hints follow the current page, except in the
// chosen fixed dimensions, where they cover all pages as a plain stacked
// widget's do. GUI thread only.
class ShrinkWrappedStackedWidget : public QStackedWidget
{
    Q_OBJECT

public:
    explicit ShrinkWrappedStackedWidget(QWidget* parent = nullptr);
    ~ShrinkWrappedStackedWidget() override;

    Qt::Orientations fixedDimension() const { return m_fixedDimension; }
    void setFixedDimension(Qt::Orientations dimensions);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;

private:
    QSize combine(QSize const& page, QSize const& all) const;

    Qt::Orientations m_fixedDimension;
};
