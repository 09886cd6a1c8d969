#include "core/data/ElectronConfiguration.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct ConfigurationCase {
    const char* name;
    QString stored;
    QString shown;
};

void PrintTo(const ConfigurationCase& c, std::ostream* os) { *os << c.name; }

// Expected texts are written with plain blanks where the display puts thin spaces.
QString thin(QString text) { return text.replace(u' ', QChar(0x2009)); }

class ElectronConfigurationDisplay : public ::testing::TestWithParam<ConfigurationCase> {};

TEST_P(ElectronConfigurationDisplay, ShowsOccupationsAsSuperscripts)
{
    EXPECT_EQ(DisplayElectronConfiguration(GetParam().stored), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, ElectronConfigurationDisplay,
    ::testing::Values(
        ConfigurationCase{"Hydrogen", "1s1", thin(u"1s¹"_qs)},
        ConfigurationCase{"Iron", "[Ar] 3d6 4s2", thin(u"[Ar] 3d⁶ 4s²"_qs)},
        ConfigurationCase{"CoreWithoutBlank", "[He]2s1", thin(u"[He] 2s¹"_qs)},
        ConfigurationCase{"DoubleDigitOccupation", "[Xe] 4f14 5d10 6s2", thin(u"[Xe] 4f¹⁴ 5d¹⁰ 6s²"_qs)},
        ConfigurationCase{"WrittenWithoutBlanks", "[Rn]5f146d107s27p6", thin(u"[Rn] 5f¹⁴ 6d¹⁰ 7s² 7p⁶"_qs)},
        ConfigurationCase{"EmptyStaysEmpty", "", ""},
        ConfigurationCase{"FreeTextStaysAsStored", "[Rn] 5f14 6d2 7s2 (?)", "[Rn] 5f14 6d2 7s2 (?)"},
        ConfigurationCase{"UnclosedCoreStaysAsStored", "[Ar 3d6", "[Ar 3d6"},
        ConfigurationCase{"OverfullSubshellStaysAsStored", "1s3", "1s3"}),
    [](const ::testing::TestParamInfo<ConfigurationCase>& info) { return std::string(info.param.name); });

} // namespace
