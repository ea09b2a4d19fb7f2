#pragma once

#include <gorvik_widgets/common/range.h>
#include <gorvik_widgets/translation/translatable_widget.h>

#include <QWidget>

#include <optional>

class QDoubleValidator;
class QLineEdit;

// Shows a number as plain text and changes it when the user drags across it
// or turns the wheel (ten times faster with Ctrl held); a click without
// dragging opens an inline line edit for typing. The number is held as an
// integer in a raw range and shown scaled into a display range with a number
// of decimals and a suffix, e.g. raw 0..255 shown as 0.0..100.0 %. GUI
// thread only.
class DragValWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    enum Flag {
        ShowPositiveSign = 1,   // values of 0 and above get a leading "+"
        CommitWhileTyping = 2,  // a typed value is applied at every keystroke
    };
    Q_DECLARE_FLAGS(Flags, Flag)

    explicit DragValWidget(QWidget* parent = nullptr);
    ~DragValWidget() override;

    int value() const { return m_value; }
    bool isCleared() const { return m_cleared; }
    Range<int> rawRange() const { return m_rawRange; }
    Range<double> displayRange() const { return m_displayRange; }
    unsigned decimals() const { return m_decimals; }
    QString suffix() const { return m_suffix; }
    Flags flags() const { return m_flags; }
    double unitsPerPixel() const { return m_unitsPerPixel; }
    QLineEdit* lineEdit() const { return m_lineEdit; }

    void setRange(Range<int> const& raw, Range<double> const& display);
    void setDecimals(unsigned decimals);
    void setSuffix(QString const& suffix);
    void setFlag(Flags flags, bool on);
    // Raw units per pixel dragged become 1 / sensitivity; 0 for a
    // sensitivity that is negative or too small.
    void setSensitivity(double sensitivity);
    // Shows no value until the next value is applied; emits nothing.
    void clear();

    double displayValue(int raw) const;
    int rawValue(double display) const;
    // The text painted (forEdit false) or put in the line edit.
    QString valueText(bool forEdit) const;

    void setEditVisible(bool visible);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

public slots:
    void setValue(int value);
    void handleEdit(QString const& text);
    void hideEdit();

signals:
    void valueChanged(int value);

protected:
    void retranslate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct DragState
    {
        int lastX = 0;
        double remainder = 0;
        bool moved = false;
    };

    // The shared apply sequence of every path that changes the value.
    void apply(qint64 value);
    void refreshEdit();

    Range<int> m_rawRange{0, 0};
    Range<double> m_displayRange{0.0, 0.0};
    int m_value = 0;
    bool m_cleared = false;
    std::optional<int> m_pendingEdit;
    unsigned m_decimals = 0;
    QString m_suffix;
    Flags m_flags = CommitWhileTyping;
    double m_unitsPerPixel = 1.0;
    std::optional<DragState> m_drag;
    int m_wheelRemainder = 0;
    bool m_editing = false;
    bool m_hidingEdit = false;
    QLineEdit* m_lineEdit;
    QDoubleValidator* m_validator;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DragValWidget::Flags)
