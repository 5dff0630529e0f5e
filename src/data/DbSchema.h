#pragma once
// The one description of the database: every table with its columns, keys, references and
// indexes. The DDL for SQLite and for PostgreSQL is generated from it, so the two engines can
// never drift apart.

#include "core/SqlDialect.h"

#include <QList>
#include <QString>
#include <QStringList>

// Storage kinds of a column. Money, prices and quantities are Float; booleans are stored as
// integer 0/1 on both engines; Identity is the one key the database assigns itself (`link`).
enum class TColumnKind { Integer, Text, Memo, Float, Date, DateTime, Boolean, Binary, Identity };

struct TColumnDef {
    QString name;
    TColumnKind kind = TColumnKind::Integer;
    int width = 0;        // characters, Text only
    bool key = false;     // the table's primary key
    QString references;   // "table" or "table(column)": a foreign key the database enforces
    QString notNullDefault; // not empty: "not null default <this>"
};

struct TTableDef {
    QString name;
    QList<TColumnDef> columns;
    bool uniqueCode = false; // document tables: Code is unique in the table
    QStringList unique;      // other columns whose values are unique in the table (nulls apart)
    // The columns (or parenthesised expressions) of the order the table's list is read in, for
    // an index that hands the rows over in that order; empty for none.
    QString listOrder;

    const TColumnDef* Column(const QString& name) const;
    QString KeyColumn() const; // empty when the table has no key
};

// The schema version this program creates and expects. Later changes add upgrade steps that
// bring older databases to the next number.
constexpr int CurrentSchemaVersion = 6;
// The table that records the schema version of a database (one row, column Version).
inline constexpr const char* SchemaVersionTable = "dbversion";

// Every table, in creation order (a table comes after every table it references).
const QList<TTableDef>& SchemaTables();
const TTableDef* FindSchemaTable(const QString& name);

// A name as statements write it: reserved words in brackets ([Note], [backup]).
QString SqlName(const QString& name);
// The column type of a kind on an engine (the key clause included for Identity).
QString SqlType(const TColumnDef& column, TEngine engine);
// "create table ..." followed by every "create index ...", for the engine, written in the
// program's bracketed form (TDatabase translates them).
QStringList CreateTableStatements(const TTableDef& table, TEngine engine);
// "create index ..." on a table's list order (TTableDef::listOrder).
QString ListOrderIndexStatement(const TTableDef& table);
// "create unique index ..." on one column of a table.
QString UniqueIndexStatement(const QString& table, const QString& column);
// The columns that get an index: every reference, BizDate and the other lookup columns
// (the key has its own).
QStringList IndexedColumns(const TTableDef& table);
