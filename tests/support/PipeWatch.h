#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Stands by while the code under test might block on opening a named pipe
// for reading: if a reader still waits at the pipe after a while, it opens
// the writing end, which lets the reader go on, and notes that the reader
// was stuck. Does nothing when the path is no pipe.
class PipeWatch {
public:
    explicit PipeWatch(const QString& path)
        : m_path(QFile::encodeName(path)), m_thread([this] { watch(); }) {}
    ~PipeWatch()
    {
        m_done = true;
        m_thread.join();
    }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

    bool readerBlocked() const { return m_blocked; }

private:
    void watch()
    {
        using namespace std::chrono;
        struct stat info {};
        if (::lstat(m_path.constData(), &info) != 0 || !S_ISFIFO(info.st_mode))
            return;
        const auto deadline = steady_clock::now() + seconds(2);
        while (!m_done && steady_clock::now() < deadline)
            std::this_thread::sleep_for(milliseconds(20));
        while (!m_done) {
            // Without a reader this fails at once instead of waiting for one.
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                m_blocked = true;
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(milliseconds(20));
        }
    }

    QByteArray m_path;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_blocked{false};
    std::thread m_thread;
};
