/*
 * Keeps the settings record in a small INI text file. One table, fields(), says for each key how
 * its value is written and checked, and both directions run through it: Serialize() writes the
 * fields in table order, while Load() has parseIni() split the bytes into keys and values and then
 * lets each field take its own. UnreadableReason() decides whether a file counts as settings at
 * all; Load() turns its answer into a warning, and Save() uses it to copy such a file aside before
 * writing over it. Load(), Save() and Remove() each look at the file afresh.
 */
#include "core/settings/SettingsStore.h"

#include "core/data/DataEdition.h"
#include "core/platform/SafeFile.h"
#include "core/settings/TabulonSettings.h"
#include "core/table/ElementSheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cstdio>
#include <functional>
#include <optional>

namespace {
const QString kFolderName = QStringLiteral("Tabulon");
const QString kFileName = QStringLiteral("Tabulon.conf");
const QString kPersistKey = QStringLiteral("Persist");
// Larger files are no settings of this program; they are not read at all.
constexpr qint64 kMaxFileSize = 64 * 1024;
// What is put aside of a file that could not be read, at most.
constexpr qint64 kMaxBackupSize = 64 * 1024 * 1024;
constexpr qsizetype kMaxFontNameLength = 256;
constexpr int kMaxFontSize = 100;
constexpr int kMaxPopupExtent = 10000;
constexpr int kMaxWindowExtent = 10000;
// The delay slider's largest position; 0 is the record's "not set yet".
constexpr int kMaxHintFormDelay = 300;

using Settings = TTabulonSettings;

// Both bounds are allowed. A number outside them is refused, not moved to the nearest bound, so
// that the caller can warn and keep the default: with 0 to 100, " 12 " gives 12 and "101" gives
// nothing.
std::optional<qint64> integerOf(const QString& text, qint64 low, qint64 high)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<bool> boolOf(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == u"true")
        return true;
    if (t == u"false")
        return false;
    return std::nullopt;
}

std::optional<TColor> colorOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() != 7 || t[0] != u'#')
        return std::nullopt;
    bool ok = false;
    const uint rgb = t.mid(1).toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    // The text has red first, a TColor has red in the low byte. For "#ff8000" rgb is 0xFF8000; the
    // shifts give 0xFF, 0xFF80 and 0xFF8000, rgbColor() keeps the low byte of each (0xFF, 0x80,
    // 0x00), and the result is 0x0080FF.
    return rgbColor(int(rgb >> 16), int(rgb >> 8), int(rgb));
}

