#pragma once
// The goods list the stock reports run through: every goods item in the goods list's order
// (or a sort of the goods set's fields), narrowed by the stock conditions. Read straight from
// the engine with only the columns the reports show: a report reads it once per warehouse,
// 15,000 items at a time.

#include <QString>
#include <QVariant>
#include <vector>

struct RStockGoods {
    int Id = 0;
    int CostId = 0;
    bool Classified = false;
    QString CataCode;
    QString LookId, Code, Name, PartNo, Brand, Package, Unit, Barcode;
    QVariant MinQty, MaxQty;

    // The values of the goods columns the stock reports share (AddStockGoodsFields).
    QVariantList Values() const;
};

// The goods conditions of a stock report: each text found anywhere in its column regardless of
// case, the category by code (or one of the CataCode choices), empty for no condition.
struct TStockGoodsFilter {
    QString LookId, CataCode, Code, Name, PartNo;
    // A sort text of the goods set's fields ("Code ASC,Name DESC"); empty keeps the list's order.
    QString Sort;
};

std::vector<RStockGoods> ReadStockGoods(const TStockGoodsFilter& filter);
