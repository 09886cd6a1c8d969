#include "core/data/ChemicalElement.h"
#include "core/data/Errors.h"
#include "core/platform/Resources.h"
#include "core/table/ElementGraphics.h"
#include "core/table/PeriodicTable.h"
#include "support/ScopedSeam.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

QByteArray builtInStream()
{
    const auto bytes = findResource(kResourceTypeRcData, kElementDataResource);
    EXPECT_TRUE(bytes.has_value());
    return bytes ? QByteArray(bytes->constData(), bytes->size()) : QByteArray();
}

QByteArray int32(qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 4);
}

QByteArray item(const QByteArray& utf8)
{
    return int32(qint32(utf8.size())) + utf8;
}

// A record whose fields are the given string items, padded with empty ones.
QByteArray record(std::initializer_list<QByteArray> items)
{
    QByteArray bytes = int32(0);
    int count = 0;
    for (const QByteArray& i : items) {
        bytes += i;
        ++count;
    }
    for (; count < TChemicalElementData::kFieldCount; ++count)
        bytes += int32(0);
    return bytes;
}

std::unique_ptr<TChemicalElement> elementFrom(const QByteArray& bytes, qint64* consumed = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    auto element = std::make_unique<TChemicalElement>(&buffer);
    if (consumed)
        *consumed = buffer.pos();
    return element;
}

QByteArray jpegBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

class FakeResources final : public ResourceProvider {
public:
    std::map<QString, QByteArray> byName;
    std::optional<QByteArray> find(const QString& type, const QString& name) override
    {
        if (type != kResourceTypeRcData)
            return std::nullopt;
        const auto it = byName.find(name.toCaseFolded());
        if (it == byName.end())
            return std::nullopt;
        return it->second;
    }
};

class WithFakeResources : public ::testing::Test {
protected:
    FakeResources resources;
    const ScopedSeam<ResourceProvider> resourcesInstalled{setResourceProvider, &resources};
};

}  // namespace

TEST(ElementStream, BuiltInStreamHoldsTheElementsInOrderAndRoundTripsByteForByte)
{
    const QByteArray original = builtInStream();
    ASSERT_EQ(original.size(), 21720);
    QBuffer in;
    in.setData(original);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    std::vector<qint64> starts;
    for (int n = 1; n <= 118; ++n) {
        starts.push_back(in.pos());
        TChemicalElement element(&in);
        EXPECT_EQ(element.Data().AtomicNumber, QString::number(n));
        element.SaveToStream(out);
    }
    EXPECT_EQ(in.pos(), 21720);
    EXPECT_EQ(starts[1], 191);
    EXPECT_EQ(starts[117], 21595);
    EXPECT_EQ(out.data(), original);
}

TEST(ElementStream, BuiltInFactsOfTheData)
{
    QBuffer in;
    in.setData(builtInStream());
    in.open(QIODevice::ReadOnly);
    std::vector<std::unique_ptr<TChemicalElement>> elements;
    for (int n = 1; n <= 118; ++n)
        elements.push_back(std::make_unique<TChemicalElement>(&in));
    const auto& d = [&](int n) -> const TChemicalElementData& { return elements[std::size_t(n - 1)]->Data(); };
    EXPECT_EQ(d(1).Name, "Wasserstoff");
    EXPECT_EQ(d(1).MeltingPoint, QString::fromUtf8("14,025 K (-259,125 °C)"));
    EXPECT_EQ(d(6).Appearance, "schwarz (Graphit)\r\nfarblos (Diamant)");
    EXPECT_EQ(d(42).Name, QString::fromUtf8("Molybdän"));
    EXPECT_EQ(d(98).AtomicRadius, QString::fromUtf8("186&#160;±&#160;2 pm[2] () pm"));
    EXPECT_EQ(d(112).Symbol, "Uub");
    EXPECT_EQ(d(118).Name, "Ununoctium");
    EXPECT_EQ(d(57).Group, "3");
    EXPECT_EQ(d(58).Group, "La");
    EXPECT_EQ(d(90).Group, "Ac");

    const QString allowed = QString::fromUtf8("°±²¹Üßäöü");
    int lineBreaks = 0;
    for (int n = 1; n <= 118; ++n) {
        for (const QString* field : d(n).fields()) {
            lineBreaks += field->contains(QStringLiteral("\r\n"));
            EXPECT_FALSE(field->contains(QRegularExpression(QStringLiteral("(?<!\r)\n|\r(?!\n)")))) << n;
            for (const QChar c : *field)
                EXPECT_TRUE(c.unicode() < 128 || allowed.contains(c)) << n << " " << qPrintable(*field);
        }
        EXPECT_EQ(d(n).Appearance.isEmpty(), n >= 99) << n;
        EXPECT_EQ(d(n).Phase.isEmpty(), n == 100 || n == 101 || n >= 104) << n;
        EXPECT_EQ(d(n).MeltingPoint.isEmpty() && d(n).BoilingPoint.isEmpty() && d(n).AtomicRadius.isEmpty(), n >= 104)
            << n;
    }
    EXPECT_EQ(lineBreaks, 9);
}

