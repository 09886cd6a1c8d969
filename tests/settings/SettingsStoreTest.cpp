#include "core/settings/SettingsStore.h"
#include "core/settings/TabulonSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <ostream>

namespace {

class Store : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("Tabulon/Tabulon.conf")); }
    void write(const QByteArray& bytes) const
    {
        QDir().mkpath(dir.filePath(QStringLiteral("Tabulon")));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TTabulonSettings changedSettings()
{
    TTabulonSettings s;
    s.GroupNames = 4, s.ShowPeriods = 5, s.Details = 0x1ABC, s.FontName = QString::fromUtf8("Schrift, \"fett\" ä;x=y");
    s.FontSize = 12, s.FontFit = 2, s.HintFormWidth = 300, s.HintFormHeight = 400, s.HintFormColor = 0x00FFFF;
    s.HintFormDelay = 120, s.AutoUpdateOptions = 1, s.InternalLinkOptions = 3, s.BrowserLinkOptions = 1;
    s.WikipediaPrintView = true, s.BlockInternet = true, s.Persist = true, s.DataEdition = 1;
    s.SetColor(6, rgbColor(0xf0, 0x80, 0x81));
    s.DataSheetWidth = 700, s.DataSheetHeight = 480, s.DataSheetHiddenColumns = QStringLiteral("Block,Density");
    s.TrendChartWidth = 800, s.TrendChartHeight = 420, s.TrendChartProperty = QStringLiteral("IonizationEnergy");
    s.ColorBy = std::uint8_t(TColorBy::Density), s.StateTemperature = 1500, s.DiscoveredUntil = 1850;
    return s;
}

void expectSame(const TTabulonSettings& a, const TTabulonSettings& b)
{
    EXPECT_EQ(a.GroupNames, b.GroupNames);
    EXPECT_EQ(a.ShowPeriods, b.ShowPeriods);
    EXPECT_EQ(a.Details, b.Details);
    EXPECT_EQ(a.FontName, b.FontName);
    EXPECT_EQ(a.FontSize, b.FontSize);
    EXPECT_EQ(a.FontFit, b.FontFit);
    EXPECT_EQ(a.Colors, b.Colors);
    EXPECT_EQ(a.HintFormWidth, b.HintFormWidth);
    EXPECT_EQ(a.HintFormHeight, b.HintFormHeight);
    EXPECT_EQ(a.HintFormColor, b.HintFormColor);
    EXPECT_EQ(a.HintFormDelay, b.HintFormDelay);
    EXPECT_EQ(a.AutoUpdateOptions, b.AutoUpdateOptions);
    EXPECT_EQ(a.InternalLinkOptions, b.InternalLinkOptions);
    EXPECT_EQ(a.BrowserLinkOptions, b.BrowserLinkOptions);
    EXPECT_EQ(a.WikipediaPrintView, b.WikipediaPrintView);
    EXPECT_EQ(a.BlockInternet, b.BlockInternet);
    EXPECT_EQ(a.Persist, b.Persist);
    EXPECT_EQ(a.DataEdition, b.DataEdition);
    EXPECT_EQ(a.DataSheetWidth, b.DataSheetWidth);
    EXPECT_EQ(a.DataSheetHeight, b.DataSheetHeight);
    EXPECT_EQ(a.DataSheetHiddenColumns, b.DataSheetHiddenColumns);
    EXPECT_EQ(a.TrendChartWidth, b.TrendChartWidth);
    EXPECT_EQ(a.TrendChartHeight, b.TrendChartHeight);
    EXPECT_EQ(a.TrendChartProperty, b.TrendChartProperty);
    EXPECT_EQ(a.ColorBy, b.ColorBy);
    EXPECT_EQ(a.StateTemperature, b.StateTemperature);
    EXPECT_EQ(a.DiscoveredUntil, b.DiscoveredUntil);
}

}  // namespace

