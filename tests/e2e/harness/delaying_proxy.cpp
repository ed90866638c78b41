/*
 * Relays X connections with a delay. An accepting thread listens on an abstract socket, pairs each
 * program that connects with a connection to the server, and gives each pair a Link of two
 * Directions. In a Direction a reader thread stamps incoming bytes with the time they are due and
 * queues them, and a writer thread sleeps until that time and sends them; the queue and its end
 * flag are shared under the Direction's mutex. Shutting down goes in order: the accepting thread
 * ends, the sockets are shut down, the threads are joined, and the descriptors are closed last.
 */
#include "tests/e2e/harness/delaying_proxy.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// A leading '@' stands for an abstract name and becomes a zero byte. The length covers just the
// name, because trailing zeros would count as part of an abstract name: "@/tmp/.X11-unix/X700" has
// 20 characters, so 22 bytes with the family. The path must not be empty and must fit in sun_path.
sockaddr_un AddressOf(const std::string& path, socklen_t& length) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    address.sun_path[0] = path.front() == '@' ? '\0' : address.sun_path[0];
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
    return address;
}

// Gives a connected descriptor, which the caller must close, or -1.
int Connect(const std::string& path) {
    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    socklen_t length = 0;
    const sockaddr_un address = AddressOf(path, length);
    if (descriptor >= 0 && connect(descriptor, reinterpret_cast<const sockaddr*>(&address), length) == 0)
        return descriptor;
    if (descriptor >= 0) close(descriptor);
    return -1;
}

}  // namespace

