// What every client of the accessibility calls handles: a child id as the
// VARIANT the calls take, a BSTR they give, taken and freed, and what a
// reader reads of one element.
#pragma once

#include <windows.h>
#include <oleacc.h>
#include <oleauto.h>

#include <optional>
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

// What a reader says of one element: name, value, role, state, action, place.
struct ElementText {
    std::wstring Name, Value, Action;
    LONG Role = 0;
    LONG State = 0;
    LONG X = 0, Y = 0, Width = 0, Height = 0;
};

inline ElementText ReadElementText(IAccessible& object, LONG id) {
    const VARIANT child = Child(id);
    ElementText e;
    BSTR text = nullptr;
    if (SUCCEEDED(object.get_accName(child, &text))) e.Name = Take(text);
    text = nullptr;
    if (SUCCEEDED(object.get_accValue(child, &text))) e.Value = Take(text);
    text = nullptr;
    if (SUCCEEDED(object.get_accDefaultAction(child, &text))) e.Action = Take(text);
    VARIANT v;
    VariantInit(&v);
    if (SUCCEEDED(object.get_accRole(child, &v)) && v.vt == VT_I4) e.Role = v.lVal;
    VariantClear(&v);
    if (SUCCEEDED(object.get_accState(child, &v)) && v.vt == VT_I4) e.State = v.lVal;
    VariantClear(&v);
    object.accLocation(&e.X, &e.Y, &e.Width, &e.Height, child);
    return e;
}

// The element an event names, read at once, as a reader reads it.
inline std::optional<ElementText> ReadEventElement(HWND hwnd, LONG object, LONG child) {
    IAccessible* element = nullptr;
    VARIANT id;
    VariantInit(&id);
    std::optional<ElementText> read;
    if (SUCCEEDED(AccessibleObjectFromEvent(hwnd, DWORD(object), DWORD(child), &element, &id)) && element) {
        read = ReadElementText(*element, id.vt == VT_I4 ? id.lVal : CHILDID_SELF);
        element->Release();
    }
    VariantClear(&id);
    return read;
}

}  // namespace tav::reading
