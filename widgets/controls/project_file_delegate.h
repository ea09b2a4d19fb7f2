#pragma once

#include <QAbstractItemDelegate>
#include <QPixmap>
#include <QString>

// Paints the rows of the processor's project list on the start page: a
// project icon in a square at the left, the project name in bold (shortened
// in its middle when too long) and its date and time in a column at the
// right that is as wide as the longest date can be. Every row is 40 pixels
// high. GUI thread only.
class ProjectFileDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    explicit ProjectFileDelegate(QObject* parent = nullptr);
    ~ProjectFileDelegate() override;

    void paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const override;
    QSize sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const override;

    // The rectangles of a row's name and date (for the tests and the paint).
    struct Columns {
        QRect name;
        QRect date;
        int nameWidth = 0;
    };
    Columns columns(QStyleOptionViewItem const& option) const;
    // The name as painted in a row of that option: shortened in its middle
    // to the name column's width in the bold font.
    QString displayedName(QStyleOptionViewItem const& option, QString const& name) const;

private:
    QString m_datePattern;
    QPixmap m_icon;
};
