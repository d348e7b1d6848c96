// The two values every client of the accessibility calls handles: a child id
// as the VARIANT the calls take, and a BSTR they give, taken and freed.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>

namespace tav::reading {

inline VARIANT Child(LONG id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

inline std::wstring Take(BSTR text) {
    std::wstring out = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return out;
}

}  // namespace tav::reading
