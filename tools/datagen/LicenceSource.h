#pragma once

#include <QString>

#include <vector>

// One record of the picture licence resource, in the order it is stored.
struct LicenceRecord {
    QString PictureKey;
    QString ThumbnailKey;
    QString Description;
    QString Source;
    QString Author;
    QString Date;
    QString License;
};

// Reads the readable source of the licence records: one block per picture,
// "[PictureKey]" followed by the six "Field: value" lines in stored order.
// @throws std::runtime_error with the line number on any deviation, and on a
// picture key that occurs twice.
std::vector<LicenceRecord> readLicenceSource(const QString& path);
