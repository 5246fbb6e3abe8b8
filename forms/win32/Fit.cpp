#include "forms/win32/Fit.h"

#include <algorithm>
#include <vector>

#include "forms/win32/Gdi.h"
#include "hostkit/platform/win32/UniqueHandle.h"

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
    // Room for a title drawn a little wider than the system's face, and for the buttons and icon.
    const int buttons = 4 * std::max(::GetSystemMetrics(SM_CXSIZE), 18);
    const int frame = 2 * (::GetSystemMetrics(SM_CXFIXEDFRAME) + ::GetSystemMetrics(SM_CXEDGE));
    return text + text / 5 + buttons + frame + 16;
}

void WidenForTitle(HWND box) {
    const int length = ::GetWindowTextLengthW(box);
    std::wstring title(static_cast<std::size_t>(length) + 1, L'\0');
    title.resize(static_cast<std::size_t>(std::max(::GetWindowTextW(box, title.data(), length + 1), 0)));
    RECT frame;
    if (title.empty() || !::GetWindowRect(box, &frame)) return;
    const int width = frame.right - frame.left;
    const int needed = TitleWidthNeeded(title);
    if (needed <= width) return;
    const int extra = needed - width;
    std::vector<HWND> children;
    for (HWND c = ::GetWindow(box, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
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
