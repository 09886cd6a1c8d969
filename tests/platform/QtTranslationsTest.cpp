#include "core/platform/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// Texts of Qt's own that the program's windows show: a standard button of
// the message boxes and the two choosers' captions.
QStringList qtTexts()
{
    return {QCoreApplication::translate("QPlatformTheme", "Cancel"),
            QCoreApplication::translate("QFontDialog", "Select Font"),
            QCoreApplication::translate("QColorDialog", "Select Color")};
}

TEST(QtTranslations, GermanWhileTheTranslatorLivesEnglishAfterwards)
{
    const QString file = QDir(qtTranslationsFolder()).filePath(QStringLiteral("qtbase_de.qm"));
    ASSERT_TRUE(QFile::exists(file)) << "Qt's German translations are missing; scripts/setup installs them";
    {
        const auto translator = installQtTranslations();
        ASSERT_NE(translator, nullptr);
        EXPECT_EQ(qtTexts(), QStringList({"Abbrechen", QString::fromUtf8("Schriftart auswählen"),
                                          QString::fromUtf8("Farbauswahl")}));
    }
    EXPECT_EQ(qtTexts(), QStringList({"Cancel", "Select Font", "Select Color"}));
}

TEST(QtTranslations, TheWebEnginesGermanTextsLoadBesideQts)
{
    const auto webEngineText = [] { return QCoreApplication::translate("RenderViewContextMenuQt", "Back"); };
    {
        const auto qt = installQtTranslations();
        const auto webEngine = installWebEngineTranslations();
        ASSERT_NE(webEngine, nullptr) << "Qt WebEngine's German translation is missing; scripts/setup installs it";
        EXPECT_EQ(webEngineText(), QString::fromUtf8("Zurück"));
        EXPECT_EQ(qtTexts().first(), "Abbrechen");
    }
    EXPECT_EQ(webEngineText(), "Back");
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    EXPECT_EQ(installWebEngineTranslations(empty.path()), nullptr);
}

TEST(QtTranslations, MissingTranslationLeavesQtsTextsAlone)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    EXPECT_EQ(installQtTranslations(empty.path()), nullptr);
    EXPECT_EQ(installQtTranslations(empty.filePath(QStringLiteral("no-such-folder"))), nullptr);

    QFile broken(empty.filePath(QStringLiteral("qtbase_de.qm")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a translation");
    broken.close();
    EXPECT_EQ(installQtTranslations(empty.path()), nullptr);
    EXPECT_EQ(qtTexts().first(), "Cancel");
}

}  // namespace
