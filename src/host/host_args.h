#pragma once
// Values inside the pointer-sized arguments of the configuration calls.
#include <cstdint>
#include <cstring>

namespace tav::host_args {

inline uintptr_t Bits(void* p) { return reinterpret_cast<uintptr_t>(p); }
inline int32_t Int(void* p) { return static_cast<int32_t>(static_cast<uint32_t>(Bits(p))); }
inline uint32_t U32(void* p) { return static_cast<uint32_t>(Bits(p)); }
// A truth value is true when the argument is nonzero.
inline bool Bool(void* p) { return Bits(p) != 0; }
// Pad index in the high 16 bits, button in the low 16 bits, both unsigned.
inline int Pad(void* p) { return static_cast<int>(U32(p) >> 16); }
inline int Button(void* p) { return static_cast<int>(U32(p) & 0xFFFFu); }

// Host cells may be unaligned: copy bytes, never dereference a cast.
template <class T>
void Store(void* cell, const T& value) {
    std::memcpy(cell, &value, sizeof value);
}
template <class T>
T Load(const void* cell) {
    T value;
    std::memcpy(&value, cell, sizeof value);
    return value;
}

}  // namespace tav::host_args
