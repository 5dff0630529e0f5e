/*
 * Date helpers, and the writing of an amount in Chinese capital numerals. MoneyInCapitals gives
 * one capital and one place unit to each digit of the amount in cents, then folds the zeros
 * through ordered text replacements.
 */
#include "Routines.h"

#include "Errors.h"
#include "Format.h"

QDateTime FirstDayOfMonth() {
    const QDate today = QDate::currentDate();
    return QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0));
}

QString DateText(const QDateTime& date) { return FormatDateTime(QStringLiteral("yyyy\"-\"mm\"-\"dd"), date); }

QString DateText(const QDate& date) { return DateText(QDateTime(date, QTime(0, 0))); }

QString MoneyInCapitals(double amount) {
    if (amount < 0) {
        const QString text = MoneyInCapitals(-amount);
        return text.isEmpty() ? text : QStringLiteral("负") + text;
    }
    const double cents = RoundTo(amount * 100, 0);
    if (cents > 999999999999999.0) throw Exception(QStringLiteral("金额太大,无法写成大写: %1").arg(amount, 0, 'f', 2));
    // There are fifteen places, padded on the left with spaces, and digit i takes units[i]. So
    // 123456 cents fills places 9 to 14 as 仟佰拾元角分.
    const QString digits = QString::number(qint64(cents)).rightJustified(15, u' ');
    static const QString units = QStringLiteral("万仟佰拾亿仟佰拾万仟佰拾元角分");
    static const QString capitals = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    QString text;
    for (int i = 0; i < 15; ++i) {
        if (digits.at(i) == u' ') continue;
        text += capitals.at(digits.at(i).unicode() - u'0');
        text += units.at(i);
    }
    static const char* const replacements[][2] = {
        {"零元", "元"}, {"零拾", "零"}, {"零佰", "零"}, {"零仟", "零"}, {"零万", "万"}, {"零亿", "亿"}, {"亿万", "亿"},
        {"零零零", "零"}, {"零零", "零"}, {"零万", "万"}, {"零亿", "亿"}, {"亿万", "亿"}, {"零元", "元"}};
    // The replacements run in order, so later entries catch zeros that earlier ones leave behind.
    // For 10000 cents, 壹佰零拾零元零角零分 becomes 壹佰零拾元…, then 壹佰零元…, and the repeated 零元 entry gives
    // 壹佰元零角零分.
    for (const auto& r : replacements) text.replace(QString::fromUtf8(r[0]), QString::fromUtf8(r[1]));
    // With no cents, 零角 becomes 整 and 零分 is dropped, so the 100.00 example ends as 壹佰元整. With
    // 1.05, the zero stays: 壹元零伍分.
    if (text.contains(QStringLiteral("零分"))) text.replace(QStringLiteral("零角"), QStringLiteral("整"));
    else text.replace(QStringLiteral("零角"), QStringLiteral("零"));
    text.remove(QStringLiteral("零分"));
    return text;
}
