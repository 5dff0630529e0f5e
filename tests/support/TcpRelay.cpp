/*
 * Implements the relay as one poll loop on its own thread. Each accepted program connection gets a
 * fresh connection to the server port. Every chunk read from either side is queued with a due time
 * of now plus the delay, and is written to the other side once due. Round trips are counted when
 * the direction turns from up to down. The cut settings written by CutAfter are shared with the
 * test thread under m_mutex, while m_stop, m_cut and m_roundTrips are atomics read across threads.
 */
#include "TcpRelay.h"

#include <QRegularExpression>
#include <arpa/inet.h>
#include <chrono>
#include <deque>
#include <list>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Chunk {
    Clock::time_point due;
    QByteArray bytes;
};

// One connection: the program's socket, the server's and what travels between them.
struct Pair {
    int program = -1, server = -1; // -1: closed
    std::deque<Chunk> up, down;    // program -> server, server -> program
    bool lastUp = false;           // the last bytes that came went up
    // Once cut, a pair ends a second after cutAt instead of when a side closes.
    bool cut = false;
    Clock::time_point cutAt{};
};

void NoDelay(int fd) {
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

bool SendAll(int fd, const QByteArray& bytes) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL keeps a write to a closed peer from raising SIGPIPE in the test process; a
        // short write loops, a failed one gives up with the rest unsent.
        const ssize_t n = send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += n;
    }
    return true;
}

} // namespace

TcpRelay::TcpRelay(int serverPort, int oneWayDelayMs) : m_serverPort(serverPort), m_delayMs(oneWayDelayMs) {
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname reads back into m_port.
    address.sin_port = 0;
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(m_listener, 64) != 0)
        throw std::runtime_error("relay: cannot listen on loopback");
    socklen_t length = sizeof address;
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // The thread starts last so Run sees the listener and port already set; the destructor sets
    // m_stop and joins, which can wait up to one 50 ms poll.
    m_thread = std::thread([this] { Run(); });
}

TcpRelay::~TcpRelay() {
    m_stop = true;
    m_thread.join();
    close(m_listener);
}

QString TcpRelay::Through(const QString& connectionString) const {
    QString s = connectionString;
    // Every Port=digits is replaced, e.g. Host=h;Port=5432 becomes Host=h;Port=40123 when the
    // relay listens on 40123.
    s.replace(QRegularExpression(QStringLiteral("Port=[0-9]+")), QStringLiteral("Port=%1").arg(m_port));
    return s;
}

void TcpRelay::CutAfter(const QByteArray& text, const QByteArray& after) {
    std::lock_guard lock(m_mutex);
    m_cutText = text;
    m_cutAfter = after;
    // Re-arms the cut and clears the flag, so Cut reports only a cut that follows this call.
    m_cut = false;
}

