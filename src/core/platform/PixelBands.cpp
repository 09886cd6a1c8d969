#include "core/platform/PixelBands.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#if defined(Q_OS_LINUX)
#include <pthread.h>
#endif

namespace {
using Work = std::function<void(qsizetype, qsizetype)>;

// Below this a thread costs more than it saves; each thread takes at least this many.
constexpr qsizetype kSharedBytes = 4 * 1024 * 1024;
static_assert(kBytesForHelpers == 2 * kSharedBytes);
constexpr int kMostThreads = 8;
// Each thread's share is handed out in this many bands, so that threads
// that start late or run slower leave their rest to the others.
constexpr qsizetype kBandsPerThread = 8;
// How often the caller yields to a helper finishing its last band before it
// sleeps until the helper is done.
constexpr int kYieldsBeforeSleeping = 200;
// How long helpers woken ahead stay awake for the work to come.
constexpr auto kAwakeAhead = std::chrono::milliseconds(4);

int mostThreads()
{
    return std::clamp(QThread::idealThreadCount(), 1, kMostThreads);
}

// Threads that wait for bands between pictures. Starting threads for each
// picture cost a large window's search keystroke more than a third of its
// time on two cores, mostly in waiting for the new threads to be scheduled.
class Helpers {
public:
    static Helpers& shared()
    {
        static Helpers helpers;
        return helpers;
    }

    ~Helpers()
    {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    // A system wakes a sleeping thread some while after it is asked to, the
    // longer the less busy it is; helpers woken while the work is still
    // being gathered are at hand when it comes.
    void wakeAhead(int helpers)
    {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            if (m_stopping)
                return;
            startThreads(helpers);
            m_awakeUntil = std::chrono::steady_clock::now() + kAwakeAhead;
            m_ahead = helpers;
        }
        m_wake.notify_all();
    }

    // False when another thread's picture has the helpers; the caller then works alone.
    bool run(qsizetype rows, qsizetype band, int helpers, const Work& work)
    {
        Job job{&work, rows, band};
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            if (m_job || m_stopping)
                return false;
            startThreads(helpers);
            m_job = &job;
            m_wanted = helpers;
            m_posted.fetch_add(1, std::memory_order_release);
        }
        m_wake.notify_all();
        job.drain();
        std::unique_lock<std::mutex> lock(m_lock);
        // A helper that wakes from here on finds nothing to do.
        m_job = nullptr;
        m_wanted = 0;
        for (int i = 0; m_inside > 0 && i < kYieldsBeforeSleeping; ++i) {
            lock.unlock();
            std::this_thread::yield();
            lock.lock();
        }
        m_left.wait(lock, [this] { return m_inside == 0; });
        return true;
    }

private:
    // Called with the lock held.
    void startThreads(int helpers)
    {
        while (int(m_threads.size()) < helpers)
            m_threads.emplace_back([this] { serve(); });
    }

    struct Job {
        const Work* work;
        qsizetype rows;
        qsizetype band;
        std::atomic<qsizetype> next{0};

        void drain()
        {
            for (;;) {
                const qsizetype begin = next.fetch_add(band, std::memory_order_relaxed);
                if (begin >= rows)
                    return;
                (*work)(begin, std::min(rows, begin + band));
            }
        }
    };

    void serve()
    {
#if defined(Q_OS_LINUX)
        pthread_setname_np(pthread_self(), "tabulon-bands");
#endif
        std::unique_lock<std::mutex> lock(m_lock);
        const auto wanted = [this] { return m_job && m_wanted > 0; };
        for (;;) {
            m_wake.wait(lock, [&] { return m_stopping || wanted() || m_ahead > 0; });
            if (m_stopping)
                return;
            if (!wanted()) {
                // Woken ahead: awake, without holding the lock, until the work
                // is handed out or the time is up.
                --m_ahead;
                const auto until = m_awakeUntil;
                const unsigned seen = m_posted.load(std::memory_order_acquire);
                lock.unlock();
                while (m_posted.load(std::memory_order_acquire) == seen && std::chrono::steady_clock::now() < until)
                    std::this_thread::yield();
                lock.lock();
                continue;
            }
            --m_wanted;
            ++m_inside;
            Job* const job = m_job;
            lock.unlock();
            job->drain();
            lock.lock();
            if (--m_inside == 0)
                m_left.notify_all();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_left;
    std::vector<std::thread> m_threads;
    Job* m_job = nullptr;
    int m_wanted = 0;
    int m_inside = 0;
    int m_ahead = 0;
    std::chrono::steady_clock::time_point m_awakeUntil;
    std::atomic<unsigned> m_posted{0};
    bool m_stopping = false;
};
}

void wakeBandHelpers()
{
    const int threads = mostThreads();
    if (threads > 1)
        Helpers::shared().wakeAhead(threads - 1);
}

void forEachBandOfRows(qsizetype rows, qsizetype bytes, const Work& work)
{
    if (rows <= 0)
        return;
    // One for each share of the bytes, as far as the cores the process may
    // run on allow, not the machine's.
    const qsizetype threads = std::min<qsizetype>(
        {rows, std::max<qsizetype>(1, bytes / kSharedBytes), qsizetype(mostThreads())});
    if (threads > 1) {
        const qsizetype band = std::max<qsizetype>(1, rows / (threads * kBandsPerThread));
        if (Helpers::shared().run(rows, band, int(threads - 1), work))
            return;
    }
    work(0, rows);
}
