#pragma once

// Steps that could hang (opening a FIFO waits for a writer), bounded so that a hang fails the test
// instead of stalling the run. The bound is generous: it only catches a hang, it measures nothing.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace qvn::test {

inline constexpr std::chrono::seconds HangBound{30};

// Runs work on a thread of its own: its result, or nothing when it had not ended within the bound.
// A thread still waiting then gets release() (to let a waiting open() go) and ends by itself, so
// work must hold copies of what it uses, never references into the test.
template <typename Work>
auto RunWithinBound(Work work, const std::function<void()>& release = {}) -> std::optional<decltype(work())> {
    using Result = decltype(work());
    auto answer = std::make_shared<std::promise<Result>>();
    std::future<Result> result = answer->get_future();
    std::thread([answer, work = std::move(work)]() mutable { answer->set_value(work()); }).detach();
    if (result.wait_for(HangBound) == std::future_status::ready)
        return result.get();
    if (release)
        release();
    return std::nullopt;
}

// Watches a step the test thread takes itself (a widget's, which no other thread may drive): when
// the step has not ended within the bound, release() is called once, and finish() says so.
class HangWatch {
public:
    explicit HangWatch(std::function<void()> release)
        : m_release(std::move(release)), m_watch([this] { watch(); }) {}
    ~HangWatch() { finish(); }
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

    // Ends the watch: true when the step had hung.
    bool finish() {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_changed.notify_all();
        if (m_watch.joinable())
            m_watch.join();
        return m_fired;
    }

private:
    void watch() {
        std::unique_lock lock(m_mutex);
        if (m_changed.wait_for(lock, HangBound, [this] { return m_finished; }))
            return;
        m_fired = true;
        lock.unlock();
        if (m_release)
            m_release();
    }

    std::function<void()> m_release;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_finished = false;
    bool m_fired = false; // read after the watch has been joined
    std::thread m_watch;
};

} // namespace qvn::test
