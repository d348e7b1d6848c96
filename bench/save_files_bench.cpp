// The save-file manager with N save files (numbers shuffled): open (built,
// shown and painted), refresh (the list rebuilt from the model) and close,
// against two raw programs showing the same rows in the same windows: a
// report list filled with redraw off, and a virtual (owner-data) list.
#include "sections.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <random>
#include <string>

#include "bench_support.h"
#include "module/session.h"
#include "platform/win32/window_peer.h"
#include "save_files/sf_manager_form.h"
#include "settings/env_config.h"

namespace bench {
namespace {

using Row = std::array<std::wstring, 5>;

struct Figures {
    double Open = 0, Refresh = 0, Close = 0;
};

// The host's rows: numbers 1..n in a shuffled order.
std::vector<Row> MakeRows(int n, std::mt19937& random) {
    std::vector<int> numbers(static_cast<size_t>(n));
    std::iota(numbers.begin(), numbers.end(), 1);
    std::shuffle(numbers.begin(), numbers.end(), random);
    std::vector<Row> rows;
    rows.reserve(size_t(n));
    for (int number : numbers)
        rows.push_back({std::to_wstring(number), L"作成者", L"2009/03/05 12:34", L"更新者", L"コメント"});
    return rows;
}

void FillModel(tav::EnvConfig& config, const std::vector<Row>& rows) {
    config.ClearSaveFileManagerList();
    for (const Row& row : rows) {
        std::array<std::string, 5> ansi;
        const char* cells[5];
        for (size_t c = 0; c < 5; ++c) {
            const int n = WideCharToMultiByte(CP_ACP, 0, row[c].c_str(), -1, nullptr, 0, nullptr, nullptr);
            ansi[c].assign(size_t(n), '\0');
            WideCharToMultiByte(CP_ACP, 0, row[c].c_str(), -1, ansi[c].data(), n, nullptr, nullptr);
            cells[c] = ansi[c].c_str();
        }
        config.AddSaveFileManagerList(cells);
    }
    config.SelectSaveFile(uint32_t(rows.size() / 2));
}

// --- the raw programs ---

struct RawManager {
    HWND Frame = nullptr;
    HWND List = nullptr;
    HIMAGELIST Images = nullptr;
    const std::vector<Row>* Rows = nullptr;
    std::vector<size_t> Order;  // rows sorted by number
    int Set = 0;
    bool Virtual = false;
};

int NumberOf(const Row& row) { return _wtoi(row[0].c_str()); }

LRESULT CALLBACK RawManagerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* m = reinterpret_cast<RawManager*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_NOTIFY && m && m->Virtual) {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(lParam);
        if (info->hdr.code == LVN_GETDISPINFOW && size_t(info->item.iItem) < m->Order.size()) {
            const Row& row = (*m->Rows)[m->Order[size_t(info->item.iItem)]];
            if ((info->item.mask & LVIF_TEXT) && info->item.iSubItem >= 0 && info->item.iSubItem < 5)
                lstrcpynW(info->item.pszText, row[size_t(info->item.iSubItem)].c_str(), info->item.cchTextMax);
            if (info->item.mask & LVIF_IMAGE) info->item.iImage = NumberOf(row) == m->Set ? 0 : -1;
            return 0;
        }
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void SortRows(RawManager& m) {
    m.Order.resize(m.Rows->size());
    std::iota(m.Order.begin(), m.Order.end(), size_t(0));
    std::stable_sort(m.Order.begin(), m.Order.end(),
                     [&](size_t a, size_t b) { return NumberOf((*m.Rows)[a]) < NumberOf((*m.Rows)[b]); });
}

void FillRaw(RawManager& m) {
    SortRows(m);
    if (m.Virtual) {
        SendMessageW(m.List, LVM_DELETEALLITEMS, 0, 0);
        SendMessageW(m.List, LVM_SETITEMCOUNT, m.Order.size(), 0);
        return;
    }
    SendMessageW(m.List, WM_SETREDRAW, FALSE, 0);
    SendMessageW(m.List, LVM_DELETEALLITEMS, 0, 0);
    for (size_t i = 0; i < m.Order.size(); ++i) {
        const Row& row = (*m.Rows)[m.Order[i]];
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = int(i);
        item.pszText = const_cast<wchar_t*>(row[0].c_str());
        item.iImage = NumberOf(row) == m.Set ? 0 : -1;
        SendMessageW(m.List, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        for (int c = 1; c < 5; ++c) {
            LVITEMW sub{};
            sub.iSubItem = c;
            sub.pszText = const_cast<wchar_t*>(row[size_t(c)].c_str());
            SendMessageW(m.List, LVM_SETITEMTEXTW, i, reinterpret_cast<LPARAM>(&sub));
        }
    }
    SendMessageW(m.List, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(m.List, nullptr, TRUE);
}

void OpenRaw(RawManager& m, HFONT font) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    m.Frame = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, L"BenchRawManager",
                              L"セーブファイルマネージャ", WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 100, 100, 500,
                              500, nullptr, nullptr, instance, nullptr);
    SetWindowLongPtrW(m.Frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m));
    const struct {
        const wchar_t* Text;
        int X, Y;
    } buttons[] = {{L"新規作成", 12, 12}, {L"削除", 93, 12}, {L"インポート", 316, 12}, {L"エクスポート", 397, 12}};
    auto button = [&](const wchar_t* text, int x, int y) {
        HWND b = CreateWindowExW(0, WC_BUTTONW, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP, x, y, 75, 23, m.Frame,
                                 nullptr, instance, nullptr);
        SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    };
    for (auto& b : buttons) button(b.Text, b.X, b.Y);
    m.List = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                 LVS_NOSORTHEADER | LVS_SHAREIMAGELISTS | (m.Virtual ? LVS_OWNERDATA : 0),
                             12, 41, 460, 382, m.Frame, nullptr, instance, nullptr);
    SendMessageW(m.List, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const DWORD ex = LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;
    SendMessageW(m.List, LVM_SETEXTENDEDLISTVIEWSTYLE, ex, ex);
    m.Images = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
    SendMessageW(m.List, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m.Images));
    const struct {
        const wchar_t* Text;
        int Width;
    } columns[] = {{L"No.", 43}, {L"作成者", 100}, {L"最終更新日時", 110}, {L"最終更新者", 100}, {L"コメント", 77}};
    for (int i = 0; i < 5; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = const_cast<wchar_t*>(columns[i].Text);
        column.cx = columns[i].Width;
        column.iSubItem = i;
        SendMessageW(m.List, LVM_INSERTCOLUMNW, WPARAM(i), reinterpret_cast<LPARAM>(&column));
    }
    FillRaw(m);
    button(L"セット", 316, 429);
    button(L"キャンセル", 397, 429);
    ShowWindow(m.Frame, SW_SHOWNORMAL);
    Settle(m.Frame);
}

