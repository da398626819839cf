#include "tests/platform/device/test_servers.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace device_test {

namespace {

// Returns a bound socket that is not yet listening; the caller owns it and decides whether to
// listen. On failure it throws and leaves no socket open.
int BindLoopback(int* port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so parallel test runs do not collide; getsockname
    // below reads back which one it chose.
    addr.sin_port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(s);
        throw std::runtime_error("bind failed");
    }
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    *port = ntohs(addr.sin_port);
    return s;
}

// Polls every 2 ms. The value is tested before the deadline, so a count already reached gives true
// even with a zero timeout, and a count past n also satisfies it.
bool WaitFor(const std::atomic<int>& value, int n, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (value.load() < n) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace

RawPeer::RawPeer(Mode mode, double delaySeconds) : mode_(mode), delaySeconds_(delaySeconds) {
    listener_ = BindLoopback(&port_);
    ::listen(listener_, 8);
    // Started last, because Serve reads the listener, mode and delay without locking.
    thread_ = std::thread([this] { Serve(); });
}

RawPeer::~RawPeer() {
    // The loop sees the flag within about one 10 ms poll timeout. The listener is closed only
    // after the join, since the thread polls and accepts on it.
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

std::string RawPeer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

bool RawPeer::WaitAccepted(int n, double seconds) const {
    return WaitFor(accepted_, n, seconds);
}
bool RawPeer::WaitClosedByClient(int n, double seconds) const {
    return WaitFor(closedByClient_, n, seconds);
}

void RawPeer::Serve() {
    using Clock = std::chrono::steady_clock;
    struct Connection {
        int fd;
        bool requested = false;
        // Set again when the first request bytes arrive; the delays of SlowAnswer and Trickle
        // count from then, not from the accept.
        Clock::time_point since;
        // Bytes the kernel has taken so far; it is both the position in a trickled answer and the
        // sign that an endless mode has already begun.
        std::size_t sent = 0;
        bool done = false;  // said all it will say
    };
    std::vector<Connection> connections;
    const std::string answer =
        "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    auto send = [](Connection& c, const std::string& bytes) {
        // MSG_NOSIGNAL keeps a client that has gone away from killing the test process with
        // SIGPIPE, and MSG_DONTWAIT keeps a full send buffer from blocking the loop for the other
        // connections.
        const auto n = ::send(c.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0)
            c.sent += static_cast<std::size_t>(n);
        return n;
    };
    // What a connection in an endless mode sends next, after its first `sent` bytes.
    auto next = [this](std::size_t sent) -> std::string {
        const std::string status = "HTTP/1.1 200 OK\r\n";
        switch (mode_) {
            case Mode::EndlessHeaders:
                if (sent == 0)
                    return status;
                // The byte count makes the header names differ: after the 17-byte status line
                // comes X-Filler-17, and after that whole 115-byte line X-Filler-132.
                return "X-Filler-" + std::to_string(sent) + ": " + std::string(100, 'h') + "\r\n";
            case Mode::EndlessHeaderLine:
                if (sent == 0)
                    return status + "X-Long: ";
                return std::string(4096, 'l');
            case Mode::HugeBody:
                if (sent == 0)
                    return status + "Content-Length: 100000000000\r\n\r\n";
                return std::string(16384, 'b');
            default:
                return {};
        }
    };
    // Only these modes ask for POLLOUT. An idle socket is nearly always writable, so asking for it
    // in the other modes would make poll return at once and the loop spin.
    const bool endless = mode_ == Mode::EndlessHeaders || mode_ == Mode::EndlessHeaderLine ||
                         mode_ == Mode::HugeBody;
    while (!stop_) {
        // Entry 0 is the listener and entry i + 1 belongs to connections[i]. Connections are
        // therefore erased and added only after the loop over them, or the events would be matched
        // to the wrong ones.
        std::vector<pollfd> fds{{listener_, POLLIN, 0}};
        for (const auto& c : connections)
            fds.push_back(
                {c.fd, static_cast<short>(POLLIN | (c.requested && endless ? POLLOUT : 0)), 0});
        ::poll(fds.data(), fds.size(), 10);
        for (std::size_t i = 0; i + 1 < fds.size(); ++i) {
            auto& c = connections[i];
            const short events = fds[i + 1].revents;
            if (events & (POLLIN | POLLHUP | POLLERR)) {
                char buffer[4096];
                const auto n = ::recv(c.fd, buffer, sizeof buffer, MSG_DONTWAIT);
                // Zero means the client closed its end, and an error other than EAGAIN, such as a
                // reset, counts the same. Closes made by this side in the modes below are not
                // counted.
                if (n == 0 || (n < 0 && errno != EAGAIN)) {
                    ++closedByClient_;
                    ::close(c.fd);
                    c.fd = -1;
                    continue;
                }
                // The first bytes read count as the request; they are not parsed, and later input
                // is read and dropped.
                if (n > 0 && !c.requested) {
                    c.requested = true;
                    c.since = Clock::now();
                }
            }
            if (!c.requested || c.done)
                continue;
            const double waited = std::chrono::duration<double>(Clock::now() - c.since).count();
            switch (mode_) {
                case Mode::Silent:
                    break;
                case Mode::HangUpAfterRequest:
                    ::close(c.fd);
                    c.fd = -1;
                    break;
                case Mode::Reset: {
                    // Lingering with a zero timeout makes close send a reset instead of an orderly
                    // end of stream.
                    const linger hard{1, 0};
                    ::setsockopt(c.fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
                    ::close(c.fd);
                    c.fd = -1;
                    break;
                }
                case Mode::SlowAnswer:
                    if (waited >= delaySeconds_) {
                        send(c, answer);
                        // Prevents a second answer. The socket stays open, so the client's own
                        // close can still be seen and counted.
                        c.done = true;
                    }
                    break;
                case Mode::Trickle:
                    // Byte k is due 0.2 * k seconds after the request: byte 0 at once, byte 10
                    // after 2 s, and the last of the 59 bytes after 11.6 s.
                    if (c.sent < answer.size() && waited >= 0.2 * static_cast<double>(c.sent))
                        send(c, answer.substr(c.sent, 1));
                    break;
                default:
                    if (events & POLLOUT)
                        send(c, next(c.sent));
                    break;
            }
        }
        // Closed descriptors were marked -1 above; dropping them here keeps them out of the next
        // poll and the final close.
        std::erase_if(connections, [](const Connection& c) { return c.fd < 0; });
        if (fds[0].revents & POLLIN) {
            const int c = ::accept(listener_, nullptr, nullptr);
            if (c >= 0) {
                ++accepted_;
                connections.push_back({c, false, Clock::now()});
            }
        }

    }
    for (const auto& c : connections)
        ::close(c.fd);
}

RefusingPort::RefusingPort() {
    // Without a listen call the kernel refuses connections, and holding the socket keeps the port
    // from being given to another process meanwhile.
    socket_ = BindLoopback(&port_);
}
RefusingPort::~RefusingPort() {
    ::close(socket_);
}
std::string RefusingPort::Url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

FullBacklog::FullBacklog() {
    listener_ = BindLoopback(&port_);
    ::listen(listener_, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port_));
    // Non-blocking, so that the attempts beyond the queue's room do not hold up the test.
    for (int i = 0; i < 4; ++i) {
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // Kept open until the destructor, so that the connections go on occupying the queue;
        // nothing here accepts them.
        fillers_.push_back(s);
    }
    // Give the handshakes of the queued ones time to complete.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

FullBacklog::~FullBacklog() {
    for (int s : fillers_)
        ::close(s);
    ::close(listener_);
}

std::string FullBacklog::Url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

ServerThread::ServerThread(httplib::Server& server) : server_(server) {
    // Binding happens before the thread starts, so Port() is valid as soon as the constructor
    // returns. The server is held by reference and must outlive this object.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("test server could not bind");
    thread_ = std::thread([this] {
        server_.listen_after_bind();
        returned_ = true;
    });
}

ServerThread::~ServerThread() {
    // A stop issued before the server is running could have no effect, and the join would then
    // wait forever. returned_ ends the wait when listening has already finished without this
    // destructor.
    while (!server_.is_running() && !returned_)
        std::this_thread::yield();
    server_.stop();
    thread_.join();
}

SelfSigned::SelfSigned() {
    key = EVP_EC_gen("P-256");
    cert = X509_new();
    // The field counts from zero, so 2 means X.509 version 3, which the extensions below require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from an hour ago to an hour ahead, so a start time equal to the present cannot make it
    // look not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, as a self-signed certificate needs. The subject must
    // be filled in first because the name is copied here.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    const std::pair<const char*, const char*> extensions[] = {
        {"subjectAltName", "IP:127.0.0.1"}, {"basicConstraints", "critical,CA:TRUE"}};
    for (const auto& [extName, value] : extensions) {
        X509_EXTENSION* e = X509V3_EXT_conf(nullptr, &ctx, extName, value);
        // X509_add_ext stores a copy, so the extension made here must still be freed.
        X509_add_ext(cert, e, -1);
        X509_EXTENSION_free(e);
    }
    // Signing comes last because the signature covers the fields and extensions set above.
    X509_sign(cert, key, EVP_sha256());
}

SelfSigned::~SelfSigned() {
    // The certificate holds its own reference to the public key, so both objects are released
    // here.
    X509_free(cert);
    EVP_PKEY_free(key);
}

std::string SelfSigned::WritePem() const {
    // The process id separates parallel test processes. Within one process, repeated calls write
    // to the same path, and the destructor does not remove the file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("checkpoint-test-ca-" + std::to_string(::getpid()) + ".pem");
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        throw std::runtime_error("cannot write " + path.string());
    PEM_write_X509(f, cert);
    std::fclose(f);
    return path.string();
}

}  // namespace device_test
