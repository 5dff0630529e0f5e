#pragma once
// "查找" of the finance documents: the documents of one kind between two dates ("时间段" ...
// "至"), opened into the document window, which steps through this list for "上一单" and
// "下一单". TFnListFinderFrm binds it to a kind's list.

#include "ui/documents/TDocumentFinderFrm.h"

#include "finance/TBillFinder.h"

class TFnBillFinderFrm : public TDocumentFinderFrm {
    Q_OBJECT
public:
    TqyDateTimePicker *dtpBegin1, *dtpEnd1;

protected:
    explicit TFnBillFinderFrm(QWidget* parent);
    // Starts on the kind's list: from the first day of the month, no end.
    void StartOn(TFinanceListSet* list, int layoutKey);
    void RunQuery() override;
    void FirstConditions() override;

private:
    TFinanceListSet* m_list = nullptr;
};

template <class L> class TFnListFinderFrm : public TFnBillFinderFrm {
public:
    TFnListFinderFrm(int layoutKey, QWidget* parent) : TFnBillFinderFrm(parent) { StartOn(&m_set, layoutKey); }
    L& List() { return m_set; }

private:
    L m_set;
};

using TShldinFinderFrm = TFnListFinderFrm<TShldinFinder>;
using TShldoutFinderFrm = TFnListFinderFrm<TShldoutFinder>;
using TPaymentFinderFrm = TFnListFinderFrm<TPaymentFinder>;
// Receipts have no finder of their own; their open list is found the same way.
using TReceiptFinderFrm = TFnListFinderFrm<TBillFinder<TReceiptSet>>;
