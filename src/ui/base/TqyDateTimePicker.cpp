/*
 * A QDateTimeEdit with an optional check box drawn inside its left edge; m_checked says whether a
 * value exists. Setters go through SetShown, which raises m_settingValue so the dateTimeChanged
 * handler does not tick the box for that change; they then set the check state themselves. Any
 * other change of the value ticks the box. SetChecked is the one place that changes m_checked and
 * emits CheckedChanged. ShowCheckState mirrors that state to the box and to the text colour. The
 * As getters return an invalid QVariant only when the box is shown and unticked.
 */
#include "ui/base/TqyDateTimePicker.h"

#include "ui/base/ControlColours.h"
#include "core/Routines.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

TqyDateTimePicker::TqyDateTimePicker(QWidget* parent) : QDateTimeEdit(QDateTime::currentDateTime(), parent) {
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
    m_box = new QCheckBox(this);
    m_box->setFocusPolicy(Qt::NoFocus);
    m_box->hide();
    SetBaseColour(this, Qt::white);
    // Clicks on the box feed SetChecked. ShowCheckState blocks the box's signals, so setting the
    // box from code does not call back.
    connect(m_box, &QCheckBox::toggled, this, &TqyDateTimePicker::SetChecked);
    // A date chosen by the user means the date is wanted: tick the box.
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!m_settingValue) SetChecked(true);
    });
}

void TqyDateTimePicker::SetShowCheckbox(bool on) {
    m_showCheckbox = on;
    m_box->setVisible(on);
    // The box's width plus 2 moves the text clear of the box, which resizeEvent places at x=3.
    const int margin = on ? m_box->sizeHint().width() + 2 : 0;
    lineEdit()->setTextMargins(margin, 0, 0, 0);
    ShowCheckState();
}

void TqyDateTimePicker::SetChecked(bool on) {
    if (m_checked == on) return;
    m_checked = on;
    ShowCheckState();
    Q_EMIT CheckedChanged(on);
}

void TqyDateTimePicker::ShowCheckState() {
    m_box->blockSignals(true);
    m_box->setChecked(m_checked);
    m_box->blockSignals(false);
    // An unticked date is shown greyed, as "no date".
    QPalette p = lineEdit()->palette();
    // The grey applies only with the box shown; without it, the text always keeps the active
    // colour.
    p.setColor(QPalette::Text, m_showCheckbox && !m_checked ? palette().color(QPalette::Disabled, QPalette::Text)
                                                             : palette().color(QPalette::Active, QPalette::Text));
    lineEdit()->setPalette(p);
}

QVariant TqyDateTimePicker::AsDateTime() const {
    if (m_showCheckbox && !m_checked) return {};
    return dateTime();
}

QVariant TqyDateTimePicker::AsDate() const {
    if (m_showCheckbox && !m_checked) return {};
    return date();
}

QVariant TqyDateTimePicker::AsTime() const {
    if (m_showCheckbox && !m_checked) return {};
    return time();
}

void TqyDateTimePicker::SetShown(const QDateTime& value) {
    m_settingValue = true;
    setDateTime(value);
    m_settingValue = false;
}

void TqyDateTimePicker::SetAsDateTime(const QVariant& value) {
    if (value.isNull()) {
        // The value is shown before the box is unticked, so SetShown's guard keeps that change
        // from ticking it again.
        SetShown(QDateTime::currentDateTime());
        SetChecked(false);
        return;
    }
    SetShown(value.toDateTime());
    SetChecked(true);
}

void TqyDateTimePicker::SetAsDate(const QVariant& value) {
    if (value.isNull()) {
        // Only the date part changes; the shown time is kept.
        SetShown(QDateTime(QDate::currentDate(), time()));
        SetChecked(false);
        return;
    }
    SetShown(QDateTime(value.toDate(), time()));
    SetChecked(true);
}

void TqyDateTimePicker::SetAsTime(const QVariant& value) {
    if (value.isNull()) {
        // Without a check box, Null cannot be shown, so the current time is put in its place. With
        // one, only the tick goes and the shown value stays.
        if (m_showCheckbox)
            SetChecked(false);
        else
            SetShown(QDateTime(date(), QTime::currentTime()));
        return;
    }
    SetShown(QDateTime(date(), value.toTime()));
    SetChecked(true);
}

void TqyDateTimePicker::PresetNull() { SetAsDate(QVariant()); }

void TqyDateTimePicker::PresetFirstDayOfMonth() { SetAsDate(FirstDayOfMonth().date()); }

// The first of the next month less one day, so the result is the 28th, 29th, 30th or 31st, as the
// month has.
void TqyDateTimePicker::PresetLastDayOfMonth() { SetAsDate(FirstDayOfMonth().date().addMonths(1).addDays(-1)); }

void TqyDateTimePicker::focusInEvent(QFocusEvent* event) {
    SetBaseColour(this, FocusColour);
    QDateTimeEdit::focusInEvent(event);
    // From the keyboard the caret starts on the first section, ready for typing.
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason)
        setSelectedSection(sectionAt(0));
}

void TqyDateTimePicker::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    // Only a digit typed while the whole text is selected jumps to the first section; other keys
    // keep the current section.
    if (!typed.isEmpty() && typed[0].isDigit() && lineEdit()->hasSelectedText() &&
        lineEdit()->selectedText() == lineEdit()->text())
        setSelectedSection(sectionAt(0));
    QDateTimeEdit::keyPressEvent(event);
}

bool TqyDateTimePicker::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // Ctrl and Alt with Tab are not taken here and go on to QDateTimeEdit.
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Past QDateTimeEdit, which would step through the parts first.
            QWidget::focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QDateTimeEdit::event(event);
}

void TqyDateTimePicker::focusOutEvent(QFocusEvent* event) {
    // Focus lost to the calendar popup keeps the focus colour.
    if (event->reason() != Qt::PopupFocusReason) SetBaseColour(this, Qt::white);
    QDateTimeEdit::focusOutEvent(event);
}

void TqyDateTimePicker::resizeEvent(QResizeEvent* event) {
    QDateTimeEdit::resizeEvent(event);
    const QSize hint = m_box->sizeHint();
    // The box is centred vertically, 3 pixels from the left edge, at its preferred size.
    m_box->setGeometry(3, (height() - hint.height()) / 2, hint.width(), hint.height());
}
