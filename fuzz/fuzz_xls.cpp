/*
 * Fuzz target that feeds each input to ReadXls as a temporary .xls file.
 */
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return ReadFuzzInput(data, size, QStringLiteral(".xls"), &ReadXls);
}
