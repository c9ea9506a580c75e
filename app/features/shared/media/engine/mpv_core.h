#pragma once
// One mpv core, shared by the controller that drives it and the renderer that draws it. The core
// is destroyed only when the last of them lets go, so the renderer can always free its render
// context first, as libmpv requires.
#include <QMetaObject>
#include <QObject>
#include <atomic>
#include <memory>
#include <mutex>

struct mpv_handle;

namespace zen::media {

// A QObject pointer that other threads may post to. The owner clears it (under the lock) before it
// dies, so a poster never reaches a destroyed object; events already posted are discarded by Qt
// when the object is destroyed.
class PostTarget {
public:
    explicit PostTarget(QObject *target = nullptr) : m_target(target) { }

    void set(QObject *target)
    {
        std::lock_guard lock(m_mutex);
        m_target = target;
    }

    // Queues a call of `method` (a slot or invokable) on the target, if there still is one.
    void post(const char *method)
    {
        std::lock_guard lock(m_mutex);
        if (m_target)
            QMetaObject::invokeMethod(m_target, method, Qt::QueuedConnection);
    }

private:
    std::mutex m_mutex;
    QObject *m_target;
};

class MpvCore {
public:
    // A configured, initialised core; null when libmpv can't start (see initialiseMediaEngine).
    static std::shared_ptr<MpvCore> create();
    ~MpvCore();

    MpvCore(const MpvCore &) = delete;
    MpvCore &operator=(const MpvCore &) = delete;

    mpv_handle *handle() const { return m_handle; }

    // The controller, told when a render context exists (its first loadfile waits for that).
    PostTarget controller;
    // Live render contexts of this core (libmpv allows one).
    std::atomic<int> renderContexts{0};

private:
    explicit MpvCore(mpv_handle *handle) : m_handle(handle) { }
    mpv_handle *m_handle;
};

} // namespace zen::media
