/*
 * Runs the caller's work on a second connection in a thread of its own. The thread records that
 * the work ran, or the exception it threw, and Wait or the destructor joins the thread before
 * those are read.
 */
#include "TBesideWork.h"

bool TBesideWork::Possible(const TDatabase& db) {
    return db.Connected() && !db.InTransaction();
}

TBesideWork::TBesideWork(const TDatabase& db, std::function<void(TDatabase&)> work) {
    m_thread = std::thread([this, connectionString = db.ConnectionString(), work = std::move(work)] {
        try {
            // A connection belongs to the thread that opened it: opened, used and closed here.
            TDatabase beside;
            // Open returns error text. On failure, m_ran stays false, so Wait reports that the
            // work did not run.
            if (!beside.Open(connectionString).isEmpty()) return;
            m_ran = true;
            work(beside);
        } catch (...) {
            m_error = std::current_exception();
        }
    });
}

TBesideWork::~TBesideWork() {
    if (m_thread.joinable()) m_thread.join();
}

bool TBesideWork::Wait() {
    if (m_thread.joinable()) m_thread.join();
    if (m_error) std::rethrow_exception(std::exchange(m_error, nullptr));
    return m_ran;
}
