// hiscores.dat on any bytes, read by the game's tables over the engine's
// files: no crash, no sanitizer report, and a file the tables wrote reads
// back to the same tables, and again after a second save.
#include <algorithm>
#include <tuple>
#include <vector>

#include "fuzz_file.h"
#include "xg_hiscore.h"
#include "zgl_api.h"
#include "zgl_exports.h"

namespace
{
// The same results in the same ranking: each slot's value the same, and
// the same entries. Which of two equal values comes first is not compared:
// the table's sort (kept as it is, the file's order depends on it) swaps
// tied entries each time it runs, and an entry with a date but value 0 (a
// damaged line's, kept as read) ranks with the empty slots.
bool SameTables(const THighScoreClass& a, const THighScoreClass& b)
{
    if (a.Tables.size() != b.Tables.size())
        return false;
    using Entry = std::tuple<std::string, double, int32_t, int32_t>;
    for (size_t t = 0; t < a.Tables.size(); ++t)
    {
        std::vector<Entry> entriesA, entriesB;
        for (size_t s = 0; s < HighScoreSlots; ++s)
        {
            const THighScore &x = a.Tables[t][s], &y = b.Tables[t][s];
            if (x.Score != y.Score || x.Time != y.Time)
                return false;
            if (x.Date > 0)
                entriesA.emplace_back(x.Name, x.Date, x.Score, x.Time);
            if (y.Date > 0)
                entriesB.emplace_back(y.Name, y.Date, y.Score, y.Time);
        }
        std::sort(entriesA.begin(), entriesA.end());
        std::sort(entriesB.begin(), entriesB.end());
        if (entriesA != entriesB)
            return false;
    }
    return true;
}

THighScoreClass Tables(const std::string& file)
{
    THighScoreClass tables;
    tables.FileName = file;
    tables.SetMaxLevel(3); // the game's four levels
    tables.LoadFromFile();
    return tables;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The engine's own file operations, linked in, in place of the loaded library.
    zgl::file_Exists = file_Exists;
    zgl::file_Open = file_Open;
    zgl::file_Write = file_Write;
    zgl::file_Close = file_Close;
    zgl::mem_LoadFromFile = mem_LoadFromFile;
    zgl::mem_Free = mem_Free;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string input = fuzz::Path("hiscores.dat"), first = fuzz::Path("first.dat"),
                             second = fuzz::Path("second.dat");
    fuzz::Write(input, data, size);
    THighScoreClass read = Tables(input);
    read.FileName = first;
    fuzz::Check(read.SaveToFile() == 0, "the tables save");
    THighScoreClass reread = Tables(first);
    fuzz::Check(SameTables(read, reread), "saved tables read back the same");
    // Saved again, the same tables once more.
    reread.FileName = second;
    fuzz::Check(reread.SaveToFile() == 0, "the reread tables save");
    fuzz::Check(SameTables(read, Tables(second)), "saved twice, the same tables");
    return 0;
}