TEST_F(Store, TheFileIsTheUsersConfigurationWithOneKeyPerField)
{
    EXPECT_EQ(TSettingsStore::DefaultPath(),
              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Tabulon/Tabulon.conf");
    EXPECT_EQ(TSettingsStore::DefaultPath(), qEnvironmentVariable("XDG_CONFIG_HOME") + "/Tabulon/Tabulon.conf");

    const TSettingsStore store(path());
    TTabulonSettings s;
    s.GroupNames = 3;
    s.ColorBy = std::uint8_t(TColorBy::VanDerWaalsRadius);
    s.Persist = true;
    ASSERT_TRUE(store.Save(s));
    const QString text = QString::fromUtf8(read());
    EXPECT_TRUE(text.contains(QStringLiteral("\nDiscoveredUntil=%1\n").arg(discoveryToday()))) << text.toStdString();
    for (const char* line : {"[General]\n", "\nGroupNames=3\n", "\nColors\\6=#f08080\n", "\nPersist=true\n",
                             "\nBlockInternet=false\n", "\nHintFormColor=#eaffff\n", "\nFontName=\"\"\n",
                             "\nColorBy=VanDerWaalsRadius\n", "\nStateTemperature=298\n"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line << "\n" << text.toStdString();
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("Tabulon"))).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "nothing left beside the file";
}

TEST_F(Store, EveryFieldSurvivesSavingAndLoading)
{
    const TSettingsStore store(path());
    const TTabulonSettings saved = changedSettings();
    QString error;
    ASSERT_TRUE(store.Save(saved, &error)) << error.toStdString();
    TTabulonSettings loaded;
    const TSettingsStore::Loading loading = store.Load(loaded);
    EXPECT_EQ(loading.result, TSettingsStore::LoadResult::Loaded);
    EXPECT_TRUE(loading.warnings.isEmpty()) << loading.warnings.join('\n').toStdString();
    expectSame(loaded, saved);
}

TEST_F(Store, NoFileMeansTheDefaultsWithoutAWord)
{
    TTabulonSettings s;
    const auto loading = TSettingsStore(path()).Load(s);
    EXPECT_EQ(loading.result, TSettingsStore::LoadResult::NoFile);
    EXPECT_TRUE(loading.warnings.isEmpty());
    expectSame(s, TTabulonSettings());
}

namespace {
struct DamageCase {
    const char* name;
    QByteArray content;
    TSettingsStore::LoadResult result;
    // Keys the warnings name; for files that are not read, a word of the one warning.
    std::vector<const char*> named;
    // A value that still loads beside the damaged ones (-1: none).
    int groupNames;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
class DamagedFile : public Store, public ::testing::WithParamInterface<DamageCase> {};
}  // namespace

TEST_P(DamagedFile, FallsBackFieldByFieldAndWarns)
{
    const DamageCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(write(c.content));
    TTabulonSettings s;
    const auto loading = TSettingsStore(path()).Load(s);
    EXPECT_EQ(loading.result, c.result);
    const QString warnings = loading.warnings.join('\n');
    ASSERT_FALSE(loading.warnings.isEmpty());
    for (const char* key : c.named)
        EXPECT_TRUE(warnings.contains(QString::fromUtf8(key))) << key << ": " << warnings.toStdString();
    if (c.result != TSettingsStore::LoadResult::Loaded) {
        EXPECT_EQ(loading.warnings.size(), 1) << "one message for a file that is not read";
        expectSame(s, TTabulonSettings());
        return;
    }
    EXPECT_EQ(loading.warnings.size(), qsizetype(c.named.size()));
    EXPECT_EQ(s.GroupNames, c.groupNames);
    // The damaged fields keep their defaults.
    const TTabulonSettings defaults;
    EXPECT_EQ(s.FontFit, defaults.FontFit);
    EXPECT_EQ(s.Colors, defaults.Colors);
    EXPECT_EQ(s.HintFormWidth, defaults.HintFormWidth);
    EXPECT_EQ(s.ShowPeriods, defaults.ShowPeriods);
    EXPECT_EQ(s.BlockInternet, defaults.BlockInternet);
    EXPECT_EQ(s.DataSheetWidth, defaults.DataSheetWidth);
    EXPECT_EQ(s.TrendChartHeight, defaults.TrendChartHeight);
    EXPECT_EQ(s.DataSheetHiddenColumns, defaults.DataSheetHiddenColumns);
    EXPECT_EQ(s.TrendChartProperty, defaults.TrendChartProperty);
    EXPECT_EQ(s.ColorBy, defaults.ColorBy);
    EXPECT_EQ(s.StateTemperature, defaults.StateTemperature);
    EXPECT_EQ(s.DiscoveredUntil, defaults.DiscoveredUntil);
    EXPECT_EQ(s.Persist, true);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile, ::testing::Values(
    DamageCase{"WrongTypes", "[General]\nPersist=true\nGroupNames=2\nFontFit=zwei\nColors\\3=blau\nBlockInternet=1\n",
               TSettingsStore::LoadResult::Loaded, {"FontFit", "Colors\\3", "BlockInternet"}, 2},
    DamageCase{"OutOfRange", "[General]\nPersist=true\nGroupNames=4\nShowPeriods=7\nFontFit=-1\nHintFormWidth=0\nColors\\0=#1234567\n",
               TSettingsStore::LoadResult::Loaded, {"ShowPeriods", "FontFit", "HintFormWidth", "Colors\\0"}, 4},
    DamageCase{"ColoringOutOfRange",
               "[General]\nPersist=true\nGroupNames=3\nColorBy=density\nStateTemperature=6001\nDiscoveredUntil=1599\n",
               TSettingsStore::LoadResult::Loaded, {"ColorBy", "StateTemperature", "DiscoveredUntil"}, 3},
    DamageCase{"EditionOutOfRange", "[General]\nPersist=true\nGroupNames=3\nDataEdition=2\n",
               TSettingsStore::LoadResult::Loaded, {"DataEdition"}, 3},
    DamageCase{"WindowsOutOfRange", "[General]\nPersist=true\nGroupNames=2\nDataSheetWidth=-3\nTrendChartHeight=10001\n"
               "DataSheetHiddenColumns=Block,Farbe\nTrendChartProperty=Dichte\n",
               TSettingsStore::LoadResult::Loaded,
               {"DataSheetWidth", "TrendChartHeight", "DataSheetHiddenColumns", "TrendChartProperty"}, 2},
    DamageCase{"UnknownKey", "[General]\nPersist=true\nGroupNames=1\nFarbe=rot\n[Fremd]\nx=1\n",
               TSettingsStore::LoadResult::Loaded, {"Farbe", "Fremd\\x"}, 1},
    DamageCase{"BinaryGarbage", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18), TSettingsStore::LoadResult::Unreadable, {"kein Text"}, -1},
    DamageCase{"NotIni", "{\"GroupNames\": 3, \"Persist\": true}\n", TSettingsStore::LoadResult::Unreadable, {"INI"}, -1},
    DamageCase{"EmptyFile", "", TSettingsStore::LoadResult::NotKept, {"Persist=true"}, -1},
    DamageCase{"NotKept", "[General]\nGroupNames=2\nPersist=false\n", TSettingsStore::LoadResult::NotKept, {"Persist=true"}, -1},
    // One damaged line costs that line only.
    DamageCase{"CutOffLastLine", "[General]\nPersist=true\nGroupNames=2\nColors\\3=#12", TSettingsStore::LoadResult::Loaded,
               {"Colors\\3"}, 2},
    DamageCase{"CutOffInsideAQuote", "[General]\nPersist=true\nGroupNames=1\nFontName=\"Arial Bla", TSettingsStore::LoadResult::Loaded,
               {"FontName"}, 1},
    DamageCase{"CutOffInsideAKey", "[General]\nPersist=true\nGroupNames=4\nFontF", TSettingsStore::LoadResult::Loaded,
               {"Zeile 4"}, 4},
    DamageCase{"LinesOfGarbageAmongTheKeys", "[General]\nPersist=true\n{\"x\": 1}\nGroupNames=3\n\xff\xfe=1\n",
               TSettingsStore::LoadResult::Loaded, {"Zeile 3", "Zeile 5"}, 3},
    DamageCase{"NotUtf8InAValue", "[General]\nPersist=true\nGroupNames=2\nFontName=Ar\xe9" "al\n",
               TSettingsStore::LoadResult::Loaded, {"Zeile 4"}, 2}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(Store, AByteOrderMarkIsSkipped)
{
    ASSERT_NO_FATAL_FAILURE(write("\xEF\xBB\xBF[General]\r\nPersist=true\r\nGroupNames=2\r\n"));
    TTabulonSettings s;
    const auto loading = TSettingsStore(path()).Load(s);
    EXPECT_EQ(loading.result, TSettingsStore::LoadResult::Loaded);
    EXPECT_TRUE(loading.warnings.isEmpty()) << loading.warnings.join('\n').toStdString();
    EXPECT_EQ(s.GroupNames, 2);
}

TEST_F(Store, EveryFontNameComesBackAsItWas)
{
    const QString names[] = {
        QStringLiteral("@@Bar"), QStringLiteral("@ByteArray(x)"), QStringLiteral("@Rect(1 2 3 4)"),
        QStringLiteral("@Variant(\\0\\0\\0\\x7f)"), QStringLiteral("@"), QStringLiteral("@Invalid()"),
        QStringLiteral(" Blanks around "), QStringLiteral("a\\b\"c\"; d=e, f"), QStringLiteral("\"Quoted\""),
        QStringLiteral("%41%2F"), QStringLiteral("[General]"), QString(),
    };
    const TSettingsStore store(path());
    for (const QString& name : names) {
        TTabulonSettings saved;
        saved.Persist = true;
        saved.FontName = name;
        ASSERT_TRUE(store.Save(saved));
        TTabulonSettings loaded;
        const auto loading = store.Load(loaded);
        EXPECT_TRUE(loading.warnings.isEmpty()) << name.toStdString() << ": " << loading.warnings.join('\n').toStdString();
        EXPECT_EQ(loaded.FontName, name) << read().toStdString();
    }
}

TEST_F(Store, AFileThatCouldNotBeReadIsCopiedAsideBeforeItIsWrittenOver)
{
    const QByteArray cases[] = {
        "{\"GroupNames\": 3, \"Persist\": true}\n",
        QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
        QByteArray(70 * 1024, 'x'),
    };
    const QString backup = path() + ".unlesbar";
    for (const QByteArray& bytes : cases) {
        QFile::remove(backup);
        ASSERT_NO_FATAL_FAILURE(write(bytes));
        TTabulonSettings s;
        const TSettingsStore store(path());
        const auto loading = store.Load(s);
        ASSERT_EQ(loading.result, TSettingsStore::LoadResult::Unreadable);
        ASSERT_EQ(loading.warnings.size(), 1);
        EXPECT_TRUE(loading.warnings.first().contains(backup)) << loading.warnings.first().toStdString();

        s.Persist = true;
        ASSERT_TRUE(store.Save(s));
        QFile kept(backup);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), bytes);
        TTabulonSettings again;
        EXPECT_EQ(store.Load(again).result, TSettingsStore::LoadResult::Loaded);
        // The copy is made once: the file is readable now.
        kept.close();
        QFile::remove(backup);
        ASSERT_TRUE(store.Save(s));
        EXPECT_FALSE(QFile::exists(backup));
    }
}

TEST_F(Store, AKeptFileBehindALinkIsReplacedWhereTheLinkPoints)
{
    const QString real = dir.filePath(QStringLiteral("dotfiles/Tabulon.conf"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("dotfiles"))));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Tabulon"))));
    ASSERT_TRUE(QFile::link(real, path()));
    const TSettingsStore store(path());
    ASSERT_TRUE(store.Save(changedSettings()));
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    TTabulonSettings loaded;
    ASSERT_EQ(TSettingsStore(real).Load(loaded).result, TSettingsStore::LoadResult::Loaded);
    expectSame(loaded, changedSettings());
}

