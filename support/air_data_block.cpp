// The one air-data block of the process, its user count, and how a block is
// built.
#include "air_data_block.h"

#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "pitot.h"

namespace {

constexpr std::size_t kSignatureChars = 45;  // compared without the terminating zero
constexpr double kTableMachStep = 0.01;

std::unique_ptr<AirDataBlock> g_block;
std::int32_t g_users = 0;

bool signature_matches(const AirDataBlock& block) {
    return std::memcmp(block.signature, CLC_SIGNATURE, kSignatureChars) == 0;
}

void fill_qc_table(float (&table)[CLC_QC_TABLE_SIZE]) {
    table[0] = static_cast<float>(pitot::kSonicImpactRatio);
    for (int i = 1; i < CLC_QC_TABLE_SIZE; ++i) {
        table[i] = static_cast<float>(pitot::supersonic_ratio(1.0 + i * kTableMachStep));
    }
}

}  // namespace

namespace air_data {

void build_block(AirDataBlock& block) {
    block = AirDataBlock{};
    std::memcpy(block.signature, CLC_SIGNATURE, sizeof CLC_SIGNATURE);
    block.cached_altitude = kNewBlockAltitude;
    block.cached_deviation = kNewBlockDeviation;
    fill_qc_table(block.qc_table);
    block.kind5_to_cas = CLC_kind5_to_cas;
    block.cas_to_kind5 = CLC_cas_to_kind5;
}

}  // namespace air_data

std::int16_t CLC_init() {
    if (!g_block) {
        g_block.reset(new (std::nothrow) AirDataBlock{});
        if (!g_block) return CLC_ERR_NO_BLOCK;
        air_data::build_block(*g_block);
    } else if (!signature_matches(*g_block)) {
        // A block that lost its signature is rebuilt where it is, not leaked.
        air_data::build_block(*g_block);
    }
    // Calculators add a user per call and never remove one: saturate rather
    // than overflow in a long-running process.
    if (g_users < std::numeric_limits<std::int32_t>::max()) ++g_users;
    return 0;
}

std::int16_t CLC_ensure() {
    if (g_block != nullptr && signature_matches(*g_block)) return 0;
    return CLC_init();
}

std::int16_t CLC_term() {
    if (g_users == 0) return 0;  // never below zero: nothing to release
    if (--g_users == 0) g_block.reset();
    return 0;
}

AirDataBlock* CLC_block() {
    return g_block.get();
}

std::int32_t CLC_user_count() {
    return g_users;
}
