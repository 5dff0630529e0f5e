#include "TransactionGuard.h"

#include "TDatabase.h"

TransactionGuard::TransactionGuard(TDatabase& db) : m_db(db) { m_db.BeginTrans(); }

TransactionGuard::~TransactionGuard() {
    if (m_done) return;
    try {
        m_db.RollbackTrans();
    } catch (...) {
        // Never throw from a destructor; the engine ends the transaction with the connection.
    }
}

void TransactionGuard::commit() {
    m_done = true;
    m_db.CommitTrans();
}
