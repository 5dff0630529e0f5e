#pragma once
// A TCP relay on loopback between the program and a server, as a link across the internet would
// be: every chunk is held back the given time in each direction, the round trips are counted
// (each turn from the program's bytes to the server's), and the link can be cut right after the
// program sends a chosen message, so that the server gets it and the program never hears back.
// It runs on a thread of its own; the machine's network is not touched.

#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

class TcpRelay {
public:
    // Listens on a free loopback port and forwards to the server's port on 127.0.0.1.
    explicit TcpRelay(int serverPort, int oneWayDelayMs = 0);
    ~TcpRelay();
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    int Port() const { return m_port; }
    // The connection string with its port replaced by the relay's.
    QString Through(const QString& connectionString) const;

    int RoundTrips() const { return m_roundTrips; }
    void ResetRoundTrips() { m_roundTrips = 0; }
    // Once the program's bytes containing text, sent after bytes containing after (when given),
    // have gone on to the server, the program's side of that connection is closed; the server's
    // side stays until the server has answered.
    void CutAfter(const QByteArray& text, const QByteArray& after = {});
    // Whether a cut happened since CutAfter.
    bool Cut() const { return m_cut; }

private:
    void Run();

    int m_listener = -1;
    int m_port = 0;
    int m_serverPort = 0;
    int m_delayMs = 0;
    std::atomic<int> m_roundTrips{0};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_cut{false};
    std::mutex m_mutex;
    QByteArray m_cutText, m_cutAfter;
    std::thread m_thread;
};
