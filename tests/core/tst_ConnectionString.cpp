/*
 * Tests the connection-string helpers. ParseConnectionString reports problems through its error
 * out-parameter, ConnectionStringValue reads one key, and JoinConnectionString writes keys and
 * values that parse back unchanged. Keys match whole and without regard to case, and a value may
 * be wrapped in double or single quotes, where a doubled quote stands for one. The last two tests
 * pass awkward values through TConfiger and cfg.ini, and check that TDatabase::Connect names the
 * key at fault.
 */
#include "core/ConnectionString.h"
#include "core/TConfiger.h"
#include "core/TDatabase.h"
#include "support/RecordingMessenger.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ConnectionString, ReadsKeysWholeAndWithoutCaseAndValuesInQuotes) {
    struct Case {
        const char* text;
        const char* key;
        const char* value;
    };
    // Each row is text, key and expected value. 'Catalog' must not match inside 'Initial Catalog'.
    // Spaces around keys and values are trimmed unless the value is quoted. A trailing ';' is
    // allowed, and a missing key reads as empty.
    const Case cases[] = {
        {"Provider=QSQLITE;Data Source=/a/b.db", "Data Source", "/a/b.db"},
        {"provider=qsqlite;data source=/a/b.db", "Provider", "qsqlite"},
        {"Provider=QSQLITE;DATA SOURCE = /a/b.db ;", "Data Source", "/a/b.db"},
        {"Data Source=DBPortal;Port=5433", "Port", "5433"},
        {"Data Source=DBPortal", "Port", ""},
        {"Data Source=\"a;b.db\"", "Data Source", "a;b.db"},
        {"Password=\"say \"\"hi\"\";=x\";User ID=u", "Password", "say \"hi\";=x"},
        {"Password='it''s;'", "Password", "it's;"},
        {"Password=a=b", "Password", "a=b"},
        {"Password=\"  padded  \"", "Password", "  padded  "},
        {"Initial Catalog=books;Catalog=other", "Catalog", "other"},
    };
    for (const Case& c : cases) {
        QString error;
        ParseConnectionString(c.text, &error);
        EXPECT_TRUE(error.isEmpty()) << c.text << ": " << error.toStdString();
        EXPECT_EQ(ConnectionStringValue(c.text, c.key), QString(c.value)) << c.text << " [" << c.key << "]";
    }
}

TEST(ConnectionString, SaysWhatIsWrongWithAString) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each row pairs a bad string with part of its error: an unclosed quote, text after the
    // closing quote, a part with no '=', and a value with no name.
    const Case cases[] = {
        {"Provider=QPSQL;Password=\"open", "Password 的值缺少结尾的引号"},
        {"Provider=QPSQL;Password=\"a\"b", "Password 的值在引号之后还有文字"},
        {"Provider=QSQLITE;lonely", "\"lonely\" 没有 '='"},
        {"=x", "没有名称的值"},
    };
    for (const Case& c : cases) {
        QString error;
        ParseConnectionString(c.text, &error);
        EXPECT_TRUE(error.contains(c.error)) << c.text << ": " << error.toStdString();
    }
}

TEST(ConnectionString, AMessageNeverRepeatsAPassword) {
    struct Case {
        const char* text;
        const char* secret;
    };
    // An unquoted ';' splits a password into fragments such as 'b"c'd' that would otherwise be
    // quoted in an error like 'lonely'. The error must not echo any of them, and must mention
    // quoting instead.
    const Case cases[] = {
        {"Provider=QPSQL;Password=a;b\"c'd;User ID=u", "b\"c'd"},
        {"Provider=QPSQL;pwd=x;y z;User ID=u", "y z"},
        {"Provider=QPSQL;Password=\"ok\"secret-rest;User ID=u", "secret-rest"},
    };
    for (const Case& c : cases) {
        QString error;
        ParseConnectionString(c.text, &error);
        EXPECT_FALSE(error.isEmpty()) << c.text;
        EXPECT_FALSE(error.contains(QString::fromUtf8(c.secret))) << c.text << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("引号")) || error.contains(QStringLiteral("双引号"))) << error.toStdString();
    }
}

