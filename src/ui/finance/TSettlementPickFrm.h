#pragma once
// "选择": the customer's sales (the supplier's purchases) that still have a balance, to be
// settled by the receipt (payment) being edited. "选入", a double click or Enter hands the
// current row to the window as a settlement line of its whole balance; a keyword searches the
// list. Made once per window and kept hidden between uses.

#include "ui/base/TaFrm.h"
#include "ui/finance/TradeGatheringOf.h"

#include "finance/FinanceRecords.h"

#include <functional>

class QPushButton;
class TqyDBGrid;
class TqyEdit;

template <TSide S> class TSettlementPickFrm : public TaFrm {
public:
    explicit TSettlementPickFrm(QWidget* parent);

    // Takes a picked line; true when it was added.
    std::function<bool(const RSettlementdl&)> OnPick;
    // Opens the document of the current row.
    std::function<void(int documentId)> OnOpenDocument, OnTrail;

    // Lists the partner's documents with a balance, the lines of the settlement `exceptId` not
    // counted as settled (they are the window's own lines).
    void Reload(int partnerId, int exceptId);
    // The line of the current row; dlId 0.
    RSettlementdl CurrentLine() const;
    // Keeps the documents with a balance whose texts contain the keyword (all of them for none).
    void Search(const QString& text);
    // Hands the current row to OnPick and hides the dialog when it was taken.
    void PickCurrent();

    typename TTradeGatheringOf<S>::Set& Gathering() { return m_set; }

    TqyEdit* edtKeyword1;
    TqyDBGrid* DBGrid1;
    QPushButton* btnPick1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void PlaceOnFirstShow() override;

private:
    typename TTradeGatheringOf<S>::Set m_set;
};

extern template class TSettlementPickFrm<TSide::Receivable>;
extern template class TSettlementPickFrm<TSide::Payable>;
