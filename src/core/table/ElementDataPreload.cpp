/*
 * Reads the element records once in the background and lends them to callers that hold the same
 * bytes. The constructor starts Read and publishes the instance through g_preload, by which the
 * static Find reaches the shared result. A failed read is stored as a null result, not as an
 * error.
 */
#include "core/table/ElementDataPreload.h"

#include "core/data/ChemicalElement.h"
#include "core/data/DataEdition.h"
#include "core/data/Errors.h"
#include "core/platform/Resources.h"
#include "core/table/TableLayout.h"

#include <QBuffer>

namespace {
TElementDataPreload* g_preload = nullptr;
}

TElementDataPreload::TElementDataPreload()
{
    m_result = std::async(std::launch::async, &TElementDataPreload::Read).share();
    g_preload = this;
}

TElementDataPreload::~TElementDataPreload()
{
    // Withdrawn before the wait, so that a later Find gets nullptr. Records handed out earlier end
    // with this object.
    g_preload = nullptr;
    m_result.wait();
}

std::shared_ptr<const TElementDataPreload::Result> TElementDataPreload::Read()
{
    try {
        const auto bytes = findResource(kResourceTypeRcData, kElementDataResource);
        if (!bytes)
            return nullptr;
        auto result = std::make_shared<Result>();
        result->bytes = *bytes;
        QBuffer buffer;
        buffer.setData(*bytes);
        buffer.open(QIODevice::ReadOnly);
        // Read as the table reads its built-in stream, so that the records are
        // the very ones it would have read.
        result->records.reserve(kElementCount);
        for (int n = 1; n <= kElementCount; ++n)
            result->records.push_back(std::make_unique<TChemicalElement>(&buffer));
        return result;
    } catch (const ETabulonError&) {
        return nullptr;
    }
}

const TElementDataPreload::Records* TElementDataPreload::Find(const QByteArray& stream)
{
    if (!g_preload)
        return nullptr;
    // Blocks until Read has ended. The bytes are compared in full, so a stream of another edition
    // gets no records.
    const std::shared_ptr<const Result>& result = g_preload->m_result.get();
    if (!result || result->bytes != stream)
        return nullptr;
    return &result->records;
}
