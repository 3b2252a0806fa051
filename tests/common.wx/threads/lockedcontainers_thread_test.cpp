/*
 * Checks the locked queues, the command list and the counter, mostly on one thread and then with
 * others that hold a lock or work on the same object. The command tests use commands that write
 * their run and their deletion into an EventLog, so the order of its entries shows who owned a
 * command and when it was destroyed. Many calls pass 50 as the time to wait for the lock, and a
 * failed wait can look like an empty container to the caller.
 */
#include <gtest/gtest.h>

#include "common.wx/threads/lockedbufferqueue.h"
#include "common.wx/threads/lockedcommandlist.h"
#include "common.wx/threads/lockedcounter.h"
#include "common.wx/threads/lockedrequestqueue.h"
#include "common.wx/threads/threadcommandprocessor.h"
#include "support/testcommands.h"
#include "support/threadsupport.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using kqtest::BlockingCommand;
using kqtest::NamedCommand;

// Behaves and logs like its base class but is a type of its own, which gives the tests of
// ReplaceSameType something that must not match.
class OtherCommand : public NamedCommand
{
public:
    using NamedCommand::NamedCommand;
};

// Pops from the front until the queue reports that it is empty, so the result is the queue's order
// and nothing is left in it.
std::vector<uint32_t> Drain(LockedRequestQueue& queue)
{
    std::vector<uint32_t> ids;
    uint32_t id = 0;
    while (queue.PopFront(id))
        ids.push_back(id);
    return ids;
}

// Runs from the front until RunNext finds nothing more. The result is the whole log, including
// entries written before this call.
std::vector<std::string> RunAll(LockedCommandList& list, kqtest::EventLog& log)
{
    while (list.RunNext(nullptr, 50))
    {
    }
    return log.Events();
}
}

TEST(LockedRequestQueue, AnIdIsQueuedOnceAndADuplicateStillCountsAsAccepted)
{
    LockedRequestQueue queue;
    EXPECT_TRUE(queue.PushBackUnique(5, 50));
    EXPECT_TRUE(queue.PushBackUnique(6, 50));
    EXPECT_TRUE(queue.PushBackUnique(5, 50));
    EXPECT_TRUE(queue.PushFrontUnique(4, 50));
    // 6 is already queued, so this reports success without moving it: the drain below still finds
    // 6 behind 5.
    EXPECT_TRUE(queue.PushFrontUnique(6, 50));
    // Unlike the single pushes, the list version counts only what it added. 5 is queued already
    // and the second 7 repeats the first, which leaves 7 and 8.
    EXPECT_EQ(2, queue.PushBackUniqueList({7, 5, 7, 8}, 50));
    EXPECT_EQ(5, queue.GetCount(50));
    EXPECT_TRUE(queue.Contains(8, 50));
    EXPECT_FALSE(queue.Contains(9, 50));
    EXPECT_EQ((std::vector<uint32_t>{4, 5, 6, 7, 8}), Drain(queue));

    uint32_t untouched = 77;
    // A failed pop must not write to its argument, so 77 has to survive.
    EXPECT_FALSE(queue.PopFront(untouched));
    EXPECT_EQ(77u, untouched);
    EXPECT_TRUE(queue.IsEmpty(50));

    queue.PushBackUnique(1, 50);
    EXPECT_TRUE(queue.Clear());
    EXPECT_TRUE(queue.IsEmpty(50));
}

TEST(LockedCommandList, ReplaceSameTypeReplacesTheFirstOfItsTypeInPlace)
{
    kqtest::EventLog log;
    LockedCommandList list;
    std::unique_ptr<kqx::ThreadCommandProcessor> first = std::make_unique<NamedCommand>(log, "a1");
    // Read now, because the pointer is moved away below and the replacement then deletes the
    // command.
    const int32_t firstId = first->GetId();
    list.PushBack(std::move(first), 50);
    list.PushBack(std::make_unique<OtherCommand>(log, "b"), 50);
    list.PushBack(std::make_unique<NamedCommand>(log, "a2"), 50);

    std::unique_ptr<kqx::ThreadCommandProcessor> replacement = std::make_unique<NamedCommand>(log, "new");
    // Whoever waits for the reply of the replaced command gets the new one's.
    EXPECT_EQ(firstId, list.ReplaceSameType(replacement));
    EXPECT_EQ(nullptr, replacement);
    // The replaced command is destroyed at once and without having run. The new one takes its slot
    // ahead of b, and a2 stays although it has the same type.
    EXPECT_EQ((std::vector<std::string>{"deleted a1"}), log.Events());
    EXPECT_EQ(3, list.GetCount(50));

    EXPECT_EQ((std::vector<std::string>{"deleted a1", "ran new", "deleted new", "ran b", "deleted b", "ran a2",
                                        "deleted a2"}),
              RunAll(list, log));
}

TEST(LockedCommandList, ReplaceSameTypeWithoutAMatchLeavesTheCommandWithTheCaller)
{
    kqtest::EventLog log;
    LockedCommandList list;
    std::unique_ptr<kqx::ThreadCommandProcessor> command = std::make_unique<OtherCommand>(log, "b");
    // The result is the id of the replaced command, or zero without a match. Command ids skip
    // zero, so the two cannot be confused.
    EXPECT_FALSE(list.ReplaceSameType(command));
    ASSERT_NE(nullptr, command);
    list.PushBack(std::make_unique<NamedCommand>(log, "a"), 50);
    // The queued command is of the base class of OtherCommand and still no match: the types have
    // to be exactly the same.
    EXPECT_FALSE(list.ReplaceSameType(command));
    ASSERT_NE(nullptr, command);
    EXPECT_EQ(1, list.GetCount(50));
    EXPECT_TRUE(log.Events().empty());
}

