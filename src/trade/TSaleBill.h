#pragma once
// Sale documents (tables sale, saledl, saledlsizes; codes "XS"; approval right 53). Stateless:
// every operation works on the record passed in. See TDocumentBill for the pattern. Saving
// never writes a line's cost, and a line whose goods item or quantity changed loses its cost,
// so that the cost recalculation takes it up again.

#include "RSale.h"

#include <functional>

class TSaleBill {
public:
    using AfterSave = std::function<bool(const RSale&)>;

    static bool Load(RSale& bill);
    static bool Save(RSale& bill, QString& message, const AfterSave& afterSave = {});
    static bool Delete(const RSale& bill, QString& message);
    static bool Check(RSale& bill);
    static int PriorId(const RSale& bill);
    static int NextId(const RSale& bill);
    static bool LastId(int& id);
    // Stores the cost of goods sold of one line (local currency, the line's total); false when
    // the line no longer exists.
    static bool WriteCost(int dlId, double cost);
};
