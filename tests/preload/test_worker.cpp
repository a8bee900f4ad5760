// The worker that decodes files ahead: no thread of its own until it is
// allowed one (the window system's start may fork, and a child forked while
// a thread holds the allocator's lock never gets it), jobs queued until then
// run on whoever takes them, once allowed they run on its thread, and what
// SDL keeps for that thread goes with it. Then, on the running worker: a
// result taken while its job runs, Shutdown with jobs still queued, a job
// that throws, and a key taken as another kind of result.
#include <SDL.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "jobs/preload.h"
#include "thread_count.h"

namespace
{
// Waits (up to 10 s, against a hang) until the process has `count` threads.
bool ReachesThreadCount(int count)
{
    for (int i = 0; i < 1000 && ThreadCount() != count; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ThreadCount() == count;
}

// What a job made: the thread it ran on.
struct Ran : preload::Result
{
    explicit Ran(std::thread::id on) : On(on) {}
    std::thread::id On;
};

// A job that notes its thread, and tells `done` (when given) that it ran.
std::function<std::unique_ptr<Ran>()> NoteThread(std::promise<void>* done = nullptr)
{
    return [done]() -> std::unique_ptr<Ran>
    {
        auto made = std::make_unique<Ran>(std::this_thread::get_id());
        if (done)
            done->set_value();
        return made;
    };
}

std::thread::id TakenFrom(const std::string& key)
{
    std::unique_ptr<Ran> ran;
    EXPECT_TRUE(preload::Take(key, &ran)) << key << " was queued";
    EXPECT_NE(ran, nullptr) << key << " made nothing";
    return ran ? ran->On : std::thread::id();
}

class PreloadWorker : public ::testing::Test
{
  protected:
    void SetUp() override { Before = ThreadCount(); }
    void TearDown() override { preload::Shutdown(); }
    int Before = 0;
};

TEST_F(PreloadWorker, QueuesWithoutAThreadUntilAllowed)
{
    std::atomic<int> runs = 0;
    for (const char* key : {"font:a", "picture:b", "sound:c"})
        preload::Start<Ran>(key,
                            [&runs]() -> std::unique_ptr<Ran>
                            {
                                ++runs;
                                return nullptr;
                            });
    EXPECT_EQ(ThreadCount(), Before) << "a thread started before the window system";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(runs, 0) << "a job ran before anyone took it";
    EXPECT_TRUE(preload::Queued("picture:b"));
}

TEST_F(PreloadWorker, ATakeBeforeTheThreadRunsTheJobOnTheCaller)
{
    preload::Start<Ran>("font:a", NoteThread());
    preload::Start<Ran>("picture:b", NoteThread());
    EXPECT_EQ(TakenFrom("picture:b"), std::this_thread::get_id());
    EXPECT_EQ(TakenFrom("font:a"), std::this_thread::get_id());
    EXPECT_FALSE(preload::Queued("font:a")) << "taken, so no longer queued";
    std::unique_ptr<Ran> again;
    EXPECT_FALSE(preload::Take("font:a", &again)) << "a second take finds nothing";
    EXPECT_EQ(ThreadCount(), Before);
}

TEST_F(PreloadWorker, QueuedJobsRunOnTheThreadOnceAllowed)
{
    std::promise<void> done;
    std::future<void> ran = done.get_future();
    preload::Start<Ran>("picture:b", NoteThread(&done));
    preload::AllowThread();
    ASSERT_EQ(ran.wait_for(std::chrono::seconds(10)), std::future_status::ready)
        << "the job queued before did not run once allowed";
    EXPECT_EQ(ThreadCount(), Before + 1);
    const std::thread::id on = TakenFrom("picture:b");
    EXPECT_NE(on, std::this_thread::get_id()) << "it ran on the caller, not ahead";
}

TEST_F(PreloadWorker, AllowedWithNothingQueuedStartsAtTheFirstJob)
{
    preload::AllowThread();
    EXPECT_EQ(ThreadCount(), Before) << "a thread with nothing to do";
    std::promise<void> done;
    std::future<void> ran = done.get_future();
    preload::Start<Ran>("sound:c", NoteThread(&done));
    ASSERT_EQ(ran.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_NE(TakenFrom("sound:c"), std::this_thread::get_id());
}

TEST_F(PreloadWorker, ShutdownEndsTheThreadAndForbidsANewOne)
{
    std::promise<void> done;
    std::future<void> ran = done.get_future();
    preload::AllowThread();
    preload::Start<Ran>("font:a", NoteThread(&done));
    ASSERT_EQ(ran.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    preload::Shutdown();
    EXPECT_TRUE(ReachesThreadCount(Before)) << "the worker's thread outlived the shutdown";
    EXPECT_FALSE(preload::Queued("font:a")) << "a result nobody took is dropped";
    // The next window's start may fork again: no thread until allowed anew.
    preload::Start<Ran>("picture:b", NoteThread());
    EXPECT_EQ(ThreadCount(), Before);
    EXPECT_EQ(TakenFrom("picture:b"), std::this_thread::get_id());
}

// A file that fails leaves SDL's error text in storage SDL keeps for the
// thread, freed (through the destructor given with it) only at the end of a
// thread SDL knows: what a job leaves there must go with the worker.
std::atomic<int> g_freed = 0;

TEST_F(PreloadWorker, WhatSDLKeepsForTheThreadGoesWithIt)
{
    const SDL_TLSID slot = SDL_TLSCreate();
    ASSERT_NE(slot, 0u);
    g_freed = 0;
    std::promise<void> done;
    std::future<void> ran = done.get_future();
    preload::AllowThread();
    preload::Start<Ran>("sound:damaged",
                        [slot, &done]() -> std::unique_ptr<Ran>
                        {
                            SDL_TLSSet(slot, &g_freed, [](void*) { ++g_freed; });
                            SDL_SetError("damaged"); // as SDL_LoadWAV does for a damaged file
                            done.set_value();
                            return nullptr;
                        });
    ASSERT_EQ(ran.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    std::unique_ptr<Ran> result;
    EXPECT_TRUE(preload::Take("sound:damaged", &result));
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(g_freed, 0) << "freed while the thread runs";
    preload::Shutdown();
    EXPECT_EQ(g_freed, 1) << "the thread ended and left its storage behind";
}

// [SECTION] Jobs on the running worker: waits, Shutdown, failures, kinds

// A result that counts the live ones, so that a dropped result is seen to go.
struct Made : preload::Result
{
    explicit Made(std::string what) : What(std::move(what)) { ++Live; }
    ~Made() override { --Live; }
    std::string What;
    static inline std::atomic<int> Live{0};
};

struct Other : preload::Result
{
};

// A job that stands on the worker until the test lets it go. The gate
// must outlive the job: take its result or shut down before it goes.
class Gate
{
  public:
    std::function<std::unique_ptr<Made>()> Job(std::string what)
    {
        return [this, what]
        {
            started_.set_value();
            released_.wait();
            return std::make_unique<Made>(what);
        };
    }
    void WaitStarted() { started_.get_future().wait(); }
    void Release() { release_.set_value(); }

  private:
    std::promise<void> started_, release_;
    std::shared_future<void> released_ = release_.get_future().share();
};

std::function<std::unique_ptr<Made>()> Plain(std::string what, std::thread::id* ranOn = nullptr)
{
    return [what, ranOn]
    {
        if (ranOn)
            *ranOn = std::this_thread::get_id();
        return std::make_unique<Made>(what);
    };
}

// With the worker's thread allowed, as it is once the window system is up.
class PreloadJobs : public ::testing::Test
{
  protected:
    void SetUp() override { preload::AllowThread(); }
    void TearDown() override
    {
        preload::Shutdown();
        EXPECT_EQ(Made::Live.load(), 0) << "every result was freed";
    }
};

TEST_F(PreloadJobs, AJobNotStartedYetRunsInTheTakerAndLeavesTheQueueInOrder)
{
    Gate gate;
    preload::Start<Made>("first", gate.Job("first"));
    gate.WaitStarted(); // the worker is held in the first job
    std::thread::id ranOn;
    preload::Start<Made>("second", Plain("second", &ranOn));
    preload::Start<Made>("third", Plain("third"));

    std::unique_ptr<Made> second;
    ASSERT_TRUE(preload::Take("second", &second));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->What, "second");
    EXPECT_EQ(ranOn, std::this_thread::get_id()) << "made here, not after the first";
    EXPECT_FALSE(preload::Queued("second")) << "taken once";
    EXPECT_TRUE(preload::Queued("third"));

    gate.Release();
    std::unique_ptr<Made> first, third;
    ASSERT_TRUE(preload::Take("first", &first));
    ASSERT_TRUE(preload::Take("third", &third));
    ASSERT_TRUE(first && third);
    EXPECT_EQ(first->What, "first");
    EXPECT_EQ(third->What, "third");
}

TEST_F(PreloadJobs, TakeWaitsForTheRunningJob)
{
    Gate gate;
    preload::Start<Made>("running", gate.Job("running"));
    gate.WaitStarted();
    std::thread release(
        [&gate]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            gate.Release();
        });
    std::unique_ptr<Made> made;
    const bool taken = preload::Take("running", &made);
    release.join();
    ASSERT_TRUE(taken);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->What, "running");
    std::unique_ptr<Made> again;
    EXPECT_FALSE(preload::Take("running", &again)) << "a result is handed over once";
}

TEST_F(PreloadJobs, ShutdownLetsTheRunningJobEndAndDropsTheRest)
{
    Gate gate;
    bool laterRan = false;
    preload::Start<Made>("running", gate.Job("running"));
    preload::Start<Made>("done", Plain("done"));
    gate.WaitStarted();
    preload::Start<Made>("later",
                         [&laterRan]
                         {
                             laterRan = true;
                             return std::make_unique<Made>("later");
                         });
    std::thread release(
        [&gate]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            gate.Release();
        });
    preload::Shutdown(); // waits for the running job, runs no other
    release.join();
    EXPECT_FALSE(laterRan);
    EXPECT_EQ(Made::Live.load(), 0) << "the finished result nobody took is freed";
    for (const char* key : {"running", "done", "later"})
    {
        std::unique_ptr<Made> made;
        EXPECT_FALSE(preload::Queued(key)) << key;
        EXPECT_FALSE(preload::Take(key, &made)) << key;
    }
    // The worker starts again for the next window, once allowed again.
    preload::AllowThread();
    preload::Start<Made>("next", Plain("next"));
    std::unique_ptr<Made> next;
    ASSERT_TRUE(preload::Take("next", &next));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->What, "next");
}