TEST(LockedCommandList, PushFrontPopAndClear)
{
    kqtest::EventLog log;
    LockedCommandList list;
    EXPECT_TRUE(list.IsEmpty(50));
    EXPECT_EQ(nullptr, list.PopFront(50));
    // A null command is refused and must not take up a slot.
    EXPECT_FALSE(list.PushBack(nullptr, 50));
    EXPECT_FALSE(list.PushFront(nullptr, 50));
    EXPECT_TRUE(list.IsEmpty(50));
    list.PushBack(std::make_unique<NamedCommand>(log, "second"), 50);
    list.PushFront(std::make_unique<NamedCommand>(log, "first"), 50);
    list.PushBack(std::make_unique<NamedCommand>(log, "third"), 50);
    std::unique_ptr<kqx::ThreadCommandProcessor> first = list.PopFront(50);
    first->Run(nullptr);
    // PopFront handed over the ownership, so the command is deleted here, before Clear deletes the
    // two that are still queued. The expected log depends on this order.
    first.reset();
    EXPECT_TRUE(list.Clear(50));
    EXPECT_TRUE(list.IsEmpty(50));
    EXPECT_EQ((std::vector<std::string>{"ran first", "deleted first", "deleted second", "deleted third"}),
              log.Events());
}

TEST(LockedCommandList, ALockNotTakenInTimeLeavesTheListUnchanged)
{
    kqtest::EventLog log;
    kqtest::Latch inside;
    kqtest::Latch release;
    LockedCommandList list;
    // Clearing the list reaches this command, which reports through the first latch and then
    // blocks on the second. The clearing thread thus stays inside Clear and keeps the lock.
    list.PushBack(std::make_unique<BlockingCommand>(inside, release), 50);
    std::thread clearer([&] { list.Clear(kqtest::GenerousTimeoutMs); });
    ASSERT_TRUE(inside.Wait());

    // The command was moved into the call, so a push that fails deletes it instead of handing it
    // back.
    EXPECT_FALSE(list.PushBack(std::make_unique<NamedCommand>(log, "late"), 50));
    EXPECT_EQ((std::vector<std::string>{"deleted late"}), log.Events());
    // Without the lock these calls answer as they would for an empty list. Null, 0 or true is
    // therefore no proof that the list is empty.
    EXPECT_EQ(nullptr, list.PopFront(50));
    EXPECT_EQ(0, list.GetCount(50));
    EXPECT_TRUE(list.IsEmpty(50));
    EXPECT_FALSE(list.Clear(50));

    // Has to come before the join, because the clearing thread cannot finish while the latch is
    // closed.
    release.Open();
    clearer.join();
    EXPECT_TRUE(list.IsEmpty(50));
}

TEST(ProcessorIds, TheFirstCommandGetsOneAndZeroIsNeverHandedOut)
{
    kqtest::EventLog log;
    // The ids come from one counter shared by the process. It is reset here to get known numbers,
    // and again at the end so that later commands do not continue from the wrapped value.
    InitProcessorIdCounter();
    EXPECT_EQ(1, NamedCommand(log, "x").GetId());
    EXPECT_EQ(2, NamedCommand(log, "y").GetId());
    // The step from -1 would give 0, which is skipped, so the next command gets 1.
    ProcessorIdCounter().Exchange(-1);
    EXPECT_EQ(1, NamedCommand(log, "z").GetId());
    ProcessorIdCounter().Exchange(INT32_MAX);
    EXPECT_EQ(INT32_MIN, NextProcessorId());
    InitProcessorIdCounter();
}

TEST(LockedCounter, CountsUnderContentionAndCopiesItsValue)
{
    LockedCounter counter;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        // A lost update among the 4 times 1000 increments would leave the total below 4000.
        threads.emplace_back([&counter] {
            for (int i = 0; i < 1000; ++i)
                counter.Increment();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(4000, counter.Get());
    EXPECT_EQ(3999, counter.Decrement());
    // Exchange returns the old value, 3999, and leaves 10 for the copies below.
    EXPECT_EQ(3999, counter.Exchange(10));

    LockedCounter copy(counter);
    EXPECT_EQ(10, copy.Get());
    LockedCounter assigned;
    assigned = counter;
    assigned = assigned;
    EXPECT_EQ(10, assigned.Get());
}

TEST(LockedBufferQueue, HandsOverCopiesInOrder)
{
    LockedBufferQueue queue;
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(nullptr, queue.Pop());
    ByteBuffer buffer("one");
    queue.Push(buffer);
    // Changes the caller's buffer after the push. The 'o' expected below shows that the queue
    // holds a copy of its own.
    buffer.SetFirstByte('X');
    queue.Push(ByteBuffer("two"));
    std::unique_ptr<ByteBuffer> first = queue.Pop();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ('o', first->ByteAt(0));
    EXPECT_EQ('t', queue.Pop()->ByteAt(0));
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(LockedBufferQueue, ProducerAndConsumerOnTwoThreads)
{
    LockedBufferQueue queue;
    std::thread producer([&queue] {
        for (int i = 0; i < 200; ++i)
        {
            // The numbers 0 to 199 fit into one byte, so the content of a buffer is also its
            // expected position.
            const uint8_t byte = static_cast<uint8_t>(i);
            queue.Push(ByteBuffer(&byte, 1));
        }
    });
    int next = 0;
    while (next < 200)
    {
        // Null means that the producer has not caught up yet. Only a real buffer advances the
        // number, so the loop ends after exactly 200 of them.
        if (std::unique_ptr<ByteBuffer> buffer = queue.Pop())
            EXPECT_EQ(static_cast<uint8_t>(next++), buffer->ByteAt(0));
        else
            std::this_thread::yield();
    }
    producer.join();
}
