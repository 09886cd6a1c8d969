#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Every file the program and its tool write goes through writeFileSafely, and
// every file given from outside is read through readRegularFile.

// Writes the bytes to a temporary file beside the target, flushes and syncs
// it, checks every step and only then puts it in the target's place, so that
// on any failure (a full disk among them) the old file stays whole. A target
// reached through symbolic links is replaced where the links point, so the
// links stay. Anything in the target's place that is not a regular file (a
// device, a pipe, a folder) is refused and left alone.
enum class TSafeWrite {
    Written,
    // Refused, or no temporary file could be made beside the target.
    NotCreated,
    // Writing, syncing or putting the file in its place failed.
    NotWritten,
};
// @return Written, or why not with the reason in reason; the old file stays then.
TSafeWrite writeFileSafely(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

// @return the path with its symbolic links followed to what they finally
// name (which need not exist yet), or the path itself when it is no link.
QString finalTarget(const QString& path);

// Reads a whole regular file of at most maxBytes. A device, a pipe or a
// folder is never opened, so reading can neither hang nor run without end.
// @return the bytes, or nullopt with the reason in reason.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, QString* reason = nullptr);

// @return the text with every control character written as an escape
// ("\n", "\x1b"), so that it can be printed on a terminal as it is.
QString escapedControls(const QString& text);
