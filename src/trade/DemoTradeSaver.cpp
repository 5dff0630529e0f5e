/*
 * Turns a demonstration trade into a purchase or sale record and saves it through the bill class
 * of that kind. SaveDemoTrade picks the record type from trade.sale and sets that kind's person
 * field. SaveAs then copies the header and lines, computes the amounts and hands the record to
 * SaveDemoDocument with the trade's approve flag.
 */
#include "DemoTradeSaver.h"

#include "TBuyBill.h"
#include "TSaleBill.h"
#include "TTradeAmounts.h"

#include "core/Errors.h"
#include "core/TDisplaySettings.h"
#include "documents/DemoDocumentSaver.h"

namespace {

template <class Bill, class Record> std::pair<int, QString> SaveAs(Record bill, const DemoTrade& trade) {
    bill.BizDate = QDateTime(trade.day, QTime(0, 0));
    bill.ClientId = trade.partnerId;
    bill.HouseId = trade.houseId;
    bill.TypeId = trade.typeId;
    bill.TaxRate = trade.taxRate;
    bill.BizhongId = trade.bizhongId;
    bill.BizhongRate = trade.rate;
    bill.RecpFund1 = trade.recpFund1;
    // The account is set only for a non-zero bankId; otherwise RecpBankId keeps the record's
    // default.
    if (trade.bankId) bill.RecpBankId = trade.bankId;
    for (const DemoTradeLine& l : trade.lines) {
        typename decltype(bill.Details)::value_type line;
        line.WareId = l.wareId;
        line.Color = l.colour;
        line.Size = l.size;
        line.Qty = l.qty;
        line.Price1 = l.price1;
        // A size line is added only when the line has a size id, and it takes the whole line
        // quantity, so each demo line carries at most one size.
        if (l.sizeId) {
            typename decltype(line.Sizes)::value_type size{};
            size.SizeId = l.sizeId;
            size.Qty = l.qty;
            line.Sizes.append(size);
        }
        bill.Details.append(line);
    }
    // Amounts are computed only after every line is in, with the display's price decimals passed
    // on.
    TTradeAmounts::Compute(bill, DisplaySettings.PriceDecimals);
    return SaveDemoDocument<Bill>(bill, trade.approve);
}

} // namespace

std::pair<int, QString> SaveDemoTrade(const DemoTrade& trade) {
    if (trade.sale) {
        RSale sale;
        sale.SalemanId = trade.personId;
        return SaveAs<TSaleBill>(sale, trade);
    }
    RBuy buy;
    buy.BuymanId = trade.personId;
    return SaveAs<TBuyBill>(buy, trade);
}
