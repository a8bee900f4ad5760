// Engine library, internal: files decoded ahead, on a worker thread, while
// the main thread opens the window. A load of the same file then takes the
// result instead of decoding it again.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace preload
{
// What a job made; whoever takes it owns it.
struct Result
{
    virtual ~Result() = default;
};
using Job = std::function<std::unique_ptr<Result>()>;

// Queues the job under key; jobs run one after the other, in order. A key
// already queued or done and not yet taken is left as it is.
void Start(const std::string& key, Job job);
// True when key was queued: waits for its job and hands over what it made
// (null when it failed). False when it never was: decode it yourself.
bool Take(const std::string& key, std::unique_ptr<Result>* result);
// True when key was queued and not yet taken.
bool Queued(const std::string& key);
// Lets the running job finish, drops those not started and every result
// nobody took.
void Shutdown();
} // namespace preload
