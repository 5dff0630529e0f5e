#pragma once
// The facade of the foreign-trade edition, the one the program uses: edition flag 1, and its
// purchase and sale operations open the foreign-trade document windows once they exist.

#include "Tmall.h"

class Tmallwm : public Tmall {
public:
    Tmallwm() { m_edition = 1; }
};
