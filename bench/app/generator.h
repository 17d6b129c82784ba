#pragma once
// Generated tables for the application's benchmarks.
#include "tables/dbf.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench_generator {

// A table of the field list filled by fill(record number, field name) for each field.
inline void napisatTablicu(const std::string& put, const std::string& polja, int zapisej,
                           const std::map<std::string, std::function<std::string(int)>>& znachenija)
{
    tables::sozdanieBazy(put, polja, 0);
    tables::TBaza baza;
    std::string dannye;
    tables::chtenieBazy(put, baza, dannye);
    std::vector<std::pair<int, const std::function<std::string(int)>*>> k;
    for (const auto& [imja, f] : znachenija)
        k.emplace_back(tables::nomerPolja(baza, imja), &f);
    dannye.reserve(static_cast<size_t>(zapisej + 1) * static_cast<size_t>(baza.dlinaZapisi));
    for (int n = 1; n <= zapisej; ++n) {
        tables::dobavlenieZapisi(baza, dannye);
        for (auto [pole, f] : k)
            tables::izmeneniePolja(baza, n, pole, (*f)(n), dannye);
    }
    tables::sohranenieBazy(put, baza, dannye, baza.kolZapisej);
}

inline std::string str(int v)
{
    return std::to_string(v);
}

}  // namespace bench_generator
