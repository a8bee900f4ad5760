// Engine library: rows shared among threads (see shared_rows.h).
#include "jobs/shared_rows.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace rows
{
namespace
{
constexpr unsigned kMaxThreads = 8;
}

void Share(int count, const std::function<void(int first, int end)>& work)
{
    const int parts = int(std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads));
    std::vector<std::thread> helpers;
    int handed = count; // the rows from here on went to helpers
    for (int part = parts - 1; part >= 1; --part)
    {
        const int first = count * part / parts;
        try
        {
            helpers.emplace_back(work, first, handed);
        }
        catch (const std::system_error&)
        {
            break; // no thread to be had: this one does the rest
        }
        handed = first;
    }
    if (handed > 0)
        work(0, handed);
    for (std::thread& helper : helpers)
        helper.join();
}
} // namespace rows
