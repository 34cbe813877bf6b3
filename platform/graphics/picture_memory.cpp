#include "platform/graphics/picture_memory.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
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

// The helper that faults blocks in, so that the pictures that write them find their pages
// there. It only asks the kernel for pages and never reads or writes a pixel; a block that it
// may still be working on is unmapped only once it has ended.
class Filler {
public:
    ~Filler() { Join(); }

    void Fill(Block first, Block second)
    {
        const std::lock_guard<std::mutex> lock(lock_);
        JoinLocked();
        try {
            thread_ = std::thread([first, second] {
                for (const Block& block : {first, second}) {
                    if (block.start)
                        ::madvise(block.start, block.length, MADV_POPULATE_WRITE);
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

// A block of the length, which is a whole number of large pages, starting on a large page.
Block MapBlock(std::size_t length)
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
    ::madvise(reinterpret_cast<void*>(start), length, MADV_HUGEPAGE);  // a hint; without it, small pages
    return {reinterpret_cast<void*>(start), length};
}

// A picture that finds no spare of its size is mostly followed by another of that size (a
// decoded picture by its working copy): a block for that one is made ready beside this one,
// and the helper faults in both while this one is being written.
Block TakeBlock(std::size_t length)
{
    {
        const std::lock_guard<std::mutex> lock(spareLock);
        if (spare.length == length) {
            const Block block = spare;
            spare = {};
            spareAwaited = false;
            return block;
        }
    }
    const Block block = MapBlock(length);
    if (!block.start)
        return block;
    const Block next = MapBlock(length);
    filler.Fill(block, next);
    if (next.start) {
        Block replaced;
        {
            const std::lock_guard<std::mutex> lock(spareLock);
            replaced = spare;
            spare = next;
            spareAwaited = true;
        }
        Unmap(replaced);
    }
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
    auto block = std::make_unique<Block>(TakeBlock(length));
    if (!block->start)
        return QImage();
    QImage image(static_cast<uchar*>(block->start), width, height, bytesPerLine, format, GiveBack, block.get());
    if (image.isNull()) {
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