TEST_F(Store, WarningsShowTheFilesControlCharactersEscaped)
{
    ASSERT_NO_FATAL_FAILURE(write("[General]\nPersist=true\nFontFit=\x1b]0;besetzt\x07\x1b[2J\nFarbe\x1b[31m=rot\n"));
    TTabulonSettings s;
    const auto loading = TSettingsStore(path()).Load(s);
    ASSERT_EQ(loading.warnings.size(), 2) << loading.warnings.join('\n').toStdString();

    QTemporaryFile captured;
    ASSERT_TRUE(captured.open());
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(captured.handle(), STDERR_FILENO);
    reportSettingsWarnings(path(), loading.warnings);
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    captured.seek(0);
    const QByteArray printed = captured.readAll();
    EXPECT_FALSE(printed.contains('\x1b')) << printed.toStdString();
    EXPECT_FALSE(printed.contains('\x07'));
    EXPECT_TRUE(printed.contains("\\x1b]0;besetzt\\x07\\x1b[2J")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Farbe\\x1b[31m")) << printed.toStdString();
    EXPECT_EQ(printed.count('\n'), 2);
}

TEST_F(Store, ADirectoryInThePlaceOfTheFileIsNeitherReadNorReplaced)
{
    ASSERT_TRUE(QDir().mkpath(path()));
    TTabulonSettings s;
    const TSettingsStore store(path());
    const auto loading = store.Load(s);
    EXPECT_EQ(loading.result, TSettingsStore::LoadResult::Unreadable);
    EXPECT_EQ(loading.warnings.size(), 1);
    QString error;
    EXPECT_FALSE(store.Save(changedSettings(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(store.Remove(&error));
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

TEST_F(Store, AnUnreadableFileLeavesTheDefaults)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    ASSERT_NO_FATAL_FAILURE(write("[General]\nPersist=true\nGroupNames=2\n"));
    QFile::setPermissions(path(), QFileDevice::WriteOwner);
    TTabulonSettings s;
    const auto loading = TSettingsStore(path()).Load(s);
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(loading.result, TSettingsStore::LoadResult::Unreadable);
    EXPECT_EQ(loading.warnings.size(), 1);
    EXPECT_EQ(s.GroupNames, 0);
}

TEST_F(Store, RemovingDeletesTheFileAndAMissingFileIsNoError)
{
    const TSettingsStore store(path());
    ASSERT_TRUE(store.Save(changedSettings()));
    ASSERT_TRUE(QFile::exists(path()));
    EXPECT_TRUE(store.Remove());
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_TRUE(store.Remove());
}
