// Engine library, internal: work on the rows of a large picture shared
// among a few threads (a picture stretched to screen size).
#pragma once

#include <functional>

namespace rows
{
// Calls work(first, end) over [0, count) in up to eight slices, on threads
// of their own and on this one, and returns when all are done. Fewer
// threads when the system gives fewer; the slices' results do not depend
// on how many there were.
void Share(int count, const std::function<void(int first, int end)>& work);
} // namespace rows
