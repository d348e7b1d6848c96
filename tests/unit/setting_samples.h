#pragma once
// Values for the tests that walk the setting rows.
#include <cstdint>

#include "settings/setting_rows.h"

namespace tav_test {

// Whether a scalar row's field takes Bits unchanged.
inline bool Keeps(const tav::SettingRow& row, uint32_t bits) {
    switch (row.Rule) {
    case tav::StoreRule::AsIs: return true;
    case tav::StoreRule::AtMost: return bits <= static_cast<uint32_t>(row.Limit);
    case tav::StoreRule::OnlyBelow: return static_cast<int32_t>(bits) < row.Limit;
    }
    return false;
}

// A value the row stores unchanged and that differs from `current`: the
// widest pattern the field keeps.
inline uint32_t Sample(const tav::SettingRow& row, uint32_t current) {
    if (row.Field.Type == tav::SettingType::Bool) return current == 0 ? 1 : 0;
    for (const uint32_t bits : {0x80000653U, 0x7FFFFFFFU, 1U, 0U})
        if (Keeps(row, bits) && bits != current) return bits;
    return 0;
}

// A scalar setting read and written as the host's calls reach it.
inline int64_t ReadRow(const tav::EnvConfig& config, const tav::SettingRow& row) {
    return int32_t(row.Field.Get(config));
}
inline void StoreRow(tav::EnvConfig& config, const tav::SettingRow& row, int64_t value) {
    tav::StoreSetting(row, config, uintptr_t(uint32_t(value)));
}

}  // namespace tav_test
