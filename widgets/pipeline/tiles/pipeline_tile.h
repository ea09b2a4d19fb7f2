#pragma once

#include <models/platform/property_id.h>
#include <widgets/property_view/abstract_property_view.h>

#include <QFont>
#include <QMarginsF>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QVariant>

class PropertyWidgetList;
class QAction;
class QPainter;
class QPixmap;

// One stage of the processing pipeline bar. A tile is no widget: it follows
// one property model, knows its size and paints itself into the painter its
// host widget hands it, with the origin at the tile's top-left corner. The
// frame, title, switch and selected state are drawn here; each concrete tile
// draws its own body. The tile reads the property widget list to draw itself
// selected and repaints on each of the list's changes. The platform
// configuration owns the tiles; the models and the switch action are never
// owned. GUI thread only.
class PipelineTile : public AbstractPropertyView<QObject>
{
    Q_OBJECT

public:
    enum Shape { Rect = 0, Square = 1 };

    explicit PipelineTile(PropertyWidgetList& list);
    ~PipelineTile() override;

    // The shared tile font: "FreeSans", 9 points, bold, compiled into the
    // program and registered on first use.
    static QFont const& font();
    // The height of every tile.
    static double height();
    // The cached pictures, loaded once per process.
    static QPixmap const& getBackgroundPixmap(Shape shape, bool selected);
    static QPixmap const& getSwitchPixmap(bool on);
    // The recess for 20, for 64, and the large one for any other size.
    static QPixmap const& getRecessPixmap(int size);

    // The stage the tile stands for; None until the concrete tile sets it.
    PropertyId getPropertyId() const { return m_propertyId; }
    PropertyWidgetList& propertyWidgetList() const { return m_list; }
    bool isEnabled() const { return m_enabled; }
    QAction* controlAction() const { return m_controlAction; }
    // The tile font in capitals.
    QFont const& titleFont() const { return m_titleFont; }

    QSizeF size() const;
    QMarginsF contentsMargins() const;
    QRectF contentsRect() const;
    // Whether the property widget list holds the tile's id.
    bool isSelected() const;
    // Whether a switch action is set and checked.
    bool isActive() const;
    QPixmap const& getBackgroundPixmap() const;
    // Where the default header's title goes.
    QRectF headerRect() const;
    // The bounding rectangle the title takes in `rect` with the Qt text flags.
    QRectF titleRect(QRectF const& rect, int flags) const;

    // The switch the host's double click triggers; not owned.
    void setControlAction(QAction* action);
    // Triggers the switch when there is one and it is enabled.
    void triggerControl();
    // Emits stateChanged when the value changes.
    void setEnabled(bool enabled);

    // Background, header, body and footer in that order.
    void render(QPainter& painter) const;
    void renderBackground(QPainter& painter) const;
    // Draws the title and returns the bounding rectangle of the drawn text.
    QRectF renderTitle(QPainter& painter, QRectF const& rect, int flags) const;
    // "Offline" in white at the bottom centre of the rectangle; its bounds.
    QRectF renderOffline(QPainter& painter, QRectF const& rect) const;
    // The switch picture, centred, just above the bottom edge.
    void renderControl(QPainter& painter) const;

    // The model's value as T: `defaultValue` without a model or for an
    // invalid value; a value that does not convert gives T's zero value.
    template <class T>
    T readProperty(int propertyId, T const& defaultValue) const
    {
        return readModelValue<T>(propertyId, defaultValue);
    }

    // Asks for a repaint; tiles re-read what they show here.
    void onPropertyModelChange() override;
    virtual Shape getShape() const;
    // The model's name; empty without a model.
    virtual QString getTitle() const;
    virtual QString getStatusTip() const;
    virtual void retranslate();
    // Draws the header and returns its height; the default is the title.
    virtual double renderHeader(QPainter& painter) const;
    virtual void renderBody(QPainter& painter, QRectF const& body) const = 0;
    // The switch when there is one.
    virtual void renderFooter(QPainter& painter) const;
    // The on or off picture for isActive().
    virtual QPixmap const& getSwitchPixmap() const;

signals:
    void stateChanged(bool enabled);
    void repaintRequested();

protected:
    void setPropertyId(PropertyId id) { m_propertyId = id; }

    // Stores a value the model announced; whether it differs from the one
    // stored, so that an unchanged value asks for no repaint.
    template <class T>
    static bool storeIfChanged(T& stored, T const& value)
    {
        if (stored == value)
            return false;
        stored = value;
        return true;
    }

    // The enumerator the variant holds, else the one its number names; the
    // zero enumerator when it holds neither.
    template <class T>
    static T enumFrom(QVariant const& value)
    {
        if (value.userType() == qMetaTypeId<T>())
            return value.value<T>();
        bool ok = false;
        unsigned int const number = value.toUInt(&ok);
        return T(ok ? number : 0u);
    }

private:
    PropertyWidgetList& m_list;
    PropertyId m_propertyId = PropertyId::None;
    bool m_enabled = true;
    QAction* m_controlAction = nullptr;
    QFont m_titleFont;
};
