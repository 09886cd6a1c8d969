#include "core/platform/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// More links than this in a row are a loop.
constexpr int kMaxLinkDepth = 40;

bool fail(QString* reason, const QString& why)
{
    if (reason)
        *reason = why;
    return false;
}

TSafeWrite refuse(TSafeWrite result, QString* reason, const QString& why)
{
    fail(reason, why);
    return result;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
}  // namespace

QString finalTarget(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < kMaxLinkDepth && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

TSafeWrite writeFileSafely(const QString& path, const QByteArray& bytes, QString* reason)
{
    const QString target = finalTarget(path);
    const QFileInfo info(target);
    if (info.isSymLink())
        return refuse(TSafeWrite::NotCreated, reason, QStringLiteral("zu viele symbolische Verknüpfungen hintereinander"));
    if (info.exists() && !info.isFile())
        return refuse(TSafeWrite::NotCreated, reason, QStringLiteral("an dieser Stelle steht keine gewöhnliche Datei"));
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return refuse(TSafeWrite::NotCreated, reason, file.errorString());
    // QSaveFile's commit does not see a failure of the last flush of its
    // buffer, nor of the sync; both are checked here first.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return refuse(TSafeWrite::NotWritten, reason, why);
    }
    if (::fsync(file.handle()) != 0) {
        const QString why = systemError(errno);
        file.cancelWriting();
        return refuse(TSafeWrite::NotWritten, reason, why);
    }
    if (!file.commit())
        return refuse(TSafeWrite::NotWritten, reason, file.errorString());
    return TSafeWrite::Written;
}

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, QString* reason)
{
    const QByteArray name = QFile::encodeName(path);
    // Opened without waiting, so that a pipe in the file's place cannot hold
    // the open; whatever it is, it is looked at through the open descriptor.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        fail(reason, systemError(errno));
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        fail(reason, QStringLiteral("keine gewöhnliche Datei"));
        return std::nullopt;
    }
    if (status.st_size > maxBytes) {
        ::close(fd);
        fail(reason, QStringLiteral("größer als %1 Bytes").arg(maxBytes));
        return std::nullopt;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        fail(reason, file.errorString());
        return std::nullopt;
    }
    // One byte more than it had tells a file that grew while it was read.
    QByteArray bytes = file.read(qint64(status.st_size) + 1);
    if (file.error() != QFileDevice::NoError) {
        fail(reason, file.errorString());
        return std::nullopt;
    }
    if (bytes.size() > maxBytes) {
        fail(reason, QStringLiteral("größer als %1 Bytes").arg(maxBytes));
        return std::nullopt;
    }
    return bytes;
}

QString escapedControls(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n')
            out += QStringLiteral("\\n");
        else if (u == u'\r')
            out += QStringLiteral("\\r");
        else if (u == u'\t')
            out += QStringLiteral("\\t");
        else if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0))
            out += QStringLiteral("\\x%1").arg(uint(u), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}
