#pragma once
// Work on a second connection to the same database, in a thread of its own, while the caller
// goes on with its own connection: two long reads take the time of one on two cores. For reads
// outside a transaction only (the second connection sees no uncommitted writes), and for reads
// that may see the database a moment apart from the caller's (reports, never what writes).

#include "TDatabase.h"

#include <exception>
#include <functional>
#include <thread>

class TBesideWork {
public:
    // True when a second connection can read what db reads now.
    static bool Possible(const TDatabase& db);
    // Starts work(connection) on a new connection made from db's connection string.
    TBesideWork(const TDatabase& db, std::function<void(TDatabase&)> work);
    // Waits for the work; what it threw is dropped.
    ~TBesideWork();
    TBesideWork(const TBesideWork&) = delete;
    TBesideWork& operator=(const TBesideWork&) = delete;

    // Waits for the work. False when the second connection could not be opened and the work
    // did not run (the caller does it itself); rethrows what the work threw.
    bool Wait();

private:
    std::thread m_thread;
    std::exception_ptr m_error;
    bool m_ran = false;
};
