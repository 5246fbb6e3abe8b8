#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "standin/ChatMarkup.h"

namespace gi::standin {

// The platform's rich-edit control under Wine lays a paragraph out row by row and, at every row
// break, measures again the whole rest of the run the break falls in. One long run (a long line
// in one character format) therefore costs time and memory that grow with the square of its
// length: 100,000 characters took 90 to 200 s and up to 2.8 GB. Cut into runs of at most `runLength`
// characters whose formats differ (text colour "automatic", then the same black given
// explicitly, in turn; a link's blue and a blue one step from it), the control keeps them apart
// and every break measures one short run: the cost grows with the length.
//
// Returns `parts` (bytes in code page `codePage`, each in its style) as a rich-text fragment
// that inserts exactly those characters: CR LF, a lone CR and a lone LF each end a paragraph,
// as they do when the text is put in as plain text. A part without a face is in `boxFace`, the
// box's own font. Links are blue and underlined.
std::string RichTextInShortRuns(const std::vector<StyledText>& parts, unsigned codePage, std::string_view boxFace,
                                std::size_t runLength = 64);

// The same for plain text in the box's own font.
std::string RichTextInShortRuns(std::string_view ansi, unsigned codePage, std::size_t runLength = 64);

}  // namespace gi::standin
