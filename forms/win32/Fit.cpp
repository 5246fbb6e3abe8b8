#include "forms/win32/Fit.h"

#include <algorithm>
#include <vector>

#include "forms/win32/Gdi.h"
#include "platform/win32/UniqueHandle.h"

namespace gi::forms::win32 {

int TextWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    if (text.empty() || !::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size)) return 0;
    return size.cx;
}

int ParagraphHeight(HDC dc, const std::wstring& text, int width) {
    RECT r{0, 0, std::max(width, 1), 0};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, kParagraph | DT_CALCRECT);
    return r.bottom - r.top;
}

namespace {

// The longest start of `text` (up to `count` characters) that `fits` with the ellipsis after it;
// `fits` holds for a shorter start when it holds for a longer one.
template <typename Fits>
std::size_t LongestStart(const std::wstring& text, Fits fits) {
    std::size_t low = 0, high = text.size();  // fits(low) holds; fits(high) does not
    while (high - low > 1) {
        const std::size_t mid = low + (high - low) / 2;
        if (fits(mid)) low = mid;
        else high = mid;
    }
    return low;
}

std::wstring Cut(const std::wstring& text, std::size_t count) {
    std::wstring start = text.substr(0, count);
    // Not half a character, and no space before the ellipsis.
    if (!start.empty() && start.back() >= 0xD800 && start.back() <= 0xDBFF) start.pop_back();
    while (!start.empty() && (start.back() == L' ' || start.back() == L'\r' || start.back() == L'\n')) start.pop_back();
    return start + kEllipsis;
}

}  // namespace

Fitted FitLine(HDC dc, const std::wstring& text, int width) {
    if (TextWidth(dc, text) <= width) return {text, true};
    const std::size_t count = LongestStart(text, [&](std::size_t n) { return TextWidth(dc, Cut(text, n)) <= width; });
    return {Cut(text, count), false};
}

Fitted FitParagraph(HDC dc, const std::wstring& text, int width, int height) {
    if (ParagraphHeight(dc, text, width) <= height) return {text, true};
    auto fits = [&](std::size_t n) { return ParagraphHeight(dc, Cut(text, n), width) <= height; };
    std::size_t count = LongestStart(text, fits);
    // Back to the end of a whole word, where that leaves any.
    const std::size_t space = text.find_last_of(L" \r\n", count);
    if (space != std::wstring::npos && space > 0 && count < text.size() && text[count] != L' ') count = space;
    return {Cut(text, count), false};
}

int TitleWidthNeeded(const std::wstring& title) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return 0;
    const platform::win32::UniqueGdiObject font(::CreateFontIndirectW(&metrics.lfCaptionFont));
    const HDC screen = ::GetDC(nullptr);
    if (!screen) return 0;
    int text = 0;
    {
        const Selection select(screen, font ? font.get() : ::GetStockObject(DEFAULT_GUI_FONT));
        text = TextWidth(screen, title);
    }
    ::ReleaseDC(nullptr, screen);
    // Room for a title drawn in a face up to half again as wide as the system's (a window
    // manager's own), and for the buttons and the icon.
    const int buttons = 4 * std::max(::GetSystemMetrics(SM_CXSIZE), 18);
    const int frame = 2 * (::GetSystemMetrics(SM_CXFIXEDFRAME) + ::GetSystemMetrics(SM_CXEDGE));
    return text + text / 2 + buttons + frame + 16;
}

namespace {

std::wstring WindowText(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(std::max(::GetWindowTextW(window, text.data(), length + 1), 0)));
    return text;
}

// How much wider a one-line text of the system's (a message box's) must be to show whole: the
// box sizes it to the text's measure exactly, and the last letter is then drawn a pixel or two
// past it, cut.
int StaticShortBy(HWND control) {
    wchar_t cls[16] = {};
    if (!::GetClassNameW(control, cls, 16) || ::lstrcmpiW(cls, L"Static") != 0) return 0;
    if ((::GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) > SS_RIGHT) return 0;  // a picture
    const std::wstring text = WindowText(control);
    RECT client;
    if (text.empty() || !::GetClientRect(control, &client)) return 0;
    const HDC dc = ::GetDC(control);
    if (!dc) return 0;
    int short_by = 0;
    {
        auto font = reinterpret_cast<HGDIOBJ>(::SendMessageW(control, WM_GETFONT, 0, 0));
        const Selection select(dc, font ? font : ::GetStockObject(SYSTEM_FONT));
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc, &metrics);
        if (client.bottom < 2 * metrics.tmHeight && text.find(L'\n') == std::wstring::npos)
            short_by = std::max(0, TextWidth(dc, text) + kSystemTextSlack - static_cast<int>(client.right));
    }
    ::ReleaseDC(control, dc);
    return short_by;
}

}  // namespace

void FitBox(HWND box) {
    const std::wstring title = WindowText(box);
    RECT frame;
    if (!::GetWindowRect(box, &frame)) return;
    const int width = frame.right - frame.left;
    std::vector<HWND> children;
    for (HWND c = ::GetWindow(box, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
    int grown = 0;
    for (HWND child : children) {
        const int by = StaticShortBy(child);
        RECT r;
        if (by <= 0 || !::GetWindowRect(child, &r)) continue;
        ::SetWindowPos(child, nullptr, 0, 0, r.right - r.left + by, r.bottom - r.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        grown = std::max(grown, by);
    }
    const int needed = std::max(title.empty() ? 0 : TitleWidthNeeded(title), width + grown);
    if (needed <= width) return;
    const int extra = needed - width;
    for (HWND child : children) {
        RECT r;
        if (!::GetWindowRect(child, &r)) continue;
        POINT at{r.left, r.top};
        ::ScreenToClient(box, &at);
        ::SetWindowPos(child, nullptr, at.x + extra / 2, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Kept on the screen: a box wider than the screen starts at its left edge.
    const int screen = ::GetSystemMetrics(SM_CXSCREEN);
    const int left = std::clamp(static_cast<int>(frame.left - extra / 2), 0, std::max(0, screen - needed));
    ::SetWindowPos(box, nullptr, left, frame.top, needed, frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace gi::forms::win32
