#pragma once
// Table files for test fixtures, made by the engine itself: the fields of a field list text, then
// one record per row, its values given by position or by field name.
#include "tables/dbf.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using ValuesByPosition = std::vector<std::string>;
using ValuesByName = std::map<std::string, std::string>;

namespace table_file_detail {

template <typename Row, typename Fill>
void write(const std::string& path, const std::string& spisokPolej, const std::vector<Row>& rows,
           Fill fill)
{
    tables::sozdanieBazy(path, spisokPolej, 0);
    tables::TBaza baza;
    std::string dannye;
    tables::chtenieBazy(path, baza, dannye);
    for (const Row& row : rows) {
        tables::dobavlenieZapisi(baza, dannye);
        fill(baza, dannye, row);
    }
    tables::sohranenieBazy(path, baza, dannye, baza.kolZapisej);
}

}  // namespace table_file_detail

// Values of each row in field order, from field 1.
inline void writeTable(const std::string& path, const std::string& spisokPolej,
                       const std::vector<ValuesByPosition>& rows)
{
    table_file_detail::write(
        path, spisokPolej, rows,
        [](tables::TBaza& baza, std::string& dannye, const ValuesByPosition& row) {
            for (size_t k = 0; k < row.size(); ++k)
                tables::izmeneniePolja(baza, baza.kolZapisej, static_cast<int32_t>(k + 1), row[k],
                                       dannye);
        });
}

// Values of each row by field name; a name the field list lacks is a fault of the fixture.
inline void writeTableByName(const std::string& path, const std::string& spisokPolej,
                             const std::vector<ValuesByName>& rows)
{
    table_file_detail::write(
        path, spisokPolej, rows,
        [&path](tables::TBaza& baza, std::string& dannye, const ValuesByName& row) {
            for (const auto& [imja, znachenie] : row) {
                int k = tables::nomerPolja(baza, imja);
                if (k < 1)
                    throw std::runtime_error("fixture: no field " + imja + " in " + path);
                tables::izmeneniePolja(baza, baza.kolZapisej, k, znachenie, dannye);
            }
        });
}
