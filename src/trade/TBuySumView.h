#pragma once
// The purchase cross-tabs (see TCrossTab): amounts of purchase lines in local currency, signed
// by the type, by goods item, category, supplier, buyer or year.

#include "TBuyCondition.h"
#include "TCrossTab.h"

class TBuySumView : public TCrossTab {
public:
    TBuyCondition& Condition() { return m_condition; }

protected:
    TBuySumView();
    TSource Source() const override;
    TBuyCondition m_condition;
};

class TBuySumWare : public TBuySumView {
public:
    TBuySumWare();
    TField *WareIdFld, *WareCodeFld, *WareNameFld;

protected:
    TObjects Objects() const override;

private:
    QList<TField*> m_goods;
};

class TBuySumWarecata : public TBuySumView {
public:
    TBuySumWarecata();
    TField *WarecataIdFld, *WarecataCodeFld, *WarecataNameFld;

protected:
    TObjects Objects() const override;
};

class TBuySumSupplier : public TBuySumView {
public:
    TBuySumSupplier();
    TField *SplrIdFld, *SplrNameFld;

protected:
    TObjects Objects() const override;
};

class TBuySumBuyman : public TBuySumView {
public:
    TBuySumBuyman();
    TField *BuymanIdFld, *BuymanNameFld;

protected:
    TObjects Objects() const override;
};

class TBuySumYear : public TBuySumView {
public:
    TBuySumYear();
    TField* YearFld;

protected:
    TObjects Objects() const override;
};
