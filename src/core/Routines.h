#pragma once
// Small routines every window uses.

#include <QDateTime>
#include <QString>

// The first day of the current month (workstation clock), time 0.
QDateTime FirstDayOfMonth();
// "2013-09-03".
QString DateText(const QDateTime& date);
QString DateText(const QDate& date);
// The amount in Chinese capitals (1234.56 -> 壹仟贰佰叁拾肆元伍角陆分; 0 -> empty).
// A negative amount gets "负" before its capitals. Throws Exception above 9999999999999.99.
QString MoneyInCapitals(double amount);
