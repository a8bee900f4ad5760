#include "xg_wrap.h"

#include "zgl_api.h"

namespace
{
// The paragraphs of text, split at CR LF, a lone CR or LF.
std::vector<std::string> Paragraphs(const std::string& text)
{
    std::vector<std::string> paragraphs(1);
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\r' || text[i] == '\n')
        {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            paragraphs.emplace_back();
        }
        else
            paragraphs.back() += text[i];
    }
    return paragraphs;
}

void WrapParagraph(const std::string& paragraph, float width,
                   const std::function<float(const std::string&)>& measure,
                   std::vector<std::string>& lines)
{
    const size_t indent = paragraph.find_first_not_of(' ');
    if (indent == std::string::npos)
    {
        lines.push_back(paragraph);
        return;
    }
    std::vector<std::string> words;
    for (size_t pos = indent; pos < paragraph.size();)
    {
        const size_t end = std::min(paragraph.find(' ', pos), paragraph.size());
        if (end > pos)
            words.push_back(paragraph.substr(pos, end - pos));
        pos = end + 1;
    }
    std::string line = paragraph.substr(0, indent);
    bool empty = true; // no word on the line yet
    for (const std::string& word : words)
    {
        if (empty)
        {
            line += word;
            empty = false;
            continue;
        }
        const std::string longer = line + ' ' + word;
        if (measure(longer) <= width)
            line = longer;
        else
        {
            lines.push_back(line);
            line = word;
        }
    }
    lines.push_back(line);
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\r\n" : "") + lines[i];
    return text;
}
} // namespace

std::vector<std::string> WrapLines(const std::string& text, float width,
                                   const std::function<float(const std::string&)>& measure)
{
    std::vector<std::string> lines;
    for (const std::string& paragraph : Paragraphs(text))
        WrapParagraph(paragraph, width, measure, lines);
    return lines;
}

namespace
{
// A line's width as text_DrawEx draws it: the step spaces its letters.
float LineWidth(zglPFont font, const std::string& line, float scale, float step)
{
    if (step == 0)
        return zgl::text_GetWidth(font, line.c_str(), scale);
    const zglTRect ink = zgl::text_GetInkRect(font, line.c_str(), scale, step, 0);
    return ink.X + ink.W;
}

// `text` broken to `width` at `scale` or, step by step, smaller until `fits`.
TWrapped Shrunk(zglPFont font, const std::string& text, float width, float scale, float step,
                const std::function<bool(const TWrapped&)>& fits)
{
    TWrapped wrapped;
    for (float s = scale;; s *= 0.95f)
    {
        const std::vector<std::string> lines = WrapLines(
            text, width, [&](const std::string& line) { return LineWidth(font, line, s, step); });
        wrapped.Text = Joined(lines);
        wrapped.Scale = s;
        wrapped.Lines = lines.size();
        if (s * 0.95f < scale * MinWrapShrink || fits(wrapped))
            return wrapped;
    }
}
} // namespace

TWrapped WrapToBox(zglPFont font, const std::string& text, float width, float height, float scale,
                   float step)
{
    return Shrunk(font, text, width, scale, step,
                  [&](const TWrapped& wrapped) {
                      return zgl::text_GetHeight(font, 0, wrapped.Text.c_str(), wrapped.Scale,
                                                 step) <= height;
                  });
}

TWrapped WrapToLines(zglPFont font, const std::string& text, float width, size_t lines, float scale,
                     float step)
{
    return Shrunk(font, text, width, scale, step,
                  [&](const TWrapped& wrapped) { return wrapped.Lines <= lines; });
}