QString colorText(TColor color)
{
    return QString::asprintf("#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Quoted, so that commas, semicolons and blanks stay part of the text.
QString quoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        // A line break would split the entry in two when parseIni() reads it back, so control
        // characters are left out.
        if (c.unicode() < u' ')
            continue;
        if (c == u'"' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out + u'"';
}

// One key of the file: how a field is written, and how a value is taken
// into the record (false when it is unusable).
struct Field {
    QString key;
    std::function<QString(const Settings&)> write;
    std::function<bool(Settings&, const QString&)> read;
};

// Makes the field for a number of any integer type. The range is checked on the 64-bit value
// before the cast to T, so low and high must themselves fit T; otherwise a value could pass and be
// cut. A refused text leaves the member as it was.
template <typename T>
Field integerField(const char* key, T Settings::*member, qint64 low, qint64 high)
{
    return {QString::fromLatin1(key), [member](const Settings& s) { return QString::number(qint64(s.*member)); },
            [member, low, high](Settings& s, const QString& text) {
                const auto value = integerOf(text, low, high);
                if (value)
                    s.*member = T(*value);
                return value.has_value();
            }};
}

Field boolField(const char* key, bool Settings::*member)
{
    return {QString::fromLatin1(key), [member](const Settings& s) { return QString::fromLatin1(s.*member ? "true" : "false"); },
            [member](Settings& s, const QString& text) {
                const auto value = boolOf(text);
                if (value)
                    s.*member = *value;
                return value.has_value();
            }};
}

// Every field of the record, in its order; a new field needs one line here.
const std::vector<Field>& fields()
{
    // Built at the first call and shared from then on. The order here is the order of the lines
    // Serialize() writes; Load() finds values by key and does not depend on their order in the
    // file.
    static const std::vector<Field> all = [] {
        std::vector<Field> f;
        f.push_back(integerField("GroupNames", &Settings::GroupNames, 0, kGroupNamesToggleByClick));
        f.push_back(integerField("ShowPeriods", &Settings::ShowPeriods, 0, storedValue(TPeriodCaptions::ShellRight)));
        f.push_back(integerField("Details", &Settings::Details, 0, kAllCellDetails));
        f.push_back({QStringLiteral("FontName"), [](const Settings& s) { return quoted(s.FontName); },
                     [](Settings& s, const QString& text) {
                         if (text.size() > kMaxFontNameLength)
                             return false;
                         for (const QChar c : text)
                             if (c.unicode() < u' ')
                                 return false;
                         s.FontName = text;
                         return true;
                     }});
        f.push_back(integerField("FontSize", &Settings::FontSize, 0, kMaxFontSize));
        f.push_back(integerField("FontFit", &Settings::FontFit, 0, storedValue(TFontFit::Grow)));
        for (int i = 0; i < kCategoryColorCount; ++i)
            f.push_back({QStringLiteral("Colors\\%1").arg(i), [i](const Settings& s) { return colorText(s.GetColor(i)); },
                         [i](Settings& s, const QString& text) {
                             const auto color = colorOf(text);
                             if (color)
                                 s.SetColor(i, *color);
                             return color.has_value();
                         }});
        // The popup's size is what the window had when the dialog was confirmed.
        f.push_back(integerField("HintFormWidth", &Settings::HintFormWidth, 1, kMaxPopupExtent));
        f.push_back(integerField("HintFormHeight", &Settings::HintFormHeight, 0, kMaxPopupExtent));
        f.push_back({QStringLiteral("HintFormColor"), [](const Settings& s) { return colorText(s.HintFormColor); },
                     [](Settings& s, const QString& text) {
                         const auto color = colorOf(text);
                         if (color)
                             s.HintFormColor = *color;
                         return color.has_value();
                     }});
        f.push_back(integerField("HintFormDelay", &Settings::HintFormDelay, 0, kMaxHintFormDelay));
        f.push_back(integerField("AutoUpdateOptions", &Settings::AutoUpdateOptions, 0, 4));
        f.push_back(integerField("InternalLinkOptions", &Settings::InternalLinkOptions, 0,
                                 storedValue(TInternalLinkOption::Disabled)));
        f.push_back(integerField("BrowserLinkOptions", &Settings::BrowserLinkOptions, 0,
                                 storedValue(TBrowserLinkOption::Disabled)));
        f.push_back(boolField("WikipediaPrintView", &Settings::WikipediaPrintView));
        f.push_back(integerField("DataEdition", &Settings::DataEdition, 0, storedValue(TDataEdition::Current)));
        f.push_back(boolField("BlockInternet", &Settings::BlockInternet));
        f.push_back(boolField("ShowLegend", &Settings::ShowLegend));
        // A window's size is what it had when it last closed.
        f.push_back(integerField("DataSheetWidth", &Settings::DataSheetWidth, 0, kMaxWindowExtent));
        f.push_back(integerField("DataSheetHeight", &Settings::DataSheetHeight, 0, kMaxWindowExtent));
        f.push_back({QStringLiteral("DataSheetHiddenColumns"), [](const Settings& s) { return quoted(s.DataSheetHiddenColumns); },
                     [](Settings& s, const QString& text) {
                         QStringList keys;
                         for (const QString& key : text.split(u',', Qt::SkipEmptyParts)) {
                             // All or nothing: one unknown column key refuses the whole list, and
                             // the record keeps the one it had. Empty parts and blanks around keys
                             // go, so for known keys a and b, "a,, b" is stored as "a,b".
                             if (SheetColumnIndex(key.trimmed()) < 0)
                                 return false;
                             keys << key.trimmed();
                         }
                         s.DataSheetHiddenColumns = keys.join(u',');
                         return true;
                     }});
        f.push_back(integerField("TrendChartWidth", &Settings::TrendChartWidth, 0, kMaxWindowExtent));
        f.push_back(integerField("TrendChartHeight", &Settings::TrendChartHeight, 0, kMaxWindowExtent));
        f.push_back({QStringLiteral("TrendChartProperty"), [](const Settings& s) { return s.TrendChartProperty; },
                     [](Settings& s, const QString& text) {
                         if (!propertyFromKey(text.trimmed()))
                             return false;
                         s.TrendChartProperty = text.trimmed();
                         return true;
                     }});
        // The file holds the key, not the number, so an existing file keeps its meaning if the
        // numbers of the choices change.
        f.push_back({QStringLiteral("ColorBy"), [](const Settings& s) { return colorByKey(TColorBy(s.ColorBy)); },
                     [](Settings& s, const QString& text) {
                         const auto by = colorByOfKey(text.trimmed());
                         if (by)
                             s.ColorBy = std::uint8_t(*by);
                         return by.has_value();
                     }});
        f.push_back(integerField("StateTemperature", &Settings::StateTemperature, kStateTemperatureMin,
                                 kStateTemperatureMax));
        f.push_back(integerField("DiscoveredUntil", &Settings::DiscoveredUntil, kDiscoveryAntiquityYear,
                                 kDiscoveryYearMax));
        // Load() takes no field from the file unless this is true, so a record saved with Persist
        // off leaves a file that yields the defaults.
        f.push_back(boolField("Persist", &Settings::Persist));
        return f;
    }();
    return all;
}

// The file as it is read: the values by their key ("Colors\6", other
// sections' keys as "Section\key"), and a warning for each line that is none.
struct IniText {
    // A key whose value is unusable is present with nullopt, which Load() reports; a field whose
    // key is missing just keeps its default.
    QHash<QString, std::optional<QString>> values;
    QStringList keys;  // in the order of the file, each once
    QStringList lineWarnings;
    bool anyEntry = false;
};

// A quoted value ends at its closing quote, with "\" escaping the next
// character; an unquoted one is the text as it stands. A quote that is
// never closed (a line cut off) makes the value unusable.
std::optional<QString> valueOf(QStringView raw)
{
    if (!raw.startsWith(u'"'))
        return raw.toString();
    QString out;
    for (qsizetype i = 1; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == u'\\' && i + 1 < raw.size()) {
            out += raw[++i];
        } else if (c == u'"') {
            // Only blanks may follow the closing quote: "Arial" x is refused as a whole instead of
            // being read as Arial.
            if (!raw.mid(i + 1).trimmed().isEmpty())
                return std::nullopt;
            return out;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

IniText parseIni(const QByteArray& bytes)
{
    IniText ini;
    QByteArray text = bytes;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    QString section = QStringLiteral("General");
    int number = 0;
    // Splitting the bytes before decoding keeps a faulty line to itself: no multi-byte UTF-8
    // character contains the byte of a line feed, and a fresh decoder per line makes hasError()
    // speak of that line alone.
    for (const QByteArray& rawLine : text.split('\n')) {
        ++number;
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString decoded = decoder.decode(rawLine);
        const QString line = decoded.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        const auto skip = [&](const QString& why) {
            // The reason and the line go in with a single arg() call, so a "%2" in the file's own
            // text is not taken for a placeholder.
            ini.lineWarnings << QStringLiteral("Zeile %1 wird übergangen (%2): %3").arg(number).arg(why, line);
        };
        if (decoder.hasError()) {
            skip(QStringLiteral("kein UTF-8"));
            continue;
        }
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']') || line.size() < 3) {
                skip(QStringLiteral("kein Abschnittsname"));
                continue;
            }
            section = line.mid(1, line.size() - 2).trimmed();
            ini.anyEntry = true;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        const QString name = equals > 0 ? line.left(equals).trimmed() : QString();
        if (name.isEmpty()) {
            skip(QStringLiteral("keine Zuweisung"));
            continue;
        }
        // A slash and a backslash mean the same here, and a section adds its own prefix:
        // "Colors/6" under [General] and "6" under [Colors] both become "Colors\6", the spelling
        // fields() uses.
        QString key = QString(name).replace(u'/', u'\\');
        if (section != u"General")
            key = section + u'\\' + key;
        // When a key is repeated the last value wins, and the key is listed once so that an
        // unknown one is reported once.
        if (!ini.values.contains(key))
            ini.keys << key;
        ini.values.insert(key, valueOf(QStringView(line).mid(equals + 1).trimmed()));
        ini.anyEntry = true;
    }
    return ini;
}

bool hasNul(const QByteArray& bytes)
{
    return bytes.contains('\0');
}

// @return why the file's bytes are no settings at all, or nullopt.
std::optional<QString> unusableReason(const QByteArray& bytes, const IniText& ini)
{
    if (hasNul(bytes))
        return QStringLiteral("keine Einstellungsdatei (kein Text)");
    // An empty or blank file passes here; Load() then answers NotKept for want of the Persist key.
    if (!ini.anyEntry && !bytes.trimmed().isEmpty())
        return QStringLiteral("keine Einstellungsdatei im INI-Format");
    return std::nullopt;
}

QString backupPath(const QString& path)
{
    return path + QStringLiteral(".unlesbar");
}
}  // namespace

QString TSettingsStore::DefaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(kFolderName + u'/' + kFileName);
}

