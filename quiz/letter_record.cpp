#include "letter_record.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "platform.h"
#include "xg_file.h"
#include "xg_i18n.h"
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
    letter = ItemFromKey(fields[0]);
    if (letter < 0 || !ParseCount(fields[1], parsed.Asked) ||
        !ParseCount(fields[2], parsed.Right) || !ParseCount(fields[4], parsed.MeanMs) ||
        !ParseCount(fields[5], parsed.Box))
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

TLetterRecords::TLetterRecords(const TLetterRecords& other)
    : FileName(other.FileName), records_(other.records_), keptUnread_(other.keptUnread_)
{
}

TLetterRecords& TLetterRecords::operator=(const TLetterRecords& other)
{
    if (this != &other)
    {
        FileName = other.FileName;
        records_ = other.records_;
        keptUnread_ = other.keptUnread_;
        journal_ = std::make_shared<TJournal>();
    }
    return *this;
}

const TLetterRecord& TLetterRecords::Get(int32_t letter) const
{
    static const TLetterRecord empty;
    if (letter < 0 || letter >= RecordItems)
        return empty;
    return records_[static_cast<size_t>(letter)];
}

void TLetterRecords::Record(int32_t letter, bool right, int32_t ms)
{
    if (letter < 0 || letter >= RecordItems)
        return;
    Apply(records_[static_cast<size_t>(letter)], right, ms);
    std::lock_guard<std::mutex> guard(journal_->Mutex);
    journal_->Answers.push_back({letter, right, ms});
}

void TLetterRecords::Apply(TLetterRecord& record, bool right, int32_t ms)
{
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
    for (int32_t letter = 0; letter < RecordItems; ++letter)
    {
        const TLetterRecord& r = records_[static_cast<size_t>(letter)];
        text += DrillItem(letter).Key + "|" + IntToText(r.Asked) + "|" + IntToText(r.Right) + "|" +
                r.Recent + "|" + IntToText(r.MeanMs) + "|" + IntToText(r.Box) + "\n";
    }
    return text;
}

void TLetterRecords::Parse(const std::string& text)
{
    Clear();
    std::array<bool, RecordItems> seen{};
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
    WaitForSaves();
    Clear();
    {
        std::lock_guard<std::mutex> guard(journal_->Mutex);
        journal_->Answers.clear();
        journal_->HasSaved = false;
    }
    std::string text;
    const TFileRead read = ReadTextFile(FileName, text);
    keptUnread_ = read == TFileRead::Unreadable;
    if (read != TFileRead::Read)
        return false;
    Parse(text);
    return true;
}

bool TLetterRecords::Unsaved() const
{
    std::lock_guard<std::mutex> guard(journal_->Mutex);
    return !journal_->Answers.empty();
}

void TLetterRecords::SaveIfChanged()
{
    // A record that is there but could not be read is the learner's: it is
    // never written over with the little this session knows.
    if (keptUnread_ || !Unsaved())
        return;
    TakeInSaved();
    QueueSave([fileName = FileName, journal = journal_] { WriteMerged(fileName, journal); });
}

bool TLetterRecords::SaveToFile()
{
    if (keptUnread_)
        return false;
    WaitForSaves();
    TakeInSaved();
    const bool saved = WriteMerged(FileName, journal_);
    TakeInSaved();
    return saved;
}

bool TLetterRecords::WriteMerged(const std::string& fileName,
                                 const std::shared_ptr<TJournal>& journal)
{
    // One copy of the game at a time reads, adds and writes, so that the
    // answers another one saved since this one read the file stay in it.
    std::unique_ptr<platform::TFileLock> lock;
    if (!fileName.empty())
        lock = std::make_unique<platform::TFileLock>(fileName);
    std::string text;
    const TFileRead read = ReadTextFile(fileName, text);
    if (read == TFileRead::Unreadable)
    {
        // TRANSLATORS: a warning on the terminal; %s is a file.
        std::fprintf(stderr,
                     Tr("%s: not saved: it could not be read, and it is not written over\n"),
                     fileName.c_str());
        return false;
    }
    TLetterRecords merged;
    if (read == TFileRead::Read)
        merged.Parse(text);
    std::vector<TAnswer> answers;
    {
        std::lock_guard<std::mutex> guard(journal->Mutex);
        answers = journal->Answers;
    }
    for (const TAnswer& answer : answers)
        Apply(merged.records_[static_cast<size_t>(answer.Letter)], answer.Right, answer.Ms);
    if (!WriteTextFile(fileName, merged.Format()))
        return false;
    // Only the game's thread adds answers, and at the end: the first ones
    // are those just written.
    std::lock_guard<std::mutex> guard(journal->Mutex);
    journal->Answers.erase(journal->Answers.begin(),
                           journal->Answers.begin() + static_cast<ptrdiff_t>(answers.size()));
    journal->Saved = merged.records_;
    journal->HasSaved = true;
    return true;
}

void TLetterRecords::TakeInSaved()
{
    std::lock_guard<std::mutex> guard(journal_->Mutex);
    if (!journal_->HasSaved)
        return;
    records_ = journal_->Saved;
    for (const TAnswer& answer : journal_->Answers)
        Apply(records_[static_cast<size_t>(answer.Letter)], answer.Right, answer.Ms);
    journal_->HasSaved = false;
}
