#pragma once
// The negative-stock check of a document save (setting "负库存控制": 0 ignore, 1 warn, 2 forbid).
// Inside the save's transaction, once the document is written, it looks without a word: no
// goods of the document below zero (or only those the user was shown) lets the save commit.
// Otherwise the save rolls back, and only then, with no transaction open, the check finds the
// goods the document would drive below zero and shows them (warn) or refuses the save (forbid);
// a warned save is made again. So no person is ever waited for while a transaction holds its
// locks, and a save that takes nothing below zero runs the check once.

#include "TStockCheckSet.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <functional>
#include <optional>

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

// What a goods document does in the warehouse it issues from: each line's quantity times sign
// (1 adds to stock, -1 takes from it).
template <class Bill> TStockIssue GoodsStockIssue(const Bill& bill, const std::optional<int>& houseId, int sign) {
    TStockIssue issue;
    issue.HouseId = houseId.value_or(0);
    issue.BizDate = bill.BizDate.date();
    for (const auto& line : bill.Details) issue.Add(line.WareId, sign * line.Qty.value_or(0));
    return issue;
}

// Shows the goods that would fall below zero; refused tells that the save is refused. The user
// interface installs its dialog; without one the rows go to the message interface (warn) or
// into the refusal's message (forbid).
using TNegativeStockView = std::function<void(TStockCheckSet& rows, bool refused)>;
void SetNegativeStockView(TNegativeStockView view);

class TDocumentStockCheck {
public:
    // The setting as it is now (another workstation may have changed it): NegativeStock::...
    static int Control();

    // The check of a document under that setting, up to the later of the server's date and the
    // document's date (a document dated ahead must not drive stock below zero either, and a
    // workstation whose clock is behind must not move the end back).
    TDocumentStockCheck(int control, TStockIssue issue);

    // Inside the transaction, the document written: true when no goods of the document are below
    // zero but those the user was shown (warn), or none at all (forbid).
    bool Holds() const;
    // With no transaction open: the stock with the document as it is about to be saved. Shows the
    // goods below zero; true when the save may go on (nothing below zero, or warned), false with
    // the refusal's message under "不允许负库存".
    bool Ask(QString& message);

private:
    int m_control;
    TStockIssue m_issue;
    QDate m_end;
    QSet<int> m_shown;
};
