/*
 * Relays bytes between each accepted client and its own connection to the server, on one
 * background thread. The constructor opens the listener and starts that thread; until the
 * destructor joins it, only the thread touches the socket pairs, so they need no lock.
 * StopAnswering and GoAway merely set atomic flags that the relay loop reads on its rounds, so
 * their effect can come shortly after the call has returned.
 */
#pragma once
// A loopback TCP relay in front of a server, for tests of a server that goes quiet or away: it
// passes bytes both ways until told to stop answering (it then keeps every connection open and
// forwards nothing, as a stopped machine does) or to go away (every connection closed, no new
// one taken).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace gatehold::test {

class TcpProxy {
public:
    TcpProxy(std::string host, int port) : host_(std::move(host)), port_(port) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so tests need no fixed one; getsockname below
        // reads back which it gave.
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        listenPort_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Relay(); });
    }
    ~TcpProxy() {
        // The loop sees this within a round, as its poll waits 20 ms at most. The join comes
        // before the closing, so no socket is closed while the thread still uses it.
        done_ = true;
        thread_.join();
        for (auto& [client, server] : pairs_) {
            ::close(client);
            ::close(server);
        }
        if (listener_ >= 0) ::close(listener_);
    }
    TcpProxy(const TcpProxy&) = delete;
    TcpProxy& operator=(const TcpProxy&) = delete;

    int Port() const { return listenPort_; }
    // Forwards nothing more, closes nothing.
    void StopAnswering() { silent_ = true; }
    // Closes every connection and takes no new one.
    void GoAway() { gone_ = true; }

private:
    void Relay() {
        while (!done_) {
            // Setting listener_ to -1 below makes this run once. After it the watch list is empty
            // and poll is just a 20 ms sleep.
            if (gone_ && listener_ >= 0) {
                for (auto& [client, server] : pairs_) {
                    ::close(client);
                    ::close(server);
                }
                pairs_.clear();
                ::close(listener_);
                listener_ = -1;
            }
            std::vector<pollfd> watch;
            if (listener_ >= 0) watch.push_back({listener_, POLLIN, 0});
            if (!silent_)
                for (auto& [client, server] : pairs_) {
                    watch.push_back({client, POLLIN, 0});
                    watch.push_back({server, POLLIN, 0});
                }
            if (::poll(watch.data(), watch.size(), 20) <= 0) continue;
            size_t at = 0;
            if (listener_ >= 0) {
                if (watch[0].revents & POLLIN) Accept();
                at = 1;
            }
            std::vector<bool> closed(pairs_.size(), false);
            // Pair i sits at watch[at] and watch[at + 1]: with a listener in slot 0, pair 1 is at
            // 3 and 4. A pair that Accept has just added has no slot yet, so the size check leaves
            // it for the next round.
            for (size_t i = 0; !silent_ && i < pairs_.size() && at + 1 < watch.size(); ++i, at += 2) {
                auto [client, server] = pairs_[i];
                if ((watch[at].revents & (POLLIN | POLLHUP | POLLERR)) && !Pass(client, server)) closed[i] = true;
                else if ((watch[at + 1].revents & (POLLIN | POLLHUP | POLLERR)) && !Pass(server, client)) closed[i] = true;
            }
            // Backwards, so an erase does not shift the pairs still to be checked: with 0 and 2
            // closed, removing 2 leaves 0 in place.
            for (size_t i = pairs_.size(); i-- > 0;)
                if (closed[i]) {
                    ::close(pairs_[i].first);
                    ::close(pairs_[i].second);
                    pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
                }
        }
    }
    void Accept() {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port_));
        ::inet_pton(AF_INET, host_.c_str(), &address.sin_addr);
        if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(client);
            ::close(server);
            return;
        }
        pairs_.emplace_back(client, server);
    }
    static bool Pass(int from, int to) {
        char buffer[16384];
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got <= 0) return false;
        // A write may take only part of the buffer, so it repeats from where the last one ended.
        for (ssize_t sent = 0; sent < got;) {
            const ssize_t wrote = ::write(to, buffer + sent, static_cast<size_t>(got - sent));
            if (wrote <= 0) return false;
            sent += wrote;
        }
        return true;
    }
    std::string host_;
    int port_;
    int listener_ = -1;
    int listenPort_ = 0;
    std::vector<std::pair<int, int>> pairs_;
    std::atomic<bool> done_{false};
    std::atomic<bool> silent_{false};
    std::atomic<bool> gone_{false};
    std::thread thread_;
};

}  // namespace gatehold::test
