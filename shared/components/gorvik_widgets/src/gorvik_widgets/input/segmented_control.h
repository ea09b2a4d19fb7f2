#pragma once

#include <QIcon>
#include <QVariant>
#include <QWidget>

#include <vector>

class QAction;

// A row of joined buttons (segments) with rounded outer ends, one of which
// is current and drawn in the highlight colour. Segments carry a text, an
// icon or both, a tool tip and data, or mirror a checkable action (not
// owned). Drawn from palette colours only, so it looks the same under every
// style. GUI thread only.
class SegmentedControl : public QWidget
{
    Q_OBJECT

public:
    explicit SegmentedControl(QWidget* parent = nullptr);
    ~SegmentedControl() override;

    int count() const { return int(m_segments.size()); }

    // An index below 0 or beyond the count appends; each returns the index
    // used. The current index is not adjusted.
    int addSegment(QString const& text, QVariant const& data = QVariant());
    int addSegment(QIcon const& icon, QVariant const& data = QVariant());
    int insertSegment(int index, QString const& text, QVariant const& data = QVariant());
    int insertSegment(int index, QIcon const& icon, QVariant const& data = QVariant());
    int insertSegment(int index, QIcon const& icon, QString const& text, QVariant const& data = QVariant());
    // -1 for a null action or one that already has a segment.
    int addSegment(QAction* action);
    int insertSegment(int index, QAction* action);
    void removeSegment(int index);

    void setText(int index, QString const& text);
    void setToolTip(int index, QString const& toolTip);
    void setData(int index, QVariant const& data);
    void setIcon(int index, QIcon const& icon);
    void setSegmentEnabled(int index, bool enabled);
    QString text(int index) const;
    bool isSegmentEnabled(int index) const;

    QSize iconSize() const { return m_iconSize; }
    void setIconSize(QSize const& size);

    QVariant data(int index) const;
    int findData(QVariant const& data) const;
    QVariant getCurrentData() const;
    int findAction(QAction* action) const;
    int currentIndex() const { return m_currentIndex; }
    int hoveredIndex() const { return m_hoveredIndex; }
    // The display width of a segment, after the last resize.
    double segmentWidth(int index) const;

    // The segment under x, or -1.
    int hitTest(int x) const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

public slots:
    void setCurrentIndex(int index);

signals:
    void clicked(int index);
    void currentIndexChanged(int index);

protected:
    bool event(QEvent* event) override;
    void actionEvent(QActionEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Segment
    {
        QString text;
        QString toolTip;
        QIcon icon;
        QVariant data;
        QAction* action = nullptr;
        bool enabled = true;
        double minimumWidth = 0;
        double width = 0;
    };

    int insert(int index, Segment segment);
    bool isValid(int index) const { return index >= 0 && index < count(); }
    void invalidateSize();
    void computeMinimumSize() const;
    void layoutSegments();
    void makeCurrent(int index);
    int margin() const;
    // The segment's left and right edges as the hit test counts them.
    QPair<int, int> segmentExtent(int index) const;

    QSize m_iconSize;
    mutable std::vector<Segment> m_segments;
    mutable QSize m_minimumSize;
    int m_currentIndex = -1;
    int m_hoveredIndex = -1;
};
