// Local dates and times read without the time-zone rules for every value: they must be the
// same date, time and instant as Qt's own local ones.

#include "core/WallClock.h"

#include <gtest/gtest.h>

TEST(WallClock, ReadsTheDatabasesShapesAsTheSameLocalTimes) {
    const struct {
        const char* text;
        QDate date;
        QTime time;
    } cases[] = {
        {"2026-12-13", {2026, 12, 13}, {0, 0}},
        {"2026-12-13 10:11:12", {2026, 12, 13}, {10, 11, 12}},
        {"2026-12-13T10:11:12.5", {2026, 12, 13}, {10, 11, 12, 500}},
        {"2026-12-13 10:11:12.345678", {2026, 12, 13}, {10, 11, 12, 345}},
        {"2026-12-13 10:11", {2026, 12, 13}, {10, 11}},
        {" 2024-02-29 23:59:59 ", {2024, 2, 29}, {23, 59, 59}},
        {"2026-07-01 02:30:00", {2026, 7, 1}, {2, 30}}, // summer time where there is one
        {"2026-03-08 12:00:00", {2026, 3, 8}, {12, 0}},  // days the clocks change in New York
        {"2026-11-01 01:30:00", {2026, 11, 1}, {1, 30}},
        {"2026-03-29 12:00:00", {2026, 3, 29}, {12, 0}}, // and in Berlin
    };
    for (const auto& c : cases) {
        const QDateTime read = ParseWallClock(QString::fromLatin1(c.text));
        const QDateTime local(c.date, c.time);
        EXPECT_EQ(read.date(), c.date) << c.text;
        EXPECT_EQ(read.time(), c.time) << c.text;
        EXPECT_EQ(read, local) << c.text; // the same instant
        EXPECT_EQ(read.offsetFromUtc(), local.offsetFromUtc()) << c.text;
    }
}

TEST(WallClock, TextThatIsNoDateIsInvalid) {
    for (const char* text : {"", "abc", "2026-13-45", "2026-02-30 10:00:00", "2026-12-13 25:00:00"})
        EXPECT_FALSE(ParseWallClock(QString::fromLatin1(text)).isValid()) << text;
}
