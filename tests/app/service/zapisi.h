#pragma once
// The records of a table, in memory or on disk, each as the trimmed values of the fields named:
// what the service window's tests compare after a change.
#include "app/model/tablica.h"

#include <string>
#include <vector>

namespace zapisi {

using Zapisi = std::vector<std::vector<std::string>>;

inline Zapisi vPamjati(const app::Tablica& t, const std::vector<std::string>& polja)
{
    Zapisi z;
    for (int32_t N = 1; N <= t.kolZapisej(); ++N) {
        std::vector<std::string> r;
        for (const std::string& p : polja)
            r.push_back(app::znachenie(t, N, p));
        z.push_back(r);
    }
    return z;
}

inline Zapisi naDiske(const std::string& put, const std::vector<std::string>& polja)
{
    return vPamjati(app::prochitannajaTablica(put), polja);
}

}  // namespace zapisi
