#pragma once
// Keys and document codes: "maximum plus one", made safe for several workstations.

#include <QString>

class TDatabase;

// Serialises key and code allocation for the table until the current transaction ends, so that
// two workstations saving at once never read the same maximum. Call it inside the saving
// transaction before reading a maximum.
void LockKeyAllocation(const QString& table, TDatabase& db);

// The table's maximum Id (or other integer key column) plus one, read under the key lock.
int NewId(const QString& table, const QString& keyColumn, TDatabase& db);
int NewId(const QString& table, const QString& keyColumn = QStringLiteral("Id"));

// The next document code: prefix + "yymm" of the server's date + a serial of at least four
// digits that restarts each month (CG13090001). Above 9999 the serial keeps counting with five
// digits. Run inside the saving transaction.
QString NewCode(const QString& prefix, const QString& table, TDatabase& db);
QString NewCode(const QString& prefix, const QString& table);
