#pragma once
// The facade of the foreign-trade edition, the one the program uses: edition flag 1, and its
// purchase and sale operations open the foreign-trade document windows.

#include "ui/shell/Tmall.h"

class Tmallwm : public Tmall {
public:
    Tmallwm();

    // The purchase window on a document (0 or less: the latest one); no right needed.
    bool BuyBill(QWidget* owner, int id = 0);
    // The sale window on a document (0 or less: the latest one); right 17.
    bool SaleBill(QWidget* owner, int id = 0);
};
