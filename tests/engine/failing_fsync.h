// Engine tests: a disk that cannot flush. The test program defines fsync and
// fdatasync itself (failing_fsync.cpp); the engine library's calls reach
// them before the C library's, so a test can make every flush fail as a
// failing disk would, without a hook in the engine.
#pragma once

// While one lives, every fsync and fdatasync of the process fails with EIO.
class FailingFsync
{
  public:
    FailingFsync();
    ~FailingFsync();
    FailingFsync(const FailingFsync&) = delete;
    FailingFsync& operator=(const FailingFsync&) = delete;

    // How many flushes failed while it lived: 0 means the engine never
    // asked for one, and the test proves nothing.
    int Failed() const;
};
