#pragma once
// The count that a library preloaded into a program keeps for the test or the benchmark watching
// it: 8 bytes at the start of the file named by the environment variable, shared with the reader.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace e2e {

// The program's side: the count to add to, or null when the variable names no usable file.
inline std::atomic<std::uint64_t>* SharedCount(const char* variable) {
    const char* path = std::getenv(variable);
    if (path == nullptr) return nullptr;
    const int file = open(path, O_RDWR | O_CREAT, 0644);
    if (file < 0) return nullptr;
    void* memory = ftruncate(file, sizeof(std::uint64_t)) == 0
                       ? mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0)
                       : MAP_FAILED;
    close(file);
    return memory == MAP_FAILED ? nullptr : static_cast<std::atomic<std::uint64_t>*>(memory);
}

}  // namespace e2e