TEST(ConnectionString, WrittenValuesReadBackUnchanged) {
    for (const QString& value : {QString("plain"), QString("a;b"), QString("\"quoted\""), QString("it's"),
                                 QString(" lead"), QString("trail "), QString("x=y"), QString(""), QString("密码;\"")}) {
        // The values hold ';', quotes, an apostrophe, leading and trailing spaces, '=' and nothing
        // at all. Each must read back exactly, so Join has to quote whatever Parse would otherwise
        // split or trim.
        const QString text = JoinConnectionString({{.key = "Provider", .value = "QPSQL"}, {.key = "Password", .value = value},
                                                   {.key = "User ID", .value = "u"}});
        QString error;
        ParseConnectionString(text, &error);
        EXPECT_TRUE(error.isEmpty()) << text.toStdString();
        EXPECT_EQ(ConnectionStringValue(text, "Password"), value) << text.toStdString();
        EXPECT_EQ(ConnectionStringValue(text, "User ID"), "u") << text.toStdString();
    }
}

// The database name and user hold ';' and '=', and the password holds both kinds of quote plus a
// trailing space. All of them go through Save, a reload, and GetConnectionString.
TEST(ConnectionString, CfgIniAndTheConnectionStringKeepAwkwardValues) {
    QTemporaryDir dir;
    TConfiger cfg(dir.path());
    cfg.MssqlServer = "DBPortal";
    cfg.MssqlPort = 5433;
    cfg.MssqlDb = "books;2026";
    cfg.MssqlUser = "clerk=1";
    cfg.MssqlPw = "a;b\"c' ";
    ASSERT_TRUE(cfg.Save());
    TConfiger back(dir.path());
    EXPECT_EQ(back.MssqlPw, cfg.MssqlPw);
    EXPECT_EQ(back.MssqlDb, cfg.MssqlDb);
    const QString text = back.GetConnectionString();
    EXPECT_EQ(ConnectionStringValue(text, "Data Source"), "DBPortal");
    EXPECT_EQ(ConnectionStringValue(text, "Port"), "5433");
    EXPECT_EQ(ConnectionStringValue(text, "Initial Catalog"), "books;2026");
    EXPECT_EQ(ConnectionStringValue(text, "User ID"), "clerk=1");
    EXPECT_EQ(ConnectionStringValue(text, "Password"), "a;b\"c' ");

    // The same holds for a SQLite path that contains ';'.
    back.ProviderIdx = TConfiger::SqliteFile;
    back.DefaultCon = false;
    back.JetFile = dir.filePath("a;b.db");
    ASSERT_TRUE(back.Save());
    EXPECT_EQ(ConnectionStringValue(TConfiger(dir.path()).GetConnectionString(), "Data Source"), dir.filePath("a;b.db"));
}

// Connect names the key that is wrong, and never cuts a value at a quoted ';'.
TEST(ConnectionString, ConnectSaysWhichKeyIsWrong) {
    QTemporaryDir dir;
    RecordingMessenger messages;
    SetMessenger(&messages);
    struct Case {
        QString text;
        const char* message;
    };
    // Each string must make Connect return false and show a message naming the offending key. For
    // example, Port 70000 is beyond the TCP range.
    const Case cases[] = {
        {"Provider=QPSQL;Data Source=h;Port=abc", "端口号无效 (Port): \"abc\""},
        {"Provider=QPSQL;Data Source=h;Port=70000", "端口号无效 (Port): \"70000\""},
        {"Provider=QPSQL;Port=5432", "没有指定服务器地址 (Data Source)"},
        {"Provider=Access;Data Source=x", "不支持的数据库类型 (Provider): Access"},
        {"Data Source=x.db", "没有指定数据库类型 (Provider=QSQLITE 或 Provider=QPSQL)"},
        {"Provider=QSQLITE;Data Source=\"x.db", "Data Source 的值缺少结尾的引号"},
    };
    for (const Case& c : cases) {
        messages.boxes.clear();
        TDatabase db;
        EXPECT_FALSE(db.Connect(c.text)) << c.text.toStdString();
        EXPECT_TRUE(messages.Last().contains(c.message)) << c.text.toStdString() << ": " << messages.Last().toStdString();
    }

    // Lower-case keys and a ';' inside a quoted path: the file named whole is created, not "a".
    const QString file = dir.filePath("a;b.db");
    TDatabase db;
    // Afterwards the file 'a;b.db' must exist and no file 'a' may, which shows the quoted ';'
    // stayed inside the path.
    ASSERT_TRUE(db.Connect("provider=qsqlite;data source=\"" + file + "\"", true)) << messages.Last().toStdString();
    EXPECT_FALSE(db.IsSqlServer());
    db.Execute("create table t (x integer)");
    db.SetConnected(false);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("a")));
    SetMessenger(nullptr);
}
