#include "engine/physics/BulletAllocator.hpp"

#include <LinearMath/btAlignedAllocator.h>
#include <array>
#include <cstddef>
#include <cstdint>
#include <new>

namespace Engine {

namespace {

// Classes of 16 bytes to 8 KiB in powers of two; larger blocks go straight to the heap.
constexpr std::size_t ClassCount = 10;
constexpr std::size_t SmallestClass = 16;
constexpr std::uint32_t Large = 0xffffffffu;

// Ahead of every block: its class, in a header that keeps the block 16-byte aligned.
struct alignas(16) Header {
    std::uint32_t sizeClass = 0;
    Header* next = nullptr;  // while the block waits in its list
};

std::array<Header*, ClassCount> freeLists{};

std::size_t ClassSize(std::size_t sizeClass) {
    return SmallestClass << sizeClass;
}

void* Allocate(std::size_t size) {
    std::size_t sizeClass = 0;
    while (sizeClass < ClassCount && ClassSize(sizeClass) < size) {
        ++sizeClass;
    }
    Header* header = nullptr;
    if (sizeClass == ClassCount) {
        header = new (::operator new(sizeof(Header) + size)) Header{Large, nullptr};
    } else if (freeLists[sizeClass] != nullptr) {
        header = freeLists[sizeClass];
        freeLists[sizeClass] = header->next;
    } else {
        header = new (::operator new(sizeof(Header) + ClassSize(sizeClass)))
            Header{static_cast<std::uint32_t>(sizeClass), nullptr};
    }
    return header + 1;
}

void Free(void* memory) {
    if (memory == nullptr) {
        return;
    }
    Header* header = static_cast<Header*>(memory) - 1;
    if (header->sizeClass == Large) {
        ::operator delete(header);
        return;
    }
    header->next = freeLists[header->sizeClass];
    freeLists[header->sizeClass] = header;
}

}  // namespace

void BulletAllocator::Install() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(Allocate, Free);
        return true;
    }();
    (void)installed;
}

}  // namespace Engine
