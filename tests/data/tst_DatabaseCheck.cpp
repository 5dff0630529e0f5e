/*
 * Tests the checks run on an opened database before the program uses it. CheckOpenedDatabase
 * throws a message for an empty, foreign or newer-schema database and returns the schema version
 * of an intact one. SqliteDamage names the kind of damage and the file for broken SQLite files,
 * and neither check may write into them. NewSqliteFile guards the creation of a SQLite file:
 * without Keep, its destructor removes a file it created, empties again a file that was empty, and
 * leaves a file with content alone. For a path that is not a regular file, its constructor throws.
 */
#include "core/Errors.h"
#include "data/DatabaseCheck.h"
#include "data/DatabaseCreator.h"
#include "data/DbSchema.h"
#include "data/NewSqliteFile.h"
#include "support/DbTest.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

namespace {

// The message CheckOpenedDatabase throws, empty when it passes.
QString CheckMessage(TDatabase& db) {
    // Turns the throwing check into a value so table-driven cases can compare messages. Only
    // Exception is caught here, so any other exception type propagates out of the helper.
    try {
        CheckOpenedDatabase(db);
    } catch (const Exception& e) {
        return e.Message();
    }
    // Reached only when the check returned without throwing; the version it returned is dropped.
    return {};
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as an empty array, so a comparison against expected bytes
    // fails instead of throwing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // ASSERT_TRUE in a void helper leaves only this helper on failure; the caller keeps running
    // and its later expectations on the file report the consequence.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class DatabaseCheck : public DbTest {};
INSTANTIATE_DB_TEST(DatabaseCheck);

TEST_P(DatabaseCheck, RefusesADatabaseThatIsNotThisProgramsOrIsNewer) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* message; // empty: passes
    };
    // The cases share one database and run in order, each on top of what the previous one left.
    // First the database is empty, then it holds a foreign table, then the schema is created, and
    // last a version one above the current is added to the version table.
    const Case cases[] = {
        {"empty", [] {}, "数据库还没有初始化, 请先运行 init"},
        {"foreign", [] { Database.Execute("create table invoices (id integer, total integer)"); }, "不是 TradeBook 的数据库"},
        {"ours", [] { CreateDatabase(Database); }, ""},
        {"newer",
         [] {
             // A bound version of CurrentSchemaVersion + 1 gives the table a version this program
             // does not know, so the check must refuse the database as too new.
             Database.Execute(QString("insert into %1 (Version) values (:V)").arg(SchemaVersionTable),
                              {DBParam("V", CurrentSchemaVersion + 1)});
         },
         "比本程序能使用的版本"},
    };
    for (const Case& c : cases) {
        c.prepare();
        const QString message = CheckMessage(Database);
        // An empty expected text means the check must pass with no message. Otherwise the actual
        // message only has to contain the expected fragment.
        if (QString(c.message).isEmpty())
            EXPECT_TRUE(message.isEmpty()) << c.what << ": " << message.toStdString();
        else
            EXPECT_TRUE(message.contains(c.message)) << c.what << ": " << message.toStdString();
        // The foreign table is dropped after its case so the following cases see only the
        // program's own tables.
        if (QString(c.what) == "foreign") Database.Execute("drop table invoices");
    }
}

TEST_P(DatabaseCheck, GivesTheVersionOfAnIntactDatabase) {
    CreateDatabase(Database);
    // On a freshly created schema the check returns exactly CurrentSchemaVersion, and
    // SqliteDamage, called on the same intact database, returns an empty string.
    EXPECT_EQ(CheckOpenedDatabase(Database), CurrentSchemaVersion);
    EXPECT_TRUE(SqliteDamage(Database).isEmpty());
}

