#pragma once
// The sales cross-tabs (see TCrossTab): amounts of sale lines in local currency, signed by the
// type, by customer, warehouse, salesman, goods item, category, district or year. Their
// source is the TSaleCords statement, read grouped.

#include "TCrossTab.h"
#include "TSaleCords.h"

class TSaleSumView : public TCrossTab {
public:
    TSaleCondition& Condition() { return m_cords.Condition(); }
    // The lines behind the figures, with the same condition.
    TSaleCords& Cords() { return m_cords; }

protected:
    TSaleSumView();
    TSource Source() const override;
    const TSaleCondition& Cond() const { return m_cords.Condition(); }
    // The key and name columns of a partner, warehouse or employee member.
    TField* AddKey(const char* name);
    TField* AddName(const char* name, const QString& label, int size);

    TSaleCords m_cords;
};

class TSaleSumClient : public TSaleSumView {
public:
    TSaleSumClient();
    TField *ClientIdFld, *ClientNameFld, *ClientLinkmanFld, *ClientLinktelFld;

protected:
    TObjects Objects() const override;
};

class TSaleSumHouse : public TSaleSumView {
public:
    TSaleSumHouse();
    TField *HouseIdFld, *HouseNameFld;

protected:
    TObjects Objects() const override;
};

class TSaleSumSaleman : public TSaleSumView {
public:
    TSaleSumSaleman();
    TField *SalemanIdFld, *SalemanNameFld;

protected:
    TObjects Objects() const override;
};

class TSaleSumWare : public TSaleSumView {
public:
    TSaleSumWare();
    TField *WareIdFld, *WareCodeFld, *WareNameFld;

protected:
    TObjects Objects() const override;

private:
    QList<TField*> m_goods;
};

class TSaleSumWarecata : public TSaleSumView {
public:
    TSaleSumWarecata();
    TField *WarecataIdFld, *WarecataCodeFld, *WarecataNameFld;

protected:
    TObjects Objects() const override;
};

class TSaleSumDistrict : public TSaleSumView {
public:
    TSaleSumDistrict();
    TField *DistIdFld, *DistCodeFld, *DistNameFld;

protected:
    TObjects Objects() const override;
};

class TSaleSumYear : public TSaleSumView {
public:
    TSaleSumYear();
    TField* YearFld;

protected:
    TObjects Objects() const override;
};
