#pragma once
// Values inside the pointer-sized arguments of the configuration calls, and
// the host's destination cells.
#include <cstdint>
#include <cstring>

#include "tavui.h"

namespace tav::host_args {

inline uintptr_t Bits(void* p) { return reinterpret_cast<uintptr_t>(p); }
inline int32_t Int(void* p) { return static_cast<int32_t>(static_cast<uint32_t>(Bits(p))); }
inline uint32_t U32(void* p) { return static_cast<uint32_t>(Bits(p)); }
// A truth value is true when the argument is nonzero.
inline bool Bool(void* p) { return Bits(p) != 0; }
// Pad index in the high 16 bits, button in the low 16 bits, both unsigned.
inline int Pad(void* p) { return static_cast<int>(U32(p) >> 16); }
inline int Button(void* p) { return static_cast<int>(U32(p) & 0xFFFFu); }
inline const char* Text(void* p) { return static_cast<const char*>(p); }
inline const char* const* List(void* p) { return static_cast<const char* const*>(p); }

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

// A read into a 32-bit cell: the module writes exactly 32 bits, truths as 0 or 1.
inline TAVLIB_RESULT Cell(void* dest, uint32_t value) {
    if (!dest) return TAVLIB_RESULT_ERROR;
    Store(dest, value);
    return TAVLIB_RESULT_OK;
}

}  // namespace tav::host_args
