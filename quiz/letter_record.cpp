#include "letter_record.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "xg_file.h"
#include "xg_text.h"

namespace
{
// A whole non-negative decimal number of the field, nothing before or after.
bool ParseCount(const std::string& field, int32_t& value)
{
    if (field.empty() || field.size() > 9)
        return false;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    return ec == std::errc() && ptr == end && value >= 0;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// One line into its letter's record; false leaves the record as it was.
bool ParseLine(std::string line, int32_t& letter, TLetterRecord& record)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    const std::vector<std::string> fields = Split(line, '|');
    if (fields.size() != 6)
        return false;
    TLetterRecord parsed;
    if (!ParseCount(fields[0], letter) || letter >= RecordLetters ||
        !ParseCount(fields[1], parsed.Asked) || !ParseCount(fields[2], parsed.Right) ||
        !ParseCount(fields[4], parsed.MeanMs) || !ParseCount(fields[5], parsed.Box))
        return false;
    parsed.Recent = fields[3];
    const bool recentOk = parsed.Recent.size() <= RecentResults &&
                          static_cast<int32_t>(parsed.Recent.size()) <= parsed.Asked &&
                          std::all_of(parsed.Recent.begin(), parsed.Recent.end(),
                                      [](char c) { return c == 'R' || c == 'W'; });
    if (!recentOk || parsed.Right > parsed.Asked || parsed.Box < 1 || parsed.Box > LeitnerBoxes ||
        (parsed.Right == 0 && parsed.MeanMs != 0))
        return false;
    record = parsed;
    return true;
}
} // namespace

const TLetterRecord& TLetterRecords::Get(int32_t letter) const
{
    static const TLetterRecord empty;
    if (letter < 0 || letter >= RecordLetters)
        return empty;
    return records_[static_cast<size_t>(letter)];
}

void TLetterRecords::Record(int32_t letter, bool right, int32_t ms)
{
    if (letter < 0 || letter >= RecordLetters)
        return;
    TLetterRecord& record = records_[static_cast<size_t>(letter)];
    unsaved_ = true;
    ++record.Asked;
    record.Recent.push_back(right ? 'R' : 'W');
    if (record.Recent.size() > RecentResults)
        record.Recent.erase(0, record.Recent.size() - RecentResults);
    if (!right)
    {
        record.Box = 1;
        return;
    }
    ++record.Right;
    const int64_t total =
        static_cast<int64_t>(record.MeanMs) * (record.Right - 1) + std::max(ms, 0);
    record.MeanMs = static_cast<int32_t>((total + record.Right / 2) / record.Right);
    record.Box = std::min(record.Box + 1, LeitnerBoxes);
}

void TLetterRecords::Clear()
{
    records_.fill({});
}

std::string TLetterRecords::Format() const
{
    std::string text;
    for (int32_t letter = 0; letter < RecordLetters; ++letter)
    {
        const TLetterRecord& r = records_[static_cast<size_t>(letter)];
        text += IntToText(letter) + "|" + IntToText(r.Asked) + "|" + IntToText(r.Right) + "|" +
                r.Recent + "|" + IntToText(r.MeanMs) + "|" + IntToText(r.Box) + "\n";
    }
    return text;
}

void TLetterRecords::Parse(const std::string& text)
{
    Clear();
    std::array<bool, RecordLetters> seen{};
    for (const std::string& line : Split(text, '\n'))
    {
        int32_t letter = -1;
        TLetterRecord record;
        // A second line for a letter is damage too: the first one stands.
        if (ParseLine(line, letter, record) && !seen[static_cast<size_t>(letter)])
        {
            seen[static_cast<size_t>(letter)] = true;
            records_[static_cast<size_t>(letter)] = record;
        }
    }
}

bool TLetterRecords::LoadFromFile()
{
    Clear();
    unsaved_ = false;
    std::string text;
    const TFileRead read = ReadTextFile(FileName, text);
    keptUnread_ = read == TFileRead::Unreadable;
    if (read != TFileRead::Read)
        return false;
    Parse(text);
    return true;
}

void TLetterRecords::SaveIfChanged()
{
    if (unsaved_)
        SaveToFile();
}

bool TLetterRecords::SaveToFile()
{
    // A record that is there but could not be read is the learner's: it is
    // never written over with the little this session knows.
    if (keptUnread_ || !WriteTextFile(FileName, Format()))
        return false;
    unsaved_ = false;
    return true;
}