// Radii and boiling points are missing only from rutherfordium on, except the
// boiling points that no published estimate gives; what was filled in is
// marked as an estimate. The configurations are those of the documented
// examples, spacing included.
TEST(ElementStream, BuiltInDataHasNoGapsBeforeRutherfordium)
{
    QBuffer in;
    in.setData(builtInStream());
    in.open(QIODevice::ReadOnly);
    std::vector<TChemicalElementData> d(1);
    for (int n = 1; n <= 118; ++n)
        d.push_back(TChemicalElement(&in).Data());
    const std::set<int> unknownBoilingPoints = {97, 100, 101, 102, 103};
    for (int n = 1; n < 104; ++n) {
        EXPECT_FALSE(d[n].AtomicRadius.isEmpty()) << n;
        EXPECT_FALSE(d[n].MeltingPoint.isEmpty()) << n;
        EXPECT_EQ(d[n].BoilingPoint.isEmpty(), unknownBoilingPoints.count(n) == 1) << n;
    }
    const QString estimated = QString::fromUtf8("geschätzt ");
    for (const int n : {85, 87, 99, 100, 101, 102, 103})
        EXPECT_TRUE(d[n].AtomicRadius.startsWith(estimated)) << n << " " << qPrintable(d[n].AtomicRadius);
    EXPECT_EQ(d[99].BoilingPoint, QString::fromUtf8("geschätzt 1269 K (996 °C)"));
    EXPECT_EQ(d[1].ElectronConfiguration, "1s1");
    EXPECT_EQ(d[3].ElectronConfiguration, "[He]2s1");
    EXPECT_EQ(d[4].ElectronConfiguration, "[He] 2s2");
}

TEST(ElementStream, HydrogenRecordIs191Bytes)
{
    QBuffer in;
    in.setData(builtInStream());
    in.open(QIODevice::ReadOnly);
    TChemicalElement hydrogen(&in);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    hydrogen.SaveToStream(out);
    EXPECT_EQ(out.data().size(), 191);
}

struct ReadCase {
    const char* name;
    QByteArray bytes;
    QString expected;
    qint64 consumed;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadStringCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadStringCases, ReadsToleratingDamage)
{
    const ReadCase& c = GetParam();
    QBuffer buffer;
    buffer.setData(c.bytes);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(TChemicalElement::ReadString(buffer), c.expected);
    EXPECT_EQ(buffer.pos(), c.consumed);
}

