// Text broken into lines to fit a width: paragraphs are written without line
// breaks (a translation's lines break elsewhere than the English ones), and
// the place that draws them breaks them to its own width.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The lines of `text` no wider than `width` by `measure`, broken at spaces.
// A line break in the text (CR LF or LF) always ends a line, an empty line
// stays, and the spaces that begin a paragraph (an indent) are kept. A word
// wider than `width` stands alone on its line.
std::vector<std::string> WrapLines(const std::string& text, float width,
                                   const std::function<float(const std::string&)>& measure);

// The lines joined by CR LF, as text_DrawEx draws them.
std::string JoinLines(const std::vector<std::string>& lines);
