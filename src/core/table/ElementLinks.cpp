/*
 * Builds the addresses of online articles and videos and decides where a link opens. An address
 * starts from a server that serverFromEnvironment picks and ParseServerAddress cuts down to
 * scheme, host and port, and then gets a path that begins with a slash. LinkTarget stands apart:
 * it works on the settings alone and never looks at an address.
 */
#include "core/table/ElementLinks.h"

#include "core/table/SettingsTypes.h"
#include "core/table/TableLayout.h"

#include <QtGlobal>

namespace {
const QString kArticlePath = QStringLiteral("/wiki/");
const QString kPrintViewPath = QStringLiteral("/w/index.php");
// The %1 takes the encoded title in ArticleUrl and a literal "%s" in GetArticleUrlFormat, so both
// get their query from one pattern.
const QString kPrintViewQuery = QStringLiteral("title=%1&printable=yes");
const QString kOverviewTitle = QStringLiteral("Periodensystem");

// An unset or blank variable falls back silently, a set but unusable one with a warning. No result
// is kept, so the warning repeats with each call.
QUrl serverFromEnvironment(const char* variable, const QString& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    if (value.trimmed().isEmpty())
        return QUrl(fallback);
    const QUrl server = ParseServerAddress(value);
    if (server.isEmpty()) {
        qWarning("%s=\"%s\" is not an http or https server address; using %s instead", variable,
                 qUtf8Printable(value), qUtf8Printable(fallback));
        return QUrl(fallback);
    }
    return server;
}

// Encodes what would end the value or the query early ("&", "#", "+", "%",
// blanks) and everything outside ASCII, but keeps the characters that
// article titles use literally, so that the address matches the one that
// the format gives for ordinary titles.
QString encodeQueryValue(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value, "()!$'*,;:@/?"));
}
}  // namespace

QUrl ParseServerAddress(const QString& text)
{
    // Strict mode refuses malformed text instead of repairing it. "localhost:8080" fails at the
    // scheme check below, because "localhost" is then read as the scheme.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return {};
    if (url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return {};
    if (!url.path().isEmpty() && url.path() != QLatin1String("/"))
        return {};
    // Rebuilding from the parts drops a trailing "/", which would otherwise double up with the
    // slash that starts each path. Without a port, port() is -1, which setPort takes as none.
    QUrl server;
    server.setScheme(scheme);
    server.setHost(url.host());
    server.setPort(url.port());
    return server;
}

QUrl WikipediaServer()
{
    return serverFromEnvironment(kWikipediaServerVariable, kDefaultWikipediaServer);
}

QUrl VideoServer()
{
    return serverFromEnvironment(kVideoServerVariable, kDefaultVideoServer);
}

QString GetArticleUrlFormat(bool wikipediaPrintView)
{
    const QString server = WikipediaServer().toString();
    if (wikipediaPrintView)
        return server + kPrintViewPath + QLatin1Char('?') + kPrintViewQuery.arg(QStringLiteral("%s"));
    return server + kArticlePath + QStringLiteral("%s");
}

QUrl ArticleUrl(const QString& title, bool wikipediaPrintView)
{
    if (title.isEmpty())
        return {};
    QUrl url = WikipediaServer();
    if (wikipediaPrintView) {
        url.setPath(kPrintViewPath);
        url.setQuery(kPrintViewQuery.arg(encodeQueryValue(title)), QUrl::StrictMode);
    } else {
        // Decoded mode takes the title literally: a "%" in it gets encoded, and "?" or "#" stays
        // part of the path.
        url.setPath(kArticlePath + title, QUrl::DecodedMode);
    }
    return url;
}

QUrl ElementArticleUrl(int number, bool wikipediaPrintView, TDataEdition edition)
{
    return ArticleUrl(ArticleTitle(number, edition), wikipediaPrintView);
}

QUrl ElementVideoUrl(int number)
{
    QUrl url = VideoServer();
    // Number 7 gives "007", 118 stays "118".
    url.setPath(QString::asprintf("/videos/%.3d.htm", number));
    return url;
}

QUrl OverviewArticleUrl()
{
    return ArticleUrl(kOverviewTitle, false);
}

TLinkTarget LinkTarget(TLinkKind kind, std::uint8_t internalLinkOptions, bool blockInternet)
{
    const TInternalLinkOption option = internalLinkOptionOf(internalLinkOptions).value_or(TInternalLinkOption::DetailsInternal);
    // Tested before the block, so that a disabled link stays silent even while the internet is
    // blocked. The block in turn overrides the other choices, the clipboard included.
    if (option == TInternalLinkOption::Disabled)
        return TLinkTarget::Nowhere;
    if (blockInternet)
        return TLinkTarget::Blocked;
    switch (option) {
    case TInternalLinkOption::DetailsInternal:
        return kind == TLinkKind::Element ? TLinkTarget::BrowserWindow : TLinkTarget::DefaultBrowser;
    case TInternalLinkOption::AllInternal: return TLinkTarget::BrowserWindow;
    case TInternalLinkOption::AllDefaultBrowser: return TLinkTarget::DefaultBrowser;
    case TInternalLinkOption::CopyToClipboard: return TLinkTarget::Clipboard;
    case TInternalLinkOption::Disabled: break;
    }
    return TLinkTarget::Nowhere;
}
