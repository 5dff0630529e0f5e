#pragma once
// Local dates and times made without asking the time-zone database for every value. A list of
// 120,000 documents holds several hundred thousand of them; Qt's local time asks the system's
// time-zone rules (and with them the zone file) for each, which took most of a list's opening.
// Here the offset from UTC is asked once per day and remembered; on a day whose offset changes
// (daylight saving) the exact time is asked. The values compare, print and bind like local
// ones: the same instant, the same date() and time().

#include <QDateTime>

// The local date and time; invalid when the date is.
QDateTime WallClockDateTime(const QDate& date, const QTime& time);

// Reads "yyyy-MM-dd", "yyyy-MM-dd hh:mm[:ss[.zzz]]" (a blank or a T between) into a local
// date and time; other texts go through Qt's ISO reading. Invalid when it is no date.
QDateTime ParseWallClock(QStringView text);
