#pragma once
// Statements with :Name placeholders sent to PostgreSQL in one round trip each. Qt's driver would
// send PREPARE, EXECUTE and DEALLOCATE: three waits for a shop across the internet. Writes go
// through libpq's extended protocol with $n parameters; reads, which the Qt driver runs, carry
// their values as literals that libpq escapes.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

struct pg_conn;

// A statement as PQexecParams / PQsendQueryParams take it.
class TPgParams {
public:
    // translated: the statement in PostgreSQL's dialect; values: each placeholder's value under
    // its lower-case name (QByteArray: binary).
    TPgParams(const QString& translated, const QHash<QString, QVariant>& values);

    const char* Sql() const { return m_sql.constData(); }
    int Count() const { return int(m_values.size()); }
    const char* const* Values() const { return m_values.data(); }
    const int* Lengths() const { return m_lengths.data(); }
    const int* Formats() const { return m_formats.data(); }

private:
    QByteArray m_sql;
    std::vector<QByteArray> m_data;
    std::vector<const char*> m_values;
    std::vector<int> m_lengths, m_formats;
};

// The statement with each placeholder replaced by its value as an escaped literal: quoted, so
// that the server takes its type from where it stands, as it does with a parameter.
QString PgInlined(pg_conn* conn, const QString& translated, const QHash<QString, QVariant>& values);