void TcpRelay::Run() {
    std::list<Pair> pairs;
    const auto delay = std::chrono::milliseconds(m_delayMs);
    while (!m_stop) {
        std::vector<pollfd> fds{{m_listener, POLLIN, 0}};
        // owners runs parallel to fds index for index, so a ready descriptor maps back to its pair
        // and direction; slot 0 is the listener.
        std::vector<std::pair<Pair*, bool>> owners{{nullptr, false}}; // the pair, and whether from the program
        // Wakes after 50 ms at the latest, so m_stop is noticed, or earlier when a queued chunk
        // falls due.
        Clock::time_point next = Clock::now() + std::chrono::milliseconds(50);
        for (Pair& p : pairs) {
            if (p.program >= 0) {
                fds.push_back({p.program, POLLIN, 0});
                owners.push_back({&p, true});
            }
            if (p.server >= 0) {
                fds.push_back({p.server, POLLIN, 0});
                owners.push_back({&p, false});
            }
            if (!p.up.empty()) next = std::min(next, p.up.front().due);
            if (!p.down.empty()) next = std::min(next, p.down.front().due);
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
        // An overdue chunk gives a negative wait, clamped to 0 so poll returns at once.
        poll(fds.data(), nfds_t(fds.size()), int(std::max<long long>(0, wait)));

        if (fds[0].revents & POLLIN) {
            const int program = accept(m_listener, nullptr, nullptr);
            const int server = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(quint16(m_serverPort));
            // The server connection is made synchronously on accept; if it fails, the program's
            // socket is closed at once, so the program sees its connection end.
            if (program >= 0 && connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                NoDelay(program);
                NoDelay(server);
                Pair& p = pairs.emplace_back();
                p.program = program;
                p.server = server;
            } else {
                if (program >= 0) close(program);
                close(server);
            }
        }
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            auto [pair, fromProgram] = owners[i];
            // A reference, so closing also sets the pair's own descriptor to -1.
            int& fd = fromProgram ? pair->program : pair->server;
            if (fd < 0) continue;
            char buffer[65536];
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            // An orderly close (0) or an error closes only that side; chunks already queued for
            // the other direction are still delivered.
            if (n <= 0) {
                close(fd);
                fd = -1;
                continue;
            }
            // One round trip is counted when server bytes follow program bytes: program, program,
            // server counts one, and further server chunks count none.
            if (!fromProgram && pair->lastUp) ++m_roundTrips;
            pair->lastUp = fromProgram;
            (fromProgram ? pair->up : pair->down).push_back({Clock::now() + delay, QByteArray(buffer, int(n))});
        }
        const Clock::time_point now = Clock::now();
        for (Pair& p : pairs) {
            // The server still receives the chunk containing the cut text; only after that is the
            // program side closed.
            while (!p.up.empty() && p.up.front().due <= now) {
                const QByteArray bytes = p.up.front().bytes;
                p.up.pop_front();
                if (p.server >= 0) SendAll(p.server, bytes);
                std::lock_guard lock(m_mutex);
                // The chunk containing the after-marker clears the marker and is not itself tested
                // for the cut text, so the cut falls on a later chunk.
                if (!m_cutAfter.isEmpty() && bytes.contains(m_cutAfter)) {
                    m_cutAfter.clear();
                    continue; // the cut comes with a later message
                }
                // One-shot: m_cutText is cleared, so only the first matching chunk across all
                // pairs cuts.
                if (!p.cut && !m_cutText.isEmpty() && m_cutAfter.isEmpty() && bytes.contains(m_cutText)) {
                    // The server has it; the program hears nothing more.
                    m_cutText.clear();
                    m_cut = true;
                    p.cut = true;
                    p.cutAt = now;
                    if (p.program >= 0) close(p.program);
                    p.program = -1;
                    // Anything the program queued after the cut chunk is discarded; the server
                    // side stays open, and its answers are read and dropped because the program
                    // descriptor is -1.
                    p.up.clear();
                }
            }
            while (!p.down.empty() && p.down.front().due <= now) {
                if (p.program >= 0) SendAll(p.program, p.down.front().bytes);
                p.down.pop_front();
            }
        }
        // A pair ends once a side closed and what it sent went on; a cut one a second after the
        // cut, when the server has long answered the message it got.
        for (auto it = pairs.begin(); it != pairs.end();) {
            // A cut pair stays one second after the cut, whatever its sides do.
            const bool over = it->cut ? now - it->cutAt > std::chrono::seconds(1)
                                      : (it->program < 0 && it->up.empty()) || (it->server < 0 && it->down.empty());
            if (over) {
                if (it->program >= 0) close(it->program);
                if (it->server >= 0) close(it->server);
                it = pairs.erase(it);
            } else {
                ++it;
            }
        }
    }
    // On stop, descriptors still open are closed, and queued chunks are dropped.
    for (Pair& p : pairs) {
        if (p.program >= 0) close(p.program);
        if (p.server >= 0) close(p.server);
    }
}
