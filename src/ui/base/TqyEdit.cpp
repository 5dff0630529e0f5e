/*
 * Extends a line edit with typing rules per edit type, focus colours, Enter moving to the next
 * control, and typed reading and writing of its text. Key presses are checked against the edit
 * type through Accepts before QLineEdit sees them. Focus-in saves the base colour once and paints
 * the entry colour, and focus-out puts the saved colour back. The As* getters treat an empty text
 * as 0 or Null and send a text that does not convert to ConversionError, which never returns. The
 * SetAs* setters write 0 and Null as an empty text, and the Variant pair picks its conversion from
 * the edit type.
 */
#include "ui/base/TqyEdit.h"

#include "ui/base/InputHint.h"

#include "ui/base/ControlColours.h"

#include "core/Errors.h"
#include "core/Format.h"
#include "core/Messages.h"

#include <QDateTime>
#include <QKeyEvent>

#include <cmath>

namespace {

// The date forms a user may type: the program's yyyy-mm-dd with or without leading zeros,
// optionally followed by a time.
QDateTime ParseDateTime(const QString& text) {
    // The forms are tried in order and the first valid result wins. fromString must match the
    // whole text, so a text with a time fails the date-only form and is caught by a later one.
    static const char* const formats[] = {"yyyy-M-d", "yyyy-M-d H:m", "yyyy-M-d H:m:s", "yyyy-M-d H:m:s.z"};
    for (const char* format : formats) {
        const QDateTime value = QDateTime::fromString(text, QString::fromLatin1(format));
        if (value.isValid()) return value;
    }
    // An invalid QDateTime means no form matched; ReadDateTime turns it into the error message.
    return {};
}

} // namespace

TqyEdit::TqyEdit(QWidget* parent)
    : QLineEdit(parent), m_colorOnEnter(FocusColour), m_colorOnReadOnly(ReadOnlyFocusColour) {}

void TqyEdit::SetEditType(TEditType type) {
    // The stored type is also read by Accepts, keyPressEvent and the Variant pair.
    m_editType = type;
    // An input method would bypass the typing rules of the number types.
    setAttribute(Qt::WA_InputMethodEnabled, type == etFree);
}

bool TqyEdit::Accepts(QChar c) const {
    switch (m_editType) {
    case etFree:
        return true;
    case etInteger:
        return c.isDigit();
    case etNumber: {
        const QString current = text();
        // For etNumber the check looks at the whole current text. With text "0", a second "0" is
        // refused; with "0." it is accepted.
        if (c == u'.') return !current.isEmpty() && !current.contains(u'.');
        if (c == u'0') return current.contains(u'.') || !current.startsWith(u'0');
        return c.isDigit();
    }
    }
    // Reached only by a value outside the three enumerators.
    return false;
}

void TqyEdit::keyPressEvent(QKeyEvent* event) {
    if (m_tabOnEnter && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Shift with Enter moves back, plain Enter moves forward. The base handler never sees the
        // key.
        focusNextPrevChild(!event->modifiers().testFlag(Qt::ShiftModifier));
        event->accept();
        return;
    }
    // Only typed characters are filtered; editing keys and shortcuts (backspace, arrows,
    // copy and paste) keep working.
    const QString typed = event->text();
    // isPrint keeps out control characters such as backspace. Ctrl and Alt combinations are
    // shortcuts and pass unchecked. The first refused character drops the whole event.
    if (m_editType != etFree && !typed.isEmpty() && typed.at(0).isPrint()
        && !event->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier)) {
        for (QChar c : typed) {
            if (!Accepts(c)) {
                // The hint appears only for a character that is neither a digit nor a dot. A
                // refused second "." or leading "0" is dropped without a message.
                if (!c.isDigit() && c != u'.') ShowNumbersOnlyHint(this);
                event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TqyEdit::focusInEvent(QFocusEvent* event) {
    // The flag stays set after a popup takes the focus. Without it, coming back would save the
    // focus colour as the colour to restore.
    if (!m_colorSaved) {
        m_savedColor = palette().color(QPalette::Base);
        m_colorSaved = true;
    }
    // The colour is saved even with the parent's colour on, so focus-out writes back the same
    // colour.
    if (!m_parentColor) SetBaseColour(this, isReadOnly() ? m_colorOnReadOnly : m_colorOnEnter);
    QLineEdit::focusInEvent(event);
}

void TqyEdit::focusOutEvent(QFocusEvent* event) {
    // A context menu takes the focus only for a moment: the field stays entered.
    if (m_colorSaved && event->reason() != Qt::PopupFocusReason) {
        SetBaseColour(this, m_savedColor);
        m_colorSaved = false;
    }
    QLineEdit::focusOutEvent(event);
}

void TqyEdit::ConversionError(const QString& message) {
    // %1 gets the raw text, including any surrounding spaces.
    MessageBox(message.arg(text()), {}, TMsgIcon::Error, TMsgButtons::Ok);
    setFocus();
    selectAll();
    throw EAbort();
}

double TqyEdit::AsDouble() {
    if (text().isEmpty()) return 0;
    bool ok = false;
    const double value = text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) ConversionError(QStringLiteral("\"%1\" 不是有效的数字."));
    return value;
}

// Writing 0 gives an empty text, which AsDouble reads back as 0.
void TqyEdit::SetAsDouble(double value) { setText(value == 0 ? QString() : FormatFloat({}, value)); }

int TqyEdit::AsInteger() {
    if (text().isEmpty()) return 0;
    bool ok = false;
    // toInt fails on a decimal point and on values outside the int range.
    const int value = text().trimmed().toInt(&ok);
    if (!ok) ConversionError(QStringLiteral("\"%1\" 不是有效的整数."));
    return value;
}

void TqyEdit::SetAsInteger(int value) { setText(value == 0 ? QString() : QString::number(value)); }

QDateTime TqyEdit::ReadDateTime() {
    const QDateTime value = ParseDateTime(text().trimmed());
    if (!value.isValid()) ConversionError(QStringLiteral("\"%1\" 不是有效的日期."));
    return value;
}

QVariant TqyEdit::AsDate() {
    if (text().isEmpty()) return {};
    // A typed time is parsed but dropped here.
    return ReadDateTime().date();
}

void TqyEdit::SetAsDate(const QVariant& value) {
    setText(value.isNull() ? QString() : value.toDate().toString(QStringLiteral("yyyy-MM-dd")));
}

QVariant TqyEdit::AsDateTime() {
    if (text().isEmpty()) return {};
    return ReadDateTime();
}

void TqyEdit::SetAsDateTime(const QVariant& value) {
    if (value.isNull()) {
        clear();
        return;
    }
    const QDateTime dt = value.toDateTime();
    // A value of exactly midnight shows as the date alone, which ParseDateTime reads back through
    // its first form as that midnight.
    setText(dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("yyyy-MM-dd"))
                                     : dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

QVariant TqyEdit::AsVariant() {
    // An empty text gives Null whatever the edit type.
    if (text().isEmpty()) return {};
    switch (m_editType) {
    case etNumber:
        return AsDouble();
    case etInteger:
        return AsInteger();
    case etFree:
        break;
    }
    // For etFree the text comes back untrimmed.
    return text();
}

void TqyEdit::SetAsVariant(const QVariant& value) {
    if (value.isNull()) {
        clear();
        return;
    }
    switch (m_editType) {
    case etNumber:
        SetAsDouble(value.toDouble());
        return;
    case etInteger:
        SetAsInteger(value.toInt());
        return;
    case etFree:
        break;
    }
    setText(value.toString());
}
