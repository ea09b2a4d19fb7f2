#pragma once

#include <QIcon>
#include <QVariant>
#include <QWidget>

#include <memory>

class BreadcrumbWidgetDelegate;
class BreadcrumbWidgetPrivate;

// A navigation path shown as a row of crumbs. When the row does not fit,
// middle crumbs collapse to "..." from the left; the first and the last
// crumb always stay whole. A delegate may draw the crumbs and take drags.
class BreadcrumbWidget : public QWidget
{
    Q_OBJECT

public:
    enum CrumbType { FirstCrumb = 0, MiddleCrumb = 1, LastCrumb = 2 };
    Q_ENUM(CrumbType)

    explicit BreadcrumbWidget(QWidget* parent = nullptr);
    ~BreadcrumbWidget() override;

    // The delegate is not owned. Sizes already computed stay.
    void setDelegate(BreadcrumbWidgetDelegate* delegate);

    void append(QString const& text, QVariant const& data = QVariant());
    void append(QString const& text, QIcon const& icon, QVariant const& data);
    int count() const;
    bool empty() const;
    QVariant getUserData(int index) const;
    // The crumb's text; empty beyond the count.
    QString text(int index) const;
    void setUserData(int index, QVariant const& data);
    // Whether a crumb shows as "..." for want of room.
    bool isElided(int index) const;
    // The crumb under a point, -1 for none.
    int hitTest(QPoint const& pos) const;
    int separatorWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void clear();
    void popBack();
    void emitClick(int index);

signals:
    void breadcrumbClicked(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void crumbsChanged();

    std::unique_ptr<BreadcrumbWidgetPrivate> d;
};
