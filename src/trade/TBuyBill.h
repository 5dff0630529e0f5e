#pragma once
// Purchase documents (tables buy, buydl, buydlsizes; codes "CG"; approval right 55). Stateless:
// every operation works on the record passed in. See TDocumentBill for the pattern.

#include "RBuy.h"

#include <functional>

class TBuyBill {
public:
    using AfterSave = std::function<bool(const RBuy&)>;

    static bool Load(RBuy& bill);
    static bool Save(RBuy& bill, QString& message, const AfterSave& afterSave = {});
    static bool Delete(const RBuy& bill, QString& message);
    static bool Check(RBuy& bill);
    static int PriorId(const RBuy& bill);
    static int NextId(const RBuy& bill);
    static bool LastId(int& id);
};
