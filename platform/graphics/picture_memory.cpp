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

// The spare, and the lock that guards it: an image's last copy may go on any thread. A spare
// made ready for a picture still to come is not given up for one released meanwhile.
std::mutex spareLock;
Block spare;
bool spareAwaited = false;
// The lengths of the blocks that pictures hold, one entry a block.
std::vector<std::size_t> heldLengths;

void Hold(std::size_t length) { heldLengths.push_back(length); }

void Unhold(std::size_t length)
{
    const auto held = std::find(heldLengths.begin(), heldLengths.end(), length);
    if (held != heldLengths.end())
        heldLengths.erase(held);
}

// The helper that faults blocks in, so that the pictures that write them find their pages
// there. It only asks the kernel for pages and never reads or writes a pixel; a block that it
// may still be working on is unmapped only once it has ended.
class Filler {
public:
    ~Filler() { Join(); }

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

    void Join()
    {
        const std::lock_guard<std::mutex> lock(lock_);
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

Filler filler;

void Unmap(const Block& block)
{
    if (!block.start)
        return;
    filler.WaitBeforeUnmapping(block);
    ::munmap(block.start, block.length);
}

// A block of the length, which is a whole number of large pages, starting on a large page, for a
// picture of the bytes. Only the large pages that the picture
// fills are asked for as such: the rest of its last one is not taken from the system at all.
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
    bool sizeHeld = false;
    {
        const std::lock_guard<std::mutex> lock(spareLock);
        if (spare.length == length) {
            const Block block = spare;
            spare = {};
            spareAwaited = false;
            Hold(length);
            return block;
        }
        sizeHeld = std::find(heldLengths.begin(), heldLengths.end(), length) != heldLengths.end();
    }
    const Block block = MapBlock(length, bytes);
    if (!block.start)
        return block;
    const Block next = sizeHeld ? Block{} : MapBlock(length, bytes);
    filler.Fill(block, next, bytes);
    Block replaced;
    {
        const std::lock_guard<std::mutex> lock(spareLock);
        Hold(length);
        if (next.start) {
            replaced = spare;
            spare = next;
            spareAwaited = true;
        }
    }
    Unmap(replaced);
    return block;
}

// The cleanup of an image's memory: the block becomes the spare, and the spare it replaces, if
// any, goes back to the system.
void GiveBack(void* info)
{
    const std::unique_ptr<Block> block(static_cast<Block*>(info));
    Block released = *block;
    {
        const std::lock_guard<std::mutex> lock(spareLock);
        Unhold(released.length);
        if (!spareAwaited)
            std::swap(released, spare);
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
        {
            const std::lock_guard<std::mutex> lock(spareLock);
            Unhold(block->length);
        }
        Unmap(*block);
        return image;
    }
    block.release();  // the image's now, until its last copy goes
    return image;
}

void ReleaseSpare()
{
    Block released;
    {
        const std::lock_guard<std::mutex> lock(spareLock);
        released = spare;
        spare = {};
        spareAwaited = false;
    }
    Unmap(released);
}

std::size_t SpareBytes()
{
    const std::lock_guard<std::mutex> lock(spareLock);
    return spare.length;
}

}  // namespace vcl
