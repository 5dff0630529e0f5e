#include "StatementCounter.h"

#include "Errors.h"
#include "NativeHandle.h"
#include "TDatabase.h"

#include <cstdio>
#include <cstring>
#include <libpq-fe.h>
#include <sqlite3.h>

struct TStatementCounter::Listener {
    // SQLite: a trace callback per statement run.
    sqlite3* lite = nullptr;
    // PostgreSQL: libpq's protocol trace into a temporary file, read as it grows. A statement is
    // a simple query or an Execute message; a round trip is every turn from the program's
    // messages to the server's.
    PGconn* conn = nullptr;
    FILE* trace = nullptr;
    long readUpTo = 0;
    bool lastFromServer = true;
    int statements = 0;
    int roundTrips = 0;

    static int OnStatement(unsigned, void* context, void*, void* text) {
        auto* self = static_cast<Listener*>(context);
        // A trigger's statements run inside the one that fired them: SQLite names it in a comment.
        if (text && std::strncmp(static_cast<const char*>(text), "--", 2) == 0) return 0;
        ++self->statements;
        ++self->roundTrips;
        return 0;
    }

    void ReadTrace() {
        if (!trace) return;
        std::fflush(trace);
        std::fseek(trace, readUpTo, SEEK_SET);
        char line[512];
        while (std::fgets(line, sizeof line, trace)) {
            const size_t length = std::strlen(line);
            const bool wholeLine = length > 0 && line[length - 1] == '\n';
            // "F\t<length>\t<message>..." from the program, "B\t..." from the server.
            if (line[0] == 'F' && line[1] == '\t') {
                if (lastFromServer) ++roundTrips;
                lastFromServer = false;
                const char* name = std::strchr(line + 2, '\t');
                if (name && (std::strncmp(name + 1, "Query", 5) == 0 || std::strncmp(name + 1, "Execute", 7) == 0))
                    ++statements;
            } else if (line[0] == 'B' && line[1] == '\t') {
                lastFromServer = true;
            }
            // The rest of a long line (a long statement) is skipped.
            while (!wholeLine && std::fgets(line, sizeof line, trace))
                if (line[std::strlen(line) - 1] == '\n') break;
        }
        readUpTo = std::ftell(trace);
        std::fseek(trace, 0, SEEK_END);
    }
};

TStatementCounter::TStatementCounter(TDatabase& db) : m(std::make_unique<Listener>()) {
    if (db.Engine() == TEngine::PostgreSQL) {
        m->conn = PostgresHandle(db);
        m->trace = std::tmpfile();
        if (!m->trace) throw EDatabaseError(QStringLiteral("无法建立临时文件"));
        PQtrace(m->conn, m->trace);
        PQsetTraceFlags(m->conn, PQTRACE_SUPPRESS_TIMESTAMPS);
    } else {
        m->lite = SqliteHandle(db);
        sqlite3_trace_v2(m->lite, SQLITE_TRACE_STMT, &Listener::OnStatement, m.get());
    }
}

TStatementCounter::~TStatementCounter() {
    if (m->conn) PQuntrace(m->conn);
    if (m->trace) std::fclose(m->trace);
    if (m->lite) sqlite3_trace_v2(m->lite, 0, nullptr, nullptr);
}

int TStatementCounter::Statements() {
    m->ReadTrace();
    return m->statements;
}

int TStatementCounter::RoundTrips() {
    m->ReadTrace();
    return m->roundTrips;
}

void TStatementCounter::Reset() {
    m->ReadTrace();
    m->statements = 0;
    m->roundTrips = 0;
}
