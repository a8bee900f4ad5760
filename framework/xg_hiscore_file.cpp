// The file of the high-score tables, "hiscores.dat" (one line
// level|value|name|date per slot), and the merge with what another copy of
// the game saved there meanwhile.
#include "xg_hiscore.h"

#include <cstdio>

#include "platform.h"
#include "xg_file.h"
#include "xg_i18n.h"
#include "xg_text.h"
#include "zgl_api.h"

namespace
{
// [SECTION] The file's lines and fields

// Lines end at LF, a CR right before the LF is dropped, empty lines are
// skipped; a last line without LF counts when it is not empty.
std::vector<std::string> SplitLines(const char* bytes, size_t size)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t pos = 0; pos <= size; ++pos)
    {
        if (pos < size && bytes[pos] != '\n')
            continue;
        size_t end = pos;
        if (pos < size && end > start && bytes[end - 1] == '\r')
            --end;
        if (end > start)
            lines.emplace_back(bytes + start, end - start);
        start = pos + 1;
    }
    return lines;
}

// Fields between "|"; a "|" at the very end opens no empty last field.
std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (true)
    {
        const size_t bar = line.find('|', start);
        if (bar == std::string::npos)
        {
            if (start < line.size() || fields.empty())
                fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, bar - start));
        start = bar + 1;
    }
}

} // namespace

// [SECTION] Merging with another copy's tables

namespace
{
bool SameEntry(const THighScore& a, const THighScore& b, int32_t aValue, int32_t bValue)
{
    return aValue == bValue && a.Date == b.Date && a.Name == b.Name;
}
} // namespace

bool THighScoreClass::RanksBefore(const THighScore& entry, const THighScore& last) const
{
    const int32_t a = ModeValue(entry.Score, entry.Time), b = ModeValue(last.Score, last.Time);
    if (a == 0)
        return false;
    if (b == 0)
        return true;
    return Mode == hsScore ? a > b : a < b;
}

void THighScoreClass::MergeTables(const std::vector<THighScoreTable>& others)
{
    if (Mode != hsScore && Mode != hsTime)
        return;
    for (size_t level = 0; level < Tables.size() && level < others.size(); ++level)
    {
        THighScoreTable& table = Tables[level];
        // The entries of the other table beyond those this one holds.
        std::array<bool, HighScoreSlots> matched{};
        std::vector<THighScore> lacking;
        for (const THighScore& entry : others[level])
        {
            if (entry.Date <= 0)
                continue;
            const int32_t value = ModeValue(entry.Score, entry.Time);
            bool found = false;
            for (size_t slot = 0; slot < table.size() && !found; ++slot)
                if (!matched[slot] &&
                    SameEntry(table[slot], entry, ModeValue(table[slot].Score, table[slot].Time),
                              value))
                    found = matched[slot] = true;
            if (!found)
                lacking.push_back(entry);
        }
        for (const THighScore& entry : lacking)
            if (RanksBefore(entry, table[HighScoreSlots - 1]))
            {
                table[HighScoreSlots - 1] = entry;
                QuickSort(table, static_cast<int32_t>(level), 0, HighScoreSlots - 1);
            }
    }
}

void THighScoreClass::TakeInSaved()
{
    std::vector<THighScoreTable> saved;
    {
        std::lock_guard<std::mutex> guard(outcome_->Mutex);
        if (!outcome_->HasTables)
            return;
        saved.swap(outcome_->Tables);
        outcome_->HasTables = false;
    }
    MergeTables(saved);
}

bool THighScoreClass::NotSaved() const
{
    std::lock_guard<std::mutex> guard(outcome_->Mutex);
    return keptUnread_ || outcome_->Failed;
}

// [SECTION] The file

