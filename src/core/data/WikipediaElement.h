#pragma once

#include "core/data/ChemicalElement.h"
#include "core/data/InfoboxText.h"

#include <QByteArray>
#include <QString>

class TChemicalElementData;

// The folder beside the executable that holds the saved article pages.
inline const QString kArticlePageFolder = QStringLiteral("Data");
inline const QString kArticlePageSuffix = QStringLiteral(".txt");

// An element whose fields come from the infobox of its saved German-language
// Wikipedia article. It has no painter and no thumbnail; it exists only to be
// copied into a table element with Assign.
class TWikipediaElement : public TChemicalElement {
public:
    // Reads and parses the saved page of the article. The page is looked for
    // in the page folder, by default kArticlePageFolder beside the executable.
    // The import switch has no effect.
    // @throws ETabulonError when Download is asked for, which this program
    // cannot do; EFOpenError naming the page file when it cannot be opened;
    // EReadError or EFormatError when it cannot be read.
    TWikipediaElement(const QString& title, bool download, bool importSwitch, const QString& pageFolder = {});

    // Reads the page file of the article and parses its infobox into Data().
    // @throws EFOpenError naming the file, EReadError or EFormatError.
    void LoadPage(const QString& title, const QString& pageFolder = {});

    // @return the path of the article's page file in the folder, by default
    // kArticlePageFolder beside the executable.
    static QString PagePath(const QString& title, const QString& pageFolder = {});
    // @return the page text of a page file's bytes: Windows-1252 characters up
    // to the first zero byte, every line ended by CR LF, the last one included.
    static QString PageText(const QByteArray& bytes);

    // Cuts the infobox out of the page text and stores its rows. A page without
    // the end marker sets no field.
    static void ParseInfobox(const QString& text, TChemicalElementData& data);
    // Takes the next label cell and value cell off the front of the text.
    // @return false when no further pair of cells is left.
    static bool NextRow(TInfoboxText& text, TInfoboxText::Cell& label, TInfoboxText::Cell& value);
    // Stores a row whose label is one of the eleven infobox labels; ignores any other.
    static void ApplyRow(const QString& label, const QString& value, TChemicalElementData& data);
    static QString StripTags(QStringView text) { return TInfoboxText::StripTags(text); }

    // @return whether the label names a row that ApplyRow stores.
    static bool IsKnownLabel(const QString& label);
};
