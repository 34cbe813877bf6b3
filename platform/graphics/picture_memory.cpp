#include "platform/graphics/picture_memory.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>
#include <sys/mman.h>

namespace vcl {
namespace {

constexpr std::size_t kLargePage = std::size_t(2) << 20;

struct Block {
    void* start = nullptr;
    std::size_t length = 0;
};

// The helper that faults blocks in, so that the pictures that write them find their pages
// there. It only asks the kernel for pages and never reads or writes a pixel; a block that it
// may still be working on is unmapped only once it has ended.
class Filler {
public:
    // Faults in the first bytes of each block.
    void Fill(Block first, Block second, std::size_t bytes)
    {
        const std::lock_guard<std::mutex> lock(lock_);
        JoinLocked();
        try {
            thread_ = std::thread([first, second, bytes] {
                for (const Block& block : {first, second}) {
                    if (block.start)
                        ::madvise(block.start, bytes, MADV_POPULATE_WRITE);
                }
            });
            blocks_[0] = first;
            blocks_[1] = second;
        } catch (const std::system_error&) {
            // No thread to be had: the pictures fault their pages in themselves.
        }
    }

    void WaitBeforeUnmapping(const Block& block)
    {
        const std::lock_guard<std::mutex> lock(lock_);
        if (block.start == blocks_[0].start || block.start == blocks_[1].start)
            JoinLocked();
    }

private:
    void JoinLocked()
    {
        if (thread_.joinable())
            thread_.join();
        blocks_[0] = blocks_[1] = Block{};
    }

    std::mutex lock_;
    std::thread thread_;
    Block blocks_[2];
};

// The spare, the lengths of the blocks that pictures hold (one entry a block), and the lock that
// guards them: an image's last copy may go on any thread. A spare made ready for a picture
// still to come is not given up for one released meanwhile. Never destroyed: pictures may go
// while the program ends, after this file's own objects.
struct Memory {
    std::mutex lock;
    Block spare;
    bool spareAwaited = false;
    std::vector<std::size_t> heldLengths;
    Filler filler;
};

Memory& Shared()
{
    static Memory* const memory = new Memory;
    return *memory;
}

// Both called under the memory's lock.
void Hold(Memory& memory, std::size_t length) { memory.heldLengths.push_back(length); }

void Unhold(Memory& memory, std::size_t length)
{
    std::vector<std::size_t>& held = memory.heldLengths;
    const auto found = std::find(held.begin(), held.end(), length);
    if (found != held.end())
        held.erase(found);
}

void Unmap(const Block& block)
{
    if (!block.start)
        return;
    Shared().filler.WaitBeforeUnmapping(block);
    ::munmap(block.start, block.length);
}

// A block of the length, which is a whole number of large pages, starting on a large page, for a
// picture of the bytes. Only the large pages that the picture fills are asked for as such: the
// rest of its last one is not taken from the system at all.
Block MapBlock(std::size_t length, std::size_t bytes)
{
    // One large page more than asked for, trimmed to a start on a large page's boundary.
    void* mapped = ::mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return {};
    const auto address = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = (address + kLargePage - 1) / kLargePage * kLargePage;
    if (start > address)
        ::munmap(mapped, start - address);
    if (const std::size_t tail = kLargePage - (start - address))
        ::munmap(reinterpret_cast<void*>(start + length), tail);
    if (const std::size_t large = bytes / kLargePage * kLargePage)
        ::madvise(reinterpret_cast<void*>(start), large, MADV_HUGEPAGE);  // a hint; without it, small pages
    return {reinterpret_cast<void*>(start), length};
}

// A picture that finds no spare of its size is mostly followed by another of that size (a
// decoded picture by its working copy): unless pictures of that size are held already, one of
// which will go first, a block for that one is made ready beside this one, and the helper
// faults in both while this one is being written.
Block TakeBlock(std::size_t length, std::size_t bytes)
{
    Memory& memory = Shared();
    bool sizeHeld = false;
    {
        const std::lock_guard<std::mutex> lock(memory.lock);
        if (memory.spare.length == length) {
            const Block block = memory.spare;
            memory.spare = {};
            memory.spareAwaited = false;
            Hold(memory, length);
            return block;
        }
        const std::vector<std::size_t>& held = memory.heldLengths;
        sizeHeld = std::find(held.begin(), held.end(), length) != held.end();
    }
    const Block block = MapBlock(length, bytes);
    if (!block.start)
        return block;
    const Block next = sizeHeld ? Block{} : MapBlock(length, bytes);
    memory.filler.Fill(block, next, bytes);
    Block replaced;
    {
        const std::lock_guard<std::mutex> lock(memory.lock);
        Hold(memory, length);
        if (next.start) {
            replaced = memory.spare;
            memory.spare = next;
            memory.spareAwaited = true;
        }
    }
    Unmap(replaced);
    return block;
}

// The cleanup of an image's memory: the block becomes the spare, unless the spare was made ready
// for a picture to come, and what is not kept goes back to the system.
void GiveBack(void* info)
{
    const std::unique_ptr<Block> block(static_cast<Block*>(info));
    Memory& memory = Shared();
    Block released = *block;
    {
        const std::lock_guard<std::mutex> lock(memory.lock);
        Unhold(memory, released.length);
        if (!memory.spareAwaited)
            std::swap(released, memory.spare);
    }
    Unmap(released);
}

}  // namespace

QImage MapImage(int width, int height, QImage::Format format, qsizetype bytesPerLine)
{
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(height);
    const std::size_t length = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    auto block = std::make_unique<Block>(TakeBlock(length, bytes));
    if (!block->start)
        return QImage();
    QImage image(static_cast<uchar*>(block->start), width, height, bytesPerLine, format, GiveBack, block.get());
    if (image.isNull()) {
        Memory& memory = Shared();
        {
            const std::lock_guard<std::mutex> lock(memory.lock);
            Unhold(memory, block->length);
        }
        Unmap(*block);
        return image;
    }
    block.release();  // the image's now, until its last copy goes
    return image;
}

void ReleaseSpare()
{
    Memory& memory = Shared();
    Block released;
    {
        const std::lock_guard<std::mutex> lock(memory.lock);
        released = memory.spare;
        memory.spare = {};
        memory.spareAwaited = false;
    }
    Unmap(released);
}

std::size_t SpareBytes()
{
    Memory& memory = Shared();
    const std::lock_guard<std::mutex> lock(memory.lock);
    return memory.spare.length;
}

}  // namespace vcl
