#pragma once
// The stock carry-forward: stores, for every warehouse and goods item, the stock layers left
// after all documents up to a date, so that later figures start from that snapshot. Making one
// also writes the sale costs the replay computes. Reversing removes the carry-forwards from a
// date on.

#include "TCostCalc.h"

#include "core/TSetBase.h"

class TStockCarrier : public TCostCalc {
public:
    TCalcProgressEvent CalcProgressEvent; // (goods count, goods done) per warehouse

    // Both need right 33 (refusal: the rights message and EAbort).
    // Carries forward to the date in one transaction. A date before the last carry-forward
    // raises "本次结转日期必须在上次结转之后，否则请反结转." and changes nothing; the same date
    // makes that carry-forward again.
    void Carry(const QDate& endDate);
    // Removes every carry-forward ending on or after the date (nothing when there is none).
    static void Uncarry(const QDate& endDate);
    // The last carry-forward ending on or before the date (any when the date is null).
    static bool LastCarry(const QDate& upTo, int& id, QDate& endDate);

protected:
    void CostOut(RWareInout& line) override;

private:
    std::vector<std::pair<int, double>> m_costs; // sale lines whose cost changed
};
