#pragma once

#include <QByteArray>

#include <future>
#include <memory>
#include <vector>

class TChemicalElement;

// Reads the built-in element data of the standard edition on a thread of its
// own, started before anything else of the program, while the application
// connects to the display. Every table then loaded from those same bytes, the
// window's and the one drawn ahead of it, copies the records instead of
// reading the stream again; loading still steps through every element as
// before. At most one instance exists at a time; it must outlive every table
// loaded while it exists.
class TElementDataPreload {
public:
    using Records = std::vector<std::unique_ptr<TChemicalElement>>;

    // Starts the reading.
    TElementDataPreload();
    // Waits for the reading to end.
    ~TElementDataPreload();
    TElementDataPreload(const TElementDataPreload&) = delete;
    TElementDataPreload& operator=(const TElementDataPreload&) = delete;

    // Waits for the reading when it is still going on.
    // @return the records read from a stream of exactly these bytes, or
    // nullptr when no preload exists, it read other bytes, or reading failed
    // (the caller then reads the stream itself and meets the same error).
    static const Records* Find(const QByteArray& stream);

private:
    struct Result {
        QByteArray bytes;
        Records records;
    };
    // @return the records, or nothing when the stream is missing or ends early.
    static std::shared_ptr<const Result> Read();

    std::shared_future<std::shared_ptr<const Result>> m_result;
};