TSettingsStore::TSettingsStore(const QString& path) : m_path(path) {}

// An answer of nullopt is the good case. The bytes are handed out as soon as they are read, even
// when they then prove unusable; a caller that wants just the verdict passes no pointer.
std::optional<QString> TSettingsStore::UnreadableReason(QByteArray* bytes) const
{
    QString why;
    const auto read = readRegularFile(m_path, kMaxFileSize, &why);
    if (!read) {
        if (!QFileInfo(m_path).isFile())
            return QStringLiteral("keine lesbare Datei");
        return QStringLiteral("nicht lesbar (%1)").arg(why);
    }
    if (bytes)
        *bytes = *read;
    return unusableReason(*read, parseIni(*read));
}

// The record must hold the defaults when passed in: fields are read into it one at a time, and a
// missing or invalid value leaves its field untouched. Until the Persist check has passed, nothing
// is written to it.
TSettingsStore::Loading TSettingsStore::Load(TTabulonSettings& settings) const
{
    Loading loading;
    const QFileInfo info(m_path);
    // exists() follows links, so a link to a missing target would look like no file; isSymLink()
    // sends it on to be reported as unreadable.
    if (!info.exists() && !info.isSymLink())
        return loading;
    QByteArray bytes;
    if (const auto why = UnreadableReason(&bytes)) {
        loading.result = LoadResult::Unreadable;
        QString warning = *why + QStringLiteral("; es gelten die Standardeinstellungen.");
        // The copy is promised under the condition Save() uses, isFile(): a folder or a dangling
        // link in this place is not copied.
        if (info.isFile())
            warning += QStringLiteral(" Bevor sie überschrieben wird, wird sie nach \"%1\" kopiert.").arg(backupPath(m_path));
        loading.warnings = {warning};
        return loading;
    }
    const IniText ini = parseIni(bytes);
    // A missing key, an unclosed quote and an unknown word all end up as nullopt and count like
    // "false".
    const auto persist = boolOf(ini.values.value(kPersistKey).value_or(QString()));
    if (!persist || !*persist) {
        loading.result = LoadResult::NotKept;
        loading.warnings << QStringLiteral("enthält kein \"%1=true\"; es gelten die Standardeinstellungen.").arg(kPersistKey);
        return loading;
    }

    // Taken over only here, so a file that is not kept brings a single warning rather than one per
    // bad line.
    loading.warnings = ini.lineWarnings;
    QStringList known;
    for (const Field& field : fields()) {
        known << field.key;
        if (!ini.values.contains(field.key))
            continue;
        const std::optional<QString> text = ini.values.value(field.key);
        if (!text || !field.read(settings, *text))
            loading.warnings << QStringLiteral("Wert \"%1\" von %2 ist ungültig; es gilt der Standardwert.")
                                    .arg(text.value_or(QStringLiteral("…")), field.key);
    }
    for (const QString& key : ini.keys)
        if (!known.contains(key))
            loading.warnings << QStringLiteral("unbekannter Schlüssel %1 wird übergangen.").arg(key);
    loading.result = LoadResult::Loaded;
    return loading;
}

