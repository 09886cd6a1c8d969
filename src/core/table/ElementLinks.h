#pragma once

#include "core/data/DataEdition.h"

#include <QString>
#include <QUrl>

#include <cstdint>

// The addresses of the program's online links. The paths are fixed; the two
// servers can be replaced through the environment, for offline mirrors and
// for tests. Everything is read anew on every call, so that a change of the
// environment or of the print-view setting applies to the next link.

// Names of the environment variables that replace the servers; each holds a
// scheme, a host and an optional port, e.g. "http://127.0.0.1:8080".
inline constexpr char kWikipediaServerVariable[] = "TABULON_WIKIPEDIA_SERVER";
inline constexpr char kVideoServerVariable[] = "TABULON_VIDEO_SERVER";

// The servers used when the environment names none (or none that is usable).
inline const QString kDefaultWikipediaServer = QStringLiteral("https://de.wikipedia.org");
inline const QString kDefaultVideoServer = QStringLiteral("https://www.periodicvideos.com");

// @return the server address in the text: an http or https address with a
// host and at most a port and a single "/" after it, without user name,
// query or fragment; an empty QUrl for anything else.
QUrl ParseServerAddress(const QString& text);

// @return the German-language Wikipedia server: the one that
// TABULON_WIKIPEDIA_SERVER names when it is usable, otherwise the default
// (an unusable value is reported on the console and ignored).
QUrl WikipediaServer();
// @return the element video site, from TABULON_VIDEO_SERVER in the same way.
QUrl VideoServer();

// @return the format of an element's article address, with "%s" standing for
// the article title: the printable form "/w/index.php?title=%s&printable=yes"
// when wikipediaPrintView is set, otherwise "/wiki/%s", on WikipediaServer().
QString GetArticleUrlFormat(bool wikipediaPrintView);

// @return the address of the article with this title, in the form that
// GetArticleUrlFormat gives, with the title encoded so that every character
// (non-ASCII letters, "&", "#", "%") reaches the server as it is; an empty
// QUrl for an empty title.
QUrl ArticleUrl(const QString& title, bool wikipediaPrintView);

// @return element N's article under its title in the edition of the data, or
// an empty QUrl for numbers outside 1 to 118, which have no title.
QUrl ElementArticleUrl(int number, bool wikipediaPrintView, TDataEdition edition = TDataEdition::Standard);

// @return element N's page on the video site, "/videos/%.3d.htm" (at least
// three digits, leading zeros).
QUrl ElementVideoUrl(int number);

// @return the Wikipedia article on the periodic table, "/wiki/Periodensystem";
// it never takes the printable form.
QUrl OverviewArticleUrl();

// The program's links: those of an element (table clicks, the popup's links)
// and the toolbar's overview article.
enum class TLinkKind { Element, Overview };
enum class TLinkTarget { BrowserWindow, DefaultBrowser, Clipboard, Nowhere, Blocked };

// @return where a link goes under the settings' InternalLinkOptions and
// BlockInternet: disabled links go nowhere, blocked ones show why; values
// outside the choices count as the first choice.
TLinkTarget LinkTarget(TLinkKind kind, std::uint8_t internalLinkOptions, bool blockInternet);
