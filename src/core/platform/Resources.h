#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Resources built into the executable, found by a type name ("RC_DATA") and
// a resource name. Names compare without regard to case, for all letters:
// "MOLYBDÄN" and "Molybdän" name the same resource.
class ResourceProvider {
public:
    virtual ~ResourceProvider() = default;
    // @return the resource's bytes, or std::nullopt if there is no such resource.
    virtual std::optional<QByteArray> find(const QString& type, const QString& name) = 0;
};

inline const QString kResourceTypeRcData = QStringLiteral("RC_DATA");

// @return the bytes of the resource, or std::nullopt if there is none.
std::optional<QByteArray> findResource(const QString& type, const QString& name);

// Replaces the lookup, for tests; nullptr restores the built-in resources.
void setResourceProvider(ResourceProvider* provider);

// The built-in resources live in Qt's resource system below ":/<type>/".
class QtResourceProvider final : public ResourceProvider {
public:
    std::optional<QByteArray> find(const QString& type, const QString& name) override;
};
