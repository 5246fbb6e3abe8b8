#pragma once
// How a text sits in its place in the face the system really gave: the windows are laid out for a
// narrow face that not every system has, and the one that stands in may run wider.
#include <windows.h>

#include <string>

namespace gi::forms::win32 {

// What is drawn of a text: all of it, or its start ending in an ellipsis.
struct Fitted {
    std::wstring drawn;
    bool whole = true;
};

// A text a control shows, as the backend lays it out in the face the system gave.
struct ShownText {
    std::wstring whole;
    // What is drawn: the whole text, or its start ending in an ellipsis. An edit box draws no
    // ellipsis: it scrolls, and `cut` says only that part of the text is in view.
    std::wstring drawn;
    bool cut = false;
};

inline constexpr wchar_t kEllipsis[] = L"\u2026";

// The width in pixels of `text` in the font selected into `dc`.
int TextWidth(HDC dc, const std::wstring& text);
// The flags a paragraph is drawn (and measured) with: words wrapped, no ampersand taken as a
// mark, a word too long for a line broken as an edit control breaks it.
inline constexpr UINT kParagraph = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;
// The height in pixels of `text` as a paragraph `width` pixels wide.
int ParagraphHeight(HDC dc, const std::wstring& text, int width);

// One line in `width` pixels: the text, or as much of its start as fits with the ellipsis.
Fitted FitLine(HDC dc, const std::wstring& text, int width);
// Words wrapped within `width` and `height` pixels: the text, or as much of its start as fits
// with the ellipsis after it, cut after a whole word where one fits.
Fitted FitParagraph(HDC dc, const std::wstring& text, int width, int height);

// The width a window needs for its title to show whole beside the system's buttons, in the
// system's caption font. A window manager may draw the title itself, in a face of its own, with
// up to three buttons and an icon: the width allows for those too.
int TitleWidthNeeded(const std::wstring& title);
// What a one-line text the system draws needs beyond its measure: the last letter may be drawn a
// pixel or two past it.
inline constexpr int kSystemTextSlack = 3;
// Makes a box of the system's (a message box, the input box) wide enough for its title and its
// one-line texts, which the system sizes to their measure exactly, keeping it centred where it
// was and its contents centred in it.
void FitBox(HWND box);

}  // namespace gi::forms::win32
