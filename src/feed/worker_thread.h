#pragma once
// A joinable thread with a small explicit stack, so that thousands of idle
// connections stay cheap. Every thread starts in the default floating-point
// mode. std::thread offers no way to set the stack size.

#include <cstddef>
#include <functional>
#include <pthread.h>

namespace tankduel {

class WorkerThread {
public:
    static constexpr std::size_t kStackBytes = 256 * 1024;

    WorkerThread() = default;
    ~WorkerThread(); // joins a thread that was not joined yet
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // False when the system cannot make another thread; nothing runs then,
    // and `error`, when given, holds the reason (EAGAIN and the like).
    bool start(std::function<void()> body, int* error = nullptr);
    void join();
    bool joinable() const { return started_; }

private:
    static void* entry(void* self);

    pthread_t thread_{};
    bool started_ = false;
    std::function<void()> body_;
};

} // namespace tankduel
