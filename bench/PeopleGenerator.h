#pragma once

#include "core/PeopleList.h"

#include <QString>
#include <cstdint>
#include <random>

// Invented people for the benchmarks: names from syllables and letters beyond ASCII, e-mail
// addresses (a few empty, a few that fail the address check), birth dates spread over the
// century before 2026. The same seed gives the same people.
class PeopleGenerator
{
public:
    explicit PeopleGenerator(std::uint32_t seed = 20261214) : m_random(seed) {}

    Person next();
    PeopleList generate(std::size_t count);

private:
    std::uint32_t below(std::uint32_t bound) { return m_random() % bound; }
    QString word(int syllables);

    std::mt19937 m_random;
};
