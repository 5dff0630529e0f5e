/*
 * Tests the SQL dialect helpers without a database: bracket translation per engine, date literals,
 * the text dates are stored as, named placeholder scanning, and value conversion for storage.
 */
#include "core/SqlDialect.h"
#include "core/TDatabase.h"

#include <gtest/gtest.h>

// For PostgreSQL, bracketed names become lower-case double-quoted identifiers. Text inside single
// quotes, including a doubled quote and brackets, is left as written. SQLite keeps brackets
// unchanged.
TEST(SqlDialect, PostgreSqlRewritesBracketsToLowerCaseQuotedNamesOutsideText) {
    const SqlDialect pg(TEngine::PostgreSQL);
    EXPECT_EQ(pg.Translate("select [Key],[Value] from [keyvalue] where [Note]='[x] it''s'").toStdString(),
              "select \"key\",\"value\" from \"keyvalue\" where \"note\"='[x] it''s'");
    const SqlDialect lite(TEngine::SQLite);
    EXPECT_EQ(lite.Translate("select [Key] from t").toStdString(), "select [Key] from t");
}

TEST(SqlDialect, DateLiteralDropsTheTimeOfDay) {
    const QDateTime lateOnNewYearsEve(QDate(2012, 12, 31), QTime(23, 59, 59));
    for (TEngine e : {TEngine::SQLite, TEngine::PostgreSQL})
        EXPECT_EQ(SqlDialect(e).DateLiteral(lateOnNewYearsEve.date()).toStdString(), "'2012-12-31'");
}

// Only exact midnight drops the time. 08:30 is written with seconds, and 5 ms adds ".005".
TEST(SqlDialect, StorageTextIsDateOnlyAtMidnight) {
    EXPECT_EQ(SqlDialect::StorageText(QDateTime(QDate(2013, 3, 5), QTime(0, 0))).toStdString(), "2013-03-05");
    EXPECT_EQ(SqlDialect::StorageText(QDateTime(QDate(2013, 3, 5), QTime(8, 30))).toStdString(), "2013-03-05 08:30:00");
    EXPECT_EQ(SqlDialect::StorageText(QDateTime(QDate(2013, 3, 5), QTime(8, 30, 0, 5))).toStdString(),
              "2013-03-05 08:30:00.005");
}

// Names inside quotes or brackets and the :: cast are skipped, and a repeated name is listed each
// time it occurs.
TEST(SqlPlaceholders, FindsNamesOutsideQuotesAndCasts) {
    EXPECT_EQ(SqlPlaceholders("update t set a=:A, b=':NotMe', [c:d]=:B_2 where x=:A and y=z::text"),
              (QStringList{"A", "B_2", "A"}));
}

TEST(ToStorageValue, DatesBecomeCanonicalTextAndBooleansIntegers) {
    EXPECT_EQ(ToStorageValue(QDate(2020, 1, 2)).toString().toStdString(), "2020-01-02");
    EXPECT_EQ(ToStorageValue(true).toInt(), 1);
    EXPECT_TRUE(ToStorageValue(QVariant()).isNull());
}
