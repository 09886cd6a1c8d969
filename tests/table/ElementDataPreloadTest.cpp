// Tables loaded while the built-in data are read ahead of them.
#include "core/data/ChemicalElement.h"
#include "core/data/Errors.h"
#include "core/platform/Resources.h"
#include "core/table/ElementDataPreload.h"
#include "core/table/PeriodicTable.h"
#include "support/ScopedSeam.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

class StepRecorder final : public LoadProgressSink {
public:
    explicit StepRecorder(QStringList* steps) : m_steps(steps) {}
    void start(int maximum) override { m_steps->append(QString::number(maximum)); }
    void step(const QString& caption, int position) override
    {
        m_steps->append(QString::number(position) + QLatin1Char(' ') + caption);
    }

private:
    QStringList* m_steps;
};

// Everything a loaded table shows of its elements, and the progress it reported.
struct Loaded {
    QStringList steps;
    QStringList fields;
    std::vector<bool> thumbnails;
    std::vector<TColor> colors;
};

Loaded load()
{
    Loaded loaded;
    const TPerodicTable table(nullptr, clBtnFace, loBuiltIn,
                              [&] { return std::make_unique<StepRecorder>(&loaded.steps); });
    for (int n = 1; n <= table.Count(); ++n) {
        const TChemicalElement* element = table.GetElement(n);
        for (const QString* field : element->Data().fields())
            loaded.fields.append(*field);
        loaded.thumbnails.push_back(element->Thumbnail() != nullptr);
        loaded.colors.push_back(element->Graphics()->Color);
    }
    return loaded;
}

// The built-in stream cut short, as a damaged installation would have it.
class ShortStream final : public ResourceProvider {
public:
    std::optional<QByteArray> find(const QString& type, const QString& name) override
    {
        const std::optional<QByteArray> bytes = builtIn.find(type, name);
        if (bytes && name.compare(kElementDataResource, Qt::CaseInsensitive) == 0)
            return bytes->left(bytes->size() / 2);
        return bytes;
    }
    QtResourceProvider builtIn;
};

QString loadError()
{
    try {
        TPerodicTable table(nullptr, clBtnFace, loBuiltIn);
    } catch (const ETabulonError& error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

}  // namespace

TEST(ElementDataPreload, TablesLoadTheSameElementsAndStepsAsWithout)
{
    const Loaded without = load();
    ASSERT_EQ(without.steps.size(), 119);
    const TElementDataPreload preload;
    const Loaded with = load();
    EXPECT_EQ(with.steps, without.steps);
    EXPECT_EQ(with.fields, without.fields);
    EXPECT_EQ(with.thumbnails, without.thumbnails);
    EXPECT_EQ(with.colors, without.colors);
}

TEST(ElementDataPreload, OtherBytesAreReadAsEverAndFailAlike)
{
    ShortStream damaged;
    QString without;
    {
        const ScopedSeam<ResourceProvider> installed(setResourceProvider, &damaged);
        without = loadError();
    }
    ASSERT_TRUE(without.contains(QStringLiteral("Datensatz"))) << without.toStdString();

    const TElementDataPreload preload;
    // The preload has read the real stream before the damaged one is installed.
    load();
    const ScopedSeam<ResourceProvider> installed(setResourceProvider, &damaged);
    EXPECT_EQ(loadError(), without);
}
