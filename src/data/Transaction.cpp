#include "data/Transaction.h"

#include "data/MainDb.h"

namespace data {

Transaction::Transaction(MainDb& db) : m_db(db), m_open(db.beginTransaction()) {}

Transaction::Transaction() : Transaction(mainDb()) {}

Transaction::~Transaction()
{
    rollBack();
}

bool Transaction::commit()
{
    if (!m_open)
        return false;
    m_open = false;
    if (m_db.commit())
        return true;
    // A failed COMMIT may leave the transaction open (SQLITE_BUSY); it must not stay so.
    if (m_db.inTransaction())
        m_db.rollback();
    return false;
}

void Transaction::rollBack()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_db.inTransaction())
        m_db.rollback();
}

}  // namespace data
