// The detached system thread that runs the body of a kqx::Thread. The wrapper
// deletes itself when the body returns; the kqx::Thread stays with its creator.
#pragma once
#include <cstdint>

namespace kqx
{
class Thread;

class kqxLonelyThread
{
public:
    // Starts owner's body on a new detached thread with the stack size (0: the
    // system's default). Returns 0, or the toolkit's thread error code
    // (wxTHREAD_NO_RESOURCE, wxTHREAD_MISC_ERROR).
    static int Run(Thread* owner, uint32_t stackSize);

private:
    explicit kqxLonelyThread(Thread* owner) : m_owner(owner) {}
    static void* Entry(void* self);

    Thread* m_owner;
};
}
