#include "NativeHandle.h"

#include "Errors.h"

#include <QSqlDriver>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

// The driver names the pointer type after the typedef or after the struct, depending on the build.
template <class T> T* Handle(TDatabase& db, const char* name, const char* otherName) {
    const QVariant handle = db.Connection().driver()->handle();
    if (qstrcmp(handle.typeName(), name) != 0 && qstrcmp(handle.typeName(), otherName) != 0)
        throw EDatabaseError(QStringLiteral("无法取得数据库连接"), QString::fromLatin1(handle.typeName()));
    return *static_cast<T* const*>(handle.data());
}

} // namespace

sqlite3* SqliteHandle(TDatabase& db) { return Handle<sqlite3>(db, "sqlite3*", "sqlite3*"); }
pg_conn* PostgresHandle(TDatabase& db) { return Handle<PGconn>(db, "PGconn*", "pg_conn*"); }

bool PostgresConnectionBad(TDatabase& db) { return PQstatus(PostgresHandle(db)) == CONNECTION_BAD; }
