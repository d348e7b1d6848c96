// What a player sees of a window: the pixels of its client area as the
// screen shows them, read back after the window has painted, and checks
// over rectangles of them that say, when they fail, where and what they
// found.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tav::testing {

inline std::string ColourName(COLORREF c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

inline std::string RectName(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

// The client area of a window as the screen shows it now. The part off the
// screen, which a player does not see either, is left out of every check.
class ClientPixels {
public:
    explicit ClientPixels(HWND hwnd) {
        RECT client{};
        GetClientRect(hwnd, &client);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        // The client area's part on the screen, in client coordinates.
        const RECT screenRect{-origin.x, -origin.y, GetSystemMetrics(SM_CXSCREEN) - origin.x,
                              GetSystemMetrics(SM_CYSCREEN) - origin.y};
        IntersectRect(&seen_, &client, &screenRect);
        width_ = client.right;
        height_ = client.bottom;
        if (IsRectEmpty(&seen_)) return;
        GdiFlush();
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, seen_.left, seen_.top, seen_.right - seen_.left, seen_.bottom - seen_.top, screen,
               origin.x + seen_.left, origin.y + seen_.top, SRCCOPY);
        GdiFlush();
        const auto* px = static_cast<const DWORD*>(bits);
        pixels_.resize(size_t(width_) * size_t(height_));
        for (size_t i = 0; i < pixels_.size(); ++i) {
            const DWORD p = px[i];
            pixels_[i] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    }

    int Width() const { return width_; }
    // The part of the client area on the screen.
    const RECT& Seen() const { return seen_; }
    int Height() const { return height_; }
    COLORREF At(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }

    // The pixels of r (clipped to the area) that `ok` refuses: how many, the
    // first of them and the colours found most, as one line; empty when
    // every pixel passes.
    std::string Refused(RECT r, const std::function<bool(COLORREF)>& ok) const {
        r = Clip(r);
        long refused = 0;
        POINT first{-1, -1};
        std::map<COLORREF, long> found;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const COLORREF c = At(x, y);
                ++found[c];
                if (ok(c)) continue;
                if (!refused++) first = {x, y};
            }
        if (!refused) return {};
        return std::to_string(refused) + " pixels of " + RectName(r) + " refused, the first at (" +
               std::to_string(first.x) + ", " + std::to_string(first.y) + ") " + ColourName(At(first.x, first.y)) +
               "; colours there: " + Colours(found);
    }

    // How many pixels of r have colour c.
    long Count(RECT r, COLORREF c) const {
        r = Clip(r);
        long n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += At(x, y) == c;
        return n;
    }

    // How many pixels of r are on the screen.
    long Area(RECT r) const {
        r = Clip(r);
        return long(r.right - r.left) * long(r.bottom - r.top);
    }

    // The colours of r, the most frequent first, as "#rrggbb x N, ...".
    std::string ColoursIn(RECT r) const {
        r = Clip(r);
        std::map<COLORREF, long> found;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) ++found[At(x, y)];
        return Colours(found);
    }

private:
    RECT Clip(const RECT& r) const {
        RECT c{};
        if (!IntersectRect(&c, &r, &seen_)) return RECT{0, 0, 0, 0};
        return c;
    }

    static std::string Colours(const std::map<COLORREF, long>& found) {
        std::vector<std::pair<long, COLORREF>> byCount;
        for (const auto& [c, n] : found) byCount.emplace_back(n, c);
        std::sort(byCount.rbegin(), byCount.rend());
        std::string s;
        for (size_t i = 0; i < byCount.size() && i < 5; ++i)
            s += (i ? ", " : "") + ColourName(byCount[i].second) + " x " + std::to_string(byCount[i].first);
        if (byCount.size() > 5) s += ", ...";
        return s;
    }

    RECT seen_{0, 0, 0, 0};
    int width_ = 0;
    int height_ = 0;
    std::vector<COLORREF> pixels_;
};

}  // namespace tav::testing
