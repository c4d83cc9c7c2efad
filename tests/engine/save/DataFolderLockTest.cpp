/*
 * Checks that a data folder has one lock holder at a time, first within one process and then
 * across two. A DataFolderLock tries to take the lock when constructed, reports the outcome
 * through state(), and frees the lock when it is destroyed or its process dies.
 */
#include "engine/save/DataFolderLock.h"

#include "engine/save/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <memory>

namespace {

using engine::DataFolderLock;

TEST(DataFolderLockTest, OneHolderAtATimeAndFreeAgainOnceItEnds) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node runs the web build's tests in one process: nothing to fork or lock against";
#endif
    TempFolder folder;
    auto first = std::make_unique<DataFolderLock>(folder.Path());
    EXPECT_EQ(first->state(), DataFolderLock::State::Held);
    // A temporary: it is refused, then destroyed at the end of the statement, and must leave the
    // first holder's lock intact.
    EXPECT_EQ(DataFolderLock(folder.Path()).state(), DataFolderLock::State::HeldElsewhere);
    first.reset();
    EXPECT_EQ(DataFolderLock(folder.Path()).state(), DataFolderLock::State::Held);
}

// The lock dies with its process, however it ends: a killed copy never blocks the next start.
TEST(DataFolderLockTest, AnotherProcessIsRefusedUntilTheHolderIsKilled) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node runs the web build's tests in one process: nothing to fork or lock against";
#endif
    TempFolder folder;
    // Carries one byte from child to parent once the child has tried the lock. The parent's read
    // blocks until then, so it cannot test the folder too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    // The child leaves only through _exit or the kill, never running destructors or test code
    // inherited from the parent.
    if (holder == 0) {
        DataFolderLock lock(folder.Path());
        const char state = lock.state() == DataFolderLock::State::Held ? 'h' : 'x';
        if (::write(ready[1], &state, 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char state = 0;
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    EXPECT_EQ(state, 'h');
    EXPECT_EQ(DataFolderLock(folder.Path()).state(), DataFolderLock::State::HeldElsewhere);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(DataFolderLock(folder.Path()).state(), DataFolderLock::State::Held);
}

}  // namespace