DelayingProxy::DelayingProxy(const std::string& serverDisplay, std::chrono::milliseconds oneWay, Pace pace)
    : serverSocket_("/tmp/.X11-unix/X" + serverDisplay.substr(1)), oneWay_(oneWay), pace_(pace) {
    // The pipe lets the destructor wake Accept, which otherwise waits in poll without a limit.
    if (pipe2(stop_, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    // A display number nobody serves, on either of the sockets Xlib tries. The proxy listens on
    // the abstract one, which Xlib tries first and which leaves no file behind.
    for (int number = 700; number < 1000 && listening_ < 0; ++number) {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        if (std::filesystem::exists(path)) continue;
        const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        socklen_t length = 0;
        const sockaddr_un address = AddressOf("@" + path, length);
        // Binding fails when another process holds the abstract name, and the loop then tries the
        // next number.
        if (bind(descriptor, reinterpret_cast<const sockaddr*>(&address), length) == 0 && listen(descriptor, 16) == 0) {
            listening_ = descriptor;
            displayName_ = ":" + std::to_string(number);
        } else {
            close(descriptor);
        }
    }
    if (listening_ < 0) throw std::runtime_error("no free display number for the proxy");
    // Started last, since the thread reads listening_ as soon as it runs.
    accepting_ = std::thread([this] { Accept(); });
}

// One way of one program's connection: a reader that takes the bytes as they come, a writer that
// passes each on once it is due.
struct DelayingProxy::Direction {
    struct Chunk {
        Clock::time_point due;
        std::vector<char> bytes;
    };
    int from = -1;
    int to = -1;
    std::chrono::milliseconds delay{};
    bool trickle = false;
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Chunk> chunks;
    // Set once nothing more will be queued; the writer still sends what is left in the queue.
    bool ended = false;
    std::thread reader;
    std::thread writer;

    void Read() {
        std::vector<char> buffer(65536);
        for (;;) {
            // Received outside the lock, so that the writer can take chunks meanwhile. Both a
            // closed connection (0) and an error (-1) end the direction.
            const ssize_t got = recv(from, buffer.data(), buffer.size(), 0);
            std::lock_guard lock(mutex);
            if (got <= 0) {
                ended = true;
                arrived.notify_one();
                return;
            }
            // The delay counts from arrival, so it adds latency without adding up over chunks:
            // with 50 ms, chunks that arrive at 0 and 10 ms are due at 50 and 60 ms.
            chunks.push_back({Clock::now() + delay, {buffer.begin(), buffer.begin() + got}});
            arrived.notify_one();
        }
    }

    void Write() {
        for (;;) {
            Chunk chunk;
            {
                std::unique_lock lock(mutex);
                arrived.wait(lock, [&] { return ended || !chunks.empty(); });
                // Waking with an empty queue means that the direction has ended.
                if (chunks.empty()) break;
                chunk = std::move(chunks.front());
                chunks.pop_front();
            }
            std::this_thread::sleep_until(chunk.due);
            for (std::size_t sent = 0; sent < chunk.bytes.size();) {
                // Trickling, one byte a second.
                const std::size_t size = trickle ? 1 : chunk.bytes.size() - sent;
                // MSG_NOSIGNAL turns a closed receiver into an error here instead of a SIGPIPE
                // that would kill the test.
                const ssize_t written = send(to, chunk.bytes.data() + sent, size, MSG_NOSIGNAL);
                if (written <= 0) {
                    // Wakes the reader from recv, so that it ends too.
                    shutdown(from, SHUT_RDWR);
                    return;
                }
                sent += static_cast<std::size_t>(written);
                if (trickle) std::this_thread::sleep_for(std::chrono::seconds(1));
            }
        }
        // Passes on the end of the stream but leaves the opposite direction open.
        shutdown(to, SHUT_WR);
    }
};

struct DelayingProxy::Link {
    int client = -1;
    int server = -1;
    Direction up;    // to the server
    Direction down;  // to the program

    // Both sockets must be shut down before this runs, or joining a reader could block in recv.
    // The descriptors are closed after the joins, so that no thread uses a number that has been
    // given out again.
    ~Link() {
        for (Direction* direction : {&up, &down}) {
            direction->reader.join();
            {
                std::lock_guard lock(direction->mutex);
                direction->ended = true;
                direction->chunks.clear();
            }
            direction->arrived.notify_one();
            direction->writer.join();
        }
        close(client);
        close(server);
    }
};

DelayingProxy::~DelayingProxy() {
    (void)!write(stop_[1], "", 1);
    // Joined before the walk over links_, so that no link is added during it.
    accepting_.join();
    // Every reader wakes with its connection shut down.
    for (const auto& link : links_) {
        shutdown(link->client, SHUT_RDWR);
        shutdown(link->server, SHUT_RDWR);
    }
    links_.clear();
    close(listening_);
    close(stop_[0]);
    close(stop_[1]);
}

void DelayingProxy::Accept() {
    for (;;) {
        pollfd watched[] = {{stop_[0], POLLIN, 0}, {listening_, POLLIN, 0}};
        poll(watched, 2, -1);
        if ((watched[0].revents & POLLIN) != 0) return;
        const int client = accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // The server's abstract socket first, as Xlib does: its file may be gone (an X server
        // starting alongside can take it for a stale one).
        int server = Connect("@" + serverSocket_);
        if (server < 0) server = Connect(serverSocket_);
        // Without a server the program finds its connection closed, and the proxy goes on
        // listening.
        if (server < 0) {
            close(client);
            continue;
        }
        auto link = std::make_unique<Link>();
        link->client = client;
        link->server = server;
        link->up.from = link->down.to = client;
        link->up.to = link->down.from = server;
        link->up.delay = link->down.delay = oneWay_;
        link->down.trickle = pace_ == Pace::Trickle;
        // The threads keep pointers into the Link, which stay valid when its unique_ptr moves into
        // the list.
        for (Direction* direction : {&link->up, &link->down}) {
            direction->reader = std::thread([direction] { direction->Read(); });
            direction->writer = std::thread([direction] { direction->Write(); });
        }
        std::lock_guard lock(mutex_);
        links_.push_back(std::move(link));
    }
}

}  // namespace e2e
