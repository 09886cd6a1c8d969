#pragma once

#include <QString>

#include <stdexcept>

// Base of every error the program raises. The message is German user-facing
// text, shown as it is in the error message box.
class ETabulonError : public std::runtime_error {
public:
    explicit ETabulonError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// A stream or file ended before a value that had to be read completely.
class EReadError : public ETabulonError {
public:
    using ETabulonError::ETabulonError;
};

// Writing to a stream or file did not take all bytes.
class EWriteError : public ETabulonError {
public:
    using ETabulonError::ETabulonError;
};

// A file could not be opened or created.
class EFOpenError : public ETabulonError {
public:
    using ETabulonError::ETabulonError;
};

// A text that should hold a number does not.
class EConvertError : public ETabulonError {
public:
    using ETabulonError::ETabulonError;
};

// A file's contents contradict its own format.
class EFormatError : public ETabulonError {
public:
    using ETabulonError::ETabulonError;
};
