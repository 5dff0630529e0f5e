#include "WallClock.h"

#include <QHash>

namespace {

// The day's offset from UTC in seconds, or INT_MIN when it changes during the day.
int DayOffset(const QDate& date) {
    thread_local QHash<qint64, int> offsets;
    const qint64 day = date.toJulianDay();
    const auto found = offsets.constFind(day);
    if (found != offsets.cend()) return *found;
    const int morning = QDateTime(date, QTime(0, 0)).offsetFromUtc();
    const int evening = QDateTime(date, QTime(23, 59, 59)).offsetFromUtc();
    const int offset = morning == evening ? morning : INT_MIN;
    offsets.insert(day, offset);
    return offset;
}

// The digits of text[at, at + count) as a number; -1 when one is not a digit.
int Digits(QStringView text, qsizetype at, int count) {
    if (at + count > text.size()) return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text[at + i];
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

QDateTime WallClockDateTime(const QDate& date, const QTime& time) {
    if (!date.isValid()) return {};
    const int offset = DayOffset(date);
    if (offset == INT_MIN) return QDateTime(date, time);
    return QDateTime(date, time, Qt::OffsetFromUTC, offset);
}

QDateTime ParseWallClock(QStringView text) {
    text = text.trimmed();
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const bool dateShape = text.size() >= 10 && text[4] == u'-' && text[7] == u'-' && year >= 0 && month >= 0 && day >= 0;
    if (dateShape && text.size() == 10) return WallClockDateTime(QDate(year, month, day), QTime(0, 0));
    if (dateShape && text.size() >= 16 && (text[10] == u' ' || text[10] == u'T') && text[13] == u':') {
        const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2);
        int second = 0, ms = 0;
        qsizetype at = 16;
        if (at < text.size() && text[at] == u':') {
            second = Digits(text, at + 1, 2);
            at += 3;
            if (at < text.size() && text[at] == u'.') {
                // Milliseconds: up to three digits count, more are cut off.
                qsizetype end = at + 1;
                while (end < text.size() && text[end].isDigit()) ++end;
                const QString fraction = text.mid(at + 1, std::min<qsizetype>(3, end - at - 1)).toString().leftJustified(3, u'0');
                ms = fraction.toInt();
                at = end;
            }
        }
        if (at == text.size() && hour >= 0 && minute >= 0 && second >= 0) {
            const QTime time(hour, minute, second, ms);
            return time.isValid() ? WallClockDateTime(QDate(year, month, day), time) : QDateTime();
        }
    }
    // Anything else (a zone suffix, another shape) the slow and thorough way.
    QString iso = text.toString();
    iso.replace(u' ', u'T');
    return QDateTime::fromString(iso, Qt::ISODateWithMs);
}
