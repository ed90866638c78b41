// Preloaded into a Wayland client, counts the frames it shows: the commits of a wl_surface that
// has had a buffer attached since its last commit, into the file named by
// FRAME_COUNTER_FILE. Every request, whatever library makes it (the client's own code, SDL, Mesa's
// EGL), goes through libwayland-client's wl_proxy_marshal_array_flags, which libwayland itself
// calls through its procedure linkage table, so the preloaded one is the one called.

#include <dlfcn.h>
#include <wayland-client.h>

#include <cstring>
#include <mutex>
#include <unordered_set>

#include "tests/e2e/harness/shared_count.h"

namespace {

// The requests' numbers in wl_surface's interface.
constexpr std::uint32_t Attach = 1;
constexpr std::uint32_t Commit = 6;

void Note(wl_proxy* proxy, std::uint32_t opcode) {
    if (opcode != Attach && opcode != Commit) return;
    if (std::strcmp(wl_proxy_get_class(proxy), "wl_surface") != 0) return;
    static std::mutex lock;
    static std::unordered_set<std::uint32_t> attached;  // surfaces by id, with a buffer since their last commit
    static std::atomic<std::uint64_t>* const count = e2e::SharedCount("FRAME_COUNTER_FILE");
    const std::scoped_lock held(lock);
    const std::uint32_t id = wl_proxy_get_id(proxy);
    if (opcode == Attach)
        attached.insert(id);
    else if (attached.erase(id) > 0 && count != nullptr)
        count->fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

extern "C" wl_proxy* wl_proxy_marshal_array_flags(wl_proxy* proxy, std::uint32_t opcode, const wl_interface* interface,
                                                  std::uint32_t version, std::uint32_t flags, wl_argument* arguments) {
    using Marshal =
        wl_proxy* (*)(wl_proxy*, std::uint32_t, const wl_interface*, std::uint32_t, std::uint32_t, wl_argument*);
    static const auto next = reinterpret_cast<Marshal>(dlsym(RTLD_NEXT, "wl_proxy_marshal_array_flags"));
    Note(proxy, opcode);
    return next(proxy, opcode, interface, version, flags, arguments);
}
