#include "tests/platform/device/test_servers.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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

int BindLoopback(int* port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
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

RawPeer::RawPeer(Mode mode) : mode_(mode) {
    listener_ = BindLoopback(&port_);
    ::listen(listener_, 8);
    thread_ = std::thread([this] { Serve(); });
}

RawPeer::~RawPeer() {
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
    std::vector<pollfd> fds{{listener_, POLLIN, 0}};
    while (!stop_) {
        ::poll(fds.data(), fds.size(), 10);
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            if (i == 0) {
                const int c = ::accept(listener_, nullptr, nullptr);
                if (c >= 0) {
                    ++accepted_;
                    fds.push_back({c, POLLIN, 0});
                }
                continue;
            }
            char buffer[4096];
            const auto n = ::recv(fds[i].fd, buffer, sizeof buffer, 0);
            const bool closed = n <= 0;
            if (closed)
                ++closedByClient_;
            if (closed || mode_ == Mode::HangUpAfterRequest) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
            }
        }
        std::erase_if(fds, [](const pollfd& p) { return p.fd < 0; });
        for (auto& p : fds)
            p.revents = 0;
    }
    for (std::size_t i = 1; i < fds.size(); ++i)
        ::close(fds[i].fd);
}

RefusingPort::RefusingPort() {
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
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("test server could not bind");
    thread_ = std::thread([this] {
        server_.listen_after_bind();
        returned_ = true;
    });
}

ServerThread::~ServerThread() {
    while (!server_.is_running() && !returned_)
        std::this_thread::yield();
    server_.stop();
    thread_.join();
}

SelfSigned::SelfSigned() {
    key = EVP_EC_gen("P-256");
    cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    const std::pair<const char*, const char*> extensions[] = {
        {"subjectAltName", "IP:127.0.0.1"}, {"basicConstraints", "critical,CA:TRUE"}};
    for (const auto& [extName, value] : extensions) {
        X509_EXTENSION* e = X509V3_EXT_conf(nullptr, &ctx, extName, value);
        X509_add_ext(cert, e, -1);
        X509_EXTENSION_free(e);
    }
    X509_sign(cert, key, EVP_sha256());
}

SelfSigned::~SelfSigned() {
    X509_free(cert);
    EVP_PKEY_free(key);
}

std::string SelfSigned::WritePem() const {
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
