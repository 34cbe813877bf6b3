#include "platform/graphics/picture_memory.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <sys/mman.h>

namespace vcl {
namespace {

constexpr std::size_t kLargePage = std::size_t(2) << 20;

struct Block {
    void* start = nullptr;
    std::size_t length = 0;
};

// The spare, and the lock that guards it: an image's last copy may go on any thread.
std::mutex spareLock;
Block spare;

void Unmap(const Block& block)
{
    if (block.start)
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

Block TakeBlock(std::size_t length)
{
    {
        const std::lock_guard<std::mutex> lock(spareLock);
        if (spare.length == length) {
            const Block block = spare;
            spare = {};
            return block;
        }
    }
    return MapBlock(length);
}

// The cleanup of an image's memory: the block becomes the spare, and the spare it replaces, if
// any, goes back to the system.
void GiveBack(void* info)
{
    const std::unique_ptr<Block> block(static_cast<Block*>(info));
    Block replaced;
    {
        const std::lock_guard<std::mutex> lock(spareLock);
        replaced = spare;
        spare = *block;
    }
    Unmap(replaced);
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
    }
    Unmap(released);
}

std::size_t SpareBytes()
{
    const std::lock_guard<std::mutex> lock(spareLock);
    return spare.length;
}

}  // namespace vcl
