/*
 * Runs a body on a pthread with a fixed stack size. start stores the body and creates a thread
 * whose entry sets the floating-point mode and calls that body. join waits for the thread once and
 * clears the stored body, and the destructor joins any thread that was started but not yet joined.
 */
#include "src/feed/worker_thread.h"

#include "src/feed/fp_mode.h"

namespace tankduel {

WorkerThread::~WorkerThread() {
    join();
}

bool WorkerThread::start(std::function<void()> body, int* error) {
    // Stored before the thread exists, because entry reads body_ through this.
    body_ = std::move(body);
    pthread_attr_t attributes;
    int result = pthread_attr_init(&attributes);
    if (result == 0) {
        pthread_attr_setstacksize(&attributes, kStackBytes);
        result = pthread_create(&thread_, &attributes, &WorkerThread::entry, this);
        pthread_attr_destroy(&attributes);
    }
    started_ = result == 0;
    if (!started_)
        body_ = nullptr;
    if (error != nullptr)
        *error = result;
    return started_;
}

void WorkerThread::join() {
    // A second join, or the destructor after a join, finds started_ false and does nothing.
    if (started_) {
        pthread_join(thread_, nullptr);
        started_ = false;
        body_ = nullptr;
    }
}

void* WorkerThread::entry(void* self) {
    useDefaultFloatingPointMode();
    try {
        static_cast<WorkerThread*>(self)->body_();
    } catch (...) {
        // A body that lets a failure escape ends its thread, not the process.
    }
    return nullptr;
}

} // namespace tankduel
