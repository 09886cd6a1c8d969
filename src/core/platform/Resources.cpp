#include "core/platform/Resources.h"

#include <QHash>
#include <QMutex>
#include <QResource>
#include <QStringList>

#include <algorithm>

namespace {
ResourceProvider* g_provider = nullptr;

QString folded(const QString& name)
{
    return name.toCaseFolded();
}

// Qt keeps a resource's children and whether it is a folder for derived classes.
class FolderResource final : public QResource {
public:
    using QResource::children;
    using QResource::isDir;
    using QResource::QResource;
};

// Of the names that fold alike, the one that sorts last by name without
// regard to case, as a folder listing sorts them, goes first.
bool sortsBefore(const QString& a, const QString& b)
{
    const int ignoringCase = a.compare(b, Qt::CaseInsensitive);
    return ignoringCase != 0 ? ignoringCase > 0 : a.compare(b) > 0;
}
}

std::optional<QByteArray> QtResourceProvider::find(const QString& type, const QString& name)
{
    if (name.isEmpty() || type.isEmpty())
        return std::nullopt;
    // The resource tree never changes while the program runs, so each type's
    // folder is listed once. The table is also read on a thread of its own
    // while the window is built. Only the names are listed: a listing that
    // looks at the entries reads every resource's header, and so brings the
    // pages of all of them (the thumbnails) into memory.
    static QMutex indexLock;
    static QHash<QString, QHash<QString, QStringList>> index;
    QStringList paths;
    {
        const QMutexLocker locked(&indexLock);
        auto typeIt = index.find(type);
        if (typeIt == index.end()) {
            QHash<QString, QStringList> names;
            const QString folder = QStringLiteral(":/") + type;
            for (const QString& entry : FolderResource(folder).children())
                names[folded(entry)].append(folder + QLatin1Char('/') + entry);
            for (QStringList& alike : names)
                std::sort(alike.begin(), alike.end(), sortsBefore);
            typeIt = index.insert(type, names);
        }
        const auto pathIt = typeIt->constFind(folded(name));
        if (pathIt == typeIt->constEnd())
            return std::nullopt;
        paths = *pathIt;
    }
    // A folder of the same name is no resource.
    for (const QString& path : paths) {
        FolderResource resource(path);
        if (!resource.isValid() || resource.isDir())
            continue;
        if (resource.compressionAlgorithm() == QResource::NoCompression)
            return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size()));
        return resource.uncompressedData();
    }
    return std::nullopt;
}

std::optional<QByteArray> findResource(const QString& type, const QString& name)
{
    if (g_provider)
        return g_provider->find(type, name);
    static QtResourceProvider builtIn;
    return builtIn.find(type, name);
}

void setResourceProvider(ResourceProvider* provider)
{
    g_provider = provider;
}
