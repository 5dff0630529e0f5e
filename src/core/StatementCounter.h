#pragma once
// Counts what a connection sends to its engine while the counter lives: the statements and the
// round trips (the times the program waited for the server's answer; on SQLite each statement).
// Every statement counts, whichever way it went (Qt's driver, the program's own libpq or SQLite
// calls), since the counter listens on the engine's connection itself. For tests and benchmarks.

#include <memory>

class TDatabase;

class TStatementCounter {
public:
    explicit TStatementCounter(TDatabase& db);
    ~TStatementCounter();
    TStatementCounter(const TStatementCounter&) = delete;
    TStatementCounter& operator=(const TStatementCounter&) = delete;

    int Statements();
    int RoundTrips();
    // Starts counting again from zero.
    void Reset();

private:
    struct Listener;
    std::unique_ptr<Listener> m;
};
