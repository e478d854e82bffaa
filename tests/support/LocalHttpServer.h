#pragma once

#include "support/TempFolder.h"

#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace testsupport {

/// A real HTTP or HTTPS server on 127.0.0.1 for tests, on an ephemeral port unless one is given.
/// HTTPS uses a self-signed certificate for 127.0.0.1 made by the `openssl` command in a temporary folder.
class LocalHttpServer {
public:
    enum class Scheme { Http, Https };

    explicit LocalHttpServer(Scheme scheme = Scheme::Http, int port = 0);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// Where to register handlers (before `Start`).
    httplib::Server& Server() { return *server; }
    /// Binds and serves from a background thread; connections queue from the moment it returns.
    void Start();
    /// Stops serving and closes the port.
    void Stop();

    int Port() const { return port; }
    /// "127.0.0.1:<port>".
    std::string Domain() const { return "127.0.0.1:" + std::to_string(port); }
    /// The certificate to trust (HTTPS only).
    std::string CaFile() const { return (folder->Path() / "cert.pem").string(); }

private:
    std::unique_ptr<TempFolder> folder; // HTTPS only: the certificate and key
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port;
};

/// A port on 127.0.0.1 that nothing listens on (connections are refused).
int ClosedPort();

} // namespace testsupport
