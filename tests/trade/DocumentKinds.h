#pragma once
// The document kinds built on the shared pattern, described for tests that hold for every kind:
// ForEachKind runs a generic lambda once per kind.

#include "trade/TBuyBill.h"
#include "trade/TSaleBill.h"

#include <QDate>
#include <gtest/gtest.h>
#include <QString>

struct BuyKind {
    using Bill = TBuyBill;
    using Record = RBuy;
    using Line = RBuydl;
    static QString Name() { return QStringLiteral("purchase"); }
    static QString Header() { return QStringLiteral("buy"); }
    static QString Lines() { return QStringLiteral("buydl"); }
    static QString Sizes() { return QStringLiteral("buydlsizes"); }
    static QString Prefix() { return QStringLiteral("CG"); }
    static int CheckRight() { return 55; }
    static void SetPerson(Record& r, int id) { r.BuymanId = id; }
    static auto Size(int sizeId, int qty) { return RBuydlSize{0, sizeId, qty}; }
};

struct SaleKind {
    using Bill = TSaleBill;
    using Record = RSale;
    using Line = RSaledl;
    static QString Name() { return QStringLiteral("sale"); }
    static QString Header() { return QStringLiteral("sale"); }
    static QString Lines() { return QStringLiteral("saledl"); }
    static QString Sizes() { return QStringLiteral("saledlsizes"); }
    static QString Prefix() { return QStringLiteral("XS"); }
    static int CheckRight() { return 53; }
    static void SetPerson(Record& r, int id) { r.SalemanId = id; }
    static auto Size(int sizeId, int qty) { return RSaledlSize{sizeId, qty}; }
};

template <class F> void ForEachKind(F&& f) {
    f(BuyKind{});
    f(SaleKind{});
}

// A document of the kind dated 2013-09-03 in warehouse 1 with lines of goods 1, 2, 3, 1...,
// quantities 2, 3, 4..., local price 10, each line with size 1 for its whole quantity.
template <class K> typename K::Record MakeBill(int lines) {
    typename K::Record bill;
    bill.BizDate = QDateTime(QDate(2013, 9, 3), QTime(0, 0));
    bill.HouseId = 1;
    bill.ClientId = 1;
    bill.TypeId = 1;
    bill.BizhongId = 1;
    bill.BizhongRate = 1;
    bill.TaxRate = 17;
    bill.Note = QStringLiteral("备注");
    K::SetPerson(bill, 1);
    for (int i = 0; i < lines; ++i) {
        typename K::Line line;
        line.WareId = i % 3 + 1;
        line.Qty = 2 + i;
        line.Price1 = 10;
        line.Price = 10;
        line.Fund = 10.0 * (2 + i);
        line.Size = QStringLiteral("37");
        line.Sizes.append(K::Size(1, 2 + i));
        bill.Details.append(line);
        bill.ShldFund1 += *line.Fund;
    }
    bill.ShldFund = bill.ShldFund1;
    return bill;
}

// MakeBill saved as a new document.
template <class K> typename K::Record SavedBill(int lines) {
    auto bill = MakeBill<K>(lines);
    QString message;
    EXPECT_TRUE(K::Bill::Save(bill, message)) << message.toStdString();
    return bill;
}
