/*
 * Turns doubles into text and rounded doubles through an explicit 15-significant-digit decimal
 * form, and renders dates from runs of pattern letters. FormatFloat splits the pattern into
 * sections and parses each with ParseSection. It takes the value's digits from ToDecimal, rounds
 * them with RoundDecimal and builds the text in Render. RoundFloat and RoundTo repeat the same
 * digit rounding in RoundFast on fixed char buffers. FormatDateTime walks its pattern once,
 * counting runs of the same letter.
 */
#include "Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// A decimal digit string with the decimal point after `point` digits (point may be <= 0).
struct Decimal {
    // Set only for a nonzero negative value; -0.0 counts as positive.
    bool negative = false;
    // Significant digits, 15 of them from ToDecimal; RoundDecimal may shorten them or add a
    // leading 1 on a carry.
    QString digits;
    int point = 0;
};

// Zero, infinities and NaN all become the digit 0 with point 1. Otherwise 2.675 prints as
// 2.67500000000000e+00, giving digits 267500000000000 and point 1.
Decimal ToDecimal(double value) {
    Decimal d;
    d.negative = std::signbit(value) && value != 0.0;
    if (value == 0.0 || !std::isfinite(value)) {
        d.digits = QStringLiteral("0");
        d.point = 1;
        return d;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    const QString text = QString::fromLatin1(buf);
    const qsizetype e = text.indexOf(u'e');
    d.digits = text.left(e).remove(u'.');
    // Exponent plus one: 0.0125 has exponent -2, so point -1, meaning one zero sits between the
    // decimal point and the digits.
    d.point = text.mid(e + 1).toInt() + 1;
    return d;
}

// Rounds to `decimals` digits after the point: halves away from zero, or to even.
void RoundDecimal(Decimal& d, int decimals, bool halfEven = false) {
    // keep counts the digits that stay. Below zero the value is under half a unit of the last
    // place and becomes 0; at or past the digit count nothing is dropped.
    const int keep = d.point + decimals;
    if (keep < 0) {
        d.digits = QStringLiteral("0");
        d.point = 1;
        return;
    }
    if (keep >= d.digits.size()) return;
    bool up = d.digits.at(keep) >= u'5';
    // Half to even changes only an exact half (a 5 followed by zeros). Then the last kept digit
    // decides, and with no kept digit (keep 0) the half rounds down.
    if (halfEven && d.digits.at(keep) == u'5') {
        bool exactHalf = true;
        for (qsizetype i = keep + 1; i < d.digits.size(); ++i)
            if (d.digits.at(i) != u'0') exactHalf = false;
        const bool previousOdd = keep > 0 && (d.digits.at(keep - 1).unicode() - u'0') % 2 == 1;
        if (exactHalf) up = previousOdd;
    }
    d.digits.truncate(keep);
    // The carry moves from the right: 9.995 to two decimals keeps 999, turns it into 000 and
    // prepends 1 with point 2, giving 10.00.
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (d.digits[i] == u'9') {
                d.digits[i] = u'0';
            } else {
                d.digits[i] = QChar(d.digits[i].unicode() + 1);
                break;
            }
        }
        if (i < 0) {
            d.digits.prepend(u'1');
            ++d.point;
        }
    }
    // Reached when keep is 0 and nothing rounds up, as for 0.004 to two decimals.
    if (d.digits.isEmpty()) {
        d.digits = QStringLiteral("0");
        d.point = 1;
    }
}

bool IsZero(const Decimal& d) {
    for (QChar c : d.digits)
        if (c != u'0') return false;
    return true;
}

// What ParseSection reads from one pattern section. minInt is the count of '0' before the point,
// maxDec the digit places after it, and minDec the position of the last '0' after it, so
// "#,##0.0#" gives minInt 1, maxDec 2 and minDec 1.
struct Section {
    QString prefix, suffix;
    int minInt = 0;
    int minDec = 0, maxDec = 0;
    bool thousands = false;
    bool hasPoint = false;
    bool hasDigits = false;
};

