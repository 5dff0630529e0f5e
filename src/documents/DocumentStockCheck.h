#pragma once
// The negative-stock check of a document save (setting "负库存控制": 0 ignore, 1 warn, 2 forbid).
// It runs twice. Before the save's transaction it finds the goods of the document that would
// fall below zero in the issuing warehouse, shows them (warn) or refuses the save (forbid).
// Inside the transaction, once the document is written, it runs again without a word: when
// another workstation changed the stock in between so that the answer no longer holds, the
// save rolls back and asks again. So no person is ever waited for while a transaction holds
// its locks.

#include "TStockCheckSet.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <functional>

// What a document does to the stock of the warehouse it issues from.
struct TStockIssue {
    int HouseId = 0;
    QDate BizDate;
    QString Table; // the document's header table and Id as stored (Id 0: not stored yet)
    int Id = 0;
    QList<int> WareIds;        // the goods of its lines, in line order
    QHash<int, double> Change; // goods item -> the quantity the document adds (negative: takes)

    // Adds a line's quantity (times sign) to the change of its goods item.
    void Add(int wareId, double qty) {
        if (!WareIds.contains(wareId)) WareIds << wareId;
        Change[wareId] += qty;
    }
};

// Shows the goods that would fall below zero; refused tells that the save is refused. The user
// interface installs its dialog; without one the rows go to the message interface (warn) or
// into the refusal's message (forbid).
using TNegativeStockView = std::function<void(TStockCheckSet& rows, bool refused)>;
void SetNegativeStockView(TNegativeStockView view);

class TDocumentStockCheck {
public:
    explicit TDocumentStockCheck(TStockIssue issue) : m_issue(std::move(issue)) {}

    // Before the transaction. Reads the setting now (another workstation may have changed it)
    // and the stock up to the later of the server's date and the document's date, with the
    // document as it is about to be saved. True when the save may go on; false with the
    // refusal's message under "不允许负库存".
    bool Ask(QString& message);
    // Inside the transaction, the document written: true when no goods of the document are below
    // zero but those the user was shown (warn), or none at all (forbid).
    bool Holds() const;

private:
    TStockIssue m_issue;
    int m_control = 0;
    QDate m_end;
    QSet<int> m_shown;
};
