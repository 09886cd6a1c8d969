#pragma once

#include <QString>

// The licence record of one picture. A value: callers own it, start it
// empty and copy it freely.
class TPictureLicenseInfo {
public:
    QString Description;  // what the picture shows
    QString Source;       // where it comes from; may be empty
    QString Author;
    QString Date;         // free text
    QString License;

    bool operator==(const TPictureLicenseInfo&) const = default;
};