Section ParseSection(const QString& pattern) {
    Section s;
    bool inNumber = false, afterNumber = false, afterPoint = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // A quoted literal joins the prefix before the number and the suffix once digits have
        // begun; an unterminated quote takes the rest of the section.
        if (c == u'"' || c == u'\'') {
            const qsizetype end = pattern.indexOf(c, i + 1);
            const QString lit = pattern.mid(i + 1, end < 0 ? -1 : end - i - 1);
            (inNumber || afterNumber ? s.suffix : s.prefix) += lit;
            if (inNumber) afterNumber = true, inNumber = false;
            i = end < 0 ? pattern.size() : end;
            continue;
        }
        const bool numberChar = c == u'0' || c == u'#' || c == u'.' || c == u',';
        // Only the first run of number characters is the number. After any other character, '0',
        // '#', '.' and ',' are copied into the suffix as they stand.
        if (numberChar && !afterNumber) {
            inNumber = true;
            if (c == u'0' || c == u'#') s.hasDigits = true;
            if (c == u'.') {
                if (!afterPoint) s.hasPoint = afterPoint = true;
            } else if (c == u',') {
                // A comma after the point is ignored.
                if (!afterPoint) s.thousands = true;
            } else if (afterPoint) {
                ++s.maxDec;
                if (c == u'0') s.minDec = s.maxDec;
            } else if (c == u'0') {
                ++s.minInt;
            }
        } else {
            if (inNumber) afterNumber = true, inNumber = false;
            (afterNumber ? s.suffix : s.prefix) += c;
        }
    }
    return s;
}

QString Render(const Section& s, Decimal d) {
    // A section without '0' or '#' shows only its literals, whatever the value.
    if (!s.hasDigits) return s.prefix + s.suffix;
    RoundDecimal(d, s.maxDec);
    // Pads with zeros when the point lies beyond the stored digits, as for 1e20 with 15 digits and
    // point 21.
    QString intPart = d.point > 0 ? d.digits.left(d.point) : QString();
    while (intPart.size() < d.point) intPart += u'0';
    // A negative point puts zeros before the digits: 0.00123 has point -2, so frac starts with
    // 00123.
    QString frac = d.point >= 0 ? d.digits.mid(d.point) : QString(-d.point, u'0') + d.digits;
    // Drop leading zeros of the integer part down to the minimum width.
    qsizetype lead = 0;
    while (lead < intPart.size() && intPart.at(lead) == u'0') ++lead;
    // Stripping and then padding to minInt lets "#.##" show 0.5 as .5 while "0.##" shows 0.5.
    intPart = intPart.mid(lead);
    while (intPart.size() < s.minInt) intPart.prepend(u'0');
    if (s.thousands) {
        // Inserts a comma every three digits from the right: 1234567 gets commas at 4 and then 1,
        // giving 1,234,567.
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, u',');
    }
    while (frac.size() > s.minDec && frac.endsWith(u'0')) frac.chop(1);
    while (frac.size() < s.minDec) frac += u'0';
    // frac was already cut to maxDec by the rounding, and trailing zeros go only down to minDec.
    // So with "0.0#", 2.5 shows 2.5 and 2 shows 2.0.
    QString number = intPart;
    if (!frac.isEmpty()) number += u'.' + frac;
    // An all-'#' number with a value that rounds to zero, such as "#" with 0.3, would otherwise be
    // empty.
    if (number.isEmpty()) number = QStringLiteral("0");
    return s.prefix + number + s.suffix;
}

} // namespace

QString FormatFloat(const QString& pattern, double value) {
    // Infinities and NaN skip the pattern entirely.
    if (!std::isfinite(value)) return QString::number(value);
    if (pattern.isEmpty()) {
        QString text = QString::number(value, 'g', 15);
        return text;
    }
    // Sections are positive;negative;zero. A missing or empty negative or zero section falls back
    // to the positive one.
    const QStringList sections = pattern.split(u';');
    Decimal d = ToDecimal(value);
    const Section positive = ParseSection(sections.at(0));
    Decimal rounded = d;
    // Zero is judged after rounding to the positive section's decimals. So -0.001 with "0.00"
    // counts as zero and prints 0.00 rather than -0.00.
    RoundDecimal(rounded, positive.maxDec);
    if (IsZero(rounded)) {
        if (sections.size() >= 3 && !sections.at(2).isEmpty()) return Render(ParseSection(sections.at(2)), d);
        d.negative = false;
    }
    if (d.negative) {
        // The negative section supplies its own sign or brackets; Render is given the magnitude
        // only.
        if (sections.size() >= 2 && !sections.at(1).isEmpty()) return Render(ParseSection(sections.at(1)), d);
        return u'-' + Render(positive, d);
    }
    return Render(positive, d);
}

