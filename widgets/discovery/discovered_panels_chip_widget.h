#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <utility>
#include <vector>

// One chip of the discovered panels browser: a framed box standing for one
// discovered item (a trunk, an output, a string, a root node, a port, a block
// of fixtures). A large id sits at the left, then one or more sections of a
// short two-line text; each section carries the page data it leads to and
// reports the pointer entering and leaving it and presses on it, as long as
// that data is valid. Every setter ignores an unchanged value. GUI thread only.
class DiscoveredPanelsChipWidget : public QWidget
{
    Q_OBJECT

public:
    enum Style : unsigned int {
        // Filled with the colour, written in its contrasting text colour.
        Filled = 0,
        // Framed in the colour, written in white.
        Outlined = 1,
        // Framed in black, written in white; not clickable.
        Empty = 2,
    };

    static constexpr unsigned int noSection = 0xFFFFFFFF;

    explicit DiscoveredPanelsChipWidget(QWidget* parent = nullptr);

    // n = 0 is ignored.
    void setSectionCount(unsigned int count);
    unsigned int sectionCount() const { return unsigned(m_sections.size()); }
    void setId(QString const& id);
    QString const& id() const { return m_id; }
    void setColour(QColor const& colour);
    QColor const& colour() const { return m_colour; }
    QColor const& textColour() const { return m_textColour; }
    // Section 0 reads the fixture and string counts, or "No fixtures
    // detected" (and the chip turns Empty) when there are no panels.
    void setPanelCount(unsigned int panels, unsigned int strings);
    void setUserData(unsigned int index, QVariant const& data);
    QVariant userData(unsigned int index) const;
    void setText(unsigned int index, QString const& text);
    QString text(unsigned int index) const;
    void setStyle(Style style);
    Style style() const { return m_style; }
    void setHoverSectionIndex(unsigned int index);
    unsigned int hoverSectionIndex() const { return m_hovered; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void mouseIn(QVariant const& data);
    void mouseOut(QVariant const& data);
    void clicked(QVariant const& data);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void invalidateSize();
    void computeSize() const;
    // The left edge of the first section's hit area.
    double sectionsOrigin() const;

    QColor m_colour;
    QColor m_textColour;
    Style m_style = Filled;
    QString m_id;
    std::vector<std::pair<QString, QVariant>> m_sections;
    unsigned int m_hovered = noSection;
    QFont m_idFont;
    QFont m_sectionFont;
    mutable QSize m_size;
    mutable double m_idWidth = 0;
};
