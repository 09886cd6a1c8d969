#include "ToolSupport.h"

#include "core/data/ChemicalElement.h"
#include "core/data/ElementProperties.h"
#include "core/platform/Fonts.h"
#include "core/platform/ImageCanvas.h"
#include "core/platform/PainterCanvas.h"
#include "core/platform/SafeFile.h"
#include "core/platform/TextLogCanvas.h"
#include "core/settings/SettingsEffects.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TabulonSettings.h"
#include "core/table/PeriodicTable.h"
#include "core/table/PictureFile.h"
#include "core/table/TablePicture.h"
#include "core/table/TrendChart.h"

#include <QPainter>

#include <QBuffer>

namespace tool {
namespace {

// The caption styles a table draws; the settings' fifth choice only switches among them.
constexpr int kNoCaptions = 0;
constexpr int kGroupNumberCaptions = 3;

QString rectText(const TRect& r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

int dump(const QStringList& arguments)
{
    QStringList args = arguments;
    const bool fromFile = args.contains(QStringLiteral("--file"));
    const QString file = takeOption(args, QStringLiteral("--file"));
    const bool edition = args.contains(QStringLiteral("--edition"));
    const TDataEdition chosen = takeEdition(args);
    requireCount(args, 0);
    if (fromFile && edition)
        throw UsageError("--file and --edition exclude each other");
    const auto table = loadTable(file, nullptr, chosen);
    const auto& names = TChemicalElementData::fieldNames();
    for (int n = 1; n <= table->Count(); ++n) {
        const auto fields = table->GetElement(n)->Data().fields();
        QString line = QStringLiteral("{");
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i)
                line += QStringLiteral(", ");
            line += jsonString(QLatin1String(names[i])) + QStringLiteral(": ") + jsonString(*fields[i]);
        }
        print(line + QLatin1Char('}'));
    }
    return 0;
}

// One JSON object per element: its number, symbol and name in the edition,
// every property as a number or null, their units, and the notes of the
// values that have any.
int properties(const QStringList& arguments)
{
    QStringList args = arguments;
    const TDataEdition edition = takeEdition(args);
    requireCount(args, 0);
    const auto table = loadTable({}, nullptr, edition);
    const TElementProperties& values = TElementProperties::builtIn();
    struct NoteName {
        TPropertyNote note;
        const char* name;
    };
    static const NoteName kNotes[] = {
        {pnEstimated, "estimated"},       {pnSublimes, "sublimes"},     {pnUnderPressure, "underPressure"},
        {pnGasAtStandard, "gasAt0CAnd101325Pa"}, {pnMassNumber, "massNumber"}, {pnAntiquity, "antiquity"},
    };
    QString units;
    for (const TElementPropertyInfo& info : allPropertyInfos())
        units += (units.isEmpty() ? QString() : QStringLiteral(", ")) + jsonString(QLatin1String(info.key))
            + QStringLiteral(": ") + (info.unit.isEmpty() ? QStringLiteral("null") : jsonString(info.unit));
    for (int n = 1; n <= table->Count(); ++n) {
        const TChemicalElementData& data = table->GetElement(n)->Data();
        QString line = QStringLiteral("{\"AtomicNumber\": %1, \"Symbol\": %2, \"Name\": %3")
                           .arg(n)
                           .arg(jsonString(data.Symbol), jsonString(data.Name));
        QString notes;
        for (const TElementPropertyInfo& info : allPropertyInfos()) {
            const TPropertyValue v = values.value(n, info.property);
            line += QStringLiteral(", ") + jsonString(QLatin1String(info.key)) + QStringLiteral(": ")
                + (v.value ? QString::number(*v.value, 'f', v.decimals) : QStringLiteral("null"));
            QStringList names;
            for (const NoteName& note : kNotes)
                if (v.has(note.note))
                    names << jsonString(QLatin1String(note.name));
            if (!names.isEmpty())
                notes += (notes.isEmpty() ? QString() : QStringLiteral(", ")) + jsonString(QLatin1String(info.key))
                    + QStringLiteral(": [") + names.join(QStringLiteral(", ")) + QLatin1Char(']');
        }
        line += QStringLiteral(", \"units\": {") + units + QStringLiteral("}, \"notes\": {") + notes
            + QStringLiteral("}}");
        print(line);
    }
    return 0;
}

int save(const QStringList& arguments)
{
    QStringList args = arguments;
    const TDataEdition edition = takeEdition(args);
    requireCount(args, 1);
    loadTable({}, nullptr, edition)->SaveElementData(args[0]);
    return 0;
}

int search(const QStringList& arguments)
{
    QStringList args = arguments;
    const TDataEdition edition = takeEdition(args);
    requireCount(args, 1);
    const auto table = loadTable({}, nullptr, edition);
    QStringList numbers;
    for (int n = 1; n <= table->Count(); ++n)
        if (table->GetElement(n)->MatchesSearch(args[0]))
            numbers << QString::number(n);
    print(numbers.join(QLatin1Char(' ')));
    return 0;
}

// Larger paint areas would overflow the geometry's integers.
constexpr int kMaxPaintExtent = 20000;

// @return the size, or throws UsageError when either side lies outside 1 to kMaxPaintExtent.
std::pair<int, int> paintSize(const QString& widthText, const QString& heightText)
{
    const int width = toInt(widthText);
    const int height = toInt(heightText);
    if (width <= 0 || height <= 0 || width > kMaxPaintExtent || height > kMaxPaintExtent)
        throw UsageError("the size must lie between 1 and 20000");
    return {width, height};
}

std::unique_ptr<TPerodicTable> sizedTable(const QString& width, const QString& height)
{
    const auto [w, h] = paintSize(width, height);
    auto table = loadTable();
    table->SetSize(w, h);
    return table;
}

int rect(const QStringList& args)
{
    requireCount(args, 3);
    print(rectText(sizedTable(args[0], args[1])->GetElementRect(toInt(args[2]))));
    return 0;
}

int cell(const QStringList& args)
{
    requireCount(args, 5);
    print(rectText(sizedTable(args[0], args[1])->GetCellRect(toInt(args[2]), toInt(args[3]), toInt(args[4]))));
    return 0;
}

int elementAt(const QStringList& args)
{
    requireCount(args, 4);
    print(QString::number(sizedTable(args[0], args[1])->ElementAt(toInt(args[2]), toInt(args[3]))));
    return 0;
}

constexpr double kSmallestScale = 0.25;
constexpr double kLargestScale = 8;

// @return the scale of "--scale F", 1 when the option is absent.
double takeScale(QStringList& args)
{
    const QString text = takeOption(args, QStringLiteral("--scale"));
    if (text.isEmpty())
        return 1;
    bool ok = false;
    const double scale = text.toDouble(&ok);
    if (!ok || !(scale >= kSmallestScale && scale <= kLargestScale))
        throw UsageError("the scale must be a number from 0.25 to 8: " + text.toStdString());
    return scale;
}

// A table of the size in logical pixels drawn at the scale, as the window
// draws it on a screen of that scale, with the settings of the file as the
// program reads them at start-up.
struct DrawnTable {
    ImageCanvas image;
    TextLogCanvas texts{image};
    std::unique_ptr<TPerodicTable> table;

