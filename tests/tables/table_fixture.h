#pragma once
// What the table tests share: a scratch folder and a small table built field by field.
#include "platform/os/files.h"
#include "tables/dbf.h"
#include "tests/support/scratch_folder.h"

#include <string>
#include <vector>

namespace tables {

// A table of the given field list text with one record per row of UTF-8 values, written through
// the engine and read back.
inline void makeTable(const std::string& path, const std::string& spisokPolej,
                      const std::vector<std::vector<std::string>>& rows, TBaza& baza,
                      std::string& dannye)
{
    sozdanieBazy(path, spisokPolej, 0);
    chtenieBazy(path, baza, dannye);
    for (const auto& row : rows) {
        dobavlenieZapisi(baza, dannye);
        for (size_t c = 0; c < row.size(); ++c)
            izmeneniePolja(baza, baza.kolZapisej, static_cast<int32_t>(c + 1), row[c], dannye);
    }
}

}  // namespace tables
