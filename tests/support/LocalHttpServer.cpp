/*
 * Serves HTTP or HTTPS from a background thread for tests. The constructor prepares the server,
 * Start binds the port before launching the thread, and Stop, also run by the destructor, ends the
 * thread.
 */
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace testsupport {

LocalHttpServer::LocalHttpServer(Scheme scheme, int port) : port(port) {
    if (scheme == Scheme::Http) {
        server = std::make_unique<httplib::Server>();
        return;
    }
    // The folder is a member because CaFile hands out the certificate's path after construction.
    folder = std::make_unique<TempFolder>();
    const std::string cert = (folder->Path() / "cert.pem").string();
    const std::string key = (folder->Path() / "key.pem").string();
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
        " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        key + "' -out '" + cert + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("openssl could not make a test certificate");
    }
    server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
}

LocalHttpServer::~LocalHttpServer() {
    Stop();
}

void LocalHttpServer::Start() {
    // One request per connection, so stopping never waits for an idle keep-alive connection.
    server->set_keep_alive_max_count(1);
    if (port == 0) {
        // Replaces the requested 0 with the port the system chose, so Port and Domain are right
        // once Start returns. Failure gives -1, as in the other branch.
        port = server->bind_to_any_port("127.0.0.1");
    } else if (!server->bind_to_port("127.0.0.1", port)) {
        port = -1;
    }
    if (port <= 0) {
        throw std::runtime_error("the test server could not bind 127.0.0.1");
    }
    thread = std::thread([this] { server->listen_after_bind(); });
}

void LocalHttpServer::Stop() {
    // False before Start and after a first Stop, so stopping again does nothing.
    if (thread.joinable()) {
        // stop() is ignored until the server runs, and listening starts on the thread
        while (!server->is_running()) {
            std::this_thread::yield();
        }
        server->stop();
        thread.join();
    }
}

int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname then reads back.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("cannot find a free port");
    }
    // The socket was bound but never listened, so nothing accepts connections on the port.
    close(fd);
    return ntohs(address.sin_port);
}

} // namespace testsupport