// Damaged SQLite files: the check names the damage and the file, never advises init.
TEST(SqliteDamage, NamesTheDamageOfEachKindOfBrokenFile) {
    QTemporaryDir dir;
    const QString good = dir.filePath("good.db");
    {
        TDatabase db;
        // The connection lives inside a block so db is destroyed, and the file closed, before its
        // bytes are read as the intact reference.
        ConnectOrThrow(db, "Provider=QSQLITE;Data Source=" + good, true);
        CreateDatabase(db);
    }
    const QByteArray intact = ReadAll(good);
    // The file must be larger than eight 4096-byte pages. Halving it and overwriting two pages in
    // the middle then still leaves the header and whole pages on both sides.
    ASSERT_GT(intact.size(), 8 * 4096);
    // Returns a copy of the intact bytes with count bytes from offset from set to byte; intact
    // itself is never changed, so every case starts from the same file.
    auto garbled = [&](qsizetype from, qsizetype count, char byte) {
        QByteArray bytes = intact;
        for (qsizetype i = from; i < from + count; ++i) bytes[i] = byte;
        return bytes;
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    const Case cases[] = {
        {"truncated", intact.left(intact.size() / 2), "文件已损坏"},
        {"zeroed-header", garbled(0, 100, '\0'), "不是数据库文件"},
        {"text", QByteArray("Name,Qty\nshirt,3\n").repeated(300), "不是数据库文件"},
        {"garbage-mid-file", garbled(intact.size() / 2 & ~4095, 4096 * 2, char(0xAB)), "文件已损坏"},
    };
    RecordingMessenger messages;
    // Messages raised during the checks go to this recorder instead of being shown.
    // SetMessenger(nullptr) at the end clears the pointer to this local before it goes out of
    // scope.
    SetMessenger(&messages);
    for (const Case& c : cases) {
        const QString file = dir.filePath(QString(c.name) + ".db");
        WriteAll(file, c.bytes);
        TDatabase db;
        // Connecting to a broken file is expected to succeed; the damage shows only once
        // SqliteDamage reads the file.
        ASSERT_TRUE(db.Connect("Provider=QSQLITE;Data Source=" + file)) << c.name;
        const QString damage = SqliteDamage(db);
        EXPECT_TRUE(damage.startsWith(c.message)) << c.name << ": " << damage.toStdString();
        // The damage text must contain the full path, so the user can tell which file is broken.
        EXPECT_TRUE(damage.contains(file)) << c.name;
        const QString message = CheckMessage(db);
        // For every broken file CheckOpenedDatabase must throw exactly the SqliteDamage text, not
        // the empty-database message.
        EXPECT_EQ(message, damage) << c.name;
        db.SetConnected(false);
        // The connection is closed first, then the bytes are compared with what was written, which
        // shows that neither the connection nor the checks changed the damaged file.
        EXPECT_EQ(ReadAll(file), c.bytes) << c.name << " was written into";
    }
    SetMessenger(nullptr);
}

TEST(NewSqliteFile, UndoesOnlyWhatTheFailedCreationDid) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        std::function<void(const QString&)> before; // null: no file
        bool existsAfter;
        QByteArray contentAfter;
    };
    // The three starting states are no file, an empty file and a file with content. In each, half
    // a database is appended and the guard is destroyed without Keep.
    const Case cases[] = {
        {"missing", nullptr, false, {}},
        {"empty", [](const QString& f) { WriteAll(f, {}); }, true, {}},
        {"with content", [](const QString& f) { WriteAll(f, "keep me"); }, true, "keep me"},
    };
    for (const Case& c : cases) {
        const QString file = dir.filePath(QString(c.name) + ".db");
        if (c.before) c.before(file);
        {
            NewSqliteFile guard(file);
            // HadContent reports whether the file held bytes when the guard was made; only the
            // with-content case expects true.
            EXPECT_EQ(guard.HadContent(), QByteArray(c.contentAfter).size() > 0) << c.name;
            QFile f(file);
            // Append creates the file when it is missing, so every case ends the block with a
            // partly written file, as after a failed creation.
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("half a database");
        }
        // The guard's destructor has run here; only the missing case expects the file to be gone.
        EXPECT_EQ(QFile::exists(file), c.existsAfter) << c.name;
        // An empty file is emptied again; one with content is the user's and left alone.
        if (c.existsAfter) {
            // The user's content is still at the start, with the appended bytes left after it,
            // because a file with content is not touched.
            EXPECT_TRUE(ReadAll(file).startsWith(c.contentAfter)) << c.name;
        }
        if (c.existsAfter && QByteArray(c.contentAfter).isEmpty()) {
            EXPECT_EQ(QFileInfo(file).size(), 0) << c.name;
        }
    }

    // A kept creation stays.
    const QString kept = dir.filePath("kept.db");
    {
        NewSqliteFile guard(kept);
        WriteAll(kept, "database");
        // Keep marks the creation as done, so the destructor leaves the file in place.
        guard.Keep();
    }
    EXPECT_TRUE(QFile::exists(kept));
}

TEST(NewSqliteFile, RefusesWhatIsNotARegularFile) {
    QTemporaryDir dir;
    // /dev/null exists but is a device and dir.path() is a directory. For both, the constructor
    // throws and the path must still exist afterwards, so the guard removed nothing.
    for (const QString& path : {QString("/dev/null"), dir.path()}) {
        EXPECT_THROW(NewSqliteFile{path}, Exception) << path.toStdString();
        EXPECT_TRUE(QFileInfo::exists(path));
    }
}
