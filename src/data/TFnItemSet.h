#pragma once
// The four finance item tables (receivable, payable, other-income and expense items): the
// same columns, different tables, and different handling of a refused delete.

#include "MasterRecords.h"
#include "TMasterSet.h"

class TFnItemSet : public TMasterSetOf<RFnItem> {
public:
    TField* NameFld;
    TField* NoteFld;

protected:
    TFnItemSet(const QString& table, const QString& nameLabel, TDeleteFailure deleteFailure);
    RFnItem ReadRecord() const override;
    QVariantMap ToValues(const RFnItem& record) const override;
};

class TShldinItemSet : public TFnItemSet {
public:
    TShldinItemSet();
};

class TShldoutItemSet : public TFnItemSet {
public:
    TShldoutItemSet();
};

class TIncomeItemSet : public TFnItemSet {
public:
    TIncomeItemSet();
};

class TOutlayItemSet : public TFnItemSet {
public:
    TOutlayItemSet();
};
