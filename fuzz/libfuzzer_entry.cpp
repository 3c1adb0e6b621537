// The libFuzzer entry point of one target; ORVAN_FUZZ_TARGET names its function.
#include <cstddef>
#include <cstdint>

#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return orvan_fuzz::ORVAN_FUZZ_TARGET(data, size);
}
