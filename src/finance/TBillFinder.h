#pragma once
// A document window's way through a list: find the documents of a period, then step to the
// previous or next one, or read the current one, by Id.

#include "TSettlementSet.h"
#include "TShouldSet.h"

#include <QDate>

class IBillFinder {
public:
    virtual ~IBillFinder() = default;
    // Opens the documents dated from the first to the last day, both whole.
    virtual void Find(const QDate& first, const QDate& last) = 0;
    // Each moves (or stays) and gives the Id of the row it is then on; false on an empty list.
    virtual bool Prior(int& id) = 0;
    virtual bool Next(int& id) = 0;
    virtual bool Current(int& id) = 0;
};

// A list (TFinanceListSet) that is also a finder.
template <class Set> class TBillFinder : public Set, public IBillFinder {
public:
    void Find(const QDate& first, const QDate& last) override {
        this->Where().Reset();
        this->Where().BizDate1Fld->SetValue(first.startOfDay());
        this->Where().BizDate2Fld->SetValue(last.startOfDay());
        this->Query();
    }
    bool Prior(int& id) override {
        this->DataSet()->Prior();
        return Current(id);
    }
    bool Next(int& id) override {
        this->DataSet()->Next();
        return Current(id);
    }
    bool Current(int& id) override {
        id = this->DataSet()->IsEmpty() ? 0 : this->IdFld->AsInteger();
        return !this->DataSet()->IsEmpty();
    }
};

using TShldinFinder = TBillFinder<TShldinSet>;
using TShldoutFinder = TBillFinder<TShldoutSet>;
using TPaymentFinder = TBillFinder<TPaymentSet>;
