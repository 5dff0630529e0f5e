/*
 * Applies the rounding rules of the line and header amounts. Each step is rounded before the next
 * step uses it.
 */
#include "TTradeAmounts.h"

#include "core/Format.h"

void TTradeAmounts::ComputeLine(TTradeLine& line, double rate, int priceDecimals) {
    line.Fund1.reset();
    // Example: Qty 4 and Price1 1.255 give Fund1 5.02. Fund1 stays null unless both values are
    // present.
    if (line.Qty && line.Price1) line.Fund1 = RoundFloat(*line.Qty * *line.Price1, 2);
    // Price and Fund fall back to zero for a missing value, so they are always set.
    const double price = RoundFloat(line.Price1.value_or(0) * rate, priceDecimals);
    line.Price = price;
    line.Fund = RoundFloat(price * line.Qty.value_or(0), 2);
}

void TTradeAmounts::ComputeHeader(TTradeHeader& header, double linesFund1) {
    header.ShldFund1 = RoundFloat(linesFund1, 2);
    header.ShldFund = RoundFloat(header.ShldFund1 * header.BizhongRate, 2);
    header.RecpFund = RoundFloat(header.RecpFund1 * header.BizhongRate, 2);
}

double TTradeAmounts::DocumentPrice(double localPrice, double rate, int priceDecimals) {
    // The negated test also returns the price unchanged for a NaN rate.
    if (!(rate > 0)) return localPrice;
    return RoundFloat(localPrice / rate, priceDecimals);
}
