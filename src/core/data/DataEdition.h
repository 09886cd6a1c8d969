#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The two editions of the built-in element data. Standard is the data as the
// table was first published, with the systematic names Ununbium to
// Ununoctium and the atomic weights of 2005; Current holds today's names of
// the elements 112 to 118 and the atomic weights of 2021. The values are
// those that the settings record stores.
enum class TDataEdition : std::uint8_t { Standard = 0, Current = 1 };

// @return the edition a stored byte names, or nothing for any other value.
constexpr std::optional<TDataEdition> dataEditionOf(std::uint8_t stored)
{
    if (stored > std::uint8_t(TDataEdition::Current))
        return std::nullopt;
    return TDataEdition(stored);
}

inline const QString kElementDataResource = QStringLiteral("ElementData");
inline const QString kElementDataCurrentResource = QStringLiteral("ElementDataCurrent");

// @return the name of the built-in resource that holds the edition's stream.
inline QString ElementDataResource(TDataEdition edition)
{
    return edition == TDataEdition::Current ? kElementDataCurrentResource : kElementDataResource;
}
