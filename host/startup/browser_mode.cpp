#include "host/startup/browser_mode.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <iostream>
#include <thread>

#include "host/security/secret.h"
#include "host/server/browser_server.h"

namespace koralis::host {

int runBrowserMode(Application& app, std::span<const EmbeddedFile> page, int port) {
    // The signals are taken by one watcher thread (every thread started later inherits the
    // mask), so stopping happens in ordinary code rather than in a signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    BrowserServer server(app, page, randomSecret());
    server.bind(port);

    std::atomic<bool> finished{false};
    std::thread watcher([&] {
        const timespec tick{0, 200'000'000};
        while (!finished) {
            if (sigtimedwait(&stopSignals, nullptr, &tick) > 0) {
                server.stop();
                return;
            }
        }
    });

    std::cout << server.address() << std::endl;
    server.run();
    finished = true;
    watcher.join();
    return 0;
}

}  // namespace koralis::host
