#pragma once
// The cached lists of the master tables: each is its table's Set with the list operations.
// Rights, report groups and grid layout keys are fixed per table.

#include "TBankSet.h"
#include "TBizhongSet.h"
#include "TCachedList.h"
#include "TClientSet.h"
#include "TEmployeeSet.h"
#include "TFnItemSet.h"
#include "THouseSet.h"
#include "TSizeSet.h"
#include "TWareSet.h"

class TWareList : public TCachedList<TWareSet> {
public:
    TWareList() : TCachedList({14, 27, 114, 219}) {}
    // The category new goods get (a special node's id -1 means none).
    int CataId = -1;
    QString CataCode;
    QString CataName;

protected:
    RWare BlankRecord() const override;
};

class TClientList : public TCachedList<TClientSet> {
public:
    TClientList() : TCachedList({9, 26, 115, 100}) {}
    // The district new customers get (0 or less means none).
    int DistId = -1;
    QString DistCode;
    QString DistName;

protected:
    RClient BlankRecord() const override;
};

class TSupplierList : public TCachedList<TSupplierSet> {
public:
    TSupplierList() : TCachedList({10, 28, 116, 105}) {}
};

class TEmployeeList : public TCachedList<TEmployeeSet> {
public:
    TEmployeeList() : TCachedList({11, 29, 99, 214}) {}
};

class THouseList : public TCachedList<THouseSet> {
public:
    THouseList() : TCachedList({12, 30, 201, 0}) {}
};

class TBizhongList : public TCachedList<TBizhongSet> {
public:
    TBizhongList() : TCachedList({63, 58, 266, 0}) {}

protected:
    RBizhong BlankRecord() const override { return {0, QString(), 1.0}; }
};

class TSizeList : public TCachedList<TSizeSet> {
public:
    TSizeList() : TCachedList({64, 95, 303, 0}) {}
};

class TBankList : public TCachedList<TBankSet> {
public:
    TBankList() : TCachedList({52, 45, 248, 256}) {}
};

inline constexpr TViewListInfo FnItemListInfo{15, 31, 206, 285};

class TShldinItemList : public TCachedList<TShldinItemSet> {
public:
    TShldinItemList() : TCachedList(FnItemListInfo) {}
};

class TShldoutItemList : public TCachedList<TShldoutItemSet> {
public:
    TShldoutItemList() : TCachedList(FnItemListInfo) {}
};

class TIncomeItemList : public TCachedList<TIncomeItemSet> {
public:
    TIncomeItemList() : TCachedList(FnItemListInfo) {}
};

class TOutlayItemList : public TCachedList<TOutlayItemSet> {
public:
    TOutlayItemList() : TCachedList(FnItemListInfo) {}
};
