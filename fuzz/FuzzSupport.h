#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace fuzz {
// @return the fuzzer's input as a byte array that borrows the bytes.
inline QByteArray bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Readers must not make Qt complain: a warning means a device or container
// was misused, so it ends the run like a crash and leaves a reproducer.
void makeQtWarningsFatal();

// Stops the run with a message when a property of a reader does not hold.
[[noreturn]] void fail(const char* what);
}

#define FUZZ_CHECK(condition) \
    do { \
        if (!(condition)) \
            ::fuzz::fail(#condition); \
    } while (false)
