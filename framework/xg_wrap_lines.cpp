// Breaking text into lines, by any measure: no engine needed.
#include "xg_wrap_lines.h"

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

} // namespace

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\r\n" : "") + lines[i];
    return text;
}

std::vector<std::string> WrapLines(const std::string& text, float width,
                                   const std::function<float(const std::string&)>& measure)
{
    std::vector<std::string> lines;
    for (const std::string& paragraph : Paragraphs(text))
        WrapParagraph(paragraph, width, measure, lines);
    return lines;
}
