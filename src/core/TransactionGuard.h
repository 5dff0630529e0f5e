#pragma once
// Rolls the transaction back unless commit() was called. A guard opened inside another
// joins it: only the outermost one reaches the engine.

class TDatabase;

class TransactionGuard {
public:
    explicit TransactionGuard(TDatabase& db);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;
    void commit();

private:
    TDatabase& m_db;
    bool m_done = false;
};
