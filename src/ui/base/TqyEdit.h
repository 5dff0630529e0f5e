#pragma once
// The program's edit field: focus colours, Enter moving to the next control, number-only
// typing, and typed access to the value.
//
// The typed getters show "\"<text>\" 不是有效的数字." (or 整数, 日期) through the message
// interface when the text does not convert, select the text and end the operation with
// EAbort, so a window action that reads a bad field stops after one message.

#include <QColor>
#include <QLineEdit>
#include <QVariant>

class TqyEdit : public QLineEdit {
    Q_OBJECT
public:
    enum TEditType { etFree, etNumber, etInteger };
    Q_ENUM(TEditType)

    explicit TqyEdit(QWidget* parent = nullptr);

    QColor ColorOnEnter() const { return m_colorOnEnter; }
    void SetColorOnEnter(const QColor& color) { m_colorOnEnter = color; }
    QColor ColorOnReadOnly() const { return m_colorOnReadOnly; }
    void SetColorOnReadOnly(const QColor& color) { m_colorOnReadOnly = color; }
    // With the parent's colour the field keeps its colour on entry.
    bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool on) { m_parentColor = on; }
    bool TabOnEnter() const { return m_tabOnEnter; }
    void SetTabOnEnter(bool on) { m_tabOnEnter = on; }
    // etNumber takes digits and one "."; etInteger digits only; neither takes a minus sign.
    TEditType EditType() const { return m_editType; }
    void SetEditType(TEditType type);

    // 0 for an empty text; writing 0 empties the field, other values show in the shortest form.
    double AsDouble();
    void SetAsDouble(double value);
    // 0 for an empty text; writing 0 empties the field.
    int AsInteger();
    void SetAsInteger(int value);
    // Null (an invalid QVariant) for an empty text, else a QDate; Null empties the field,
    // a date shows as yyyy-mm-dd.
    QVariant AsDate();
    void SetAsDate(const QVariant& value);
    // Null for an empty text, else a QDateTime; a value shows as yyyy-mm-dd hh:nn:ss
    // (the time left out at midnight).
    QVariant AsDateTime();
    void SetAsDateTime(const QVariant& value);
    // Null for an empty text, else a double (etNumber), an int (etInteger) or the text.
    QVariant AsVariant();
    void SetAsVariant(const QVariant& value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Whether a typed character may enter the current text under the edit type.
    bool Accepts(QChar c) const;
    [[noreturn]] void ConversionError(const QString& message);
    QDateTime ReadDateTime();

    QColor m_colorOnEnter;
    QColor m_colorOnReadOnly;
    QColor m_savedColor;
    bool m_colorSaved = false;
    bool m_parentColor = false;
    bool m_tabOnEnter = true;
    TEditType m_editType = etFree;
};
