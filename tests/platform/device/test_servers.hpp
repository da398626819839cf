#pragma once
// Loopback peers for the HTTP tests: one that accepts and never answers (or hangs up after the
// request), a port that refuses connections, an httplib server on a thread, and a self-signed
// certificate for 127.0.0.1.

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace httplib {
class Server;
}

namespace device_test {

// Accepts connections on 127.0.0.1 and, once it has read the request, behaves as its mode says.
// Counts the connections accepted and those the client closed.
class RawPeer {
  public:
    enum class Mode {
        Silent,              // never answers
        HangUpAfterRequest,  // closes without a word
        Reset,               // resets the connection
        SlowAnswer,          // answers 200 "ok" after `delaySeconds`
        Trickle,             // a valid answer, one byte every 200 ms, far too slow
        EndlessHeaders,      // a status line, then header lines without end
        EndlessHeaderLine,   // a status line, then one header line without end
        HugeBody,            // a status line and headers, then a body without end
    };

    explicit RawPeer(Mode mode, double delaySeconds = 0.0);
    ~RawPeer();
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    std::string Url(const std::string& path = "/") const;
    int Accepted() const { return accepted_.load(); }
    // Connections on which the client's end was closed.
    int ClosedByClient() const { return closedByClient_.load(); }
    // Waits (up to `seconds`) until `Accepted()` reaches `n`.
    bool WaitAccepted(int n, double seconds = 5.0) const;
    bool WaitClosedByClient(int n, double seconds = 5.0) const;

  private:
    void Serve();

    Mode mode_;
    double delaySeconds_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::atomic<int> closedByClient_{0};
    std::thread thread_;
};

// A port on 127.0.0.1 that is bound but not listening: connecting to it is refused.
class RefusingPort {
  public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    std::string Url() const;

  private:
    int socket_ = -1;
    int port_ = 0;
};

// A listener whose accept queue is full and never served: further connection attempts to it are
// left unanswered, as with a host that drops packets.
class FullBacklog {
  public:
    FullBacklog();
    ~FullBacklog();
    FullBacklog(const FullBacklog&) = delete;
    FullBacklog& operator=(const FullBacklog&) = delete;
    std::string Url() const;

  private:
    int listener_ = -1;
    int port_ = 0;
    std::vector<int> fillers_;
};

// Runs an already configured server on 127.0.0.1 on a thread until destroyed.
class ServerThread {
  public:
    explicit ServerThread(httplib::Server& server);
    ~ServerThread();
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;
    int Port() const { return port_; }

  private:
    httplib::Server& server_;
    std::thread thread_;
    std::atomic<bool> returned_{false};
    int port_ = 0;
};

// A self-signed certificate and key for 127.0.0.1 (subject alternative name IP:127.0.0.1).
struct SelfSigned {
    SelfSigned();
    ~SelfSigned();
    SelfSigned(const SelfSigned&) = delete;
    SelfSigned& operator=(const SelfSigned&) = delete;
    // Writes the certificate as PEM to a temporary file and returns its path.
    std::string WritePem() const;

    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
};

}  // namespace device_test