QByteArray TSettingsStore::Serialize(const TTabulonSettings& settings)
{
    QString text = QStringLiteral("[General]\n");
    for (const Field& field : fields())
        text += field.key + u'=' + field.write(settings) + u'\n';
    return text.toUtf8();
}

// Works in an order that leaves the old file in place until the end: make the folder, put an
// unreadable file aside, then write. A failure at any step returns before the next one; error may
// be null.
bool TSettingsStore::Save(const TTabulonSettings& settings, QString* error) const
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath()))
        return fail(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(info.absolutePath()));
    QString why;
    // A file that could not be read may still be dear to its owner: it is
    // put aside before it is first written over.
    if (info.isFile() && UnreadableReason()) {
        // The limit is larger than the one for loading: a 100 KiB file is unreadable as settings,
        // yet still copied whole. Above 64 MiB the read fails, and Save() with it, before the file
        // is touched.
        const auto bytes = readRegularFile(m_path, kMaxBackupSize, &why);
        if (!bytes || writeFileSafely(backupPath(m_path), *bytes, &why) != TSafeWrite::Written)
            return fail(QStringLiteral("Die unlesbare Datei \"%1\" kann nicht nach \"%2\" gesichert werden, "
                                       "sie bleibt unverändert: %3")
                            .arg(m_path, backupPath(m_path), why));
    }
    if (writeFileSafely(m_path, Serialize(settings), &why) != TSafeWrite::Written)
        return fail(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden, sie bleibt unverändert: %2")
                        .arg(m_path, why));
    return true;
}

// A file that is already gone counts as removed. A folder or a dangling link in its place is left
// alone and reported as a failure.
bool TSettingsStore::Remove(QString* error) const
{
    const QFileInfo info(m_path);
    if (!info.exists() && !info.isSymLink())
        return true;
    QFile file(m_path);
    if (!info.isFile() || !file.remove()) {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" kann nicht gelöscht werden: %2").arg(m_path, file.errorString());
        return false;
    }
    return true;
}

// Warnings quote lines, keys and values as the file has them; the escaping is done here, where
// they leave the program, not where they are made.
void reportSettingsWarnings(const QString& path, const QStringList& warnings)
{
    // The file's bytes reach a terminal here, and none of its control
    // characters may act on it.
    for (const QString& warning : warnings)
        std::fprintf(stderr, "Tabulon: Einstellungsdatei \"%s\": %s\n", qUtf8Printable(escapedControls(path)),
                     qUtf8Printable(escapedControls(warning)));
}
