#include "core/table/ElementLinks.h"
#include "core/table/TableLayout.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QUrl>

#include <optional>

namespace {

// Saves the two server variables and restores them, so that every case
// starts from the defaults and leaves nothing behind.
class ElementLinksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto& saved : m_saved) {
            if (qEnvironmentVariableIsSet(saved.name))
                saved.value = qgetenv(saved.name);
            qunsetenv(saved.name);
        }
    }
    void TearDown() override
    {
        for (const auto& saved : m_saved) {
            if (saved.value)
                qputenv(saved.name, *saved.value);
            else
                qunsetenv(saved.name);
        }
    }

private:
    struct Saved {
        const char* name;
        std::optional<QByteArray> value;
    };
    Saved m_saved[2] = {{kWikipediaServerVariable, {}}, {kVideoServerVariable, {}}};
};

QByteArray encoded(const QUrl& url)
{
    return url.toEncoded();
}

TEST_F(ElementLinksTest, DefaultServersUseHttps)
{
    EXPECT_EQ(GetArticleUrlFormat(false), QStringLiteral("https://de.wikipedia.org/wiki/%s"));
    EXPECT_EQ(GetArticleUrlFormat(true),
              QStringLiteral("https://de.wikipedia.org/w/index.php?title=%s&printable=yes"));
    EXPECT_EQ(encoded(ElementArticleUrl(26, false)), "https://de.wikipedia.org/wiki/Eisen");
    EXPECT_EQ(encoded(ElementArticleUrl(26, true)),
              "https://de.wikipedia.org/w/index.php?title=Eisen&printable=yes");
    EXPECT_EQ(encoded(ElementVideoUrl(26)), "https://www.periodicvideos.com/videos/026.htm");
    EXPECT_EQ(encoded(OverviewArticleUrl()), "https://de.wikipedia.org/wiki/Periodensystem");
}

// The addresses built from parts must be the ones the format gives when the
// title is put in unchanged, for every element and both forms.
TEST_F(ElementLinksTest, EveryTitleGivesTheFormattedAddress)
{
    for (const bool printView : {false, true}) {
        const QString format = GetArticleUrlFormat(printView);
        for (int n = 1; n <= kElementCount; ++n) {
            const QString title = ArticleTitle(n);
            QString formatted = format;
            formatted.replace(QStringLiteral("%s"), title);
            EXPECT_EQ(ElementArticleUrl(n, printView), QUrl(formatted))
                << "element " << n << (printView ? " print view" : "");
        }
    }
}

TEST_F(ElementLinksTest, TitlesReachTheServerEncoded)
{
    struct Case {
        QString title;
        bool printView;
        QByteArray expected;
    };
    const Case cases[] = {
        {QStringLiteral("Molybdän"), false, "https://de.wikipedia.org/wiki/Molybd%C3%A4n"},
        {QStringLiteral("Molybdän"), true,
         "https://de.wikipedia.org/w/index.php?title=Molybd%C3%A4n&printable=yes"},
        {QStringLiteral("Titan_(Element)"), false, "https://de.wikipedia.org/wiki/Titan_(Element)"},
        {QStringLiteral("Titan_(Element)"), true,
         "https://de.wikipedia.org/w/index.php?title=Titan_(Element)&printable=yes"},
        // Characters that would otherwise end the path or the value early.
        {QStringLiteral("A&B#C%D?E"), false, "https://de.wikipedia.org/wiki/A&B%23C%25D%3FE"},
        {QStringLiteral("A&B#C%D+E F"), true,
         "https://de.wikipedia.org/w/index.php?title=A%26B%23C%25D%2BE%20F&printable=yes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encoded(ArticleUrl(c.title, c.printView)), c.expected) << c.title.toStdString();
    EXPECT_EQ(encoded(ElementArticleUrl(42, false)), "https://de.wikipedia.org/wiki/Molybd%C3%A4n");
}

TEST_F(ElementLinksTest, NumbersWithoutTitleGiveNoArticle)
{
    for (const int n : {-1, 0, kElementCount + 1})
        for (const bool printView : {false, true})
            EXPECT_TRUE(ElementArticleUrl(n, printView).isEmpty()) << n;
    EXPECT_TRUE(ArticleUrl(QString(), false).isEmpty());
}

TEST_F(ElementLinksTest, VideoPagesHaveAtLeastThreeDigits)
{
    const std::pair<int, QString> cases[] = {
        {1, QStringLiteral("/videos/001.htm")},
        {26, QStringLiteral("/videos/026.htm")},
        {100, QStringLiteral("/videos/100.htm")},
        {118, QStringLiteral("/videos/118.htm")},
        {1234, QStringLiteral("/videos/1234.htm")},
    };
    for (const auto& [number, path] : cases)
        EXPECT_EQ(ElementVideoUrl(number).path(), path) << number;
}

TEST_F(ElementLinksTest, EnvironmentReplacesTheServers)
{
    qputenv(kWikipediaServerVariable, "http://127.0.0.1:8080");
    qputenv(kVideoServerVariable, "http://localhost:9090/");
    EXPECT_EQ(GetArticleUrlFormat(false), QStringLiteral("http://127.0.0.1:8080/wiki/%s"));
    EXPECT_EQ(encoded(ElementArticleUrl(42, true)),
              "http://127.0.0.1:8080/w/index.php?title=Molybd%C3%A4n&printable=yes");
    EXPECT_EQ(encoded(OverviewArticleUrl()), "http://127.0.0.1:8080/wiki/Periodensystem");
    EXPECT_EQ(encoded(ElementVideoUrl(8)), "http://localhost:9090/videos/008.htm");

    // Each variable replaces only its own server.
    qunsetenv(kVideoServerVariable);
    EXPECT_EQ(encoded(ElementVideoUrl(8)), "https://www.periodicvideos.com/videos/008.htm");
    EXPECT_EQ(encoded(ElementArticleUrl(26, false)), "http://127.0.0.1:8080/wiki/Eisen");
}

TEST_F(ElementLinksTest, UnusableServersFallBackToTheDefaults)
{
    const char* const unusable[] = {
        "",
        "   ",
        "127.0.0.1:8080",
        "ftp://127.0.0.1",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "http://",
        "http:///wiki",
        "http://127.0.0.1:99999",
        "http://127.0.0.1:8080/mirror",
        "http://user:secret@127.0.0.1",
        "http://127.0.0.1/?x=1",
        "http://127.0.0.1/#top",
        "http://exa mple.org",
    };
    for (const char* value : unusable) {
        qputenv(kWikipediaServerVariable, value);
        qputenv(kVideoServerVariable, value);
        EXPECT_EQ(WikipediaServer(), QUrl(kDefaultWikipediaServer)) << value;
        EXPECT_EQ(VideoServer(), QUrl(kDefaultVideoServer)) << value;
    }
}

TEST_F(ElementLinksTest, ServerAddressesAreParsedStrictly)
{
    const std::pair<const char*, const char*> usable[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"  https://Mirror.Example.org/ ", "https://mirror.example.org"},
        {"HTTP://[::1]:8000", "http://[::1]:8000"},
        {"https://de.wikipedia.org:443", "https://de.wikipedia.org:443"},
    };
    for (const auto& [text, expected] : usable)
        EXPECT_EQ(ParseServerAddress(QString::fromLatin1(text)).toString(), QString::fromLatin1(expected))
            << text;
}

}  // namespace
