#include "core/settings/SettingsStore.h"

#include "core/data/DataEdition.h"
#include "core/settings/TabulonSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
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
constexpr qsizetype kMaxFontNameLength = 256;
constexpr int kMaxFontSize = 100;
constexpr int kMaxPopupExtent = 10000;
// The delay slider's largest position; 0 is the record's "not set yet".
constexpr int kMaxHintFormDelay = 300;

using Settings = TTabulonSettings;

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
        f.push_back(boolField("Persist", &Settings::Persist));
        return f;
    }();
    return all;
}

// QSettings's name of a key of the [General] section: "Colors\6" is "Colors/6".
QString settingsKey(const QString& key)
{
    QString k = key;
    return k.replace(u'\\', u'/');
}

QString valueText(const QVariant& value)
{
    // An unquoted value with commas comes back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

bool isText(const QByteArray& bytes)
{
    if (bytes.contains('\0'))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    (void)decoder.decode(bytes);
    return !decoder.hasError();
}
}  // namespace

QString TSettingsStore::DefaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(kFolderName + u'/' + kFileName);
}

TSettingsStore::TSettingsStore(const QString& path) : m_path(path) {}

TSettingsStore::Loading TSettingsStore::Load(TTabulonSettings& settings) const
{
    Loading loading;
    const QFileInfo info(m_path);
    if (!info.exists() && !info.isSymLink())
        return loading;
    const auto unreadable = [&loading](const QString& why) {
        loading.result = LoadResult::Unreadable;
        loading.warnings = {why + QStringLiteral("; es gelten die Standardeinstellungen.")};
        return loading;
    };
    if (!info.isFile())
        return unreadable(QStringLiteral("keine lesbare Datei"));
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(QStringLiteral("nicht lesbar (%1)").arg(file.errorString()));
    if (file.size() > kMaxFileSize)
        return unreadable(QStringLiteral("zu groß für eine Einstellungsdatei"));
    const QByteArray bytes = file.readAll();
    if (!isText(bytes))
        return unreadable(QStringLiteral("keine Einstellungsdatei (kein Text)"));

    QSettings ini(m_path, QSettings::IniFormat);
    const QStringList keys = ini.allKeys();
    if (ini.status() != QSettings::NoError || (keys.isEmpty() && !bytes.trimmed().isEmpty()))
        return unreadable(QStringLiteral("keine Einstellungsdatei im INI-Format"));
    const auto persist = boolOf(valueText(ini.value(kPersistKey)));
    if (!persist || !*persist) {
        loading.result = LoadResult::NotKept;
        loading.warnings << QStringLiteral("enthält kein \"%1=true\"; es gelten die Standardeinstellungen.").arg(kPersistKey);
        return loading;
    }

    QStringList known;
    for (const Field& field : fields()) {
        const QString key = settingsKey(field.key);
        known << key;
        if (!ini.contains(key))
            continue;
        const QString text = valueText(ini.value(key));
        if (!field.read(settings, text))
            loading.warnings << QStringLiteral("Wert \"%1\" von %2 ist ungültig; es gilt der Standardwert.").arg(text, field.key);
    }
    for (const QString& key : keys)
        if (!known.contains(key))
            loading.warnings << QStringLiteral("unbekannter Schlüssel %1 wird übergangen.").arg(QString(key).replace(u'/', u'\\'));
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
    // Written beside the file and then put in its place, so that a crash
    // never leaves half a file behind.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden: %2").arg(m_path, file.errorString()));
    const QByteArray bytes = Serialize(settings);
    if (file.write(bytes) != bytes.size() || !file.commit())
        return fail(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(m_path, file.errorString()));
    return true;
}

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

void reportSettingsWarnings(const QString& path, const QStringList& warnings)
{
    for (const QString& warning : warnings)
        std::fprintf(stderr, "Tabulon: Einstellungsdatei \"%s\": %s\n", qUtf8Printable(path), qUtf8Printable(warning));
}
