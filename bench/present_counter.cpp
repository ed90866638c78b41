// Preloaded into a program, counts its presents through SDL's window surface into the first
// 8 bytes of the file named by PRESENT_COUNTER_FILE, which a script reads while the program runs.

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

std::atomic<std::uint64_t>* Counter() {
    static std::atomic<std::uint64_t>* counter = [] () -> std::atomic<std::uint64_t>* {
        const char* path = std::getenv("PRESENT_COUNTER_FILE");
        if (path == nullptr) return nullptr;
        const int file = open(path, O_RDWR | O_CREAT, 0644);
        if (file < 0 || ftruncate(file, sizeof(std::uint64_t)) != 0) return nullptr;
        void* memory = mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        close(file);
        return memory == MAP_FAILED ? nullptr : static_cast<std::atomic<std::uint64_t>*>(memory);
    }();
    return counter;
}

void Count() {
    if (auto* counter = Counter()) counter->fetch_add(1, std::memory_order_relaxed);
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static const auto next = Next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    Count();
    return next(window);
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static const auto next = Next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    Count();
    return next(window, rects, count);
}

}
