#pragma once
// The program's combo box: no auto-completion, Enter moves to the next control (Shift+Enter
// to the previous), Delete in a drop-down list clears the choice, aqua while focused.

#include <QComboBox>

class TqyComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TqyComboBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

};
