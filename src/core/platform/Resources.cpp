#include "core/platform/Resources.h"

#include <QDir>
#include <QHash>
#include <QMutex>
#include <QResource>

namespace {
ResourceProvider* g_provider = nullptr;

QString folded(const QString& name)
{
    return name.toCaseFolded();
}
}

std::optional<QByteArray> QtResourceProvider::find(const QString& type, const QString& name)
{
    if (name.isEmpty() || type.isEmpty())
        return std::nullopt;
    // The resource tree never changes while the program runs, so each type's
    // folder is listed once. The table is also read on a thread of its own
    // while the window is built.
    static QMutex indexLock;
    static QHash<QString, QHash<QString, QString>> index;
    QString path;
    {
        const QMutexLocker locked(&indexLock);
        auto typeIt = index.find(type);
        if (typeIt == index.end()) {
            QHash<QString, QString> names;
            const QString folder = QStringLiteral(":/") + type;
            const QStringList entries = QDir(folder).entryList(QDir::Files);
            for (const QString& entry : entries)
                names.insert(folded(entry), folder + QLatin1Char('/') + entry);
            typeIt = index.insert(type, names);
        }
        const auto pathIt = typeIt->constFind(folded(name));
        if (pathIt == typeIt->constEnd())
            return std::nullopt;
        path = *pathIt;
    }
    QResource resource(path);
    if (!resource.isValid())
        return std::nullopt;
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size()));
    return resource.uncompressedData();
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
