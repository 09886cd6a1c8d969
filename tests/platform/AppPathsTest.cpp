#include "core/platform/AppPaths.h"
#include "support/ScopedSeam.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// The places of a pretended installation: the executable's folder PREFIX/bin,
// and the data and module folders the build installs to (share/tabulon and
// lib/tabulon, or lib/<triplet>/tabulon for the prefix /usr on Debian).
enum class Place { BesideExecutable, Data, Modules };

QString folderOf(const QDir& prefix, Place place)
{
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    switch (place) {
    case Place::BesideExecutable: return bin;
    case Place::Data: return QDir::cleanPath(bin + QStringLiteral("/" TABULON_DATA_DIR_FROM_BIN));
    case Place::Modules: return QDir::cleanPath(bin + QStringLiteral("/" TABULON_MODULE_DIR_FROM_BIN));
    }
    return {};
}

struct LookupCase {
    const char* name;
    std::vector<Place> filesAt;
    Place foundIn;
};

void PrintTo(const LookupCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProgramFileLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ProgramFileLookup, FirstFolderThatHoldsTheFileWins)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir prefix(folder.path());
    for (const Place place : {Place::BesideExecutable, Place::Data, Place::Modules})
        ASSERT_TRUE(prefix.mkpath(folderOf(prefix, place)));
    for (const Place place : GetParam().filesAt) {
        QFile file(folderOf(prefix, place) + QStringLiteral("/ElementPictures.data"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A folder of the same name is no file.
    ASSERT_TRUE(prefix.mkpath(folderOf(prefix, Place::Data) + QStringLiteral("/libtabulon_web.so")));

    const ScopedExecutableDir exeDir(folderOf(prefix, Place::BesideExecutable));
    EXPECT_EQ(findProgramFile(QStringLiteral("ElementPictures.data")),
              folderOf(prefix, GetParam().foundIn) + QStringLiteral("/ElementPictures.data"));
    EXPECT_EQ(findProgramFile(QStringLiteral("libtabulon_web.so")),
              folderOf(prefix, Place::BesideExecutable) + QStringLiteral("/libtabulon_web.so"));
}

INSTANTIATE_TEST_SUITE_P(
    AppPaths, ProgramFileLookup,
    ::testing::Values(
        LookupCase{"BesideTheExecutable", {Place::BesideExecutable}, Place::BesideExecutable},
        LookupCase{"InstalledData", {Place::Data}, Place::Data},
        LookupCase{"InstalledModules", {Place::Modules}, Place::Modules},
        LookupCase{"BuildTreeBeforeInstalledPlaces", {Place::Modules, Place::Data, Place::BesideExecutable},
                   Place::BesideExecutable},
        LookupCase{"DataBeforeModules", {Place::Modules, Place::Data}, Place::Data},
        LookupCase{"NowhereAnswersBesideTheExecutable", {}, Place::BesideExecutable}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST(AppPaths, InstalledFoldersLieBesideTheExecutablesFolder)
{
    const ScopedExecutableDir exeDir(QStringLiteral("/opt/tabulon/bin"));
    const QStringList folders = programFileFolders();
    ASSERT_EQ(folders.size(), 3);
    EXPECT_EQ(folders[0], "/opt/tabulon/bin");
    EXPECT_EQ(folders[1], "/opt/tabulon/share/tabulon");
    EXPECT_TRUE(folders[2].startsWith("/opt/tabulon/lib/")) << qPrintable(folders[2]);
    EXPECT_TRUE(folders[2].endsWith("/tabulon")) << qPrintable(folders[2]);
}

}  // namespace