void CloseRaw(RawManager& m) {
    DestroyWindow(m.Frame);
    ImageList_Destroy(m.Images);
    Settle();
}

Figures MeasureRaw(const std::vector<Row>& rows, int cycles, bool isVirtual, HFONT font) {
    std::vector<double> open, refresh, close;
    for (int i = 0; i < cycles; ++i) {
        RawManager m;
        m.Rows = &rows;
        m.Set = int(rows.size() / 2);
        m.Virtual = isVirtual;
        double t0 = Now();
        OpenRaw(m, font);
        open.push_back(Now() - t0);
        t0 = Now();
        FillRaw(m);
        Settle(m.Frame);
        refresh.push_back(Now() - t0);
        t0 = Now();
        CloseRaw(m);
        close.push_back(Now() - t0);
    }
    return {Median(open), Median(refresh), Median(close)};
}

Figures MeasureModule(tav::forms::Platform& platform, const std::vector<Row>& rows, int cycles, std::mt19937& random) {
    const std::shared_ptr<tav::Session> session = tav::Session::Make(platform);
    tav::EnvConfig& config = session->Config();
    std::vector<double> open, refresh, close;
    for (int i = 0; i < cycles; ++i) {
        FillModel(config, rows);
        double t0 = Now();
        auto form = std::make_unique<tav::SFManagerForm>(session);
        form->ShowWindow();
        Settle(reinterpret_cast<HWND>(form->Handle()));
        open.push_back(Now() - t0);
        // The host refilled the model in its own order.
        std::shuffle(config.SaveFileManagerList().begin(), config.SaveFileManagerList().end(), random);
        t0 = Now();
        form->UpdateFileList();
        Settle(reinterpret_cast<HWND>(form->Handle()));
        refresh.push_back(Now() - t0);
        t0 = Now();
        form->Close();
        form.reset();
        Settle();
        close.push_back(Now() - t0);
    }
    return {Median(open), Median(refresh), Median(close)};
}

Figures MedianOf(const std::vector<Figures>& runs) {
    std::vector<double> open, refresh, close;
    for (const Figures& f : runs) {
        open.push_back(f.Open);
        refresh.push_back(f.Refresh);
        close.push_back(f.Close);
    }
    return {Median(open), Median(refresh), Median(close)};
}

}  // namespace

void SaveFileManagerSection(tav::forms::Platform& platform, const std::vector<int>& sizes, int cycles) {
    PrintHeader("Save-file manager (rows numbered 1..N in a shuffled order)");
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = RawManagerProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"BenchRawManager";
    RegisterClassExW(&wc);
    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    std::mt19937 random(8);
    for (int n : sizes) {
        // Fewer cycles for the big lists; the first (warm-up) is not counted.
        const int runs = std::max(3, cycles * 100 / std::max(100, n));
        const std::vector<Row> rows = MakeRows(n, random);
        MeasureModule(platform, rows, 1, random);
        // One cycle of each in turn, so that all three meet the same load
        // of the machine and the display.
        std::vector<Figures> oursRuns, redrawOffRuns, ownerRuns;
        for (int r = 0; r < runs; ++r) {
            oursRuns.push_back(MeasureModule(platform, rows, 1, random));
            redrawOffRuns.push_back(MeasureRaw(rows, 1, false, font));
            ownerRuns.push_back(MeasureRaw(rows, 1, true, font));
        }
        const Figures ours = MedianOf(oursRuns), redrawOff = MedianOf(redrawOffRuns), owner = MedianOf(ownerRuns);
        char label[64];
        const char* kinds[] = {"open", "refresh", "close"};
        const double Figures::*fields[] = {&Figures::Open, &Figures::Refresh, &Figures::Close};
        for (int k = 0; k < 3; ++k) {
            std::snprintf(label, sizeof label, "%5d rows: %s", n, kinds[k]);
            PrintRow(label, ours.*fields[k], "raw list, redraw off", redrawOff.*fields[k]);
            PrintRow("", ours.*fields[k], "raw virtual list", owner.*fields[k]);
        }
    }
}

}  // namespace bench
