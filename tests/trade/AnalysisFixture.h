#pragma once
// A small firm whose purchase and sales figures are worked out by hand (the sums are in
// AnalysisFixture.cpp): categories 01 > 0102 and 02, districts 01 > 0102 and 0103, a goods item
// without a category, returns, a document in a foreign currency, an uncosted sale line, a sale
// at price 0, a payment and a receipt that settle a document, a commission document.

#include "TradeFixture.h"

class AnalysisTest : public TradeTest {
protected:
    void SetUp() override;

public:
    struct TLine {
        int ware;
        double qty, price; // local price
        QVariant cost = {};
    };
    struct TDoc {
        int id;
        QDate date;
        int type = 1, partner = 1, person = 1, house = 1;
        double rate = 1; // the document currency's rate
        QString note = {};
        QList<TLine> lines;
        double onTheSpot = 0; // in the document currency
    };
    static void InsertBuy(const TDoc& doc);
    static void InsertSale(const TDoc& doc);
    // Raw documents, as another program (or an old version) could have left them: the sets
    // read tables, not services.
    static void InsertDocument(const QString& header, const QString& lines, const QString& person, const TDoc& doc);
};
