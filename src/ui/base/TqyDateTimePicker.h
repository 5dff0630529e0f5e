#pragma once
// The program's date-time picker. With a check box, an unticked box means "no date" and the
// values read as Null (an invalid QVariant). Aqua while focused, white otherwise.

#include <QDateTimeEdit>
#include <QVariant>

class QCheckBox;

class TqyDateTimePicker : public QDateTimeEdit {
    Q_OBJECT
public:
    // Created unchecked, showing today's date and the current time, without a check box.
    explicit TqyDateTimePicker(QWidget* parent = nullptr);

    bool ShowCheckbox() const { return m_showCheckbox; }
    void SetShowCheckbox(bool on);
    bool Checked() const { return m_checked; }
    void SetChecked(bool on);

    // Null when the check box shows and is unticked; else the date-time, its date, its time.
    QVariant AsDateTime() const;
    QVariant AsDate() const;
    QVariant AsTime() const;
    // Writing a value ticks the box. Null to AsDate shows today and unticks the box;
    // Null to AsTime unticks it (without a check box it sets the current time);
    // Null to AsDateTime shows now and unticks it.
    void SetAsDateTime(const QVariant& value);
    void SetAsDate(const QVariant& value);
    void SetAsTime(const QVariant& value);

    // The three presets: today with the value Null; the first and the last day of the current month.
    void PresetNull();
    void PresetFirstDayOfMonth();
    void PresetLastDayOfMonth();

Q_SIGNALS:
    void CheckedChanged(bool checked);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Digits typed over the whole text (after Ctrl+A) start again at the first section, so that
    // "20261213" types a date.
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab leave the picker, as they leave any other field; the arrows (Ctrl+Left
    // and Ctrl+Right a part at a time) and typing still move between and change the parts.
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowCheckState();
    // Sets the shown value; the check box is left to the caller.
    void SetShown(const QDateTime& value);

    QCheckBox* m_box;
    bool m_showCheckbox = false;
    bool m_checked = false;
    bool m_settingValue = false;
};
