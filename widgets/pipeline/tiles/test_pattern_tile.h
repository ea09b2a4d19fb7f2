#pragma once

#include "stacking_tile.h"

#include <halcyte_objects/video/test_pattern_type.h>

#include <QPixmap>
#include <QPointer>

class FallbackFramePropertyModel;
class FramePropertyModel;
class FrameStoreModel;
class PlatformContext;
class TestPatternModel;

// The tile of the test-pattern stage: a thumbnail of what the stage puts out
// (the chosen test pattern or stored frame, or the fallback frame while the
// processor shows it), a scroll mark on scrolling patterns and a "Fallback"
// label while a fallback frame is configured. Its own model is the
// test-pattern property model; the fallback, pattern list, frame store and
// frame property models are attached beside it and never owned. The
// thumbnail is drawn once per change of what it shows; painting only crops
// and draws it. Owned by its platform configuration, which outlives it; GUI
// thread only.
class TestPatternTile : public StackingTile
{
    Q_OBJECT

public:
    TestPatternTile(PropertyWidgetList& list, PlatformContext const& configuration);
    ~TestPatternTile() override;

    QString getTitle() const override;
    void onPropertyModelChange() override;
    void updatePropertyValue(int propertyId, QVariant const& value) override;
    void renderBody(QPainter& painter, QRectF const& body) const override;

    void setFallbackFramePropertyModel(FallbackFramePropertyModel* model);
    void setTestPatternModel(TestPatternModel* model);
    void setFrameStoreModel(FrameStoreModel* model);
    void setFramePropertyModel(FramePropertyModel* model);

    void updateFallbackFrameValue(int id, QVariant const& value);
    void updateFallbackFrameFlags(int id, AbstractPropertyModel::Flags flags);
    void onFallbackFramePropertyModelChange();
    void refreshFallbackFrameValue(int id);
    // The attached side model's value; invalid without that model.
    QVariant fallbackFrameValue(int id) const;
    QVariant framePropertyValue(int id) const;

    void updateFramePropertyValue(int id, QVariant const& value);
    void refreshFramePropertyValue(int id);
    void onFramePropertyModelChange();

    // Draws the thumbnail of what the stage shows now and asks for a repaint.
    void cacheTestPatternPixmap();

    // What the stage shows: the fallback frame while it is active, else the
    // chosen pattern or frame.
    TestPatternTypeOrFrame shownPattern() const;
    // The scroll mark for a pattern type: the diagonal one, the
    // right-pointing one, or a null pixmap for a pattern that never scrolls.
    QPixmap const& scrollPixmap(TestPatternTypeOrFrame const& pattern) const;

    bool isTestPatternEnabled() const { return m_enabled; }
    TestPatternTypeOrFrame pattern() const { return m_pattern; }
    bool isScrolling() const { return m_scrolling; }
    bool isFallbackEnabled() const { return m_fallbackEnabled; }
    int fallbackFrame() const { return m_fallbackFrame; }
    bool isFallbackActive() const { return m_fallbackActive; }
    bool frameFlag() const { return m_frameFlag; }
    bool isOffline() const;
    QPixmap const& thumbnail() const { return m_thumbnail; }
    QPixmap const& diagonalScrollPixmap() const { return m_scrollDiagonal; }
    QPixmap const& rightScrollPixmap() const { return m_scrollRight; }

    FallbackFramePropertyModel* fallbackFramePropertyModel() const;
    TestPatternModel* testPatternModel() const;
    FrameStoreModel* frameStoreModel() const;
    FramePropertyModel* framePropertyModel() const;

private:
    void renderRecess(QPainter& painter, QPointF const& at, double removedRows) const;

    PlatformContext const& m_configuration;
    QPointer<TestPatternModel> m_testPatternModel;
    QPointer<FrameStoreModel> m_frameStoreModel;
    QPointer<FramePropertyModel> m_framePropertyModel;
    QPointer<FallbackFramePropertyModel> m_fallbackModel;
    bool m_enabled = false;
    TestPatternTypeOrFrame m_pattern{TestPatternType(0)};
    bool m_scrolling = false;
    bool m_fallbackEnabled = false;
    int m_fallbackFrame = -1;
    bool m_fallbackActive = false;
    bool m_frameFlag = false;
    QPixmap m_thumbnail;
    QPixmap m_scrollDiagonal;
    QPixmap m_scrollRight;
};
