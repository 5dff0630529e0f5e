#pragma once
// What the receipt, payment and other receivable and payable lists share: the conditions they
// own, the one statement with those conditions, and the amount in capitals of one document.

#include "TFinanceWhere.h"

#include "core/TRecordSet.h"

class TFinanceListSet : public TRecordSet {
public:
    using TRecordSet::Open;
    TFinanceWhere& Where() { return m_where; }
    // Opens the list with the current conditions, by business date and Id so that a finder
    // walks the documents in the order the list shows them; returns the row count.
    int Query();

    TField *IdFld, *CodeFld, *BizDateFld, *HandmanIdFld, *BillmanFld, *BillTimeFld, *CheckmanFld, *CheckTimeFld,
        *NoteFld;

protected:
    // The statement without its conditions, its table aliased "m".
    virtual QString Select() const = 0;
    // Fills the calculated columns once the rows are loaded.
    virtual void Calculate() = 0;
    // The fields all lists start with (Id, Code, BizDate) and end with (preparer to note).
    void AddHeadFields();
    void AddTailFields();
    TField* Text(const QString& name, const QString& label, int size, bool visible = true) {
        return AddField<TWideStringField>(name, label, visible, size);
    }
    TField* Hidden(const QString& name, const QString& label = {}) {
        return AddField<TIntegerField>(name, label, false);
    }
    // The capitals are for printing one document: a list of every document would spend much of
    // its opening on words nobody reads.
    bool OneDocument() const;

private:
    TFinanceWhere m_where;
};