int32_t THighScoreClass::LoadFromFile()
{
    WaitForSaves();
    Clear();
    keptUnread_ = false;
    {
        std::lock_guard<std::mutex> guard(outcome_->Mutex);
        outcome_->Failed = outcome_->HasTables = false;
        outcome_->Tables.clear();
    }
    std::string text;
    const TFileRead read = ReadTextFile(FileName, text);
    if (read != TFileRead::Read)
    {
        keptUnread_ = read == TFileRead::Unreadable;
        return -1;
    }
    ReadLines(text);
    return 0;
}

void THighScoreClass::ReadLines(const std::string& text)
{
    Clear();
    const std::vector<std::string> lines = SplitLines(text.data(), text.size());

    std::vector<int32_t> taken(Tables.size(), 0);
    for (const std::string& line : lines)
    {
        const std::vector<std::string> fields = SplitFields(line);
        if (fields.size() < 4)
            continue;
        const int32_t level = TextToInt(fields[0]);
        const int32_t value = TextToInt(fields[1]);
        THighScore entry;
        entry.Name = CleanName(fields[2], maxPlayerLen_);
        entry.Date = ParseDate(fields[3]);
        SetModeValue(entry, value);
        if (entry.Date <= 0 || level < 0 || static_cast<size_t>(level) >= Tables.size() ||
            taken[static_cast<size_t>(level)] >= HighScoreSlots)
            continue;
        Tables[static_cast<size_t>(level)]
              [static_cast<size_t>(taken[static_cast<size_t>(level)]++)] = entry;
    }
    Sort();
}

int32_t THighScoreClass::SaveToFile()
{
    if (keptUnread_)
        return -1;
    WaitForSaves();
    TakeInSaved();
    return WriteMerged() ? 0 : -1;
}

void THighScoreClass::SaveSoon()
{
    if (keptUnread_)
        return;
    TakeInSaved();
    // The save works on a copy: the game goes on changing its own tables.
    QueueSave([copy = *this]() mutable { copy.WriteMerged(); });
}

bool THighScoreClass::WriteMerged()
{
    // One copy of the game at a time reads, merges and writes, so that what
    // another one saved since this one read the file stays in it.
    std::unique_ptr<platform::TFileLock> lock;
    if (!FileName.empty())
        lock = std::make_unique<platform::TFileLock>(FileName);
    std::string text;
    const TFileRead read = ReadTextFile(FileName, text);
    bool written = false;
    if (read == TFileRead::Unreadable)
        // TRANSLATORS: a warning on the terminal; %s is a file.
        std::fprintf(stderr,
                     Tr("%s: not saved: it could not be read, and it is not written over\n"),
                     FileName.c_str());
    else
    {
        if (read == TFileRead::Read)
        {
            THighScoreClass onDisk = *this; // the same levels, mode and name limit
            onDisk.ReadLines(text);
            MergeTables(onDisk.Tables);
        }
        written = WriteTables();
    }
    std::lock_guard<std::mutex> guard(outcome_->Mutex);
    outcome_->Failed = !written;
    if (written)
    {
        outcome_->Tables = Tables;
        outcome_->HasTables = true;
    }
    return written;
}

bool THighScoreClass::WriteTables() const
{
    zglTFile file = 0;
    if (!zgl::file_Open(&file, FileName.c_str(), FILE_CREATE))
        return false;
    bool written = true;
    for (size_t level = 0; level < Tables.size() && written; ++level)
        for (const THighScore& entry : Tables[level])
        {
            const int32_t value = ModeValue(entry.Score, entry.Time);
            const std::string line = IntToText(static_cast<int32_t>(level)) + "|" +
                                     IntToText(value) + "|" + entry.Name + "|" +
                                     FormatDate(entry.Date) + "\r\n";
            const auto bytes = static_cast<uint32_t>(line.size());
            if (zgl::file_Write(file, line.data(), bytes) != bytes)
            {
                written = false; // the close then drops the half-written file
                break;
            }
        }
    // Closing also when a write fell short, so the engine throws the new file
    // away and the old one stays.
    const bool closed = zgl::file_Close(&file);
    return written && closed;
}
