#pragma once
// The engine's own connection behind the Qt driver, for the few places that talk to libsqlite3
// or libpq directly (bulk reads and writes).

#include "TDatabase.h"

struct sqlite3;
struct pg_conn;

sqlite3* SqliteHandle(TDatabase& db);
pg_conn* PostgresHandle(TDatabase& db);
// Whether libpq found the PostgreSQL connection broken (the server or the network dropped it).
bool PostgresConnectionBad(TDatabase& db);