INSTANTIATE_TEST_SUITE_P(
    ElementStream, ReadStringCases,
    ::testing::Values(
        ReadCase{"empty", int32(0) + "xyz", QString(), 4},
        ReadCase{"plain", item("Eisen") + "rest", QStringLiteral("Eisen"), 9},
        ReadCase{"umlaut", item("Molybd\xc3\xa4n"), QString::fromUtf8("Molybdän"), 13},
        ReadCase{"beyondWindows1252", item("\xce\xa9"), QString(QChar(0x03A9)), 6},
        ReadCase{"byteOrderMarkKept", item("\xef\xbb\xbf" "A"), QString(QChar(0xFEFF)) + "A", 8},
        ReadCase{"lengthBeyondEnd", int32(50) + "abc", QString(), 4},
        ReadCase{"negativeLength", int32(-3) + "abc", QString(), 4},
        ReadCase{"threeBytesLeft", QByteArray("\x05\x00\x00", 3), QString(), 0},
        ReadCase{"loneUmlautByte", item("\xe4"), QString(), 5},
        ReadCase{"truncatedSequence", item("a\xc3"), QString(), 6},
        ReadCase{"overlong", item("\xc0\xaf"), QString(), 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ElementStream, TooLongFieldLeavesTheFollowingBytesForTheNextField)
{
    // The second field claims more bytes than there are; it reads empty and
    // the third field is read right after its length.
    QByteArray bytes = int32(0) + item("Eisen") + int32(1000) + item("26");
    qint64 consumed = 0;
    const auto element = elementFrom(bytes, &consumed);
    EXPECT_EQ(element->Data().Name, "Eisen");
    EXPECT_EQ(element->Data().Symbol, "");
    EXPECT_EQ(element->Data().AtomicNumber, "26");
    EXPECT_EQ(consumed, bytes.size());
}

TEST(ElementStream, FewBytesLeftGiveEmptyFieldsAndStayUnread)
{
    QByteArray bytes = int32(0) + item("Eisen") + QByteArray("\x01\x02", 2);
    qint64 consumed = 0;
    const auto element = elementFrom(bytes, &consumed);
    EXPECT_EQ(element->Data().Name, "Eisen");
    EXPECT_TRUE(element->Data().BoilingPoint.isEmpty());
    EXPECT_EQ(consumed, bytes.size() - 2);
}

TEST(ElementStream, MissingRecordOffsetIsAReadError)
{
    EXPECT_THROW(elementFrom(QByteArray("\x01\x02\x03", 3)), EReadError);
    EXPECT_THROW(elementFrom(QByteArray()), EReadError);
}

TEST(ElementStream, RecordsCarryTheirOwnOffsets)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    TChemicalElement a, b;
    a.Data().Name = QStringLiteral("Eisen");
    a.SaveToStream(out);
    const qint64 second = out.pos();
    b.SaveToStream(out);
    EXPECT_EQ(second, 4 + 4 + 5 + 14 * 4);
    EXPECT_EQ(qFromLittleEndian<qint32>(out.data().constData() + second), second);
}

TEST_F(WithFakeResources, ThumbnailIsFoundByNameWithoutRegardToCase)
{
    resources.byName[QString::fromUtf8("MOLYBDÄN").toCaseFolded()] = jpegBytes(150, 100);
    const auto molybdenum = elementFrom(record({item("Molybd\xc3\xa4n")}));
    ASSERT_NE(molybdenum->Thumbnail(), nullptr);
    EXPECT_EQ(molybdenum->Thumbnail()->width(), 150);
    EXPECT_EQ(molybdenum->Thumbnail()->height(), 100);
    EXPECT_EQ(elementFrom(record({item("Wasserstoff")}))->Thumbnail(), nullptr);
    EXPECT_EQ(elementFrom(record({}))->Thumbnail(), nullptr);
}

TEST_F(WithFakeResources, ThumbnailThatDoesNotDecodeIsNone)
{
    QByteArray headerWithoutSize = jpegBytes(8, 8);
    // Zero the frame's height and width in the SOF0 segment.
    const qsizetype sof = headerWithoutSize.indexOf(QByteArray("\xff\xc0", 2));
    ASSERT_GT(sof, 0);
    headerWithoutSize.replace(sof + 5, 4, QByteArray(4, '\0'));
    const std::pair<const char*, QByteArray> cases[] = {
        {"GARBAGE", QByteArray("not a jpeg at all")},
        {"TRUNCATED", jpegBytes(64, 64).left(40)},
        {"NOSIZE", headerWithoutSize},
        {"EMPTY", QByteArray()},
    };
    for (const auto& [name, bytes] : cases) {
        resources.byName[QString::fromLatin1(name).toCaseFolded()] = bytes;
        EXPECT_EQ(elementFrom(record({item(name)}))->Thumbnail(), nullptr) << name;
    }
}

TEST_F(WithFakeResources, OnlyTheThumbnailsAskedForLastStayDecoded)
{
    constexpr int kept = TChemicalElement::kKeptThumbnails;
    std::vector<std::unique_ptr<TChemicalElement>> elements;
    for (int i = 0; i < kept + 3; ++i) {
        const QByteArray name = "Element" + QByteArray::number(i);
        resources.byName[QString::fromLatin1(name).toCaseFolded()] = jpegBytes(150, 100 + i);
        elements.push_back(elementFrom(record({item(name)})));
    }
    const TJPEGImage* const first = elements[0]->Thumbnail();
    ASSERT_NE(first, nullptr);
    // Asked for again in between, the first one is among the last asked for.
    for (int i = 1; i < kept; ++i)
        ASSERT_NE(elements[i]->Thumbnail(), nullptr);
    EXPECT_EQ(elements[0]->Thumbnail(), first);
    for (int i = kept; i < kept + 3; ++i)
        ASSERT_NE(elements[i]->Thumbnail(), nullptr);
    EXPECT_EQ(TChemicalElement::KeptThumbnailCount(), kept);
    // One dropped long ago decodes again, with its own picture.
    ASSERT_NE(elements[1]->Thumbnail(), nullptr);
    EXPECT_EQ(elements[1]->Thumbnail()->height(), 101);
    EXPECT_EQ(TChemicalElement::KeptThumbnailCount(), kept);
    elements.clear();
    EXPECT_EQ(TChemicalElement::KeptThumbnailCount(), 0);
}

TEST_F(WithFakeResources, AssignCopiesDataAndThumbnailButKeepsThePainter)
{
    resources.byName[QStringLiteral("lithium")] = jpegBytes(150, 100);
    const auto lithium = elementFrom(record({item("Lithium"), item("Li"), item("3"), item("Alkalimetalle")}));
    const auto hydrogen = elementFrom(record({item("Wasserstoff")}));

    auto painter = std::make_unique<TStandardElementGraphics>(nullptr, clBtnFace);
    painter->SetFlags(gfVisible | gfHighlighted);
    TCustomElementGraphics* const ownPainter = painter.get();
    TChemicalElement target(nullptr, std::move(painter));
    EXPECT_EQ(target.Graphics()->Color, clWhite);

    ASSERT_NE(lithium->Thumbnail(), nullptr) << qPrintable(lithium->Data().Name) << " " << resources.byName.size();
    target.Assign(lithium.get());
    EXPECT_EQ(target.Data().Symbol, "Li");
    ASSERT_NE(target.Thumbnail(), nullptr);
    EXPECT_EQ(target.Graphics(), ownPainter);
    EXPECT_EQ(target.Graphics()->Color, 0x0045FFu);
    EXPECT_EQ(target.Graphics()->Flags(), gfVisible | gfHighlighted);

    target.Assign(hydrogen.get());
    EXPECT_EQ(target.Thumbnail(), nullptr);
    EXPECT_EQ(target.Data().Symbol, "");
    target.Assign(nullptr);
    EXPECT_EQ(target.Data().Name, "Wasserstoff");
    EXPECT_NE(lithium->Thumbnail(), nullptr);
}

TEST(ElementHitTest, ContainsPointHasATwoPixelDeadBorder)
{
    const TChemicalElement element;
    const TRect cell{10, 10, 50, 40};
    const std::pair<int, int> inside[] = {{12, 12}, {48, 38}, {30, 25}};
    const std::pair<int, int> outside[] = {{11, 20}, {49, 20}, {20, 11}, {20, 39}, {-5, -5}};
    for (const auto& [x, y] : inside)
        EXPECT_TRUE(element.ContainsPoint(cell, x, y)) << x << "," << y;
    for (const auto& [x, y] : outside)
        EXPECT_FALSE(element.ContainsPoint(cell, x, y)) << x << "," << y;
}

TEST(ElementSearch, FoldsEveryLetterOneForOne)
{
    // "Straße Ωmega": letters beyond Latin-1 fold as well; ß is not "ss".
    const auto element = elementFrom(record({item("Stra\xc3\x9f" "e \xce\xa9mega")}));
    EXPECT_TRUE(element->MatchesSearch(QString::fromUtf8("ωMEGA")));
    EXPECT_TRUE(element->MatchesSearch(QString::fromUtf8("STRAẞE")));
    EXPECT_TRUE(element->MatchesSearch(QString::fromUtf8("sTRAßE ω")));
    EXPECT_FALSE(element->MatchesSearch(QStringLiteral("strasse")));
}

// The search runs against the real built-in data, as the user sees it.
class Search : public ::testing::Test {
protected:
    static void SetUpTestSuite() { table = std::make_unique<TPerodicTable>(nullptr, clBtnFace, loBuiltIn); }
    static void TearDownTestSuite() { table.reset(); }
    static std::vector<int> matches(const QString& text)
    {
        std::vector<int> result;
        for (int n = 1; n <= 118; ++n)
            if (table->GetElement(n)->MatchesSearch(text))
                result.push_back(n);
        return result;
    }
    static bool has(const std::vector<int>& list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); }
    static inline std::unique_ptr<TPerodicTable> table;
};

