#pragma once
// The message of the Exception a call throws; empty when it throws none.

#include "core/Errors.h"

#include <QString>

template <class F> QString Refusal(F call) {
    try {
        call();
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}