    DrawnTable(const QStringList& size, double scale, const QString& settingsFile, bool editionGiven,
               TDataEdition edition)
    {
        const auto [width, height] = paintSize(size[0], size[1]);
        if (width * scale > kMaxPaintExtent || height * scale > kMaxPaintExtent)
            throw UsageError("the image must lie between 1 and 20000 pixels at that scale");
        registerApplicationFonts();
        image.reset(width, height, clBtnFace, scale);
        table = loadTable({}, &texts, edition);
        table->SetSize(width, height);
        // The band where the window has its colouring's choice stays free, so
        // that the key stands where the window shows it.
        table->SetLegendReserve(TPerodicTable::kLegendChoiceReserve);
        if (settingsFile.isEmpty())
            return;
        TTabulonSettings settings;
        const TSettingsStore store(settingsFile);
        const TSettingsStore::Loading loading = store.Load(settings);
        reportSettingsWarnings(store.path(), loading.warnings);
        ApplyTableSettings(*table, settings);
        // The kept edition, as the program starts with it, unless the command names one.
        const auto kept = dataEditionOf(settings.DataEdition);
        if (!editionGiven && kept && *kept != table->Edition())
            table->ReloadElementData(*kept);
    }
};

QString rectJson(const TRect& r)
{
    return QStringLiteral("[%1, %2, %3, %4]").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

int cells(const QStringList& arguments)
{
    QStringList args = arguments;
    const QString settingsFile = takeOption(args, QStringLiteral("--settings"));
    const double scale = takeScale(args);
    const bool editionGiven = args.contains(QStringLiteral("--edition"));
    const TDataEdition edition = takeEdition(args);
    requireCount(args, 2);
    DrawnTable drawn(args, scale, settingsFile, editionGiven, edition);
    TPerodicTable& table = *drawn.table;
    for (int n = 1; n <= table.Count(); ++n) {
        drawn.texts.clearEntries();
        TChemicalElement* element = table.GetElement(n);
        const TRect cell = table.GetElementRect(n);
        element->Paint(cell);
        QStringList texts;
        for (const TextLogCanvas::Entry& entry : drawn.texts.entries()) {
            const bool clipped = !entry.clip.isEmpty();
            const TRect shown = clipped ? TRect::fromQRect(entry.extent.toQRect() & entry.clip.toQRect()) : entry.extent;
            texts << QStringLiteral("{\"text\": %1, \"size\": %2, \"rect\": %3, \"clipped\": %4}")
                         .arg(jsonString(entry.text))
                         .arg(entry.fontSize)
                         .arg(rectJson(shown), clipped ? QStringLiteral("true") : QStringLiteral("false"));
        }
        print(QStringLiteral("{\"number\": %1, \"symbol\": %2, \"cell\": %3, \"texts\": [%4]}")
                  .arg(n)
                  .arg(jsonString(element->Data().Symbol), rectJson(cell), texts.join(QStringLiteral(", "))));
    }
    return 0;
}

int render(const QStringList& arguments)
{
    QStringList args = arguments;
    const QString searchText = takeOption(args, QStringLiteral("--search"));
    const QString style = takeOption(args, QStringLiteral("--style"));
    const QString highlight = takeOption(args, QStringLiteral("--highlight"));
    const QString settingsFile = takeOption(args, QStringLiteral("--settings"));
    const double scale = takeScale(args);
    const bool editionGiven = args.contains(QStringLiteral("--edition"));
    const TDataEdition edition = takeEdition(args);
    requireCount(args, 3);
    DrawnTable drawn(args, scale, settingsFile, editionGiven, edition);
    ImageCanvas& canvas = drawn.image;
    const std::unique_ptr<TPerodicTable>& table = drawn.table;
    if (!style.isEmpty()) {
        const int value = toInt(style);
        if (value < kNoCaptions || value > kGroupNumberCaptions)
            throw UsageError("the caption style must be 0 (none), 1 (CAS), 2 (old IUPAC) or 3 (group numbers): "
                             + style.toStdString());
        table->GroupCaptionStyle = std::uint8_t(value);
    }
    table->ApplySearch(searchText);
    if (!highlight.isEmpty())
        table->SetHighlighted(toInt(highlight), true);
    const QString out = args[2];
    const auto format = PictureFormatOf(out);
    if (format && *format != TPictureFormat::Png) {
        // Vector output: the same table as shapes and texts, on a white ground.
        const QSize size = TablePictureSize(*table);
        WritePicture(out, *format, size, size.width(), QStringLiteral("Periodensystem"),
                     [&](QPainter& painter) {
                         PaintTablePicture(*table, painter, highlight.isEmpty() ? 0 : toInt(highlight));
                     });
        return 0;
    }
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QString why;
    if (!canvas.image().save(&png, "PNG") || writeFileSafely(out, png.data(), &why) != TSafeWrite::Written)
        throw std::runtime_error("cannot write " + out.toStdString() + ": " + why.toStdString());
    return 0;
}

// The chart's size when the command names none.
constexpr int kChartWidth = 900;
constexpr int kChartHeight = 500;

int chart(const QStringList& arguments)
{
    QStringList args = arguments;
    const QString width = takeOption(args, QStringLiteral("--width"));
    const QString height = takeOption(args, QStringLiteral("--height"));
    const TDataEdition edition = takeEdition(args);
    requireCount(args, 2);
    const auto property = propertyFromKey(args[0]);
    if (!property) {
        QStringList keys;
        for (const TElementPropertyInfo& info : allPropertyInfos())
            keys << QLatin1String(info.key);
        throw UsageError("unknown property " + args[0].toStdString() + "; one of " + keys.join(u' ').toStdString());
    }
    const QString out = args[1];
    const auto format = PictureFormatOf(out);
    if (!format)
        throw UsageError("the chart is written as .png, .svg or .pdf: " + out.toStdString());
    const QSize size(width.isEmpty() ? kChartWidth : toInt(width), height.isEmpty() ? kChartHeight : toInt(height));
    if (size.width() <= 0 || size.height() <= 0 || size.width() > kMaxPngWidth || size.height() > kMaxPngWidth)
        throw UsageError("the chart's size must lie between 1 and 8000");
    registerApplicationFonts();
    const auto table = loadTable({}, nullptr, edition);
    TTrendChart trend(table.get());
    trend.SetProperty(*property);
    trend.SetSize(size.width(), size.height());
    WritePicture(out, *format, size, size.width(), trend.AxisTitle(), [&trend](QPainter& painter) {
        PainterCanvas canvas(painter);
        trend.Paint(canvas);
    });
    return 0;
}

}  // namespace

std::vector<Command> tableCommands()
{
    return {
        {QStringLiteral("dump"), QStringLiteral("dump [--file PATH | --edition standard|current]"), dump},
        {QStringLiteral("save"), QStringLiteral("save OUT [--edition standard|current]"), save},
        {QStringLiteral("properties"), QStringLiteral("properties [--edition standard|current]"), properties},
        {QStringLiteral("search"), QStringLiteral("search TEXT [--edition standard|current]"), search},
        {QStringLiteral("rect"), QStringLiteral("rect W H N"), rect},
        {QStringLiteral("cell"), QStringLiteral("cell W H COL ROW N"), cell},
        {QStringLiteral("element-at"), QStringLiteral("element-at W H X Y"), elementAt},
        {QStringLiteral("render"), QStringLiteral("render W H OUT.png|OUT.svg|OUT.pdf [--search TEXT] [--style S] [--highlight N] [--settings FILE] [--scale F] [--edition standard|current]"), render, true},
        {QStringLiteral("cells"), QStringLiteral("cells W H [--settings FILE] [--scale F] [--edition standard|current]"), cells, true},
        {QStringLiteral("chart"), QStringLiteral("chart PROPERTY OUT.png|OUT.svg|OUT.pdf [--width W] [--height H] [--edition standard|current]"), chart, true},
    };
}

}  // namespace tool
