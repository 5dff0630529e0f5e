#pragma once
// A forward-only read through the engine's own library on the connection the Qt driver holds,
// for the few reads that pass a million rows (the costing engine): no value is wrapped on its
// way. Statements go through the dialect as everywhere else; values are read by column index.
// On PostgreSQL the next batch of rows is already on its way while one is read: the connection
// runs no other statement until the query is destroyed.

#include "TDatabase.h"

#include <QDate>
#include <memory>

class TNativeQuery {
public:
    // Runs the statement (no parameters). Throws EDatabaseError with the engine's message.
    TNativeQuery(TDatabase& db, const QString& sql);
    ~TNativeQuery();
    TNativeQuery(const TNativeQuery&) = delete;
    TNativeQuery& operator=(const TNativeQuery&) = delete;

    bool Next();
    bool IsNull(int column) const;
    double Double(int column) const;
    int Int(int column) const;
    QString Text(int column) const;
    // A date column (stored text "yyyy-MM-dd..." on SQLite); null gives an invalid date.
    QDate Date(int column) const;

private:
    struct Engine;
    std::unique_ptr<Engine> m;
};
