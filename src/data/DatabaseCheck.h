#pragma once
// What a database must be before the program reads or writes it.

#include "core/TDatabase.h"

#include <QString>

// The tables of the connected database, without the engine's own.
QStringList UserTables(TDatabase& db);

// For a connected SQLite database: SQLite's quick check. Empty when the file is intact,
// otherwise the message naming the damage and the file ("不是数据库文件: ..." or
// "文件已损坏: ..."). Always empty for PostgreSQL.
QString SqliteDamage(TDatabase& db);

// The check every opening runs: the file is intact, the database holds this program's schema
// and its version is not newer than this program's. Returns the schema version found (an
// upgrade runs after this check when it is older than CurrentSchemaVersion). Throws Exception
// naming the database and what is wrong; nothing has been written then.
int CheckOpenedDatabase(TDatabase& db);