namespace {

// The rounding of RoundDecimal on the same 15-digit form, without building strings: the costing
// engine rounds several times per movement line, so this runs millions of times in a batch.
double RoundFast(double value, int decimals, bool halfEven) {
    if (!std::isfinite(value)) return value;
    if (value == 0.0) return 0.0;
    char buf[40];
    // Scientific notation with 14 decimals matches the %.14e text of ToDecimal: 15 significant
    // digits, the point at index 1 and 'e' at index 16.
    const auto written = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    // buf: "d.dddddddddddddde[+-]xx"
    char digits[17];
    digits[0] = buf[0];
    std::memcpy(digits + 1, buf + 2, 14);
    int exponent = 0;
    // The exponent sign sits at index 17. from_chars accepts a leading '-' but not '+', so a plus
    // sign is stepped over. Two or three exponent digits are read up to the end of the written
    // text.
    std::from_chars(buf + 17 + (buf[17] == '+' ? 1 : 0), written.ptr, exponent);
    const int point = exponent + 1;
    const int keep = point + decimals;
    // Same cut as RoundDecimal: a negative keep means 0, and a keep of 15 or more leaves all 15
    // digits.
    if (keep < 0) return 0.0;
    int length = std::min(keep, 15);
    if (keep < 15) {
        bool up = digits[keep] >= '5';
        if (halfEven && digits[keep] == '5') {
            bool exactHalf = true;
            for (int i = keep + 1; i < 15; ++i)
                if (digits[i] != '0') exactHalf = false;
            if (exactHalf) up = keep > 0 && (digits[keep - 1] - '0') % 2 == 1;
        }
        if (up) {
            int i = keep - 1;
            for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                // All kept digits were 9 and are now 0. Shifting them right under a new leading 1
                // adds a digit while the exponent's scale stays the same, so 999e-2 rounds up to
                // 1000e-2, that is 10.
                std::memmove(digits + 1, digits, static_cast<size_t>(keep));
                digits[0] = '1';
                ++length;
            }
        }
    }
    // Only when keep is 0 and the first digit rounded down.
    if (length == 0) return 0.0;
    // The kept digits are an integer mantissa scaled by ten to the remaining power.
    char text[40];
    std::memcpy(text, digits, static_cast<size_t>(length));
    char* end = text + length;
    *end++ = 'e';
    // The exponent is the point minus the kept digits. So 2.675 to two decimals writes 268e-2,
    // which from_chars reads back as the double nearest 2.68.
    end = std::to_chars(end, text + sizeof text, point - std::min(keep, 15)).ptr;
    double result = 0;
    std::from_chars(text, end, result);
    // Returning 0.0 here keeps a negative value rounded to nothing from becoming -0.0.
    if (result == 0.0) return 0.0;
    return value < 0 ? -result : result;
}

} // namespace

double RoundFloat(double value, int decimals) { return RoundFast(value, decimals, false); }

// RoundTo(2.5, 0) keeps the digit 2, which is even, and gives 2, where RoundFloat(2.5, 0) gives 3.
double RoundTo(double value, int decimals) { return RoundFast(value, decimals, true); }

// Returns an empty string for an invalid date-time.
QString FormatDateTime(const QString& pattern, const QDateTime& value) {
    if (!value.isValid()) return {};
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    // Set after an hour run. Spaces, colons and quoted literals leave it unchanged, so in "hh:mm"
    // and "h mm" the m run means minutes; any other character clears it.
    bool lastWasHour = false;
    auto count = [&](qsizetype i, QChar c) {
        qsizetype n = 0;
        while (i + n < pattern.size() && pattern.at(i + n).toLower() == c) ++n;
        return n;
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i).toLower();
        if (c == u'"' || c == u'\'') {
            const qsizetype end = pattern.indexOf(pattern.at(i), i + 1);
            out += pattern.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        const qsizetype n = count(i, c);
        // A run of two or more letters pads to two digits and a single letter adds no padding: d
        // gives 5, while dd and ddd both give 05.
        auto two = [](int v, qsizetype width) { return QString::number(v).rightJustified(width >= 2 ? 2 : 1, u'0'); };
        if (c == u'y') {
            // yy and y give the last two digits (2013 gives 13); three or more letters give the
            // full year.
            out += n <= 2 ? QString::number(date.year() % 100).rightJustified(2, u'0') : QString::number(date.year());
        } else if (c == u'm') {
            out += lastWasHour ? two(time.minute(), n) : two(date.month(), n);
        } else if (c == u'd') {
            out += two(date.day(), n);
        } else if (c == u'h') {
            out += two(time.hour(), n);
        } else if (c == u'n') {
            out += two(time.minute(), n);
        } else if (c == u's') {
            out += two(time.second(), n);
        } else if (c == u'z') {
            out += QString::number(time.msec()).rightJustified(n >= 3 ? 3 : 1, u'0');
        } else {
            // Any other character is copied as its whole run.
            out += pattern.mid(i, n);
        }
        if (c != u' ' && c != u':') lastWasHour = c == u'h';
        i += n;
    }
    return out;
}
