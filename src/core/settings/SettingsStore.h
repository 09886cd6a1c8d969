#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class TTabulonSettings;

// Keeps the settings record between runs, in an INI file with one key per
// field, named as the field ("GroupNames=3", "Colors\6=#f08080"). The file is
// outside input: every line and every value is read on its own and falls
// back to its default when it is unusable. It is read exactly as it is
// written, so every text comes back as it was.
class TSettingsStore {
public:
    enum class LoadResult {
        NoFile,      // nothing is kept
        NotKept,     // a file without "Persist=true"; the defaults stay
        Loaded,      // the file's settings are in the record
        Unreadable,  // not readable, or no INI file; the defaults stay
    };
    struct Loading {
        LoadResult result = LoadResult::NoFile;
        // One line for each problem, naming the key; one line in all for an unreadable file.
        QStringList warnings;
    };

    // @return the user's configuration file: Tabulon/Tabulon.conf in the
    // platform's user configuration folder ($XDG_CONFIG_HOME on Linux).
    static QString DefaultPath();

    explicit TSettingsStore(const QString& path = DefaultPath());
    const QString& path() const { return m_path; }

    // Reads a kept configuration into the record. Only a file that holds
    // "Persist=true" is read; the record is untouched otherwise.
    Loading Load(TTabulonSettings& settings) const;
    // Writes the whole record; the file is replaced only once it is written
    // completely. A file in its place that could not be read is first copied
    // to the same name with ".unlesbar" appended.
    // @return false, with the reason in error, when it is not; the old file stays then.
    bool Save(const TTabulonSettings& settings, QString* error = nullptr) const;
    // Deletes the file. @return false, with the reason, when a file stays.
    bool Remove(QString* error = nullptr) const;

    // @return the file's text for the record, as Save writes it.
    static QByteArray Serialize(const TTabulonSettings& settings);

private:
    // @return why the file cannot be read as settings, or nullopt with its bytes.
    std::optional<QString> UnreadableReason(QByteArray* bytes = nullptr) const;

    QString m_path;
};

// Prints each warning on stderr, naming the file.
void reportSettingsWarnings(const QString& path, const QStringList& warnings);