TEST_F(Search, MatchesNamesSymbolsNumbersCategoriesAndCasNumbers)
{
    EXPECT_EQ(matches(QStringLiteral("eisen")), std::vector<int>{26});
    const auto fe = matches(QStringLiteral("Fe"));
    EXPECT_TRUE(has(fe, 26) && has(fe, 16) && has(fe, 29));
    EXPECT_FALSE(has(fe, 8));
    EXPECT_TRUE(has(matches(QStringLiteral("26")), 26));
    const auto one = matches(QStringLiteral("1"));
    for (const int n : {1, 10, 11, 19, 21, 31, 100, 118})
        EXPECT_TRUE(has(one, n)) << n;
    EXPECT_FALSE(has(one, 2));
    EXPECT_EQ(matches(QStringLiteral("7439-89-6")), std::vector<int>{26});
    EXPECT_TRUE(matches(QStringLiteral("7439")).empty() || !has(matches(QStringLiteral("7439")), 26));
    const auto metall = matches(QStringLiteral("metall"));
    for (const int n : {1, 3, 26, 4})
        EXPECT_TRUE(has(metall, n)) << n;
}

TEST_F(Search, FoldsTheCaseOfEveryLetter)
{
    const auto transitionMetals = matches(QString::fromUtf8("Übergang"));
    EXPECT_EQ(transitionMetals.size(), 38u);
    EXPECT_EQ(matches(QString::fromUtf8("übergang")), transitionMetals);
    EXPECT_EQ(matches(QString::fromUtf8("ÜBERGANGSMETALLE")), transitionMetals);
    EXPECT_EQ(matches(QString::fromUtf8("MOLYBDÄN")), std::vector<int>{42});
    EXPECT_EQ(matches(QString::fromUtf8("molybdÄn")), std::vector<int>{42});
    // The exact search folds the same way.
    EXPECT_EQ(matches(QString::fromUtf8("\"MOLYBDÄN")), std::vector<int>{42});
    EXPECT_EQ(matches(QString::fromUtf8("\"übergangsmetalle\"")), transitionMetals);
}

TEST_F(Search, QuotedTextMatchesFieldsThatBeginIt)
{
    const auto quotedFe = matches(QStringLiteral("\"Fe"));
    EXPECT_TRUE(has(quotedFe, 26));
    EXPECT_TRUE(has(quotedFe, 9));  // F is a prefix of the text after the quote
    EXPECT_EQ(matches(QStringLiteral("\"Eisen\"")), std::vector<int>{26});
    EXPECT_EQ(matches(QStringLiteral("\"26")), (std::vector<int>{2, 26}));  // "2" begins "26" as well
}

TEST_F(Search, BlankAndLoneQuoteShowEverythingButBlanksAroundWordsCount)
{
    EXPECT_EQ(matches(QString()).size(), 118u);
    EXPECT_EQ(matches(QStringLiteral("   ")).size(), 118u);
    EXPECT_EQ(matches(QStringLiteral(" \" \t")).size(), 118u);
    EXPECT_TRUE(matches(QStringLiteral(" eisen")).empty());
}