// Thrown on the worker's thread or in the taker's, an exception is a failed
// job: Take hands over null, the worker goes on with the next job.
TEST_F(PreloadJobs, AJobThatThrowsFailsWithoutEndingTheWorker)
{
    const auto throwing = []() -> std::unique_ptr<Made> { throw std::runtime_error("no memory"); };
    preload::Start<Made>("throws", throwing);
    preload::Start<Made>("after", Plain("after"));
    std::unique_ptr<Made> made = std::make_unique<Made>("stale");
    ASSERT_TRUE(preload::Take("throws", &made));
    EXPECT_EQ(made, nullptr);
    std::unique_ptr<Made> after;
    ASSERT_TRUE(preload::Take("after", &after));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->What, "after");

    Gate gate;
    preload::Start<Made>("held", gate.Job("held"));
    gate.WaitStarted();
    preload::Start<Made>("throws here", throwing); // not started: runs in Take
    ASSERT_TRUE(preload::Take("throws here", &made));
    EXPECT_EQ(made, nullptr);
    gate.Release();
    std::unique_ptr<Made> held;
    ASSERT_TRUE(preload::Take("held", &held)); // the gate outlives its job
    ASSERT_NE(held, nullptr);
}

#ifdef NDEBUG
// A key queued for one kind of result is not handed over as another (in a
// debug build that is an assert: a caller's mistake).
TEST_F(PreloadJobs, AKeyIsTakenOnlyAsItsOwnKindOfResult)
{
    preload::Start<Made>("picture", Plain("picture"));
    std::unique_ptr<Other> other;
    EXPECT_FALSE(preload::Take("picture", &other));
    EXPECT_TRUE(preload::Queued("picture"));
    std::unique_ptr<Made> made;
    ASSERT_TRUE(preload::Take("picture", &made));
    ASSERT_NE(made, nullptr);
}
#else
TEST_F(PreloadJobs, AKeyTakenAsAnotherKindOfResultIsACallersMistake)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the worker's thread runs
    preload::Start<Made>("picture", Plain("picture"));
    std::unique_ptr<Other> other;
    EXPECT_DEATH(preload::Take("picture", &other), "another kind of result");
}
#endif
} // namespace
