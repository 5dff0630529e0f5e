#pragma once
// The program's memo: while focused, yellow when read-only and aqua otherwise; white when left.

#include <QPlainTextEdit>

class TqyMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TqyMemo(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

};
