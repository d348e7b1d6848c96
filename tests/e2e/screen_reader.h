// What a screen reader reads of a window of the module: its role, its name
// and the names of its parts, through the system's accessibility calls.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "../reader/msaa_values.h"

namespace tav::e2e {

struct ReadWindow {
    HRESULT Found = E_FAIL;  // AccessibleObjectFromWindow's answer
    LONG Role = 0;
    std::wstring Name;
    std::vector<std::wstring> Parts;
};

using reading::Take;

// The calling thread is in an apartment.
inline ReadWindow ReadAsAScreenReader(HWND window) {
    ReadWindow read;
    IAccessible* object = nullptr;
    read.Found = AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&object));
    if (!object) return read;
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = CHILDID_SELF;
    VARIANT role;
    VariantInit(&role);
    if (SUCCEEDED(object->get_accRole(child, &role)) && role.vt == VT_I4) read.Role = role.lVal;
    BSTR text = nullptr;
    if (SUCCEEDED(object->get_accName(child, &text))) read.Name = Take(text);
    LONG count = 0;
    object->get_accChildCount(&count);
    for (child.lVal = 1; child.lVal <= count; ++child.lVal) {
        text = nullptr;
        read.Parts.push_back(SUCCEEDED(object->get_accName(child, &text)) ? Take(text) : std::wstring());
    }
    object->Release();
    return read;
}

}  // namespace tav::e2e
