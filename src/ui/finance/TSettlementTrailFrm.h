#pragma once
// "收款过程" / "付款过程": how one sale (purchase) document was settled, its own on-the-spot
// part and every receipt (payment) line that names it, with what it amounts to, what was
// settled, discounted and paid on the spot, and what is still open. "查看单据" opens the
// document of the current row.

#include "ui/base/TaFrm.h"
#include "ui/finance/FinanceWindows.h"

#include "finance/TTrailSet.h"

class QLabel;
class TqyDBGrid;

template <TSide S> class TSettlementTrailFrm : public TaFrm {
public:
    TSettlementTrailFrm(QWidget* owner, int documentId, TShowBill showBill);
    // Shows a new dialog for the document; it frees itself when closed.
    static TSettlementTrailFrm* Open(QWidget* owner, int documentId, TShowBill showBill);

    TTrailSet<S>& Trail() { return m_trail; }
    TqyDBGrid* DBGrid1;
    // Partner, code, due, settled, open, discount, on the spot.
    QLabel *lblClient1, *lblCode1, *lblShould1, *lblSettled1, *lblOpen1, *lblDiscount1, *lblSpot1;

private:
    TTrailSet<S> m_trail;
    TShowBill m_showBill;
};

extern template class TSettlementTrailFrm<TSide::Receivable>;
extern template class TSettlementTrailFrm<TSide::Payable>;
