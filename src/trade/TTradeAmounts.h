#pragma once
// The amounts of a purchase or sale, computed in one place from the document-currency values
// (Qty, Price1, RecpFund1), the exchange rate and the price decimals. Every caller (the bill
// window, the demonstration firm, tradebook-cli post) stores what this gives; nothing is read
// back from display text. Rounding is the program's: half away from zero.

#include "TradeRecords.h"

#include <QList>

class TTradeAmounts {
public:
    // Fund1 = Qty x Price1 to the cent (null when either is); Price = Price1 x rate to the price
    // decimals; Fund = Price x Qty to the cent.
    static void ComputeLine(TTradeLine& line, double rate, int priceDecimals);
    // ShldFund1 = the sum of the lines' Fund1; ShldFund = ShldFund1 x rate and RecpFund =
    // RecpFund1 x rate, each to the cent.
    static void ComputeHeader(TTradeHeader& header, double linesFund1);

    // Every line, then the header, at the bill's own rate.
    template <class Bill> static void Compute(Bill& bill, int priceDecimals) {
        double total = 0;
        for (auto& line : bill.Details) {
            ComputeLine(line, bill.BizhongRate, priceDecimals);
            total += line.Fund1.value_or(0);
        }
        ComputeHeader(bill, total);
    }

    // A local-currency price in the document's currency (rate 0 or below: unchanged).
    static double DocumentPrice(double localPrice, double rate, int priceDecimals);
};
