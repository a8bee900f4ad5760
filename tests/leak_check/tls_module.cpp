// A library with a thread-local variable: loaded with dlopen, its block is
// allocated on the heap when a thread first touches it.
thread_local long Counter;

extern "C" long* CounterOfThisThread()
{
    return &Counter;
}
