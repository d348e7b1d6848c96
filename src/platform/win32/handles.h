#pragma once
// Owning wrappers for the Win32 handles the peers hold. Each one frees its
// handle exactly once, in its destructor, with the call that matches how the
// handle was made.
#include <windows.h>
#include <commctrl.h>
#include <uxtheme.h>

#include <utility>

namespace tav::win32 {

template <class Traits>
class UniqueHandle {
public:
    using Type = typename Traits::Type;

    UniqueHandle() = default;
    explicit UniqueHandle(Type h) : h_(h) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle&& o) noexcept : h_(o.release()) {}
    UniqueHandle& operator=(UniqueHandle&& o) noexcept {
        if (this != &o) reset(o.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Type get() const { return h_; }
    explicit operator bool() const { return h_ != Traits::Invalid(); }
    Type release() { return std::exchange(h_, Traits::Invalid()); }
    void reset(Type h = Traits::Invalid()) {
        Type old = std::exchange(h_, h);
        if (old != Traits::Invalid()) Traits::Close(old);
    }

private:
    Type h_ = Traits::Invalid();
};

template <class T, BOOL(WINAPI* Free)(T)>
struct BoolTraits {
    using Type = T;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { Free(h); }
};

template <class T>
struct GdiTraits {
    using Type = T;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { DeleteObject(h); }
};

struct ImageListTraits {
    using Type = HIMAGELIST;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ImageList_Destroy(h); }
};

struct ThemeTraits {
    using Type = HTHEME;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { CloseThemeData(h); }
};

struct ActCtxTraits {
    using Type = HANDLE;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) { ReleaseActCtx(h); }
};

struct MemoryDcTraits {
    using Type = HDC;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { DeleteDC(h); }
};

using WindowHandle = UniqueHandle<BoolTraits<HWND, DestroyWindow>>;
using MenuHandle = UniqueHandle<BoolTraits<HMENU, DestroyMenu>>;
using IconHandle = UniqueHandle<BoolTraits<HICON, DestroyIcon>>;
using HookHandle = UniqueHandle<BoolTraits<HHOOK, UnhookWindowsHookEx>>;
using FontHandle = UniqueHandle<GdiTraits<HFONT>>;
using BrushHandle = UniqueHandle<GdiTraits<HBRUSH>>;
using BitmapHandle = UniqueHandle<GdiTraits<HBITMAP>>;
using RegionHandle = UniqueHandle<GdiTraits<HRGN>>;
using ImageListHandle = UniqueHandle<ImageListTraits>;
using ThemeHandle = UniqueHandle<ThemeTraits>;
using ActCtxHandle = UniqueHandle<ActCtxTraits>;
using MemoryDc = UniqueHandle<MemoryDcTraits>;

// A window's DC from GetDC (the client area) or, with `wholeWindow`,
// GetWindowDC (the frame too), given back with ReleaseDC.
class WindowDc {
public:
    explicit WindowDc(HWND hwnd, bool wholeWindow = false)
        : hwnd_(hwnd), dc_(wholeWindow ? GetWindowDC(hwnd) : GetDC(hwnd)) {}
    ~WindowDc() {
        if (dc_) ReleaseDC(hwnd_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

// BeginPaint and EndPaint.
class PaintDc {
public:
    explicit PaintDc(HWND hwnd) : hwnd_(hwnd) { dc_ = BeginPaint(hwnd, &ps_); }
    ~PaintDc() { EndPaint(hwnd_, &ps_); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    HDC get() const { return dc_; }
    const RECT& Area() const { return ps_.rcPaint; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
    HDC dc_;
};

// An object selected into a DC for a scope; the previous one comes back.
class SelectScope {
public:
    SelectScope(HDC dc, HGDIOBJ obj) : dc_(dc), old_(obj ? SelectObject(dc, obj) : nullptr) {}
    ~SelectScope() {
        if (old_) SelectObject(dc_, old_);
    }
    SelectScope(const SelectScope&) = delete;
    SelectScope& operator=(const SelectScope&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace tav::win32
