#pragma once

namespace data {

class MainDb;

// One transaction of a store action: begun when made, committed by commit(), rolled back when it
// leaves scope without a commit (an early return, a failed step). A failed commit is rolled back
// too, should the engine have left the transaction open.
class Transaction {
public:
    explicit Transaction(MainDb& db);
    // On the program's session.
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // False when the transaction could not be begun (one is open already, the file is busy).
    bool isOpen() const { return m_open; }
    // True when everything since the start is stored.
    bool commit();
    // Undoes everything since the start now; the guard is then spent.
    void rollBack();

private:
    MainDb& m_db;
    bool m_open;
};

}  // namespace data
